// Inspection before a solve, with a clock the test moves: the countdown in
// the solve clock's field, whole-cube turns free, the first layer twist
// starting the solve, +2 after 15 s, DNF after 17 s and never a best.
#include "core/Inspection.h"
#include "core/SolveTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Plays scripted solves on a SolveTimer whose clock is a local variable, so time passes only where
// a test adds to it and nothing waits. Each entry of kCases is a whole solve: its steps become
// calls on a fresh timer, the field's text is compared after each one, and the penalty, result and
// bests at the end. Separate tests check PenaltyAfter at its limits and switching inspection on
// and off.
enum class Event { Look, Scrambled, Twist, Solving, Whole, Playback };

struct Step {
    // Counted from the step before, not from the start: 0, 999 and 1 put the third step at 1000
    // ms.
    int64_t afterMillis;
    Event event;
    // What the field must read after the event has been handled.
    const char* field;
};

// Bests are in their stored text form, size, milliseconds and moves, as in "3 20000 2". The
// penalty and result are compared only if the solve ends solved, so the playback case's None and 0
// are mere fillers.
struct Case {
    const char* name;
    const char* bestsBefore;
    std::vector<Step> steps;
    Penalty penalty;
    int64_t resultMillis;
    const char* bestsAfter;
};

using E = Event;

// In the second case the first twist comes at 15001 + 1000 = 16001 ms, which costs 2 s: 26000 ms
// of solving gives 28000 and beats 30000. In the third, 25500 + 2000 = 27500 loses to 27000. A DNF
// adds nothing to the time, and its 41250 ms show as 0:41.2, not 0:41.3.
const std::vector<Case> kCases = {
    { "started in time", "", {
        {     0, E::Scrambled, "Inspection  15"                     },
        {   999, E::Look,      "Inspection  15"                     }, // whole seconds left, rounded up
        {     1, E::Look,      "Inspection  14"                     },
        {  4000, E::Whole,     "Inspection  10"                     }, // whole-cube turns are free
        { 10000, E::Look,      "Inspection  0"                      },
        {     0, E::Twist,     "1 move  0:00.0"                     },
        { 20000, E::Solving,   "Solved  0:20.0  2 moves  (new best)" },
    }, Penalty::None, 20000, "3 20000 2\n" },

    { "started after 15 s: +2", "3 30000 50\n", {
        {     0, E::Scrambled, "Inspection  15"                           },
        { 15001, E::Look,      "Inspection  +2"                           },
        {     0, E::Whole,     "Inspection  +2"                           },
        {  1000, E::Twist,     "1 move  0:02.0 (+2)"                      },
        { 26000, E::Solving,   "Solved  0:28.0 (+2)  2 moves  (new best)" },
    }, Penalty::PlusTwo, 28000, "3 28000 2\n" },

    { "+2 that is no better", "3 27000 1\n", {
        {     0, E::Scrambled, "Inspection  15"                                   },
        { 16000, E::Twist,     "1 move  0:02.0 (+2)"                              },
        { 25500, E::Solving,   "Solved  0:27.5 (+2)  2 moves  (best 0:27.0, 1 move)" },
    }, Penalty::PlusTwo, 27500, "3 27000 1\n" },

    { "started after 17 s: DNF, never a best", "", {
        {     0, E::Scrambled, "Inspection  15"                  },
        { 17000, E::Look,      "Inspection  +2"                  },
        {     1, E::Look,      "Inspection  DNF"                 },
        {  3000, E::Twist,     "1 move  DNF (0:00.0)"            },
        { 41250, E::Solving,   "Solved  DNF (0:41.2)  2 moves"   },
    }, Penalty::Dnf, 41250, "" },

    { "a playback solving in inspection ends it", "", {
        {     0, E::Scrambled, "Inspection  15"                         },
        {  1000, E::Playback,  "Inspection  14  (not counted)"          },
        { 20000, E::Playback,  "Inspection  DNF  (not counted)"         },
    }, Penalty::None, 0, "" },
};

} // namespace

