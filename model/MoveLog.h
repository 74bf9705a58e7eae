// Encodes a move history as a replayable log: the size line, then one line
// of moves in long form (" 12j") or short form ("j": same layers as the
// last long form), then a line feed.
#pragma once

#include "RubikCube.h"

#include <string>
#include <vector>

using History = std::vector<RubikCube::Action>;

// The log bytes for the items of `history` before `position` on a cube of
// size n.
std::string EncodeLog(int n, const History& history, History::const_iterator position);
