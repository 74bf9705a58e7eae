// The centres of one depth by search: the X-centres of each face at depth k
// from its edges (1..n/2 − 1; on the 4×4×4 all its centres) and, on odd
// sizes, the T-centres of the same depth (row or column k or n−1−k, the
// other the middle one) with them, in three stages of face turns and wide
// turns of the outer k + 1 layers, each solved in about the fewest turns
// from tables of distances:
//   1. the up and down colours onto the up and down faces;
//   2. the right and left colours onto the right and left faces (so front
//      and back ones onto front and back), with the wing orbit at depth k
//      left even;
//   3. every face its own colour.
// The turns leave the X- and T-centres deeper than k where they are (on
// their faces; the middle slices never turn); the other centres and wings
// may go anywhere.
#pragma once

#include "FaceColours.h"
#include "Solver.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <atomic>
#include <vector>

// The depth of the X-centres nearest the middle of an n-cube's faces.
int InnermostCrossDepth(int n);

// Appends the twists that bring the X-centres at depth k of `state` (an
// n-cube, 4..8) home, and on odd sizes the T-centres at depth k too (or,
// should the search find no way for both, the X-centres alone), colours as
// `colours` has them, and leave the permutation of the wings at depth k
// even when it is `wingsOdd` before.
// Impossible when the orbit shows no state twists can make (not four of each
// colour); Cancelled, with `twists` partly done, once `cancel` is set.
enum class CentreSearchResult { Done, Cancelled, Impossible };
CentreSearchResult SearchCrossCentres(const Stickers& state, int k, const FaceColours& colours, bool wingsOdd,
                                      const std::atomic<bool>& cancel, std::vector<RubikCube::Action>& twists);

// Loads or builds the tables an n-cube needs now rather than at the first
// search (thread-safe).
SolverTables PrepareCrossCentres(int n);
