// Solving the 4×4×4 to 8×8×8 by reduction: scrambles, single twists and the
// parity cases of the real puzzle, each solution replayed on a copy of the
// model; a solved cube; cancelling; a corner no twist can turn so.
#include "SolverChecks.h"
#include "StickerText.h"

#include "solver/CubieState.h"
#include "solver/FaceColours.h"
#include "solver/MergeTwists.h"
#include "solver/Reduction.h"
#include "solver/Solver.h"

#include "model/Stickers.h"
#include "support/Sanitizers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace solvercheck;
using Action = RubikCube::Action;

uint8_t AllLayersOf(int n) { return static_cast<uint8_t>((1u << n) - 1); }

RubikCube After(int n, const std::vector<Action>& twists)
{
    RubikCube cube(n);
    Apply(cube, twists);
    return cube;
}

// The stickers of the down-left-back corner, which even sizes keep in place.
std::vector<Face> DownLeftBackCorner(const Stickers& s)
{
    const int n = s.n;
    return { s.At(Face::D, n - 1, 0), s.At(Face::L, n - 1, 0), s.At(Face::B, n - 1, n - 1) };
}

// Solves as the window does, replays the twists on a copy and checks it
// solved, with the middle centres (odd sizes) or the down-left-back corner
// (even) kept.
void ExpectSolves(const RubikCube& cube, const std::string& what)
{
    SCOPED_TRACE(what);
    SolveProgress progress;
    const Solution solution = Solve(cube, progress);
    ASSERT_EQ(solution.status, SolveStatus::Solved) << solution.message;
    RubikCube copy = cube;
    for (const Action& a : solution.twists)
        copy.Twist(a);
    const Stickers before = ReadStickers(cube), after = ReadStickers(copy);
    EXPECT_TRUE(IsSolved(copy)) << ::testing::PrintToString(after);
    const int n = cube.size;
    if (n % 2 == 1) {
        for (int f = 0; f < kFaceCount; ++f)
            EXPECT_EQ(after.At(static_cast<Face>(f), n / 2, n / 2), before.At(static_cast<Face>(f), n / 2, n / 2));
        EXPECT_EQ(solution.orientation, "");
    } else {
        EXPECT_EQ(DownLeftBackCorner(after), DownLeftBackCorner(before));
        EXPECT_NE(solution.orientation.find("down-left-back"), std::string::npos) << solution.orientation;
    }
}

TEST(Reduction, RandomScramblesAreSolved)
{
    // Fewer seeds as the sizes grow, and fewer under the sanitizers: a few
    // seconds in all.
#if defined(__SANITIZE_ADDRESS__)
    const int seeds[9] = { 0, 0, 0, 0, 2, 1, 1, 1, 1 };
#else
    const int seeds[9] = { 0, 0, 0, 0, 20, 15, 10, 8, 6 };
#endif
    for (int n = 4; n <= 8; ++n)
        for (int seed = 0; seed < seeds[n]; ++seed)
            ExpectSolves(Scrambled(n, 200, static_cast<unsigned>(seed)),
                         "n " + std::to_string(n) + " seed " + std::to_string(seed));
}

