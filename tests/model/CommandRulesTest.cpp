// The command language's pure rules: the size that 'N' makes, all layers of
// a size, the twist letters, and layer selection by digit runs.
#include "model/CommandRules.h"

#include <gtest/gtest.h>

#include <string>

TEST(CommandRulesTest, SizeForEveryLayerMask)
{
    struct Range { int first, last, size; };
    const Range table[] = {
        { 0, 3, 2 }, { 4, 7, 3 }, { 8, 15, 4 }, { 16, 31, 5 },
        { 32, 62, 6 }, { 63, 125, 7 }, { 126, 249, 8 }, { 250, 255, 9 },
    };
    int checked = 0;
    for (const Range& r : table)
        for (int m = r.first; m <= r.last; ++m, ++checked)
            EXPECT_EQ(SizeForLayers(static_cast<uint8_t>(m)), r.size) << "mask " << m;
    EXPECT_EQ(checked, 256);
}

TEST(CommandRulesTest, OneDigitMakesTheCubeOfThatSize)
{
    EXPECT_EQ(SizeForLayers(1), 2); // '1N'
    for (int d = 2; d <= 8; ++d)
        EXPECT_EQ(SizeForLayers(static_cast<uint8_t>(1u << (d - 1))), d) << "digit " << d;
}

TEST(CommandRulesTest, AllLayersOfEachSize)
{
    const int expected[] = { 3, 7, 15, 31, 63, 127, 255 };
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(AllLayers(n), expected[n - 2]) << "n " << n;
}

TEST(CommandRulesTest, TwistLetters)
{
    struct Case { int code, axis; };
    const Case cases[] = {
        { 'j', +1 }, { 'k', +2 }, { 'l', +3 }, { 'u', -1 }, { 'i', -2 }, { 'o', -3 },
        { 'J', 0 }, { 'U', 0 }, { 'm', 0 }, { '0', 0 }, { ' ', 0 }, { 'j' + 256, 0 }, { -1, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwistAxisOf(c.code), c.axis) << "code " << c.code;
}

// Steps: a digit '1'..'8', ' ' selects all layers of size n, '0' clears,
// 'e' ends the digit run as any other command does.
TEST(CommandRulesTest, DigitRunsReplaceThenAdd)
{
    struct Case { int n; const char* steps; uint8_t selected; int runCount; };
    const Case cases[] = {
        { 3, "",         0,   0 },
        { 3, "1",        1,   1 },
        { 3, "12",       3,   2 },
        { 3, "21",       3,   2 },
        { 3, "11",       1,   2 },
        { 3, "3",        4,   1 },
        { 3, "12e",      3,   0 }, // ending a run keeps the selection
        { 3, "12e3",     4,   1 }, // the next run replaces it
        { 3, "12e34",    12,  2 },
        { 3, " ",        7,   0 },
        { 8, " ",        255, 0 },
        { 2, " ",        3,   0 },
        { 3, " 3",       4,   1 }, // space ends the run: the digit replaces
        { 3, "1 3",      4,   1 },
        { 3, "12 ",      7,   0 },
        { 3, "120",      0,   0 },
        { 3, "1203",     4,   1 },
        { 3, "0",        0,   0 },
        { 3, "8",        128, 1 },
        { 3, "18",       129, 2 },
        { 3, "12345678", 255, 8 },
        { 3, "36",       36,  2 },
    };
    for (const Case& c : cases) {
        LayerSelection s;
        for (const char* p = c.steps; *p; ++p) {
            if (*p == ' ')
                s.SelectAll(c.n);
            else if (*p == '0')
                s.Clear();
            else if (*p == 'e')
                s.EndRun();
            else
                s.Digit(*p - '0');
        }
        EXPECT_EQ(s.selected, c.selected) << "n " << c.n << " steps \"" << c.steps << "\"";
        EXPECT_EQ(s.digitRunCount, c.runCount) << "n " << c.n << " steps \"" << c.steps << "\"";
    }
}
