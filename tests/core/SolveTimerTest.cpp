// The solve clock driven through whole solves with a clock the test moves:
// what the status-bar field shows after each event.
#include "core/SolveTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Scripted solves are fed to a SolveTimer whose time source is a local variable, so whole hours
// pass without waiting. A table row seeds the bests and lists steps; for each step the loop moves
// the clock, turns the event into one timer call, then compares the field text, the running state
// and the bests. Timer state carries over from step to step within a row, so their order matters,
// while each row gets a new timer. The smaller tests after it pin down elapsed time, the default
// clock, time formatting and the whole-cube test on their own.
enum class Event {
    Look,            // no event: only the clock moves on
    ScrambleStarted,
    Scrambled,       // the scramble ended
    Twist,           // a user's layer twist, the cube still unsolved
    Solving,         // a user's layer twist that solves the cube
    Whole,           // a user's whole-cube turn
    // All three reach the timer as the same MarkNotCounted call. The mark stays through the solve,
    // and the next scramble clears it.
    NotCounted,      // a new cube, a reset, a playback started
    // Needs no NotCounted step before it: the playback twist itself spoils the solve. It adds no
    // move either, so the field stays at "1 move" while the time runs on.
    Playback,        // a playback's twist
    PlaybackSolving, // a playback's twist that solves the cube
};

struct Step {
    // Counted from the previous step, not from the start of the solve.
    int64_t afterMillis; // clock advance before the event
    Event event;
    // Compared in full, spacing included. The loop also reads from this text whether the clock
    // should be running.
    const char* field;   // the field afterwards
};

struct Solve {
    const char* name;
    // Handed over when the scramble ends; it selects which size's bests the solve is measured
    // against.
    int size;
    // One line per size: size, milliseconds, moves. "3 38900 57\n" means 38.9 s and 57 moves for
    // size 3; an empty text means no bests yet.
    const char* bestsBefore;
    std::vector<Step> steps;
    const char* bestsAfter;
};

using E = Event;

