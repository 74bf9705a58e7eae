// Personal bests: what a solve improves, and reading back the stored text,
// whole, damaged, truncated or hostile.
#include "core/PersonalBests.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(PersonalBestsTest, EachSolveImprovesTimeAndMovesApart)
{
    struct Case {
        int size;
        int64_t millis;
        int moves;
        bool time, fewer; // what it improves
    };
    const Case cases[] = {
        //  size  millis  moves   time   fewer
        {    3,   41200,   57,    true,  true  }, // the first of its size
        {    3,   45000,   50,    false, true  },
        {    3,   40000,   60,    true,  false },
        {    3,   40000,   50,    false, false }, // equal is no improvement
        {    3,   39999,   49,    true,  true  },
        {    4,   90000,  120,    true,  true  }, // sizes are kept apart
        {    3,       0,    1,    true,  true  },
        {    1,     100,    1,    false, false }, // no such size
        {    9,     100,    1,    false, false },
        {    2,      -1,    5,    false, false }, // nonsense values
        {    2,    1000,    0,    false, false },
        {    2, PersonalBests::kMaxMillis + 1, 5,   false, false },
        {    2,    1000, PersonalBests::kMaxMoves + 1, false, false },
        {    2, PersonalBests::kMaxMillis, PersonalBests::kMaxMoves, true, true },
    };
    PersonalBests bests;
    for (const Case& c : cases) {
        const BestsImprovement improved = bests.Record(c.size, c.millis, c.moves);
        EXPECT_EQ(improved.time, c.time) << c.size << " " << c.millis << " " << c.moves;
        EXPECT_EQ(improved.moves, c.fewer) << c.size << " " << c.millis << " " << c.moves;
    }
    EXPECT_EQ(bests.BestMillis(3), 0);
    EXPECT_EQ(bests.BestMoves(3), 1);
    EXPECT_EQ(bests.BestMillis(4), 90000);
    EXPECT_EQ(bests.BestMoves(4), 120);
    EXPECT_FALSE(bests.BestMillis(5).has_value());
    EXPECT_FALSE(bests.BestMoves(9).has_value());
    EXPECT_EQ(bests.ToText(), "2 360000000 1000000\n3 0 1\n4 90000 120\n");
}

TEST(PersonalBestsTest, MergingKeepsTheBetterTimeAndTheFewerMovesOfEachSize)
{
    struct Case {
        const char* mine;
        const char* theirs;
        const char* merged;
    };
    const Case cases[] = {
        { "",                       "",                      ""                                  },
        { "3 38900 57\n",           "",                      "3 38900 57\n"                      },
        { "",                       "4 90000 120\n",         "4 90000 120\n"                     },
        { "3 38900 57\n",           "4 90000 120\n",         "3 38900 57\n4 90000 120\n"         },
        { "3 38900 57\n",           "3 40000 50\n",          "3 38900 50\n"                      },
        { "3 40000 50\n",           "3 38900 57\n",          "3 38900 50\n"                      },
        { "2 9000 11\n8 1 1000\n",  "2 9000 11\n5 7 7\n",    "2 9000 11\n5 7 7\n8 1 1000\n"      },
    };
    for (const Case& c : cases) {
        PersonalBests bests = PersonalBests::FromText(c.mine);
        bests.Merge(PersonalBests::FromText(c.theirs));
        EXPECT_EQ(bests.ToText(), c.merged) << c.mine << " + " << c.theirs;
    }
}

// An imported solve has a time and no move count: its time can be a best;
// the text, which older versions read, holds only sizes with both.
TEST(PersonalBestsTest, ATimeWithoutAMoveCountIsABestTimeAlone)
{
    PersonalBests bests;
    EXPECT_TRUE(bests.RecordTime(3, 8260).time);
    EXPECT_FALSE(bests.RecordTime(3, 9000).time);
    EXPECT_FALSE(bests.RecordTime(9, 1000).time);
    EXPECT_FALSE(bests.RecordTime(3, -5).time);
    EXPECT_EQ(bests.BestMillis(3), 8260);
    EXPECT_FALSE(bests.BestMoves(3).has_value());
    EXPECT_EQ(bests.ToText(), "");

    // A counted solve after it: slower, so only its move count is a best.
    const BestsImprovement improved = bests.Record(3, 9500, 48);
    EXPECT_FALSE(improved.time);
    EXPECT_TRUE(improved.moves);
    EXPECT_EQ(bests.ToText(), "3 8260 48\n");

    PersonalBests other = PersonalBests::FromText("3 9000 40\n");
    PersonalBests timeOnly;
    timeOnly.RecordTime(4, 60000);
    other.Merge(timeOnly);
    other.Merge(bests);
    EXPECT_EQ(other.BestMillis(3), 8260);
    EXPECT_EQ(other.BestMoves(3), 40);
    EXPECT_EQ(other.BestMillis(4), 60000);
}

