// One orbit of centres by search: the X-centres nearest the middle of each
// face (at depth k = n/2 − 1 from the edges; on the 4×4×4 all its centres),
// in three stages of face turns and wide turns of the outer k + 1 layers,
// each solved in about the fewest turns from a table of distances:
//   1. the up and down colours onto the up and down faces;
//   2. the right and left colours onto the right and left faces (so front
//      and back ones onto front and back), with the wing orbit at depth k
//      left even;
//   3. every face its own colour.
// The other centres and wings may go anywhere.
#pragma once

#include "FaceColours.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <vector>

// The depth k of the orbit searched on an n-cube.
int InnermostCrossDepth(int n);

// Appends the twists that bring the orbit's centres of `state` (an n-cube,
// 4..8) home, colours as `colours` has them, and leave the permutation of
// the wings at depth k even when it is `wingsOdd` before. False when the
// orbit shows no state twists can make (not four of each colour).
bool SearchCrossCentres(const Stickers& state, const FaceColours& colours, bool wingsOdd,
                        std::vector<RubikCube::Action>& twists);

// The tables' size in bytes, building them if they are not yet (thread-safe).
size_t CrossCentreTableBytes();
