// The log writer: exact bytes for known histories, and logs that replay to
// the cube the history built.
#include "model/MoveLog.h"

#include "CubeChecks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace cubecheck;
using Action = RubikCube::Action;

namespace {

std::string Encode(int n, const std::vector<Action>& items, size_t position)
{
    const History history(items.begin(), items.end());
    return EncodeLog(n, history, std::next(history.begin(), static_cast<long>(position)));
}

std::string Encode(int n, const std::vector<Action>& items)
{
    return Encode(n, items, items.size());
}

// Plays log bytes the way the command language does, with only the commands
// a log holds: the size line "dN", a blank (all layers, ends the digit run),
// digits (the first of a run replaces the selection, later ones add), '0'
// (no layers), the six twist letters (twist the selection, end the run) and
// line feeds (ignored).
RubikCube Replay(const std::string& log)
{
    EXPECT_GE(log.size(), 3u);
    EXPECT_TRUE(log.size() >= 3 && log[0] >= '2' && log[0] <= '8' && log[1] == 'N' && log[2] == '\n') << log;
    const int n = log.empty() ? 3 : log[0] - '0';
    RubikCube cube(n >= 2 && n <= 8 ? n : 3);
    unsigned selected = 0;
    int run = 0;
    for (size_t k = 3; k < log.size(); ++k) {
        const char c = log[k];
        const std::string letters = "oiu0jkl"; // axis -3..+3 at 3 + axis; '0' is taken above
        if (c == ' ') {
            selected = (1u << n) - 1;
            run = 0;
        } else if (c == '0') {
            selected = 0;
            run = 0;
        } else if (c >= '1' && c <= '8') {
            const unsigned bit = 1u << (c - '1');
            selected = run == 0 ? bit : (selected | bit);
            ++run;
        } else if (c == '\n') {
        } else if (letters.find(c) != std::string::npos) {
            cube.Twist(Action(static_cast<uint8_t>(selected), static_cast<int8_t>(int(letters.find(c)) - 3)));
            run = 0;
        } else {
            ADD_FAILURE() << "unexpected byte " << int(c) << " in log " << log;
        }
    }
    return cube;
}

} // namespace