// Time starts at the first layer twist, so the 6000 ms of looking round in the first row are left
// out: 1299 + 1 + 500 + 60000 + 99 = 61899. The field cuts that to 1:01.8, but the best keeps the
// full milliseconds. Time and move count improve separately. A single solving twist both starts
// and stops the clock, giving a valid best of 0 ms. In the last row 3725100 + 356274901 =
// 360000001 ms, one past 100 hours, and even its 3 moves do not replace the best of 500.
const std::vector<Solve> solves = {
    { "first solve of a size", 3, "", {
        {     0, E::Look,            ""                                     },
        {     0, E::Scrambled,       "Ready"                                },
        {  5000, E::Whole,           "Ready"                                }, // looking round
        {  1000, E::Look,            "Ready"                                },
        {     0, E::Twist,           "1 move  0:00.0"                       },
        {  1299, E::Look,            "1 move  0:01.2"                       }, // tenths cut
        {     1, E::Twist,           "2 moves  0:01.3"                      },
        {   500, E::Whole,           "2 moves  0:01.8"                      },
        { 60000, E::Twist,           "3 moves  1:01.8"                      },
        {    99, E::Solving,         "Solved  1:01.8  4 moves  (new best)"  },
        { 10000, E::Look,            "Solved  1:01.8  4 moves  (new best)"  },
        {     0, E::Twist,           "Solved  1:01.8  4 moves  (new best)"  }, // kept
        {     0, E::Whole,           "Solved  1:01.8  4 moves  (new best)"  },
        {     0, E::NotCounted,      "Solved  1:01.8  4 moves  (new best)"  }, // a reset after it
        {     0, E::ScrambleStarted, ""                                     },
    }, "3 61899 4\n" },

    { "slower, in fewer moves", 3, "3 38900 57\n", {
        {     0, E::Scrambled,       "Ready"                                         },
        {     0, E::Twist,           "1 move  0:00.0"                                },
        { 41250, E::Solving,         "Solved  0:41.2  2 moves  (new best move count)" },
    }, "3 38900 2\n" },

    { "faster, in more moves", 3, "3 50000 1\n", {
        {     0, E::Scrambled,       "Ready"                                   },
        {     0, E::Twist,           "1 move  0:00.0"                          },
        { 41250, E::Solving,         "Solved  0:41.2  2 moves  (new best time)" },
    }, "3 41250 1\n" },

    { "no better: the bests are shown", 3, "3 38900 1\n", {
        {     0, E::Scrambled,       "Ready"                                           },
        {     0, E::Twist,           "1 move  0:00.0"                                  },
        { 41250, E::Solving,         "Solved  0:41.2  2 moves  (best 0:38.9, 1 move)" },
    }, "3 38900 1\n" },

    { "bests of other sizes do not count", 4, "2 1000 5\n3 2000 7\n", {
        {     0, E::Scrambled,       "Ready"                              },
        {   300, E::Solving,         "Solved  0:00.0  1 move  (new best)" }, // one twist solves
    }, "2 1000 5\n3 2000 7\n4 0 1\n" },

    { "reset during the solve", 3, "3 90000 90\n", {
        {     0, E::Scrambled,       "Ready"                                  },
        {  1000, E::Twist,           "1 move  0:00.0"                         },
        {  2000, E::Twist,           "2 moves  0:02.0"                        },
        {  3000, E::NotCounted,      "2 moves  0:05.0  (not counted)"         },
        {  1000, E::Twist,           "3 moves  0:06.0  (not counted)"         },
        {  1000, E::Solving,         "Solved  0:07.0  4 moves  (not counted)" },
    }, "3 90000 90\n" },

    { "new cube before the first twist", 2, "", {
        {     0, E::Scrambled,       "Ready"                                  },
        {  1000, E::NotCounted,      "Ready  (not counted)"                   },
        {  1000, E::Twist,           "1 move  0:00.0  (not counted)"          },
        {   100, E::Solving,         "Solved  0:00.1  2 moves  (not counted)" },
    }, "" },

    { "playback finishes the solve", 3, "", {
        {     0, E::Scrambled,       "Ready"                                  },
        {  1000, E::Twist,           "1 move  0:00.0"                         },
        {  1000, E::Playback,        "1 move  0:01.0  (not counted)"          },
        {  1000, E::Playback,        "1 move  0:02.0  (not counted)"          },
        {  1000, E::PlaybackSolving, "Solved  0:03.0  1 move  (not counted)"  },
        {  1000, E::Twist,           "Solved  0:03.0  1 move  (not counted)"  },
    }, "" },

    { "playback solves before the first twist", 3, "", {
        {     0, E::Scrambled,       "Ready"                                  },
        {  1000, E::Playback,        "Ready  (not counted)"                   },
        {  1000, E::PlaybackSolving, "Solved" },
    }, "" },

    { "a new scramble mid-solve starts afresh", 3, "", {
        {     0, E::Scrambled,       "Ready"                               },
        {  1000, E::Twist,           "1 move  0:00.0"                      },
        {     0, E::NotCounted,      "1 move  0:00.0  (not counted)"       },
        {  1000, E::Scrambled,       "Ready"                               }, // an endless scramble stopped
        {  1000, E::Twist,           "1 move  0:00.0"                      },
        {  2500, E::Solving,         "Solved  0:02.5  2 moves  (new best)" },
        {     0, E::Scrambled,       "Ready"                               },
    }, "3 2500 2\n" },

    { "twists with nothing scrambled", 3, "", {
        {     0, E::Twist,           ""  },
        {     0, E::Solving,         ""  },
        {     0, E::Whole,           ""  },
        {     0, E::NotCounted,      ""  },
        {     0, E::PlaybackSolving, ""  },
        {     0, E::Scrambled,       "Ready" },
        {     0, E::ScrambleStarted, ""  },
        {  1000, E::Twist,           ""  },
    }, "" },

    { "past an hour, and past what is recorded", 8, "8 3600000 500\n", {
        {        0, E::Scrambled,    "Ready"                                      },
        {        0, E::Twist,        "1 move  0:00.0"                             },
        {  3725100, E::Look,         "1 move  1:02:05.1"                          },
        {        0, E::Twist,        "2 moves  1:02:05.1"                         },
        { 356274901, E::Solving,     "Solved  100:00:00.0  3 moves  (best 1:00:00.0, 500 moves)" },
    }, "8 3600000 500\n" },
};

TEST(SolveTimerTest, FieldThroughWholeSolves)
{
    for (const Solve& solve : solves) {
        // Declared before the timer because the timer's clock refers to it and must not outlive
        // it.
        std::chrono::steady_clock::time_point now{};
        SolveTimer timer([&now] { return now; });
        timer.SetBests(PersonalBests::FromText(solve.bestsBefore));
        for (size_t i = 0; i < solve.steps.size(); ++i) {
            const Step& step = solve.steps[i];
            now += std::chrono::milliseconds(step.afterMillis);
            // Taken before the event, since the timer updates its own bests inside UserTwist and
            // the old text would be gone afterwards.
            const std::string bestsBefore = timer.Bests().ToText();
            // Stays at "nothing improved" for events that report nothing, so the last check in the
            // loop also requires those events to leave the bests alone.
            BestsImprovement improved;
            switch (step.event) {
            case E::Look: break;
            case E::ScrambleStarted: timer.ScrambleStarted(); break;
            case E::Scrambled: timer.ScrambleEnded(solve.size); break;
            // The first argument says whole-cube turn, the second says the cube is now solved. The
            // timer sees no cube and relies on the caller for both.
            case E::Twist: improved = timer.UserTwist(false, false); break;
            case E::Solving: improved = timer.UserTwist(false, true); break;
            case E::Whole: improved = timer.UserTwist(true, false); break;
            case E::NotCounted: timer.MarkNotCounted(); break;
            case E::Playback: timer.PlaybackTwist(false); break;
            case E::PlaybackSolving: timer.PlaybackTwist(true); break;
            }
            // Steps are numbered from 1, so a failure can be found by counting the row's lines.
            const std::string where = std::string(solve.name) + ", step " + std::to_string(i + 1);
            EXPECT_EQ(timer.FieldText(), step.field) << where;
            EXPECT_EQ(timer.Running(), timer.Phase() == SolvePhase::Running) << where;
            // Worked out from the expected text, not from the timer: a colon means a time is
            // shown, and a text starting with "Solved" has stopped. "2 moves  0:05.0  (not
            // counted)" must therefore still be running, while "Ready" must not.
            const bool ticking = std::string(step.field).find(':') != std::string::npos &&
                                 std::string(step.field).rfind("Solved", 0) != 0;
            EXPECT_EQ(timer.Running(), ticking) << where;
            // The caller saves the bests when told they improved, and only then.
            EXPECT_EQ(improved.Any(), timer.Bests().ToText() != bestsBefore) << where;
        }
        EXPECT_EQ(timer.Bests().ToText(), solve.bestsAfter) << solve.name;
    }
}

