// The 3×3×3 solver: scrambles and random states solved, known positions, and
// stickers no real cube can show.
#include "SolverChecks.h"

#include "solver/Solver.h"
#include "solver/ThreeByThree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace solvercheck;

const std::atomic<bool> notCancelled{ false };

// Through the whole facade: twists on any layers, whole-cube turns among
// them, so the centres decide which way up the solution leaves the cube.
TEST(ThreeByThree, SolvesScramblesOfAnyTwists)
{
    // Each solve may search for its full second: fewer seeds here.
    for (int seed = 1; seed <= (kSeeds + 2) / 3; ++seed) {
        const RubikCube cube = Scrambled(3, 200, seed);
        SolveProgress progress;
        const Solution solution = Solve(cube, progress);
        ASSERT_EQ(solution.status, SolveStatus::Solved) << "seed " << seed << ": " << solution.message;
        RubikCube copy(cube);
        Apply(copy, solution.twists);
        EXPECT_TRUE(IsSolved(copy)) << "seed " << seed;
        EXPECT_EQ(ReadStickers(copy).At(Face::F, 1, 1), ReadStickers(cube).At(Face::F, 1, 1)) << "seed " << seed;
        EXPECT_EQ(ReadStickers(copy).At(Face::U, 1, 1), ReadStickers(cube).At(Face::U, 1, 1)) << "seed " << seed;
        EXPECT_LE(FaceTurnCount(solution.twists), 24) << "seed " << seed;
        EXPECT_EQ(progress.stage, kStageChecking);
    }
}

// States drawn evenly from all reachable ones; the search stops at the first
// solution of at most 22 face turns, which it finds within moments.
TEST(ThreeByThree, SolvesRandomStatesWithin22FaceTurns)
{
    std::mt19937 random(2024);
    for (int i = 0; i < 4 * kSeeds; ++i) {
        const CubieState state = RandomCubies(random);
        const std::optional<std::vector<FaceTurn>> turns = SolveThreeByThree(StickersOf(state), notCancelled, 60, 22);
        ASSERT_TRUE(turns) << "state " << i;
        EXPECT_LE(turns->size(), 22u) << "state " << i;
        EXPECT_EQ(AfterTurns(state, *turns), CubieState()) << "state " << i << ": " << FaceTurnText(*turns);
    }
}

TEST(ThreeByThree, KnownPositions)
{
    // Every edge flipped in place needs 20 face turns at the fewest (Reid,
    // 1995). The two-phase search reaches 22 at once and 20 only after seconds
    // of search, more than a test may take: within the usual second it must
    // give a true solution, so never fewer than 20, and not more than 22.
    CubieState superflip;
    superflip.SetFlip(kFlipCount - 1);
    const std::optional<std::vector<FaceTurn>> flip = SolveThreeByThree(StickersOf(superflip), notCancelled);
    ASSERT_TRUE(flip);
    EXPECT_GE(flip->size(), 20u) << FaceTurnText(*flip);
    EXPECT_LE(flip->size(), 22u) << FaceTurnText(*flip);
    EXPECT_EQ(AfterTurns(superflip, *flip), CubieState());

    // One face turn is undone by one.
    for (int f = 0; f < kFaceCount; ++f)
        for (int q = 1; q <= 3; ++q) {
            const FaceTurn turn{ static_cast<Face>(f), q };
            const std::optional<std::vector<FaceTurn>> back =
                SolveThreeByThree(StickersOf(AfterTurns(CubieState(), { turn })), notCancelled);
            ASSERT_TRUE(back);
            EXPECT_EQ(*back, std::vector<FaceTurn>({ { turn.face, 4 - q } })) << FaceTurnText({ turn });
        }

    // Checkerboard (M2 E2 S2, as R2 L2 U2 D2 F2 B2): six half turns.
    const std::vector<FaceTurn> checkerboard = {
        { Face::R, 2 }, { Face::L, 2 }, { Face::U, 2 }, { Face::D, 2 }, { Face::F, 2 }, { Face::B, 2 },
    };
    const std::optional<std::vector<FaceTurn>> board =
        SolveThreeByThree(StickersOf(AfterTurns(CubieState(), checkerboard)), notCancelled, 60, 6);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->size(), 6u) << FaceTurnText(*board);

    const std::optional<std::vector<FaceTurn>> none = SolveThreeByThree(SolvedStickers(3), notCancelled);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// A cube a few turns from solved is solved in no more turns than that, with
