// Solving the 4×4×4 to 8×8×8 by reduction: centres, then edge wings paired
// (by search, then commutators for the few left), then the 3×3×3 solver on
// the outer layers.
#pragma once

#include "FaceColours.h"
#include "Solver.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <vector>

// Solves the state the stickers show (size 4..8). Odd sizes keep their
// middle centres; even sizes keep the down-left-back corner cubie and say so
// in `orientation`. Honours progress.cancel between steps. The twists are
// not replayed here: Solve does that.
Solution SolveByReduction(const Stickers& stickers, SolveProgress& progress);

// The same in two steps: the cube reduced to a 3×3×3 (centres home, edges
// paired, the edge swap done; Solved, else why not), then that solved as a
// 3×3×3 (its twists merged into the reduction's), so that a caller may
// spend longer on the last step of the reductions it likes best.
struct ReducedCube {
    SolveStatus status = SolveStatus::Failed;
    std::string message, orientation;   // as in Solution
    std::vector<RubikCube::Action> twists;
    Stickers state;
    FaceColours colours;   // the colour each face ends with
};
ReducedCube ReduceToThreeByThree(const Stickers& stickers, SolveProgress& progress);

// The same from each of up to `ways` solutions of the centre search (see
// SearchCrossCentresWays), the shortest reduction first: the 3×3×3 stage
// may be shorter after a longer one. One entry, not Solved, if the cube
// cannot be reduced.
std::vector<ReducedCube> ReduceToThreeByThreeWays(const Stickers& stickers, size_t ways, SolveProgress& progress);

// How long the 3×3×3 search looks for a solution of `targetLength` face
// turns or fewer (see SolveThreeByThree); the default is SolveByReduction's.
// The search stops after `nodes` (about 0.25 s on the build machine), so
// that a cube gets the same solution however busy the machine is; `seconds`
// is there only for a machine far slower.
struct ThreeByThreeEffort {
    double seconds = 1.0;
    int targetLength = 20;
    long nodes = 1000000;
};
Solution SolveReduced(const ReducedCube& reduced, SolveProgress& progress, const ThreeByThreeEffort& effort = {});

// Builds the commutators of size n, the moves of its bar and edge searches
// and the 3×3×3 tables now rather than at the first solve (thread-safe).
SolverTables PrepareReduction(int n);

// The twists that swap the up-front and up-back edges of an even cube whose
// edges are paired, and leave everything else as it was: Rw2 F2 U2 r2 U2 F2
// Rw2 (8 block turns), with Rw the right half and r its inner layers.
std::vector<RubikCube::Action> EdgeSwapParityTwists(int n);
