// The scrambler's draw: which masks each size may turn, and axes that never
// repeat the magnitude of the previous random twist.
#include "model/Scramble.h"

#include "model/CommandRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <vector>

namespace {

// A seeded generator standing in for rand(): integers 0..RAND_MAX.
struct SeededRandom {
    explicit SeededRandom(unsigned seed) : engine(seed), range(0, RAND_MAX) {}
    int operator()() { ++draws; return range(engine); }
    std::mt19937 engine;
    std::uniform_int_distribution<int> range;
    int draws = 0;
};

// A source that yields the given numbers in order.
struct ScriptedRandom {
    std::deque<int> values;
    int operator()()
    {
        EXPECT_FALSE(values.empty()) << "more random numbers drawn than expected";
        if (values.empty())
            return 0;
        const int v = values.front();
        values.pop_front();
        return v;
    }
};

// The masks each size draws from, written by their layers as digit keys.
const std::vector<std::vector<int>> kMasksBySize = {
    /* 2 */ { 1, 2 },
    /* 3 */ { 1, 2, 4, 3, 6 },
    /* 4 */ { 1, 2, 4, 3, 6, 8, 12, 14 },
    /* 5 */ { 1, 2, 4, 3, 6, 8, 12, 14, 16, 24, 28 },
    /* 6 */ { 1, 2, 4, 3, 6, 8, 12, 14, 16, 24, 28, 32, 48, 7 },
    /* 7 */ { 1, 2, 4, 3, 6, 8, 12, 14, 16, 24, 28, 32, 48, 7, 64, 96, 56 },
    /* 8 */ { 1, 2, 4, 3, 6, 8, 12, 14, 16, 24, 28, 32, 48, 7, 64, 96, 56, 128, 192, 112 },
};

} // namespace

TEST(ScrambleTest, EachSizeDrawsAllAndOnlyItsMasks)
{
    for (int n = 2; n <= 8; ++n) {
        const std::vector<int>& allowed = kMasksBySize[n - 2];
        EXPECT_EQ(ScrambleMaskCount(n), int(allowed.size())) << "n " << n;
        for (size_t k = 0; k < allowed.size(); ++k)
            EXPECT_EQ(scrambleLayerTable[k], allowed[k]) << "entry " << k;

        SeededRandom random(1000 + n);
        int8_t previous = 0;
        std::set<int> seen;
        for (int draw = 0; draw < 4000; ++draw) {
            const RubikCube::Action a = ChooseScrambleAction(n, previous, std::ref(random));
            seen.insert(a.layers);
            // A real twist of some but not all layers, all of them inside the cube.
            ASSERT_NE(a.layers & AllLayers(n), 0) << "n " << n;
            ASSERT_NE(a.layers & AllLayers(n), AllLayers(n)) << "n " << n << " mask " << int(a.layers);
            ASSERT_EQ(a.layers & ~AllLayers(n), 0) << "n " << n << " mask " << int(a.layers);
        }
        EXPECT_EQ(seen, std::set<int>(allowed.begin(), allowed.end())) << "n " << n;
    }
}

TEST(ScrambleTest, ConsecutiveAxesNeverShareAnAxisAcrossCallsAndSizes)
{
    SeededRandom random(42);
    int8_t previous = 0;
    int8_t last = 0;
    std::set<int> seen;
    for (int draw = 0; draw < 6000; ++draw) {
        const int n = 2 + (draw / 500) % 7; // the size changes between runs of draws
        const RubikCube::Action a = ChooseScrambleAction(n, previous, std::ref(random));
        ASSERT_GE(std::abs(a.axis), 1);
        ASSERT_LE(std::abs(a.axis), 3);
        ASSERT_EQ(previous, a.axis) << "the previous axis must be the one just returned";
        if (draw > 0) {
            ASSERT_NE(std::abs(a.axis), std::abs(last)) << "draw " << draw;
        }
        last = a.axis;
        seen.insert(a.axis);
    }
    EXPECT_EQ(seen, (std::set<int>{ -3, -2, -1, 1, 2, 3 }));
}

TEST(ScrambleTest, FirstDrawMayGiveAnyAxisAndNeedsOneAxisNumber)
{
    std::set<int> seen;
    for (unsigned seed = 0; seed < 300; ++seed) {
        SeededRandom random(seed);
        int8_t previous = 0;
        const RubikCube::Action a = ChooseScrambleAction(3, previous, std::ref(random));
        EXPECT_EQ(random.draws, 2) << "one number for the layers, one for the axis";
        seen.insert(a.axis);
    }
    EXPECT_EQ(seen, (std::set<int>{ -3, -2, -1, 1, 2, 3 }));
}

// The numbers are used in order: one for the mask (mod 3N-4), then axis
// draws (mod 6 into +1 +2 +3 -1 -2 -3) until the axis differs.
TEST(ScrambleTest, RandomNumbersPickTableEntriesInOrder)
{
    struct Case { int n; int8_t previous; std::vector<int> numbers; uint8_t layers; int8_t axis; };
    const std::vector<Case> cases = {
        { 3, 0,  { 0, 0 },              1,   +1 },
        { 3, 0,  { 4, 5 },              6,   -3 },
        { 3, 0,  { 7, 9 },              4,   -1 }, // 7 mod 5 = 2; 9 mod 6 = 3
        { 3, +1, { 7, 0, 3, 1 },        4,   +2 }, // +1 and -1 rejected
        { 3, -2, { 3, 4, 1, 10, 0 },    3,   +1 }, // -2, +2, -2 (10 mod 6) rejected
        { 2, +3, { 3, 2, 5, 8, 4 },     2,   -2 }, // 3 mod 2 = 1; +3, -3, +3 rejected
        { 8, 0,  { 19, 2 },             112, +3 },
        { 8, 0,  { 37, 1 },             128, +2 }, // 37 mod 20 = 17
        { 8, -1, { RAND_MAX, 0, 4 },    uint8_t(kMasksBySize[6][RAND_MAX % 20]), -2 },
    };
    for (const Case& c : cases) {
        ScriptedRandom random{ std::deque<int>(c.numbers.begin(), c.numbers.end()) };
        int8_t previous = c.previous;
        const RubikCube::Action a = ChooseScrambleAction(c.n, previous, std::ref(random));
        EXPECT_EQ(a.layers, c.layers) << "n " << c.n << " first number " << c.numbers[0];
        EXPECT_EQ(a.axis, c.axis) << "n " << c.n << " first number " << c.numbers[0];
        EXPECT_EQ(previous, c.axis);
        EXPECT_TRUE(random.values.empty()) << "n " << c.n << ": not every number was used";
    }
}