TEST(MoveLogTest, KnownHistoriesGiveExactBytes)
{
    struct Case { const char* what; int n; std::vector<Action> items; size_t position; std::string bytes; };
    const std::vector<Case> cases = {
        { "example history", 3, { { 1, +1 }, { 1, -2 }, { 6, +3 } }, 3, "3N\n 1ji 23l\n" },
        { "empty history", 3, {}, 0, "3N\n\n" },
        { "everything undone", 3, { { 1, +1 }, { 2, -1 } }, 0, "3N\n\n" },
        { "items after the position", 3, { { 1, +1 }, { 1, -2 }, { 6, +3 } }, 1, "3N\n 1j\n" },
        { "items after the position, 2", 3, { { 1, +1 }, { 1, -2 }, { 6, +3 } }, 2, "3N\n 1ji\n" },
        { "equal masks, layers 0 between", 3, { { 3, +1 }, { 0, +2 }, { 3, -3 }, { 0, 0 }, { 3, +2 } }, 5, "3N\n 12jok\n" },
        { "only layers 0", 3, { { 0, +1 }, { 0, -3 } }, 2, "3N\n\n" },
        { "mask changes back", 3, { { 1, +1 }, { 2, +1 }, { 1, +1 } }, 3, "3N\n 1j 2j 1j\n" },
        { "all six letters", 4, { { 9, +1 }, { 9, +2 }, { 9, +3 }, { 9, -1 }, { 9, -2 }, { 9, -3 } }, 6, "4N\n 14jkluio\n" },
        { "255 on 3x3x3", 3, { { 255, +1 } }, 1, "3N\n 123j\n" },
        { "digits in ascending order", 5, { { 0x16, -3 } }, 1, "5N\n 235o\n" },
        { "bits above the size left out", 3, { { 12, +2 } }, 1, "3N\n 3k\n" },
        { "masks compared as given", 3, { { 1, +1 }, { 9, +1 } }, 2, "3N\n 1j 1j\n" },
        { "equal masks with bits above the size", 3, { { 9, +1 }, { 9, +2 } }, 2, "3N\n 1jk\n" },
        { "whole 8x8x8 cube", 8, { { 255, -2 } }, 1, "8N\n 12345678i\n" },
        { "top layer of 8x8x8", 8, { { 128, +3 }, { 128, +3 } }, 2, "8N\n 8ll\n" },
        { "2x2x2", 2, { { 2, -1 } }, 1, "2N\n 2u\n" },
        // A '0' letter clears the selection on replay, so the next move spells
        // out its layers again.
        { "axis 0 first", 3, { { 1, 0 }, { 1, +1 } }, 2, "3N\n 10 1j\n" },
        { "axis 0 in a run", 3, { { 1, +1 }, { 1, 0 }, { 1, +1 }, { 1, +1 } }, 4, "3N\n 1j0 1jj\n" },
        // A mask with no layer of this cube turned nothing and is left out;
        // it does not break a run of short forms.
        { "mask 8 on 3x3x3 alone", 3, { { 8, +2 } }, 1, "3N\n\n" },
        { "mask 8 on 3x3x3 in a run", 3, { { 1, +1 }, { 8, +2 }, { 1, +3 } }, 3, "3N\n 1jl\n" },
        { "mask 252 on 2x2x2", 2, { { 252, -1 }, { 3, -1 } }, 2, "2N\n 12u\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encode(c.n, c.items, c.position), c.bytes) << c.what;
}

TEST(MoveLogTest, SizeLineForEverySize)
{
    for (int n = 2; n <= 8; ++n) {
        const std::string log = Encode(n, {});
        EXPECT_EQ(log, std::string(1, char('0' + n)) + "N\n\n") << "n " << n;
        EXPECT_EQ(log.size(), 4u);
    }
}

TEST(MoveLogTest, EveryCallStartsWithNoMaskWritten)
{
    const std::vector<Action> items = { { 1, +1 }, { 1, +2 } };
    EXPECT_EQ(Encode(3, items), "3N\n 1jk\n");
    EXPECT_EQ(Encode(3, items), "3N\n 1jk\n");
    EXPECT_EQ(Encode(3, { { 1, -3 } }), "3N\n 1o\n");
}

// Random histories of every kind of item, including layers 0, bits above the
// size, axis 0 and undone items: playing the log back on a new cube must
// build the same cube as the items before the position.
TEST(MoveLogTest, ReplayingTheLogRebuildsTheCube)
{
    std::mt19937 random(2024);
    int checked = 0;
    for (int n = 2; n <= 8; ++n)
        for (int trial = 0; trial < 150; ++trial) {
            std::vector<Action> items(random() % 30);
            for (size_t k = 0; k < items.size(); ++k) {
                Action& a = items[k];
                switch (random() % 4) {
                case 0:  a.layers = static_cast<uint8_t>(random() % 256); break;
                case 1:  a.layers = static_cast<uint8_t>(1u << (random() % 8)); break;
                case 2:  a.layers = static_cast<uint8_t>(random() % 4); break; // often 0
                default: a.layers = k > 0 ? items[k - 1].layers : 1; break; // runs of equal masks
                }
                a.axis = static_cast<int8_t>(int(random() % 7) - 3);
            }
            const size_t position = items.empty() ? 0 : random() % (items.size() + 1);

            RubikCube expected(n);
            for (size_t k = 0; k < position; ++k)
                expected.Twist(items[k]);
            const std::string log = Encode(n, items, position);
            const RubikCube replayed = Replay(log);
            ASSERT_TRUE(SameBits(replayed, expected)) << "n " << n << " trial " << trial << " log " << log;
            ++checked;
        }
    EXPECT_EQ(checked, 7 * 150);
}
