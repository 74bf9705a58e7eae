// Solving the 4×4×4 to 8×8×8 by reduction: centres, then edge wings paired
// (by search, then commutators for the few left), then the 3×3×3 solver on
// the outer layers.
#pragma once

#include "Solver.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

// Solves the state the stickers show (size 4..8). Odd sizes keep their
// middle centres; even sizes keep the down-left-back corner cubie and say so
// in `orientation`. Honours progress.cancel between steps. The twists are
// not replayed here: Solve does that.
Solution SolveByReduction(const Stickers& stickers, SolveProgress& progress);

// Builds the commutators of size n, the moves of its bar and edge searches
// and the 3×3×3 tables now rather than at the first solve (thread-safe).
SolverTables PrepareReduction(int n);

// The twists that swap the up-front and up-back edges of an even cube whose
// edges are paired, and leave everything else as it was: Rw2 F2 U2 r2 U2 F2
// Rw2 (8 block turns), with Rw the right half and r its inner layers.
std::vector<RubikCube::Action> EdgeSwapParityTwists(int n);