// The 30 s before the first twist and the 30 s after the solving one must both leave the elapsed
// time unchanged. The solving twist counts as a move, hence 2.
TEST(SolveTimerTest, ClockRunsOnlyBetweenFirstTwistAndSolve)
{
    std::chrono::steady_clock::time_point now{};
    SolveTimer timer([&now] { return now; });
    timer.ScrambleEnded(3);
    now += std::chrono::seconds(30);
    EXPECT_EQ(timer.ElapsedMillis(), 0);
    timer.UserTwist(false, false);
    now += std::chrono::milliseconds(1500);
    EXPECT_EQ(timer.ElapsedMillis(), 1500);
    timer.UserTwist(false, true);
    now += std::chrono::seconds(30);
    EXPECT_EQ(timer.ElapsedMillis(), 1500);
    EXPECT_EQ(timer.Moves(), 2);
    EXPECT_TRUE(timer.Counted());
    EXPECT_EQ(timer.Phase(), SolvePhase::Solved);
}

TEST(SolveTimerTest, SteadyClockByDefault)
{
    // An empty clock function must behave like no argument. The loop takes copies because elements
    // of an initializer list are const and the calls change the timer.
    for (SolveTimer timer : { SolveTimer(), SolveTimer(nullptr) }) {
        timer.ScrambleEnded(3);
        timer.UserTwist(false, false);
        EXPECT_TRUE(timer.Running());
        EXPECT_GE(timer.ElapsedMillis(), 0);
        // Real time passes here, so only bounds can be checked; a minute leaves room for a slow
        // machine.
        EXPECT_LT(timer.ElapsedMillis(), 60000);
    }
}

// Tenths are cut, not rounded, so 59999 ms stays 0:59.9. Hours appear from 3600000 ms on, and only
// then are minutes padded to two digits: 36061100 is 10 h, 1 min and 1.1 s, shown as 10:01:01.1.
// Negative times show as zero.
TEST(SolveTimerTest, TimesShowAsAStopwatchDoes)
{
    struct Case {
        // The last case, 360000000000, does not fit in 32 bits.
        int64_t millis;
        const char* shown;
    };
    const Case cases[] = {
        {          -5, "0:00.0"      },
        {           0, "0:00.0"      },
        {          99, "0:00.0"      },
        {         100, "0:00.1"      },
        {        8450, "0:08.4"      },
        {       59999, "0:59.9"      },
        {       60000, "1:00.0"      },
        {      601234, "10:01.2"     },
        {     3599999, "59:59.9"     },
        {     3600000, "1:00:00.0"   },
        {    36061100, "10:01:01.1"  },
        { 360000000000, "100000:00:00.0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSolveTime(c.millis), c.shown) << c.millis;
}

// A turn is whole when the lowest n bits of the mask are all set and the axis is not zero; the
// axis sign makes no difference. For n = 3 the mask to fill is 0x07: 0x0F passes because bit 3 is
// ignored, 0x05 fails for lack of the middle layer.
TEST(SolveTimerTest, WholeCubeTurnsAreThoseOfEveryLayer)
{
    struct Case {
        uint8_t layers;
        int8_t axis;
        int n;
        bool whole;
    };
    // Gaps are tried at either end as well as inside: for n = 8, 0x7F lacks the highest layer and
    // 0xFE the lowest.
    const Case cases[] = {
        { 0x07, -2, 3, true  },
        { 0xFF, -2, 3, true  }, // bits past the cube select nothing
        { 0x0F, +1, 3, true  },
        { 0x03, -2, 3, false },
        { 0x06, +3, 3, false },
        { 0x05, +3, 3, false },
        { 0x03, +1, 2, true  },
        { 0x01, +1, 2, false },
        { 0x0F, +2, 4, true  },
        { 0x0E, +2, 4, false }, // the inner layers and one face
        { 0xFF, -1, 8, true  },
        { 0x7F, -1, 8, false },
        { 0xFE, -1, 8, false },
        { 0x07,  0, 3, false }, // no axis: no turn
    };
    for (const Case& c : cases) {
        // The casts make the message print numbers; 8-bit integers would be streamed as
        // characters.
        EXPECT_EQ(IsWholeCubeTurn(RubikCube::Action(c.layers, c.axis), c.n), c.whole)
            << int(c.layers) << " " << int(c.axis) << " " << c.n;
    }
}

} // namespace
