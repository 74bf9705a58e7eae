// Fair scrambles: the drawn states are reachable and evenly spread (a
// chi-square over a few thousand draws), the solver's inverse reaches them,
// and the random-move scrambles have the competition lengths and never
// cancel.
#include "solver/FairScramble.h"

#include "model/Notation.h"
#include "model/StickerCube.h"
#include "model/Stickers.h"
#include "solver/CubieState.h"
#include "solver/Solver.h"
#include "support/Sanitizers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <vector>

namespace {

template <size_t N>
int Parity(const std::array<uint8_t, N>& perm)
{
    return IsOddPermutation(perm) ? 1 : 0;
}

template <size_t N>
int Sum(const std::array<uint8_t, N>& values)
{
    int sum = 0;
    for (uint8_t v : values)
        sum += v;
    return sum;
}

// Counts of draws in each of k cells that should be equally likely.
struct Tally {
    std::vector<int> counts;
    explicit Tally(int k) : counts(static_cast<size_t>(k), 0) {}
    void Add(int cell) { ++counts.at(static_cast<size_t>(cell)); }
    double ChiSquare() const
    {
        int total = 0;
        for (int c : counts)
            total += c;
        const double expected = static_cast<double>(total) / counts.size();
        double chi = 0;
        for (int c : counts)
            chi += (c - expected) * (c - expected) / expected;
        return chi;
    }
};

// The chi-square a fair draw stays under 999 times in 1000, by degrees of freedom.
double Critical(int degrees)
{
    switch (degrees) {
    case 1: return 10.83;
    case 2: return 13.82;
    case 7: return 24.32;
    case 11: return 31.26;
    }
    ADD_FAILURE() << "no critical value for " << degrees;
    return 0;
}

void ExpectEven(const Tally& t, const char* what)
{
    EXPECT_LT(t.ChiSquare(), Critical(static_cast<int>(t.counts.size()) - 1)) << what;
}

constexpr int kDraws = 4000;

// The 2×2×2 whose corners are those of the state.
RubikCube CornerCube(const CubieState& state)
{
    const Stickers big = StickersOf(state);
    Stickers small = SolvedStickers(2);
    for (int f = 0; f < kFaceCount; ++f)
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                small.colour[(f * 2 + r) * 2 + c] = big.At(static_cast<Face>(f), 2 * r, 2 * c);
    const std::optional<RubikCube> cube = CubeShowing(small);
    EXPECT_TRUE(cube);
    return cube ? *cube : RubikCube(2);
}

// Whether b is a turned as a whole, with its colours renamed one to one.
bool SamePositionSeenFromAnotherSide(const RubikCube& a, const RubikCube& b)
{
    const Stickers target = ReadStickers(b);
    for (int turn = 0; turn < 64; ++turn) {
        RubikCube turned = a;
        for (int k = 0; k < turn % 4; ++k) turned.Twist({ 3, 1 });
        for (int k = 0; k < turn / 4 % 4; ++k) turned.Twist({ 3, 2 });
        for (int k = 0; k < turn / 16; ++k) turned.Twist({ 3, 3 });
        const Stickers s = ReadStickers(turned);
        int renamed[kFaceCount] = { -1, -1, -1, -1, -1, -1 };
        bool alike = true;
        for (size_t p = 0; p < s.colour.size() && alike; ++p) {
            int& to = renamed[static_cast<int>(s.colour[p])];
            if (to < 0)
                to = static_cast<int>(target.colour[p]);
            alike = to == static_cast<int>(target.colour[p]);
        }
        if (alike)
            return true;
    }
    return false;
}

} // namespace

TEST(FairScramble, ThreeByThreeStatesAreReachableAndEvenlySpread)
{
    std::mt19937 random(21);
    Tally cornerTwist(3), edgeFlip(2), parity(2), cornerPlace(8), edgePlace(12), lastTwist(3), lastFlip(2);
    for (int i = 0; i < kDraws; ++i) {
        const CubieState s = RandomReachableState(random);
        ASSERT_EQ(Parity(s.cp), Parity(s.ep));
        ASSERT_EQ(Sum(s.co) % 3, 0);
        ASSERT_EQ(Sum(s.eo) % 2, 0);
        cornerTwist.Add(s.co[0]);
        lastTwist.Add(s.co[7]);
        edgeFlip.Add(s.eo[0]);
        lastFlip.Add(s.eo[11]);
        parity.Add(Parity(s.cp));
        cornerPlace.Add(s.cp[3]);
        edgePlace.Add(s.ep[11]);
    }
    ExpectEven(cornerTwist, "twist of the first corner");
    ExpectEven(lastTwist, "twist of the last corner");
    ExpectEven(edgeFlip, "flip of the first edge");
    ExpectEven(lastFlip, "flip of the last edge");
    ExpectEven(parity, "permutation parity");
    ExpectEven(cornerPlace, "corner at the fourth place");
    ExpectEven(edgePlace, "edge at the last place");
}

TEST(FairScramble, TwoByTwoStatesHaveBothParitiesAndEveryTwist)
{
    std::mt19937 random(22);
    Tally twist(3), parity(2), place(8);
    for (int i = 0; i < kDraws; ++i) {
        const CubieState s = RandomCornerState(random);
        ASSERT_EQ(Sum(s.co) % 3, 0);
        twist.Add(s.co[5]);
        parity.Add(Parity(s.cp));
        place.Add(s.cp[0]);
    }
    ExpectEven(twist, "twist of a corner");
    ExpectEven(parity, "permutation parity");
    ExpectEven(place, "corner at the first place");
}

