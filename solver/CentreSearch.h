// The centres of one depth by search: the X-centres of each face at depth k
// from its edges (1..n/2 − 1; on the 4×4×4 all its centres) and one more
// orbit whose nearer line is k with them: on odd sizes the T-centres (row or
// column k or n−1−k, the other the middle one), on even ones from the
// 6×6×6 up an oblique orbit (row or column k, the other a deeper line j),
// in three stages of face turns and wide turns of the outer k + 1 layers,
// each solved in about the fewest turns from tables of distances:
//   1. the up and down colours onto the up and down faces;
//   2. the right and left colours onto the right and left faces (so front
//      and back ones onto front and back), with the wing orbit at depth k
//      left even;
//   3. every face its own colour.
// The turns leave every centre whose nearer line is deeper than k where it
// is (on its face; lines deeper than k never turn); the other centres and
// wings may go anywhere. The T-centres and oblique orbits of a depth all
// lie in its rows, so these turns move them in step: only one of them can
// be brought home, the others going along.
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
// n-cube, 4..8) home, and one more orbit of depth k if it has any (the
// T-centres on odd sizes, else the oblique orbit that promises fewest turns
// in all, the search's and those of the three-cycles the other orbits of
// depth k will need; or, should the search find no way for both, the
// X-centres alone), colours as `colours` has them, and leave the
// permutation of the wings at depth k even when it is `wingsOdd` before.
// Where the next depth out has oblique orbits, of the ways the search can
// end it takes the one that leaves them fewest pieces out of place for
// its turns.
// Impossible when some orbit of depth k shows no state twists can make (not
// four of each colour); Cancelled once `cancel` is set.
enum class CentreSearchResult { Done, Cancelled, Impossible };
CentreSearchResult SearchCrossCentres(const Stickers& state, int k, const FaceColours& colours, bool wingsOdd,
                                      const std::atomic<bool>& cancel, std::vector<RubikCube::Action>& twists);

// The same, several ways: the twists of up to `ways` solutions (at least
// one when Done; the first is SearchCrossCentres'), the shortest first,
// which differ in the last stage's turns (among its fewest and those a turn
// or two longer) and leave the wings and corners differently, no two
// alike; the stages after may do better from one than from another. Only
// the X-centres searched alone (the 4×4×4's) give more than one.
CentreSearchResult SearchCrossCentresWays(const Stickers& state, int k, const FaceColours& colours, bool wingsOdd,
                                          size_t ways, const std::atomic<bool>& cancel,
                                          std::vector<std::vector<RubikCube::Action>>& twists);

// Whether every orbit of centres whose nearer line is k moves under the
// search's turns (face turns, wide turns of the outer k + 1 layers) just as
// the orbit its tables were built on: the X-centres as the 4×4×4's, the
// others (T-centres, oblique centres) as the 5×5×5's T-centres.
bool CentreOrbitsMoveAsTheirTables(int n, int k);

// Loads or builds the tables an n-cube needs now rather than at the first
// search (thread-safe).
SolverTables PrepareCrossCentres(int n);
