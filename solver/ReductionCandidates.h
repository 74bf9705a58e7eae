// The reduction tried with the cube turned several ways (the staged
// searches favour some faces: the up and down centres go first, the edges of
// one orientation may pair more cheaply than another's) and the shortest
// solution kept.
#pragma once

#include "Solver.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <vector>

// The 24 turns of the whole cube, each as the fewest whole-cube quarter
// twists of an n-cube (at most three); the first is no turn, the next three
// a quarter turn about x, y and z.
std::vector<std::vector<RubikCube::Action>> WholeCubeTurns(int n);

// The twists that do on the unturned cube what `twists` do on the cube
// turned by `turn` (a list of whole-cube twists): each twist is carried
// over to the layers and axis it acts on once the turn is undone.
std::vector<RubikCube::Action> UnturnedTwists(const std::vector<RubikCube::Action>& turn,
                                              const std::vector<RubikCube::Action>& twists, int n);

// Solves as SolveByReduction does (the same orientation kept), from the
// cube as it lies and from some turns of it, and gives the shortest: never
// longer than SolveByReduction's. How many turns depends on the size (a
// fixed count, so the choice never depends on the machine's speed); the
// shortest candidate's 3×3×3 stage is then searched longer (to a node
// count, with a time limit as a stop). Honours progress.cancel between
// candidates.
Solution SolveByReductionCandidates(const Stickers& stickers, SolveProgress& progress);