// The reduction in two steps, as the candidates use it: the twists of the
// first take the cube to a 3×3×3 (every face one colour in the middle, the
// wings of each edge alike, the edges in the corners' permutation parity),
// and the second's twists, longer searched or not, solve it. So from every
// way of the centre search the 4×4×4 is reduced from: the ways give
// different reductions, the shortest first; with one way, the reduction
// is ReduceToThreeByThree's.
TEST(Reduction, ReducedCubeIsAThreeByThreeTheSecondStepSolves)
{
    const unsigned seeds = LighterUnderSanitizers(1u, 3u);
    for (int n : { 4, 5, 6 }) {
        size_t differentWays = 0;
        for (unsigned seed = 0; seed < seeds; ++seed) {
            SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
            const RubikCube cube = Scrambled(n, 200, 40 + seed);
            SolveProgress progress;
            const std::vector<ReducedCube> ways = ReduceToThreeByThreeWays(ReadStickers(cube), n == 4 ? 4 : 1, progress);
            ASSERT_FALSE(ways.empty());
            ASSERT_LE(ways.size(), n == 4 ? 4u : 1u);
            if (n != 4) {
                const ReducedCube single = ReduceToThreeByThree(ReadStickers(cube), progress);
                EXPECT_EQ(single.twists, ways.front().twists);
            }
            for (size_t w = 0; w < ways.size(); ++w) {
                SCOPED_TRACE("way " + std::to_string(w));
                const ReducedCube& reduced = ways[w];
                ASSERT_EQ(reduced.status, SolveStatus::Solved) << reduced.message;
                if (w > 0) {
                    EXPECT_LE(BlockTurnCount(ways[w - 1].twists, n), BlockTurnCount(reduced.twists, n));
                    differentWays += !(reduced.state == ways[0].state);
                }
                RubikCube copy = cube;
                Apply(copy, reduced.twists);
                const Stickers s = ReadStickers(copy);
                EXPECT_EQ(s, reduced.state);
                Stickers view = SolvedStickers(3);
                for (int f = 0; f < kFaceCount; ++f)
                    for (int row = 0; row < n; ++row)
                        for (int col = 0; col < n; ++col) {
                            const int r3 = row == 0 ? 0 : row == n - 1 ? 2 : 1, c3 = col == 0 ? 0 : col == n - 1 ? 2 : 1;
                            const Face shown = s.At(static_cast<Face>(f), row, col);
                            if (r3 == 1 || c3 == 1) {   // a centre or a wing: like the rest of its block
                                EXPECT_EQ(shown, s.At(static_cast<Face>(f), r3 == 1 ? 1 : row, c3 == 1 ? 1 : col))
                                    << "face " << f << " row " << row << " col " << col;
                            }
                            view.colour[(f * 3 + r3) * 3 + c3] = shown;
                        }
                EXPECT_TRUE(CubiesFromStickers(RenameColours(view, ColoursOfCentres(view))).has_value())
                    << ::testing::PrintToString(view);
                for (const ThreeByThreeEffort& effort : { ThreeByThreeEffort{}, ThreeByThreeEffort{ 0.3, 17 } }) {
                    if (w > 0 && effort.targetLength < ThreeByThreeEffort{}.targetLength)
                        continue;   // the longer search once a cube is enough
                    const Solution solution = SolveReduced(reduced, progress, effort);
                    ASSERT_EQ(solution.status, SolveStatus::Solved) << solution.message;
                    RubikCube solved = cube;
                    Apply(solved, solution.twists);
                    EXPECT_TRUE(IsSolved(solved)) << effort.targetLength;
                    EXPECT_EQ(solution.orientation, reduced.orientation);
                }
            }
        }
        if (n == 4) {
            EXPECT_GT(differentWays, 0u) << "the ways of the centre search all ended alike";
        }
    }
}

// One twist of any kind of layer: outer, inner, the middle, several at once.
TEST(Reduction, SingleTwistsAreSolved)
{
    for (int n = 4; n <= 8; ++n) {
        const uint8_t top = static_cast<uint8_t>(1u << (n - 1));
        const Action twists[] = {
            { top, -3 },                                   // U
            { 2, +1 },                                     // the slice next to B
            { static_cast<uint8_t>(1u << (n / 2)), -2 },   // a middle slice
            { static_cast<uint8_t>(top | (top >> 1)), -2 },  // R with its inner neighbour
            { static_cast<uint8_t>(0x55 & AllLayersOf(n)), +3 },  // every other layer
        };
        for (const Action& a : twists)
            ExpectSolves(After(n, { a }), "n " + std::to_string(n) + " layers " + std::to_string(a.layers) +
                                              " axis " + std::to_string(a.axis));
    }
}

