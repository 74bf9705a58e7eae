// The 2×2×2 solver: its distance table against the published count of
// positions at each distance, fewest turns, and the corner it keeps.
#include "SolverChecks.h"

#include "solver/Solver.h"
#include "solver/TwoByTwo.h"

#include <gtest/gtest.h>

namespace {

using namespace solvercheck;

// Positions of the 2×2×2 at each distance in face turns, one corner held
// still: 3,674,160 in all, none beyond 11.
TEST(TwoByTwo, DistancesMatchThePublishedCount)
{
    const std::vector<long> published = { 1,      9,      54,      321,     1847,   9992,
                                          50136,  227536, 870072,  1887748, 623800, 2644 };
    EXPECT_EQ(TwoByTwoDistanceCounts(), published);
}

TEST(TwoByTwo, FewestTurnsForKnownPositions)
{
    struct Case {
        std::vector<FaceTurn> scramble;
        size_t fewest;
    };
    const Case cases[] = {
        { {},                                                        0 },
        { { { Face::R, 1 } },                                        1 },
        { { { Face::U, 2 } },                                        1 },
        { { { Face::L, 3 } },                                        1 },   // the cube turned a quarter the other way
        { { { Face::R, 1 }, { Face::U, 1 } },                        2 },
        { { { Face::R, 2 }, { Face::F, 2 } },                        2 },
        { { { Face::R, 1 }, { Face::L, 1 } },                        1 },   // the same as R2 held differently
        { { { Face::R, 1 }, { Face::U, 1 }, { Face::R, 3 }, { Face::U, 3 } }, 4 },
    };
    for (const Case& c : cases) {
        const Stickers s = ReadStickers(Turned(2, c.scramble));
        const std::optional<std::vector<FaceTurn>> turns = SolveTwoByTwo(s);
        ASSERT_TRUE(turns) << FaceTurnText(c.scramble);
        EXPECT_EQ(turns->size(), c.fewest) << FaceTurnText(c.scramble) << " solved by " << FaceTurnText(*turns);
    }
}

// Any twists, whole-cube turns among them: solved in at most 11 face turns
// of R, U and F, so the down-left-back cubie never moves.
TEST(TwoByTwo, SolvesScramblesKeepingTheDownLeftBackCorner)
{
    for (int seed = 1; seed <= 4 * kSeeds; ++seed) {
        const RubikCube cube = Scrambled(2, 200, seed);
        SolveProgress progress;
        const Solution solution = Solve(cube, progress);
        ASSERT_EQ(solution.status, SolveStatus::Solved) << "seed " << seed << ": " << solution.message;
        RubikCube copy(cube);
        Apply(copy, solution.twists);
        EXPECT_TRUE(IsSolved(copy)) << "seed " << seed;
        EXPECT_LE(FaceTurnCount(solution.twists), 11) << "seed " << seed;
        const int corner[3] = { 0, 0, 0 };
        for (int axis : { -1, -2, -3 }) {
            const StickerPlace p = PlaceOf(axis, corner, 2);
            EXPECT_EQ(ReadStickers(copy).At(p.face, p.row, p.col), ReadStickers(cube).At(p.face, p.row, p.col))
                << "seed " << seed;
        }
        EXPECT_EQ(solution.orientation.rfind("down-left-back corner kept: ", 0), 0u) << solution.orientation;
    }
}

// Turned a quarter about the vertical (as U), then scrambled with R, U and F:
// the cubie now at down-left-back came from down-front-left, so the solved
// cube keeps red in front.
TEST(TwoByTwo, SaysWhichWayUpItSolves)
{
    RubikCube cube(2);
    cube.Twist({ 3, -3 });
    Apply(cube, OuterTwists({ { Face::R, 1 }, { Face::U, 1 }, { Face::F, 3 }, { Face::R, 2 } }, 2));
    SolveProgress progress;
    const Solution solution = Solve(cube, progress);
    ASSERT_EQ(solution.status, SolveStatus::Solved);
    EXPECT_EQ(solution.orientation, "down-left-back corner kept: white up, red in front");
    Apply(cube, solution.twists);
    const Stickers s = ReadStickers(cube);
    EXPECT_EQ(s.At(Face::F, 0, 0), Face::R);
    EXPECT_EQ(s.At(Face::U, 0, 0), Face::U);
}

} // namespace
