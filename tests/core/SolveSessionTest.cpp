// Action › Solve without a window: the search on its thread, looked in on by
// the tick; its progress, cancelling by Escape and 'p', the solution played
// and recorded, and what is said when there is nothing to play.
#include "SimulatorRig.h"
#include "support/ControlledSearch.h"

#include "core/Keys.h"
#include "model/Stickers.h"

#include <thread>

using namespace coretest;
using Action = RubikCube::Action;

namespace {

const char kSolving[] = "Solving\u2026";

// Ticks (as the window's timer would) until the session is done with its
// search, or a few seconds have passed.
bool TickUntilIdle(Rig& rig)
{
    for (int i = 0; i < 5000; ++i) {
        rig.Tick();
        if (!rig.sim.Solver().Solving())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Ticks until the moves being played are played.
void PlayOut(Rig& rig)
{
    for (int i = 0; i < 1000 && rig.sim.MovesPlaying(); ++i)
        rig.Tick();
    ASSERT_FALSE(rig.sim.MovesPlaying());
}

ControlledSearch Answering(std::vector<Action> twists)
{
    ControlledSearch search;
    search.answer.status = SolveStatus::Solved;
    search.answer.twists = std::move(twists);
    return search;
}

// Types `keys`, then Action › Solve with `search` in the solver's place;
// true once the search has started.
bool SolveAfter(Rig& rig, const std::string& keys, const ControlledSearch& search)
{
    rig.sim.Solver().SetSolveFunction(search.Function());
    rig.Type(keys);
    rig.sim.StartSolve();
    return search.WaitStarted();
}

} // namespace

TEST(SolveSession, TheSolutionIsPlayedAndRecordedLikeTypedTwists)
{
    Rig rig;
    ControlledSearch search = Answering({ Action(2, -2), Action(1, -1) });
    ASSERT_TRUE(SolveAfter(rig, "1j2k", search));
    EXPECT_TRUE(cubecheck::SameBits(search.state->cube, rig.sim.Cube())) << "the search has the cube as it stands";
    EXPECT_EQ(rig.front.Status(), kSolving);

    search.state->release = true;
    ASSERT_TRUE(TickUntilIdle(rig));
    EXPECT_EQ(rig.front.Status(), "Playing the solution: 2 twists");
    PlayOut(rig);
    EXPECT_TRUE(IsSolved(rig.sim.Cube()));
    EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ Action(1, +1), Action(2, +2), Action(2, -2), Action(1, -1) }));
    rig.Type("b");
    EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), CubeAfter(3, { Action(1, +1), Action(2, +2), Action(2, -2) })));
}

TEST(SolveSession, ProgressShowsAfterHalfASecondWhileTwistsGoOn)
{
    Rig rig;
    ControlledSearch search;
    ASSERT_TRUE(SolveAfter(rig, "1j", search));

    rig.clock.Advance(std::chrono::milliseconds(400));
    rig.Tick();
    EXPECT_EQ(rig.front.Status(), kSolving) << "quiet for the first half second";
    rig.clock.Advance(std::chrono::milliseconds(200));
    rig.Tick();
    EXPECT_EQ(rig.front.Status(), std::string(kSolving) + " 3x3x3 search, 40%");

    // The note outlives its usual few seconds while the search goes on.
    rig.clock.Advance(std::chrono::seconds(30));
    rig.Tick();
    EXPECT_EQ(rig.front.Status(), std::string(kSolving) + " 3x3x3 search, 40%");

    rig.Type("2k");
    EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ Action(1, +1), Action(2, +2) }));
    EXPECT_TRUE(rig.sim.Solver().Solving());
    rig.sim.Solver().Stop();
    EXPECT_TRUE(search.state->sawCancel);
}

TEST(SolveSession, EscapeAndPCancelAsCommandsAndNothingPlays)
{
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = { { "Escape", key::kEscape }, { "p", 'p' } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        EXPECT_EQ(rig.sim.Command(key::kEscape), false) << "Escape is no command with no search";
        ControlledSearch search = Answering({ Action(1, -1) });
        ASSERT_TRUE(SolveAfter(rig, "1j", search));

        EXPECT_TRUE(rig.sim.Command(c.code));
        EXPECT_FALSE(rig.sim.Solver().Solving());
        ASSERT_TRUE(search.WaitReturned());
        EXPECT_TRUE(search.state->sawCancel);
        EXPECT_EQ(rig.front.Status(), "Solving cancelled");
        for (int i = 0; i < 5; ++i)
            rig.Tick();
        EXPECT_FALSE(rig.sim.MovesPlaying());
        EXPECT_EQ(Items(rig.sim), std::vector<Action>{ Action(1, +1) });
        EXPECT_EQ(rig.front.Status(), "Solving cancelled") << "the note stays a while";
    }
}

