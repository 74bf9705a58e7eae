// The solve clock as the simulator drives it, with no window and a clock the
// test moves: scrambles arm it, the user's twists run it, playbacks, resets
// and undoing the scramble leave the solve not counted, and the status field
// the front end is sent after each event.
#include "RecordingFrontend.h"
#include "core/Keys.h"
#include "core/Simulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using coretest::FakeClock;
using coretest::RecordingFrontend;
using Action = RubikCube::Action;

enum class Do {
    Keys,      // each character of `arg` as a typed key, `count` times over
    Ticks,     // `count` ticks, each twist they start shown to its end
    TickOnly,  // one tick, leaving a twist it starts being shown
    Finish,    // the front end has shown every twist started or waiting
    Undo,      // the menu's Undo
    Redo,      // the menu's Redo
    Macro,     // F-key number `count`
    Script,    // `arg` played as a script
    Plan,      // works out the solution: the history so far, inverted
    Drag,      // the next `count` twists of the solution, made with the mouse
    Moves,     // the next `count` twists of the solution, played as moves
    NewCube,   // the size menu's cube of size `count`
};

struct Step {
    int64_t afterMillis; // the clock moves on by this before the step
    Do what;
    const char* arg;
    int count;
    const char* field;   // the solve field afterwards
};

struct Solve {
    const char* name;
    const char* bestsBefore;
    bool animate; // twists stay on show until the test finishes them
    std::vector<Step> steps;
    std::vector<std::string> saved; // the bests stored, at each save
};

