// The 3×3×3 solver (Kociemba's two-phase method), and face turns as twists of
// the outer layers of a cube of any size.
#pragma once

#include "Solver.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

// A turn of one outer face, counted as one face turn however far it goes.
struct FaceTurn {
    Face face;
    int quarterTurns;   // 1 clockwise seen from that face, 2 half, 3 counter-clockwise
    bool operator==(const FaceTurn& o) const { return face == o.face && quarterTurns == o.quarterTurns; }
    bool operator!=(const FaceTurn& o) const { return !(*this == o); }
};

// Solves a 3×3×3 given as stickers (n == 3) whose centres show their own faces' colours.
// Returns std::nullopt when the stickers are no reachable 3×3×3 state (bad parity, twisted corner,
// flipped edge, wrong counts) or when `cancel` became true. Stops at the first solution of at most
// `targetLength` face turns, or after `timeLimitSeconds`, returning the best found.
// The time limit cuts only a search that has an answer (the first comes in
// milliseconds). The first call builds the tables (about a second; not cancellable).
std::optional<std::vector<FaceTurn>> SolveThreeByThree(const Stickers& s, const std::atomic<bool>& cancel,
                                                       double timeLimitSeconds = 1.0, int targetLength = 20,
                                                       SolveProgress* progress = nullptr);

// Builds the tables now rather than at the first solve (thread-safe).
SolverTables PrepareThreeByThree();

// The twists of face turns on the outer layers of an n-cube (a half turn is two twists).
std::vector<RubikCube::Action> OuterTwists(const std::vector<FaceTurn>& turns, int n);

// Face turns in the usual notation, e.g. "R U2 F'" ("" for none).
std::string FaceTurnText(const std::vector<FaceTurn>& turns);
