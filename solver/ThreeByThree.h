// The 3×3×3 solver (Kociemba's two-phase method).
#pragma once

#include "FaceTurns.h"
#include "Solver.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

// Solves a 3×3×3 given as stickers (n == 3) whose centres show their own faces' colours.
// Returns std::nullopt when the stickers are no reachable 3×3×3 state (bad parity, twisted corner,
// flipped edge, wrong counts) or when `cancel` became true. Stops a few thousand search nodes
// after a solution of at most `targetLength` face turns (after some 150 000 nodes, some tens of
// milliseconds, of at most targetLength + 1), or after `timeLimitSeconds` or `nodeLimit` search
// nodes (0: no such limit), returning the best found. The limits cut only a search that has an
// answer (the first comes in milliseconds). A node limit, unlike the time, makes the answer the
// same however busy the machine is. The first call loads the tables from the cache or builds
// them (about half a second; not cancellable).
std::optional<std::vector<FaceTurn>> SolveThreeByThree(const Stickers& s, const std::atomic<bool>& cancel,
                                                       double timeLimitSeconds = 1.0, int targetLength = 20,
                                                       SolveProgress* progress = nullptr, long nodeLimit = 0);

// Builds the tables now rather than at the first solve (thread-safe).
SolverTables PrepareThreeByThree();
