// The reduction from several turns of the whole cube: the turns, carrying a
// turned cube's twists back to the cube as it lies, checked on the model;
// and the candidates' solution never longer than the plain reduction's.
#include "SolverChecks.h"

#include "solver/MergeTwists.h"
#include "solver/Reduction.h"
#include "solver/ReductionCandidates.h"

#include "model/Stickers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace solvercheck;
using Action = RubikCube::Action;

// The 24 turns of the real cube: every corner cubie can be brought to
// down-left-back, each of three ways round; each turn moves the whole cube.
TEST(ReductionCandidates, TheTwentyFourTurnsOfTheWholeCube)
{
    for (int n : { 2, 5 }) {
        const std::vector<std::vector<Action>> turns = WholeCubeTurns(n);
        ASSERT_EQ(turns.size(), 24u) << n;
        EXPECT_TRUE(turns[0].empty());
        std::set<std::vector<Face>> seen;
        for (const std::vector<Action>& turn : turns) {
            RubikCube cube(n);
            for (const Action& a : turn) {
                EXPECT_EQ(a.layers, (1u << n) - 1) << n;
                cube.Twist(a);
            }
            EXPECT_TRUE(IsSolved(cube));
            EXPECT_LE(turn.size(), 3u);
            seen.insert(ReadStickers(cube).colour);
        }
        EXPECT_EQ(seen.size(), 24u) << n;
    }
}

// Twists made on a turned cube, carried back: the unturned cube after them,
// turned, shows what the turned cube shows after the twists.
TEST(ReductionCandidates, UnturnedTwistsDoWhatTheTwistsDidOnTheTurnedCube)
{
    std::mt19937 random(7);
    for (int n : { 4, 5 }) {
        const std::vector<std::vector<Action>> turns = WholeCubeTurns(n);
        for (size_t t = 0; t < turns.size(); ++t) {
            const RubikCube start = Scrambled(n, 20, static_cast<unsigned>(t));
            std::vector<Action> twists;
            for (int i = 0; i < 12; ++i)
                twists.push_back(RandomTwist(random, n));
            RubikCube turned = start;
            Apply(turned, turns[t]);
            Apply(turned, twists);
            RubikCube unturned = start;
            Apply(unturned, UnturnedTwists(turns[t], twists, n));
            Apply(unturned, turns[t]);
            EXPECT_EQ(ReadStickers(unturned), ReadStickers(turned)) << "n " << n << " turn " << t;
        }
    }
}

// The cube as it lies is among the candidates, so the best is never longer
// than the plain reduction; and the turns find shorter ones often enough
// that a handful of scrambles shows it. Each solution solves and keeps the
// down-left-back corner (even sizes) or the middle centres (odd).
TEST(ReductionCandidates, NeverLongerThanThePlainReduction)
{
#if defined(__SANITIZE_ADDRESS__)
    const unsigned seeds[] = { 2, 3 };
#else
    const unsigned seeds[] = { 4, 3 };
#endif
    for (int n : { 4, 5 }) {
        int plainTotal = 0, bestTotal = 0;
        for (unsigned seed = 0; seed < seeds[n - 4]; ++seed) {
            const RubikCube cube = Scrambled(n, 100, 40 + seed);
            SolveProgress progress;
            const Solution plain = SolveByReduction(ReadStickers(cube), progress);
            const Solution best = SolveByReductionCandidates(ReadStickers(cube), progress);
            ASSERT_EQ(best.status, SolveStatus::Solved) << best.message;
            RubikCube copy = cube;
            Apply(copy, best.twists);
            const std::string what = "n " + std::to_string(n) + " seed " + std::to_string(seed);
            EXPECT_TRUE(IsSolved(copy)) << what;
            const Stickers after = ReadStickers(copy), before = ReadStickers(cube);
            const int m = n / 2, last = n - 1;
            const StickerPlace kept[] = { { Face::D, last, 0 }, { Face::L, last, 0 }, { Face::B, last, last } };
            if (n % 2 == 0)
                for (const StickerPlace& p : kept)
                    EXPECT_EQ(after.At(p.face, p.row, p.col), before.At(p.face, p.row, p.col)) << what;
            else
                for (int f = 0; f < kFaceCount; ++f)
                    EXPECT_EQ(after.At(static_cast<Face>(f), m, m), before.At(static_cast<Face>(f), m, m)) << what;
            EXPECT_EQ(best.orientation, plain.orientation);
            const int plainLength = BlockTurnCount(plain.twists, n), bestLength = BlockTurnCount(best.twists, n);
            EXPECT_LE(bestLength, plainLength) << what;
            plainTotal += plainLength;
            bestTotal += bestLength;
        }
        EXPECT_LT(bestTotal, plainTotal) << n;
    }
}

// Cancelled before the first candidate or while one is searched: said so
// at once, not after the other candidates.
TEST(ReductionCandidates, CancelStopsPromptly)
{
    SolveProgress before;
    before.cancel = true;
    EXPECT_EQ(SolveByReductionCandidates(ReadStickers(Scrambled(4, 100, 1)), before).status, SolveStatus::Cancelled);

    SolveProgress during;
    std::thread canceller([&during] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        during.cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const Solution solution = SolveByReductionCandidates(ReadStickers(Scrambled(4, 100, 2)), during);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    canceller.join();
    EXPECT_EQ(solution.status, SolveStatus::Cancelled);
    EXPECT_LT(seconds, 1.0);
}

} // namespace