// A counted scramble of 's' runs out: the clock is armed.
std::vector<Step> Scrambled(std::vector<Step> then)
{
    std::vector<Step> steps = {
        { 0, Do::Keys,  "s", 1,  ""      },
        { 0, Do::Ticks, "",  49, ""      },
        { 0, Do::Ticks, "",  1,  "Ready" },
        { 0, Do::Plan,  "",  0,  "Ready" },
    };
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

const std::vector<Solve> solves = {
    { "typed, dragged and whole-cube twists; solved by the user", "", false, Scrambled({
        { 5000, Do::Keys,  "123j", 1,  "Ready"                                 }, // whole cube: looking round
        {    0, Do::Keys,  " u",   1,  "Ready"                                 },
        {    0, Do::Keys,  "0j",   1,  "Ready"                                 }, // no layer selected
        { 1000, Do::Keys,  "1j",   1,  "1 move  0:00.0"                        },
        { 1500, Do::Keys,  "u",    1,  "2 moves  0:01.5"                       },
        {  500, Do::Ticks, "",     1,  "2 moves  0:02.0"                       }, // the tick shows the time
        {    0, Do::Keys,  " j",   1,  "2 moves  0:02.0"                       }, // whole cube: no move
        {    0, Do::Keys,  " u",   1,  "2 moves  0:02.0"                       },
        { 1000, Do::Drag,  "",     49, "51 moves  0:03.0"                      },
        {  250, Do::Drag,  "",     1,  "Solved  0:03.2  52 moves  (new best)"  },
        {10000, Do::Ticks, "",     1,  "Solved  0:03.2  52 moves  (new best)"  }, // stopped
        {    0, Do::Keys,  "1j",   1,  "Solved  0:03.2  52 moves  (new best)"  },
        {    0, Do::Keys,  "s",    1,  ""                                      }, // the next scramble
    }), { "3 3250 52\n" } },

    { "bests of earlier runs are shown when not beaten", "3 1000 5\n", false, Scrambled({
        { 1000, Do::Drag,  "",     1,  "1 move  0:00.0"                            },
        { 4000, Do::Drag,  "",     49, "Solved  0:04.0  50 moves  (best 0:01.0, 5 moves)" },
    }), {} },

    { "undo and redo are the user's moves until they take back the scramble", "", false, Scrambled({
        { 1000, Do::Keys,  "1j",   1,  "1 move  0:00.0"                         },
        { 1000, Do::Undo,  "",     1,  "2 moves  0:01.0"                        },
        { 1000, Do::Redo,  "",     1,  "3 moves  0:02.0"                        },
        { 1000, Do::Keys,  "b",    1,  "4 moves  0:03.0"                        }, // back where the scramble ended
        { 1000, Do::Keys,  "b",    1,  "5 moves  0:04.0  (not counted)"         }, // a scramble twist undone
        { 1000, Do::Keys,  "f",    1,  "6 moves  0:05.0  (not counted)"         },
        { 1000, Do::Drag,  "",     50, "Solved  0:06.0  56 moves  (not counted)" },
    }), {} },

    { "undoing the whole scramble is no solve", "", false, Scrambled({
        { 1000, Do::Keys,  "b",    1,  "1 move  0:00.0  (not counted)"          },
        { 1000, Do::Keys,  "b",    49, "Solved  0:01.0  50 moves  (not counted)" },
    }), {} },

    { "an endless scramble stopped with S", "", false, {
        {    0, Do::Keys,  "S",    1,  ""                                    },
        {    0, Do::Ticks, "",     3,  ""                                    },
        {    0, Do::Keys,  "S",    1,  "Ready"                               },
        {    0, Do::Plan,  "",     0,  "Ready"                               },
        {    0, Do::Drag,  "",     1,  "1 move  0:00.0"                      },
        {  700, Do::Drag,  "",     2,  "Solved  0:00.7  3 moves  (new best)" },
    }, { "3 700 3\n" } },

    { "a macro", "", false, Scrambled({
        { 1000, Do::Keys,  "1j",   1,  "1 move  0:00.0"                         },
        { 1000, Do::Macro, "",     1,  "1 move  0:01.0  (not counted)"          },
    }), {} },

    { "a script", "", false, Scrambled({
        { 1000, Do::Keys,   "1j",  1,  "1 move  0:00.0"                         },
        { 1000, Do::Script, "1u",  0,  "1 move  0:01.0  (not counted)"          },
        { 1000, Do::Ticks,  "",    3,  "1 move  0:02.0  (not counted)"          }, // its twist is no move
        {    0, Do::Drag,   "",    50, "Solved  0:02.0  51 moves  (not counted)" },
    }), {} },

    { "a trace", "", false, Scrambled({
        { 1000, Do::Keys,  "1j",   1,  "1 move  0:00.0"                         },
        { 1000, Do::Keys,  "B",    1,  "1 move  0:01.0  (not counted)"          },
        {    0, Do::Ticks, "",     1,  "1 move  0:01.0  (not counted)"          }, // traced back over 1j
        {    0, Do::Keys,  "B",    1,  "1 move  0:01.0  (not counted)"          },
        { 1000, Do::Drag,  "",     50, "Solved  0:02.0  51 moves  (not counted)" },
    }), {} },

    { "moves played for the user, solving the cube", "", false, Scrambled({
        { 1000, Do::Moves, "",     50, "Ready  (not counted)"                   },
        { 1000, Do::Ticks, "",     49, "Ready  (not counted)"                   },
        { 1000, Do::Ticks, "",     1,  "Solved" },
    }), {} },

    { "a reset mid-solve", "", false, Scrambled({
        { 1000, Do::Keys,  "1j",   1,  "1 move  0:00.0"                         },
        { 1000, Do::Keys,  "r",    1,  "Solved  0:01.0  1 move  (not counted)"  },
        { 1000, Do::Ticks, "",     1,  "Solved  0:01.0  1 move  (not counted)"  },
    }), {} },

    { "a reset keeping the script", "", false, Scrambled({
        { 1000, Do::Keys,  "1j",   1,  "1 move  0:00.0"                         },
        { 2000, Do::Keys,  "R",    1,  "Solved  0:02.0  1 move  (not counted)"  },
    }), {} },

    { "a new cube by keys before the first twist", "", false, Scrambled({
        { 1000, Do::Keys,  "4N",   1,  "Solved" },
    }), {} },

    { "a new cube from the size menu", "", false, Scrambled({
        { 1000, Do::Keys,    "1j", 1,  "1 move  0:00.0"                         },
        { 1000, Do::NewCube, "",   2,  "Solved  0:01.0  1 move  (not counted)"  },
    }), {} },

    { "a reset while scrambling arms nothing", "", false, {
        {    0, Do::Keys,  "s",    1,  ""                                       },
        {    0, Do::Ticks, "",     10, ""                                       },
        {    0, Do::Keys,  "r",    1,  ""                                       },
        {    0, Do::Ticks, "",     50, ""                                       },
        {    0, Do::Keys,  "1j",   1,  ""                                       },
    }, {} },

    { "twists shown by the front end count when they are applied", "", true, {
        {    0, Do::Keys,     "s",  1, ""                                       },
        {    0, Do::Ticks,    "",  49, ""                                       },
        {    0, Do::TickOnly, "",   1, ""                                       }, // the last one is shown
        {    0, Do::Finish,   "",   0, "Ready"                                  },
        {    0, Do::Plan,     "",   0, "Ready"                                  },
        { 1000, Do::Keys,     "1j", 1, "Ready"                                  }, // shown, not applied
        {  300, Do::TickOnly, "",   1, "Ready"                                  },
        {    0, Do::Finish,   "",   0, "1 move  0:00.0"                         },
        {    0, Do::Keys,     "u",  1, "1 move  0:00.0"                         },
        {  400, Do::TickOnly, "",   1, "1 move  0:00.4"                         }, // time shown mid-twist
        {    0, Do::Finish,   "",   0, "2 moves  0:00.4"                        },
        {  100, Do::Drag,     "",  50, "2 moves  0:00.4"                        }, // waiting in line
        {    0, Do::Finish,   "",   0, "Solved  0:00.5  52 moves  (new best)"   },
    }, { "3 500 52\n" } },
};

class Runner {
public:
    explicit Runner(const Solve& solve)
        : front(solve.animate ? RecordingFrontend::Twists::Pending : RecordingFrontend::Twists::AtOnce),
          sim(front, clock.AsClock())
    {
        sim.SetBests(PersonalBests::FromText(solve.bestsBefore));
    }

    void Run(const Step& step)
    {
        clock.Advance(std::chrono::milliseconds(step.afterMillis));
        switch (step.what) {
        case Do::Keys:
            for (int i = 0; i < step.count; ++i)
                for (const char* c = step.arg; *c; ++c)
                    sim.Command(*c);
            break;
        case Do::Ticks:
            for (int i = 0; i < step.count; ++i) {
                sim.Tick();
                FinishAll();
            }
            break;
        case Do::TickOnly: sim.Tick(); break;
        case Do::Finish:   FinishAll(); break;
        case Do::Undo:     sim.Undo(); break;
        case Do::Redo:     sim.Redo(); break;
        case Do::Macro:    sim.Command(key::kF1 + step.count - 1); break;
        case Do::Script:
            sim.PlayScript(std::make_unique<std::istringstream>(step.arg), "solve.dem");
            break;
        case Do::Plan:
            plan.clear();
            for (auto a = sim.HistoryPosition(); a != sim.GetHistory().begin();)
                plan.push_back((--a)->Inverse());
            break;
        case Do::Drag:
            for (const Action& a : TakeFromPlan(step.count))
                sim.DoTwist(a);
            break;
        case Do::Moves:   sim.PlayMoves(TakeFromPlan(step.count), "Solving"); break;
        case Do::NewCube: sim.NewCube(step.count); break;
        }
    }

    FakeClock clock;
    RecordingFrontend front;
    Simulator sim;

private:
    void FinishAll()
    {
        while (sim.Twisting())
            sim.FinishTwist();
    }

    std::vector<Action> TakeFromPlan(int count)
    {
        std::vector<Action> taken(plan.begin(), plan.begin() + count);
        plan.erase(plan.begin(), plan.begin() + count);
        return taken;
    }

    std::vector<Action> plan;
};

TEST(SolveClockTest, FieldThroughWholeSolves)
{
    for (const Solve& solve : solves) {
        SCOPED_TRACE(solve.name);
        Runner runner(solve);
        for (size_t i = 0; i < solve.steps.size(); ++i) {
            runner.Run(solve.steps[i]);
            ASSERT_EQ(runner.front.SolveField(), solve.steps[i].field) << "after step " << i + 1;
        }
        EXPECT_EQ(runner.front.savedBests, solve.saved);
    }
}

TEST(SolveClockTest, ClockRunsFromTheFirstTwistToTheSolve)
{
    const Solve& solve = solves[0];
    Runner runner(solve);
    for (const Step& step : solve.steps) {
        runner.Run(step);
        const std::string field = step.field;
        const bool running = !field.empty() && field != "Ready" && field.rfind("Solved", 0) != 0;
        EXPECT_EQ(runner.sim.SolveClockRunning(), running) << field;
        EXPECT_EQ(runner.sim.SolveFieldText(), field);
    }
}

} // namespace
