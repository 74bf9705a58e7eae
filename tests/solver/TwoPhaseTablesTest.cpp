// The two-phase distance tables, held modulo 3, against the cube itself:
// every pair of coordinates reached by a few real face turns (turned on the
// cubies, not through the move tables) has the distance its fewest turns say.
#include "SolverChecks.h"

#include "solver/TwoPhaseTables.h"
#include "support/Sanitizers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

namespace {

using namespace solvercheck;

using Coordinate = int (*)(const CubieState&);
using CoordinateMove = std::function<int(int, int)>;

struct Phase1Pair {
    const char* name;
    const PackedDistances& table;
    Coordinate a, b;
    CoordinateMove moveA, moveB;
    size_t goal;
};

// Every state within `depth` face turns of solved, each reached first by
// one of its shortest sequences.
void Reach(const CubieState& s, int depth, int turns, int lastFace,
           const std::function<void(const CubieState&, int)>& visit)
{
    visit(s, turns);
    if (turns == depth)
        return;
    for (int f = 0; f < kFaceCount; ++f) {
        if (f == lastFace)
            continue;
        CubieState next = s;
        for (int q = 1; q <= 3; ++q) {
            next = next.Then(FaceQuarterTurn(static_cast<Face>(f)));
            Reach(next, depth, turns + 1, f, visit);
        }
    }
}

TEST(TwoPhaseTables, DistancesOfStatesNearSolvedAreTheirFewestTurns)
{
    const TwoPhaseTables& t = GetTwoPhaseTables();
    const Coordinate twist = [](const CubieState& s) { return s.Twist(); };
    const Coordinate flip = [](const CubieState& s) { return s.Flip(); };
    const Coordinate slice = [](const CubieState& s) { return s.SliceSorted() / 24; };
    const CoordinateMove twistMove = [&t](int c, int m) { return int{ t.twistMove[c * kMoveCount + m] }; };
    const CoordinateMove flipMove = [&t](int c, int m) { return int{ t.flipMove[c * kMoveCount + m] }; };
    const CoordinateMove sliceMove = [&t](int c, int m) { return int{ t.sliceMove[c * kMoveCount + m] }; };
    const Phase1Pair pairs[] = {
        { "twist and slice", t.twistSliceDistance, twist, slice, twistMove, sliceMove, kSliceHome },
        { "flip and slice", t.flipSliceDistance, flip, slice, flipMove, sliceMove, kSliceHome },
        { "twist and flip", t.twistFlipDistance, twist, flip, twistMove, flipMove, 0 },
    };
    constexpr int kDepth = LighterUnderSanitizers(3, 4);
    for (const Phase1Pair& p : pairs) {
        // Fewest turns to each pair of coordinates, by turning real cubies.
        std::map<std::pair<int, int>, int> fewest;
        Reach(CubieState(), kDepth, 0, -1, [&](const CubieState& s, int turns) {
            auto [it, added] = fewest.emplace(std::make_pair(p.a(s), p.b(s)), turns);
            if (!added && turns < it->second)
                it->second = turns;
        });
        // A pair's fewest turns within the depth are its distance.
        for (const auto& [pair, turns] : fewest) {
            const int walked = p.table.WalkDistance(pair.first, pair.second, p.goal, kMoveCount, p.moveA, p.moveB);
            ASSERT_EQ(walked, turns) << p.name << " (" << pair.first << ", " << pair.second << ")";
        }
    }
}

// Along random paths, stepping the distance by the remainder agrees with
// walking it down afresh, and never exceeds the path's length.
TEST(TwoPhaseTables, SteppedDistanceAgreesWithTheWalk)
{
    const TwoPhaseTables& t = GetTwoPhaseTables();
    const auto twistMove = [&t](int c, int m) { return t.twistMove[c * kMoveCount + m]; };
    const auto flipMove = [&t](int c, int m) { return t.flipMove[c * kMoveCount + m]; };
    std::mt19937 random(11);
    for (int path = 0; path < kSeeds; ++path) {
        CubieState s;
        int stepped = 0;
        for (int turns = 1; turns <= 20; ++turns) {
            const Face face = static_cast<Face>(random() % kFaceCount);
            s = s.Then(FaceQuarterTurn(face));
            stepped = t.twistFlipDistance.StepDistance(stepped, s.Twist(), s.Flip());
            const int walked =
                t.twistFlipDistance.WalkDistance(s.Twist(), s.Flip(), 0, kMoveCount, twistMove, flipMove);
            ASSERT_EQ(stepped, walked) << "path " << path << ", turn " << turns;
            EXPECT_LE(walked, turns);
        }
    }
}

// The bound near phase 2's group never says more than real turns need:
// along random paths from solved, never more than the path's length (and, at
// any depth, the pair tables' exact distances agree). It must also bound:
// most random cubes, which lie 9 to 12 moves from the group, are known to be
// 8 or more away.
TEST(TwoPhaseTables, NearPhase2NeverBoundsTooHigh)
{
    const TwoPhaseTables& t = GetTwoPhaseTables();
    const auto bound = [&t](const CubieState& s) {
        return t.nearPhase2.Bound(Phase1Key(s.Twist(), s.Flip(), s.SliceSorted() / 24));
    };
    std::mt19937 random(19);
    for (int path = 0; path < 40 * kSeeds; ++path) {
        CubieState s;
        for (int turns = 1; turns <= 8; ++turns) {
            s = s.Then(FaceQuarterTurn(static_cast<Face>(random() % kFaceCount)));
            ASSERT_LE(bound(s), turns) << "path " << path;
        }
    }
    // Every state within 4 turns, each counted at its fewest.
    Reach(CubieState(), 4, 0, -1, [&](const CubieState& s, int turns) { ASSERT_LE(bound(s), turns); });

    int far = 0;
    constexpr int kCubes = 1000;
    for (int i = 0; i < kCubes; ++i)
        far += bound(RandomCubies(random)) == 8;
    EXPECT_GT(far, kCubes * 3 / 4);
}

// The same for the bound near the solved cube in phase 2's group: along
// random paths of phase-2 moves never more than the path's length, and
// most cubes of the group drawn at random (mostly 14 to 18 moves from
// solved; a quarter of the buckets hold a nearer one) are known to be more
// than 8 away.
TEST(TwoPhaseTables, NearSolvedNeverBoundsTooHigh)
{
    const TwoPhaseTables& t = GetTwoPhaseTables();
    const auto bound = [&t](const CubieState& s) {
        return t.nearSolved.Bound(Phase2Key(s.CornerPerm(), s.UdEdgePerm(), s.SliceSorted() - kSliceHome * 24));
    };
    const auto turn = [](const CubieState& s, int move) {
        CubieState next = s;
        for (int q = 0; q <= move % 3; ++q)
            next = next.Then(FaceQuarterTurn(static_cast<Face>(move / 3)));
        return next;
    };
    std::mt19937 random(23);
    for (int path = 0; path < 40 * kSeeds; ++path) {
        CubieState s;
        for (int turns = 1; turns <= 9; ++turns) {
            s = turn(s, phase2Moves[random() % kPhase2MoveCount]);
            ASSERT_LE(bound(s), turns) << "path " << path;
        }
    }
    int far = 0;
    constexpr int kCubes = 1000;
    for (int i = 0; i < kCubes; ++i) {
        CubieState s;
        for (int turns = 0; turns < 60; ++turns)
            s = turn(s, phase2Moves[random() % kPhase2MoveCount]);
        far += bound(s) == 9;
    }
    EXPECT_GT(far, kCubes * 2 / 3);
}

} // namespace