TEST(Inspection, PenaltiesByTheTimeTheSolveStarts)
{
    struct Row {
        int64_t millis;
        Penalty penalty;
    };
    // Both sides of each limit: exactly 15 s is still free and exactly 17 s still +2; one
    // millisecond more changes the outcome.
    const Row rows[] = { { 0, Penalty::None },        { 15000, Penalty::None },
                         { 15001, Penalty::PlusTwo }, { 17000, Penalty::PlusTwo },
                         { 17001, Penalty::Dnf },     { 3600000, Penalty::Dnf } };
    for (const Row& r : rows)
        EXPECT_EQ(PenaltyAfter(r.millis), r.penalty) << r.millis;
}

TEST(Inspection, SolveClockWithInspectionThroughWholeSolves)
{
    for (const Case& c : kCases) {
        std::chrono::steady_clock::time_point now{};
        // The timer reads the clock through a reference to now, which therefore has to be declared
        // first and outlive it.
        SolveTimer timer([&now] { return now; });
        // Must be on before the scramble ends, because that is when the countdown starts.
        timer.SetInspection(true);
        timer.SetBests(PersonalBests::FromText(c.bestsBefore));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            // Time moves before the event, so the event happens at the end of the wait.
            now += std::chrono::milliseconds(step.afterMillis);
            switch (step.event) {
            case E::Look: break;
            case E::Scrambled: timer.ScrambleEnded(3, "R U F"); break;
            // The first flag marks a turn of the whole cube, the second a twist that leaves the
            // cube solved.
            case E::Twist: timer.UserTwist(false, false); break;
            case E::Solving: timer.UserTwist(false, true); break;
            case E::Whole: timer.UserTwist(true, false); break;
            case E::Playback: timer.PlaybackTwist(false); break;
            }
            const std::string where = std::string(c.name) + ", step " + std::to_string(i + 1);
            EXPECT_EQ(timer.FieldText(), step.field) << where;
            // The field changes by itself during inspection and the solve.
            const bool changing = timer.Phase() == SolvePhase::Running ||
                                  std::string(step.field).rfind("Inspection", 0) == 0;
            // Even "Inspection  DNF" still counts as changing; a solved field must stand still.
            EXPECT_EQ(timer.FieldTicking(), changing) << where;
        }
        if (timer.Phase() == SolvePhase::Solved) {
            EXPECT_EQ(timer.GetPenalty(), c.penalty) << c.name;
            EXPECT_EQ(timer.ResultMillis(), c.resultMillis) << c.name;
            EXPECT_EQ(timer.ScrambleText(), "R U F") << c.name;
        }
        // Checked for unfinished solves too: a DNF or a playback must leave the bests as they
        // were.
        EXPECT_EQ(timer.Bests().ToText(), c.bestsAfter) << c.name;
    }
}

TEST(Inspection, OffByDefaultAndTurningItOffEndsTheCountdown)
{
    std::chrono::steady_clock::time_point now{};
    SolveTimer timer([&now] { return now; });
    EXPECT_FALSE(timer.InspectionOn());
    timer.ScrambleEnded(3);
    EXPECT_EQ(timer.FieldText(), "Ready");
    timer.SetInspection(true);
    timer.ScrambleEnded(3);
    EXPECT_TRUE(timer.Inspecting());
    // Ends the countdown in the middle, but the scramble stays ready to be solved.
    timer.SetInspection(false);
    EXPECT_EQ(timer.FieldText(), "Ready");
    // 20 s is past the DNF limit, so a penalty of None shows that the inspection's start time was
    // really dropped.
    now += std::chrono::seconds(20);
    timer.UserTwist(false, false);
    EXPECT_EQ(timer.GetPenalty(), Penalty::None);
    // A new scramble drops the countdown with the solve.
    timer.SetInspection(true);
    timer.ScrambleEnded(3);
    // The field goes empty instead of back to "Ready", since no scramble is waiting to be solved.
    timer.ScrambleStarted();
    EXPECT_FALSE(timer.Inspecting());
    EXPECT_EQ(timer.FieldText(), "");
}