// A biased draw is caught: flipping a coin for the corner twist and taking
// 0 or 1 only fails the test's own measure.
TEST(FairScramble, TheSpreadMeasureCatchesABiasedDraw)
{
    std::mt19937 random(23);
    Tally twist(3);
    for (int i = 0; i < kDraws; ++i)
        twist.Add(static_cast<int>(random() % 2));
    EXPECT_GT(twist.ChiSquare(), Critical(2));
}

// The solver's inverse reaches the drawn state exactly on a 3×3×3 (its
// centres stay), and up to a turn of the whole cube on a 2×2×2; the state
// reached is solvable.
TEST(FairScramble, TheSolversInverseReachesTheDrawnState)
{
    constexpr int kStates = LighterUnderSanitizers(2, 6);
    std::mt19937 random(24);
    for (int i = 0; i < kStates; ++i) {
        const CubieState s = RandomReachableState(random);
        const std::optional<std::vector<RubikCube::Action>> twists = TwistsReaching(s, 3);
        ASSERT_TRUE(twists);
        RubikCube cube(3);
        for (const RubikCube::Action& a : *twists)
            cube.Twist(a);
        EXPECT_EQ(ReadStickers(cube), StickersOf(s));
    }
    for (int i = 0; i < kStates; ++i) {
        const CubieState s = RandomCornerState(random);
        const std::optional<std::vector<RubikCube::Action>> twists = TwistsReaching(s, 2);
        ASSERT_TRUE(twists);
        RubikCube cube(2);
        for (const RubikCube::Action& a : *twists)
            cube.Twist(a);
        // The cube reached is the drawn one seen from another side: turned
        // as a whole, its colours named alike.
        EXPECT_TRUE(SamePositionSeenFromAnotherSide(cube, CornerCube(s))) << "2x2x2 draw " << i;
        RubikCube further = cube;
        further.Twist({ 2, 2 });
        EXPECT_FALSE(SamePositionSeenFromAnotherSide(further, CornerCube(s)));
        SolveProgress progress;
        EXPECT_EQ(Solve(cube, progress).status, SolveStatus::Solved);
    }
    // An unreachable state (one edge flipped) is refused.
    CubieState flipped;
    flipped.eo[0] = 1;
    EXPECT_FALSE(TwistsReaching(flipped, 3));
}

TEST(FairScramble, WholeScramblesByDrawAreNotEmptyAndReadAsTheirText)
{
    std::mt19937 random(25);
    for (int n = 2; n <= 8; ++n) {
        const FairScramble s = MakeFairScramble(n, random);
        ASSERT_FALSE(s.twists.empty()) << n;
        const ParsedMoves parsed = ParseMoves(s.text, n);
        ASSERT_FALSE(parsed.error) << s.text;
        EXPECT_EQ(parsed.twists, s.twists) << n;
        RubikCube cube(n);
        for (const RubikCube::Action& a : s.twists)
            cube.Twist(a);
        EXPECT_FALSE(IsSolved(cube)) << n;
    }
    // Two runs seeded alike draw alike; seeded apart, apart.
    std::mt19937 a(7), b(7), c(8);
    EXPECT_EQ(MakeFairScramble(5, a).text, MakeFairScramble(5, b).text);
    EXPECT_NE(MakeFairScramble(5, a).text, MakeFairScramble(5, c).text);
}

TEST(FairScramble, RandomMovesHaveCompetitionLengthsAndNeverCancel)
{
    const int lengths[9] = { 0, 0, 0, 0, 40, 60, 80, 100, 120 };
    std::mt19937 random(26);
    for (int n = 4; n <= 8; ++n) {
        ASSERT_EQ(RandomMoveCount(n), lengths[n]);
        std::map<std::string, int> blocksSeen;
        for (int round = 0; round < 20; ++round) {
            const std::string text = RandomMoves(n, RandomMoveCount(n), random);
            std::istringstream in(text);
            std::vector<std::string> moves;
            for (std::string m; in >> m;)
                moves.push_back(m);
            ASSERT_EQ(static_cast<int>(moves.size()), lengths[n]) << text;
            // Within a run of moves on one axis, no block turns twice.
            std::vector<uint8_t> runLayers;
            int runAxis = 0;
            for (const std::string& m : moves) {
                const ParsedMoves parsed = ParseMoves(m, n);
                ASSERT_FALSE(parsed.error) << m;
                ASSERT_FALSE(parsed.twists.empty());
                const RubikCube::Action a = parsed.twists[0];
                const int axis = std::abs(a.axis);
                if (axis != runAxis) {
                    runAxis = axis;
                    runLayers.clear();
                }
                for (uint8_t earlier : runLayers)
                    EXPECT_NE(earlier, a.layers) << "cancelling moves in " << text;
                runLayers.push_back(a.layers);
                std::string block = m;
                while (!block.empty() && (block.back() == '\'' || block.back() == '2'))
                    block.pop_back();
                ++blocksSeen[block];
            }
        }
        // Every face's every block up to n/2 layers is drawn.
        EXPECT_EQ(static_cast<int>(blocksSeen.size()), 6 * (n / 2)) << n;
    }
}
