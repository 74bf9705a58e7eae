// A solver that moves one kind of piece into place with the three-cycles of
// the commutator library, touching nothing else.
#pragma once

#include "Commutators.h"
#include "Solver.h"

#include <vector>

enum class CycleResult { Done, Cancelled, Stuck };

// What the centres' three-cycles take, roughly, for each piece left out of
// place: 3.5 block turns, in half turns. Their beam weighs positions by it
// (3 and 4 did as well), and the centre search the pieces it leaves them.
constexpr int kHalfTurnsPerCentreLeft = 7;

// Three-cycles pieces of `kind` until each slot's stickers show `target`
// (colours per place), twisting `state` and appending the twists. Each
// step is the one that puts most pieces home per block turn; for centres a
// few sequences are followed at once and the shortest taken. Sets
// progress.permille to the share of pieces in place.
CycleResult SolveByThreeCycles(const PieceKind& kind, const std::vector<Face>& target, Stickers& state,
                               std::vector<RubikCube::Action>& twists, SolveProgress& progress);
