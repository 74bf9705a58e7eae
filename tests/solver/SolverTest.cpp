// The solve facade: solved and whole-turned cubes, cubes no twist can make,
// cancelling, and the progress words.
#include "SolverChecks.h"

#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace solvercheck;

TEST(Solver, SolvedCubesNeedNoTwists)
{
    for (int n = 2; n <= 8; ++n) {
        SolveProgress progress;
        const Solution solution = Solve(RubikCube(n), progress);
        EXPECT_EQ(solution.status, SolveStatus::Solved) << n;
        EXPECT_TRUE(solution.twists.empty()) << n;
        EXPECT_EQ(solution.orientation, n % 2 ? "" : "solved as it is: white up, green in front") << n;
    }
}

// Turns of the whole cube leave it solved, whichever way up it ends.
TEST(Solver, ACubeTurnedAsAWholeIsSolved)
{
    for (int n = 2; n <= 8; ++n) {
        const uint8_t all = static_cast<uint8_t>((1u << n) - 1);
        RubikCube cube(n);
        for (int8_t axis : { -2, -3, +1, -3 })   // x y z' y
            cube.Twist({ all, axis });
        SolveProgress progress;
        const Solution solution = Solve(cube, progress);
        EXPECT_EQ(solution.status, SolveStatus::Solved) << n;
        EXPECT_TRUE(solution.twists.empty()) << n;
    }
}

// A corner cubie turned in place, as no twist can turn it: refused in words,
// the cube left as it was.
TEST(Solver, RefusesACubeNoTwistsCanMake)
{
    for (int n : { 2, 3 }) {
        RubikCube cube = Scrambled(n, 30, 11);
        // The corner at the top of all three axes, turned a third about its
        // diagonal: its x, y and z columns rotated.
        CubieTransform& corner = cube.cubies[n * n * n - 1];
        const CubieTransform before = corner;
        for (int row = 0; row < 3; ++row) {
            corner[row] = before[8 + row];
            corner[4 + row] = before[row];
            corner[8 + row] = before[4 + row];
        }
        const RubikCube twisted = cube;
        SolveProgress progress;
        const Solution solution = Solve(cube, progress);
        EXPECT_EQ(solution.status, SolveStatus::Failed) << n;
        EXPECT_TRUE(solution.twists.empty()) << n;
        EXPECT_NE(solution.message.find("twisted"), std::string::npos) << n << ": " << solution.message;
        EXPECT_EQ(ReadStickers(cube), ReadStickers(twisted));
    }
}

TEST(Solver, CancelledBeforeItStarts)
{
    for (int n : { 2, 3, 4 }) {
        SolveProgress progress;
        progress.cancel = true;
        const auto start = std::chrono::steady_clock::now();
        const Solution solution = Solve(Scrambled(n, 50, 3), progress);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
        EXPECT_EQ(solution.status, SolveStatus::Cancelled) << n;
        EXPECT_TRUE(solution.twists.empty()) << n;
    }
}

TEST(Solver, DescribesProgress)
{
    struct Case {
        int stage, permille;
        const char* text;
    };
    const Case cases[] = {
        { kStageStarting,     0,    "starting, 0%" },
        { kStageTables,       0,    "building tables, 0%" },
        { kStageThreeByThree, 405,  "3x3x3 search, 40%" },
        { kStageShortening,   999,  "3x3x3 shortening, 99%" },
        { kStageChecking,     1000, "checking, 100%" },
    };
    for (const Case& c : cases) {
        SolveProgress progress;
        progress.stage = c.stage;
        progress.permille = c.permille;
        EXPECT_EQ(DescribeProgress(progress), c.text);
    }
}

} // namespace