TEST(PersonalBestsTest, TextReadsBackWhatWasWritten)
{
    PersonalBests bests;
    EXPECT_EQ(PersonalBests::FromText(bests.ToText()), bests);
    bests.Record(8, 3725100, 912);
    bests.Record(2, 4100, 11);
    bests.Record(2, 3900, 14);
    EXPECT_EQ(bests.ToText(), "2 3900 11\n8 3725100 912\n");
    EXPECT_EQ(PersonalBests::FromText(bests.ToText()), bests);
}

// What is read from a stored text, written back out: damaged lines are
// skipped one by one, the good ones kept.
TEST(PersonalBestsTest, DamagedOrHostileTextGivesOnlyItsGoodLines)
{
    struct Case {
        std::string text;
        std::string read;
    };
    const std::string big(PersonalBests::kMaxTextBytes - 7, '\n');
    const Case cases[] = {
        { "",                                    ""                         },
        { "3 38900 57\n",                        "3 38900 57\n"             },
        { "8 1 1\n2 2 2\n",                      "2 2 2\n8 1 1\n"           },
        { "3 38900 57\r\n4 80000 99\r\n",        "3 38900 57\n4 80000 99\n" },
        { "  3\t38900   57  \n\n\n",             "3 38900 57\n"             },
        { "03 038900 057\n",                     "3 38900 57\n"             },
        { "3 50000 40\n3 40000 60\n",            "3 40000 40\n"             }, // the better of each
        { "junk\n3 38900 57\n9 1 1\n",           "3 38900 57\n"             },
        // truncated: a line cut short is not a record
        { "3 38900 57\n4 80000",                 "3 38900 57\n"             },
        { "3 38900 57\n4 80000 9",               "3 38900 57\n"             },
        { "3 38900 5",                           ""                         },
        { "3 38900\n",                           ""                         },
        { "3\n",                                 ""                         },
        // out of range or not whole numbers
        { "1 1000 10\n9 1000 10\n0 0 0\n",       ""                         },
        { "3 -5 10\n3 +5 10\n3 5 -1\n",          ""                         },
        { "3 5 0\n",                             ""                         },
        { "3 360000001 10\n",                    ""                         },
        { "3 1000 1000001\n",                    ""                         },
        { "3 99999999999999999999 10\n",         ""                         },
        { "4294967299 1000 10\n",                ""                         },
        { "3 1e4 10\n3 0x10 10\n3 10.5 10\n",    ""                         },
        { "3 1000 10 extra\n3,1000,10\n",        ""                         },
        { std::string("3 1000 10\0x\n", 12),     ""                         },
        { "\xff\xfe\x80\x01 \x7f\n\xc3\xa9 1 2\n", ""                       },
        { "2 1 1\n" + big + "\n",                "2 1 1\n"                  }, // at the limit
        { "2 1 1\n" + big + "\n\n",              ""                         }, // past it
        { std::string(10000000, '3'),            ""                         },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PersonalBests::FromText(c.text).ToText(), c.read) << c.text.substr(0, 40);
}

// Random text of the characters that matter never trips anything, and what
// is read back is always a text that reads back the same.
TEST(PersonalBestsTest, RandomTextReadsBackStable)
{
    const std::string alphabet = "0123456789012345678923  \n\t-+x";
    std::mt19937 random(12345);
    for (int i = 0; i < 3000; ++i) {
        std::string text(random() % 80, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        const PersonalBests read = PersonalBests::FromText(text);
        EXPECT_EQ(PersonalBests::FromText(read.ToText()), read) << text;
    }
}

} // namespace