TEST(SolveSession, TheSearchWaitsForTheTwistOnShowAndGetsTheCubeAfterIt)
{
    Rig rig(Twists::Pending);
    ControlledSearch search = Answering({ Action(1, -1) });
    search.state->release = true;
    rig.sim.Solver().SetSolveFunction(search.Function());
    rig.Type("1j");
    ASSERT_TRUE(rig.sim.Twisting());
    rig.sim.StartSolve();
    EXPECT_TRUE(rig.sim.Solver().Solving());
    rig.Tick();
    EXPECT_FALSE(search.state->started) << "no search while the twist is on show";

    rig.FinishAll();
    ASSERT_TRUE(TickUntilIdle(rig));
    ASSERT_TRUE(search.state->started);
    EXPECT_TRUE(cubecheck::SameBits(search.state->cube, CubeAfter(3, { Action(1, +1) })));
    for (int i = 0; i < 100 && rig.sim.MovesPlaying(); ++i) {
        rig.Tick();
        rig.FinishAll();
    }
    rig.FinishAll();
    EXPECT_TRUE(IsSolved(rig.sim.Cube()));
}

// Whatever the search answers, a solution is played only onto the cube it
// was found for, and only when nothing else runs.
TEST(SolveSession, WhatIsSaidWhenNothingPlays)
{
    struct Case {
        const char* name;
        SolveStatus status;
        std::vector<Action> twists;
        const char* meanwhile; // typed while the search runs
        std::string said;      // starts the status
        std::string error;     // "caption: text", if any
    };
    const Case cases[] = {
        { "twisted meanwhile", SolveStatus::Solved, { Action(1, -1) }, "2k",
          "The cube changed while solving: the solution was dropped (Ctrl-L solves again)", "" },
        { "scramble started", SolveStatus::Solved, { Action(1, -1) }, "S",
          "Something else started while solving", "" },
        { "failed", SolveStatus::Failed, { Action(1, -1) }, "", "Not solved",
          "Cannot Solve: Cannot solve the 3x3x3 cube: the stickers show no state a 3x3x3 can reach." },
        { "nothing to do", SolveStatus::Solved, {}, "", "The cube is already solved", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        ControlledSearch search;
        search.answer.status = c.status;
        search.answer.twists = c.twists;
        search.answer.message = "the stickers show no state a 3x3x3 can reach";
        ASSERT_TRUE(SolveAfter(rig, "1j", search));
        // A scramble that starts now would end the dropped solution's note
        // before the test sees it; one tick of it is enough.
        rig.Type(c.meanwhile);
        search.state->release = true;
        ASSERT_TRUE(search.WaitReturned());
        rig.sim.Tick();
        EXPECT_FALSE(rig.sim.Solver().Solving());
        EXPECT_EQ(rig.sim.Status().LiveNote().rfind(c.said, 0), 0u) << rig.sim.Status().LiveNote();
        std::vector<std::string> errors;
        for (const auto& e : rig.front.errors)
            errors.push_back(e.caption + ": " + e.text);
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{ c.error });
        EXPECT_FALSE(rig.sim.MovesPlaying());
        EXPECT_FALSE(IsSolved(rig.sim.Cube()));
    }
}

TEST(SolveSession, NoSearchForASolvedCubeOrWhileSomethingRuns)
{
    Rig rig;
    ControlledSearch search;
    rig.sim.Solver().SetSolveFunction(search.Function());
    rig.Type("1j1u");
    rig.sim.StartSolve();
    EXPECT_FALSE(rig.sim.Solver().Solving());
    EXPECT_EQ(rig.front.Status(), "The cube is already solved");

    rig.Type("1jS");
    rig.sim.StartSolve();
    EXPECT_FALSE(rig.sim.Solver().Solving());
    EXPECT_EQ(rig.front.Status().rfind("Stop the scramble", 0), 0u) << rig.front.Status();
    EXPECT_FALSE(search.state->started);
}

TEST(SolveSession, QuittingStopsTheSearchBeforeTheProgramEnds)
{
    Rig rig;
    ControlledSearch search;
    ASSERT_TRUE(SolveAfter(rig, "1j", search));
    EXPECT_TRUE(rig.sim.Command(key::kQuit));
    EXPECT_EQ(rig.front.exits, 1);
    EXPECT_TRUE(search.state->returned) << "the thread was joined before the front end was told";
    EXPECT_TRUE(search.state->sawCancel);
}
