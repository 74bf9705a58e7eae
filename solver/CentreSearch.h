// The 4×4×4's centres by search, in three stages of face and wide turns,
// each solved in the fewest turns from a table of distances:
//   1. the up and down colours onto the up and down faces;
//   2. the right and left colours onto the right and left faces (so front
//      and back ones onto front and back), with the wing orbit left even;
//   3. every face its own colour.
#pragma once

#include "FaceColours.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <vector>

// The twists that bring every centre of the 4×4×4 `state` home (colours as
// `colours` has them) and leave the permutation of the wings even when it is
// `wingsOdd` before. False when the centres show no state twists can make
// (not four of each colour).
bool SearchFourByFourCentres(const Stickers& state, const FaceColours& colours, bool wingsOdd,
                             std::vector<RubikCube::Action>& twists);

// The tables' size in bytes, building them if they are not yet (thread-safe).
size_t FourByFourCentreTableBytes();
