// Bringing the centre pieces of a 4×4×4 to 8×8×8 home in bars, by a beam
// search over moves s B s⁻¹ that bring centre pieces home, where s is a
// turn of one inner layer or of a block from a face with at least one inner
// layer, and B one or two face turns (so bars of centres go from face to
// face, as in r U r'): of the sequences so far, the few that promise least
// (their block turns and those the three-cycles would need for the pieces
// they leave) are each extended by their best moves, until no move gains;
// the sequence that promised least of all is taken. Edges and corners may
// go anywhere; each wing orbit stays as even as it was.
#pragma once

#include "Solver.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <atomic>
#include <vector>

// Appends the twists of the moves found; `home` gives the
// colour each centre place should show. Returns false once `cancel` is set
// (with `twists` partly done).
bool SolveCentresInBars(const Stickers& state, const std::vector<Face>& home, std::vector<RubikCube::Action>& twists,
                        const std::atomic<bool>& cancel);

// The `most` sequences that promise least, best first (their twists each),
// for a caller that finishes each and keeps the shortest; none once
// `cancel` is set.
std::vector<std::vector<RubikCube::Action>> CentreBarsCandidates(const Stickers& state, const std::vector<Face>& home,
                                                                 size_t most, const std::atomic<bool>& cancel);

// Lists the moves of size n now rather than at the first solve (thread-safe).
SolverTables PrepareCentreBars(int n);
