// Pairing the edge wings of a 4×4×4 to 8×8×8 whose centres are home, by a
// search: one orbit of wings at a time, from the middle of the edges out,
// each step a move of the form  A w B w⁻¹  that pairs many wings per block
// turn, where A is at most one face turn (two before an edge flip), w a wide
// turn of the outer layers down to the orbit's and B one to four face turns
// (up to five on the orbits that pair with a reference piece, six on an
// even size's innermost orbit, with no A; or the seven of an edge flip). Such a move
// leaves every centre where it was (the face turns between w and w⁻¹ move
// no centre) and every wing orbit as even as it was.
#pragma once

#include "Solver.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <atomic>
#include <vector>

// Appends the twists of the steps to `twists`. Odd sizes pair each orbit's
// wings with their edge's middle piece; even sizes pair the innermost orbit
// among itself, then the others with it. The 4×4×4 looks ahead by a beam
// search and prefers an ending whose edges stand in the same permutation
// parity as the corners, so that no edge swap is needed. Stops on an orbit
// where no move gains (the commutators finish the rest). Returns false once `cancel` is
// set (with `twists` partly done). Sets `permille` to the share of the
// edges paired in the orbit at hand.
bool PairEdgesBySearch(const Stickers& state, std::vector<RubikCube::Action>& twists,
                       const std::atomic<bool>& cancel, std::atomic<int>& permille);

// Lists the moves of every orbit of size n now rather than at the first
// solve (thread-safe): some 50 000 to 290 000 per orbit, 7 to 55 MB a size.
// The moves found (each as its w and B) are kept in the cache
// (edge-moves-N-K.bin, for orbit K) and made again from those, each
// checked, on later runs.
SolverTables PrepareEdgePairing(int n);