// Even cubes reduce to states no 3×3×3 has: a single flipped edge (the
// known algorithm below makes it) or two swapped edges; and a single inner
// slice quarter turn leaves wing orbits odd, on odd sizes as well.
TEST(Reduction, ParityCasesAreSolved)
{
    // r2 B2 U2 l U2 r' U2 r U2 F2 r F2 l' B2 r2 on the 4×4×4.
    const Action r(4, -2), l(2, +2), b(1, +1), f(8, -1), u(8, -3);
    const std::vector<Action> flip = { r, r, b, b, u, u, l, u, u, r.Inverse(), u, u, r, u, u,
                                       f, f, r, f, f, l.Inverse(), b, b, r, r };
    const RubikCube flipped = After(4, flip);
    Stickers expected = SolvedStickers(4);
    for (int c : { 1, 2 }) {
        expected.colour[(static_cast<int>(Face::U) * 4 + 3) * 4 + c] = Face::F;
        expected.colour[(static_cast<int>(Face::F) * 4 + 0) * 4 + c] = Face::U;
    }
    ASSERT_EQ(ReadStickers(flipped), expected) << "the flip algorithm on the model";
    ExpectSolves(flipped, "one flipped edge");

    for (int n : { 4, 6, 8 })
        ExpectSolves(After(n, EdgeSwapParityTwists(n)), "two swapped edges, n " + std::to_string(n));
    for (int n = 4; n <= 8; ++n)
        for (int axis : { +1, -2, +3 })
            ExpectSolves(After(n, { Action(2, static_cast<int8_t>(axis)) }),
                         "inner slice, n " + std::to_string(n) + " axis " + std::to_string(axis));
}

TEST(Reduction, SolvedCubeNeedsNoTwistsInAnyOrientation)
{
    for (int n = 4; n <= 8; ++n)
        for (const std::vector<Action>& turned : { std::vector<Action>{},
                                                    { Action(AllLayersOf(n), +1), Action(AllLayersOf(n), -3) } }) {
            SolveProgress progress;
            const Solution solution = SolveByReduction(ReadStickers(After(n, turned)), progress);
            EXPECT_EQ(solution.status, SolveStatus::Solved) << n;
            EXPECT_TRUE(solution.twists.empty()) << n;
        }
    SolveProgress progress;
    EXPECT_EQ(SolveByReduction(ReadStickers(RubikCube(4)), progress).orientation,
              "down-left-back corner kept: white up, green in front");
}

TEST(Reduction, CancelStopsPromptly)
{
    SolveProgress before;
    before.cancel = true;
    EXPECT_EQ(SolveByReduction(ReadStickers(Scrambled(8, 200, 1)), before).status, SolveStatus::Cancelled);

    SolveProgress during;
    const RubikCube cube = Scrambled(8, 200, 2);
    std::thread canceller([&during] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        during.cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const Solution solution = SolveByReduction(ReadStickers(cube), during);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    canceller.join();
    EXPECT_EQ(solution.status, SolveStatus::Cancelled);
    EXPECT_LT(seconds, 1.0);
}

// A corner cubie turned in place, which no twist does: refused in words.
TEST(Reduction, RefusesACornerTwistedInPlace)
{
    for (int n = 4; n <= 8; ++n) {
        RubikCube cube = Scrambled(n, 60, static_cast<unsigned>(n));
        CubieTransform& corner = cube.cubies[n * n * n - 1];
        const CubieTransform before = corner;
        for (int row = 0; row < 3; ++row) {
            corner[row] = before[8 + row];
            corner[4 + row] = before[row];
            corner[8 + row] = before[4 + row];
        }
        SolveProgress progress;
        const Solution solution = Solve(cube, progress);
        EXPECT_EQ(solution.status, SolveStatus::Failed) << n;
        EXPECT_NE(solution.message.find("twisted"), std::string::npos) << n << ": " << solution.message;
    }
}

} // namespace