// the default target: the first solution the search meets may be far longer
// (R B came out as B R L' D2 R' D2 R' L B2), so it looks on a while. The
// turns of each scramble are of faces on three axes, so none cancel.
TEST(ThreeByThree, FewTurnsFromSolvedTakeNoMoreToUndo)
{
    const std::vector<std::vector<FaceTurn>> scrambles = {
        { { Face::R, 1 }, { Face::B, 1 } },
        { { Face::R, 1 }, { Face::F, 1 } },
        { { Face::L, 3 }, { Face::D, 1 } },
        { { Face::R, 1 }, { Face::U, 1 }, { Face::F, 1 } },
        { { Face::F, 1 }, { Face::R, 1 }, { Face::B, 1 }, { Face::L, 1 } },
        { { Face::U, 2 }, { Face::R, 3 }, { Face::F, 2 }, { Face::D, 1 }, { Face::B, 3 } },
    };
    for (const std::vector<FaceTurn>& scramble : scrambles) {
        const CubieState state = AfterTurns(CubieState(), scramble);
        const std::optional<std::vector<FaceTurn>> turns = SolveThreeByThree(StickersOf(state), notCancelled);
        ASSERT_TRUE(turns) << FaceTurnText(scramble);
        EXPECT_LE(turns->size(), scramble.size()) << FaceTurnText(scramble) << " solved by " << FaceTurnText(*turns);
        EXPECT_EQ(AfterTurns(state, *turns), CubieState()) << FaceTurnText(scramble);
    }
}

// One change no twist can make, and stickers of the wrong kind, are refused
// before any search.
TEST(ThreeByThree, RefusesUnreachableStickers)
{
    Stickers twisted = SolvedStickers(3);   // the U-R-F corner turned in place
    twisted.colour[8] = Face::F, twisted.colour[9] = Face::U, twisted.colour[20] = Face::R;
    Stickers flipped = SolvedStickers(3);   // the U-F edge turned over
    std::swap(flipped.colour[7], flipped.colour[19]);
    Stickers swapped = SolvedStickers(3);   // two corners exchanged: D-F-R and D-R-B
    swapped = StickersOf([] {
        CubieState s;
        std::swap(s.cp[4], s.cp[7]);
        return s;
    }());
    for (const Stickers& s : { twisted, flipped, swapped, SolvedStickers(4) })
        EXPECT_FALSE(SolveThreeByThree(s, notCancelled, 5));
}

// With a limit on search nodes instead of time, a search that never reaches
// its target ends with the best it found, the same answer each time however
// busy the machine is (a busy thread runs beside the second search). A
// watchdog cancels a search the limit fails to stop.
TEST(ThreeByThree, NodeLimitGivesTheSameAnswerEachTime)
{
    PrepareThreeByThree();
    std::mt19937 random(11);
    const CubieState state = RandomCubies(random);
    std::atomic<bool> cancel{ false }, done{ false };
    std::thread watchdog([&] {
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
    });
    const auto search = [&] { return SolveThreeByThree(StickersOf(state), cancel, 1000, 0, nullptr, 300000); };
    const std::optional<std::vector<FaceTurn>> first = search();
    std::atomic<bool> busy{ true };
    std::thread burner([&] {
        volatile unsigned long spin = 0;
        while (busy)
            spin = spin + 1;
    });
    const std::optional<std::vector<FaceTurn>> second = search();
    busy = false;
    burner.join();
    done = true;
    watchdog.join();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second) << FaceTurnText(*first) << " then " << FaceTurnText(*second);
    EXPECT_EQ(AfterTurns(state, *first), CubieState());
    EXPECT_LE(first->size(), 21u);
}

TEST(ThreeByThree, CancelStopsTheSearch)
{
    PrepareThreeByThree();
    std::mt19937 random(5);
    const Stickers s = StickersOf(RandomCubies(random));
    std::atomic<bool> cancel{ false };
    SolveProgress progress;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    // No cube needs 0 turns but the solved one: only the flag can stop this.
    const std::optional<std::vector<FaceTurn>> turns = SolveThreeByThree(s, cancel, 1000, 0, &progress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    canceller.join();
    EXPECT_FALSE(turns);
    EXPECT_LT(seconds, 2.0);
    EXPECT_EQ(progress.stage, kStageShortening);
}

} // namespace
