// The 2×2×2 solver: the fewest face turns, from a table of the distance of
// every state, with the corner cubie at down-left-back kept in place.
#pragma once

#include "Solver.h"
#include "ThreeByThree.h"

#include "model/Stickers.h"

#include <optional>
#include <vector>

// Solves a 2×2×2 given as stickers (n == 2) with R, U and F turns only, so the
// corner cubie at down-left-back stays as it is and decides the face colours
// (see ColoursKeepingDownLeftBack). The turns are as few as can be (never more
// than 11). std::nullopt for stickers that are no reachable state.
std::optional<std::vector<FaceTurn>> SolveTwoByTwo(const Stickers& s);

// How many states lie at each distance in face turns (index) from solved.
std::vector<long> TwoByTwoDistanceCounts();

// Builds the table now rather than at the first solve (thread-safe).
SolverTables PrepareTwoByTwo();
