// Action › Solve on the real window: the search off the window's thread, its
// progress and cancelling, the solution played and recorded, and what is
// said when there is nothing to play.
#include "support/GuiTest.h"

#include "support/ControlledSearch.h"
#include "model/Stickers.h"

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <wx/app.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

using namespace gui;

namespace {

using Action = RubikCube::Action;

void SendMenu(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(Frame());
    Frame()->GetEventHandler()->ProcessEvent(event);
}

// The status bar's text, which may hold more than ASCII ("Solving…").
std::string Status()
{
    return Frame()->GetStatusBar()->GetStatusText(0).utf8_string();
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool Contains(const std::string& s, const std::string& part)
{
    return s.find(part) != std::string::npos;
}

// Quarter turns with a half turn as two equal twists in a row: the face
// turns are the runs of equal twists.
int FaceTurns(const std::vector<Action>& twists)
{
    int turns = 0;
    for (size_t i = 0; i < twists.size(); ++i)
        if (i == 0 || twists[i] != twists[i - 1])
            ++turns;
    return turns;
}

class SolverTest : public GuiTest {
protected:
    void TearDown() override
    {
        // A test that stopped half-way must not leave its search running.
        Runner().Stop();
        Runner().SetSolveFunction(&Solve);
    }

    SolveSession& Runner() { return canvas->Sim().Solver(); }

    // Twists that take 600 ms each, so that one can be caught turning.
    void UseStartUpSpeed()
    {
        while (canvas->RotationSpeed() > 150 * 1.01)
            canvas->Command('/');
    }

    // The first solve of a run builds the search tables; the sanitizer
    // build takes a while for that. The tick looks in on the search.
    ::testing::AssertionResult WaitForSearch(int timeoutMs = 60000)
    {
        if (TickUntil([this] { return !Runner().Solving(); }, timeoutMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "still solving after " << timeoutMs << " ms";
    }

    // Ticks until the moves being played have all been played and shown.
    void PlayOut()
    {
        for (int i = 0; i < 2000 && canvas->Sim().MovesPlaying(); ++i) {
            Tick();
            PumpUntil([this] { return canvas->Sim().Settled(); });
        }
        ASSERT_FALSE(canvas->Sim().MovesPlaying());
        ASSERT_TRUE(Settle());
    }

    // Random single-layer twists from a fixed seed, recorded as typed.
    void Scramble(int twists, unsigned seed)
    {
        std::mt19937 random(seed);
        const int n = canvas->Cube().size;
        std::uniform_int_distribution<int> layer(0, n - 1), axis(1, 3), sign(0, 1);
        for (int i = 0; i < twists; ++i)
            canvas->DoTwist(Action(static_cast<uint8_t>(1 << layer(random)),
                                   static_cast<int8_t>(sign(random) ? axis(random) : -axis(random))));
        ASSERT_TRUE(PumpUntil([this] { return canvas->Sim().Settled(); }));
        ASSERT_FALSE(IsSolved(canvas->Cube()));
    }

    // Solves through the menu and plays the solution; returns its twists.
    std::vector<Action> SolveAndPlay()
    {
        const size_t before = HistoryItems().size();
        SendMenu(ID_SOLVE);
        EXPECT_TRUE(WaitForSearch());
        EXPECT_TRUE(canvas->Sim().MovesPlaying()) << "status: " << Status();
        EXPECT_TRUE(StartsWith(Status(), "Playing the solution")) << Status();
        PlayOut();
        const std::vector<Action> history = HistoryItems();
        return std::vector<Action>(history.begin() + static_cast<long>(before), history.end());
    }
};

// Real key presses on the focused canvas, for Ctrl-L and Escape.
class SolverKeyTest : public SolverTest {
protected:
    void SetUp() override
    {
        SolverTest::SetUp();
        ASSERT_TRUE(FocusCanvasUnderPointer(keys));
    }

    wxUIActionSimulator keys;
};

} // namespace

TEST_F(SolverTest, ScrambledCubeIsSolvedPlayedAndRecorded)
{
    struct Case {
        int n;
        int mostFaceTurns;  // 11 is the 2x2x2's diameter; the 3x3x3 search aims at 20
    };
    const Case cases[] = { { 2, 11 }, { 3, 24 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + "x" + std::to_string(c.n));
        canvas->NewCube(c.n);
        Scramble(20, 1234 + c.n);
        const size_t scrambleLength = HistoryItems().size();

        const std::vector<Action> solution = SolveAndPlay();
        EXPECT_TRUE(IsSolved(canvas->Cube()));
        EXPECT_FALSE(solution.empty());
        EXPECT_LE(FaceTurns(solution), c.mostFaceTurns);
        EXPECT_EQ(HistoryIndex(), static_cast<int>(scrambleLength + solution.size()));

        // Recorded like typed twists: the history replays to the solved
        // cube, and undo takes the last twist of the solution back.
        EXPECT_TRUE(SameCube(CubeAfter(c.n, HistoryItems()), canvas->Cube()));
        std::vector<Action> allButLast = HistoryItems();
        allButLast.pop_back();
        Type("b");
        ASSERT_TRUE(PumpUntil([this] { return canvas->Sim().Settled(); }));
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(c.n, allButLast)));
    }
}

TEST_F(SolverTest, BigCubeIsSolvedOnceItsSolverIsThere)
{
    ScriptedDialogs dialogs;
    canvas->NewCube(4);
    Type("1j2k4l3i 2j");
    ASSERT_TRUE(PumpUntil([this] { return canvas->Sim().Settled(); }));
    ASSERT_FALSE(IsSolved(canvas->Cube()));

    SendMenu(ID_SOLVE);
    ASSERT_TRUE(WaitForSearch(120000));
    if (!dialogs.errors.empty() && Contains(dialogs.errors[0], "not available"))
        GTEST_SKIP() << dialogs.errors[0];
    EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors[0];
    PlayOut();
    EXPECT_TRUE(IsSolved(canvas->Cube()));
}

TEST_F(SolverTest, SolvedCubePlaysNothingAndSaysSo)
{
    struct Case {
        int n;
        const char* keys; // typed on a fresh cube
    };
    const Case cases[] = {
        { 3, "" },
        { 3, "1j1u" },  // a twist and its undoing: solved, with a history
        { 2, " k" },    // the whole cube turned: solved in another orientation
        { 4, " j" },    // no solver needed to see it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " after '" + c.keys + "'");
        canvas->NewCube(c.n);
        Type(c.keys);
        ASSERT_TRUE(PumpUntil([this] { return canvas->Sim().Settled(); }));
        const std::vector<Action> history = HistoryItems();

        SendMenu(ID_SOLVE);
        ASSERT_TRUE(WaitForSearch());
        Tick(3);
        EXPECT_FALSE(canvas->Sim().MovesPlaying());
        EXPECT_EQ(HistoryItems(), history);
        EXPECT_EQ(Status(), "The cube is already solved");
    }
}

TEST_F(SolverTest, ProgressShowsAfterHalfASecondAndTheWindowStaysResponsive)
{
    ControlledSearch search;
    Runner().SetSolveFunction(search.Function());
    Type("1j");
    SendMenu(ID_SOLVE);
    EXPECT_EQ(Status(), "Solving\u2026");
    ASSERT_TRUE(PumpUntil([&] { return search.state->started.load(); }));

    // The idle tick does not push the solve's status aside.
    Tick();
    EXPECT_TRUE(StartsWith(Status(), "Solving\u2026")) << Status();
    ASSERT_TRUE(TickUntil([] { return Contains(Status(), "3x3x3 search, 40%"); }))
        << Status();
    EXPECT_TRUE(StartsWith(Status(), "Solving\u2026"));

    // Twists go on while the search runs.
    Type("2k");
    ASSERT_TRUE(PumpUntil([this] { return canvas->Sim().Settled(); }));
    EXPECT_EQ(HistoryItems(), (std::vector<Action>{ Action(1, 1), Action(2, 2) }));
    EXPECT_TRUE(Runner().Solving());

    Runner().Cancel();
    ASSERT_TRUE(PumpUntil([&] { return search.state->returned.load(); }));
}

TEST_F(SolverKeyTest, CtrlLSolvesAndEscapeOrPCancels)
{
    struct Case {
        const char* name;
        int key;
    };
    const Case cases[] = { { "Escape", WXK_ESCAPE }, { "p", 'p' } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlledSearch search;
        search.answer.status = SolveStatus::Solved;
        search.answer.twists = { Action(1, -1) };
        Runner().SetSolveFunction(search.Function());
        Type("1j");
        ASSERT_TRUE(PumpUntil([this] { return canvas->Sim().Settled(); }));
        const std::vector<Action> history = HistoryItems();

        keys.Char('l', wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([&] { return search.state->started.load(); }))
            << "Ctrl-L started no search";
        keys.Char(c.key);
        ASSERT_TRUE(PumpUntil([&] { return search.state->returned.load(); }));
        EXPECT_TRUE(search.state->sawCancel);
        EXPECT_FALSE(Runner().Solving());
        EXPECT_EQ(Status(), "Solving cancelled");

        // Ticks neither play the dropped answer nor hide the message at once.
        Pump(300);
        Tick(3);
        EXPECT_FALSE(canvas->Sim().MovesPlaying());
        EXPECT_EQ(HistoryItems(), history);
        EXPECT_FALSE(IsSolved(canvas->Cube()));
        EXPECT_EQ(Status(), "Solving cancelled");
        ResetProgram();
    }
}

TEST_F(SolverTest, SolutionForACubeTwistedMeanwhileIsDropped)
{
    ControlledSearch search;
    search.answer.status = SolveStatus::Solved;
    search.answer.twists = { Action(1, -1) };
    Runner().SetSolveFunction(search.Function());
    Type("1j");
    SendMenu(ID_SOLVE);
    ASSERT_TRUE(PumpUntil([&] { return search.state->started.load(); }));
    Type("2k");
    search.state->release = true;
    ASSERT_TRUE(WaitForSearch());
    Tick(3);
    EXPECT_FALSE(canvas->Sim().MovesPlaying());
    EXPECT_EQ(HistoryItems(), (std::vector<Action>{ Action(1, 1), Action(2, 2) }));
    EXPECT_TRUE(Contains(Status(), "changed while solving")) << Status();
}

TEST_F(SolverTest, SearchStartsOnlyOnceTheTwistBeingShownIsDone)
{
    ControlledSearch search;
    search.answer.status = SolveStatus::Solved;
    search.answer.twists = { Action(1, -1) };
    search.state->release = true;
    Runner().SetSolveFunction(search.Function());
    UseStartUpSpeed();
    canvas->Command('1');
    canvas->Command('j');
    ASSERT_TRUE(canvas->Sim().Twisting());
    SendMenu(ID_SOLVE);
    EXPECT_TRUE(Runner().Solving());
    ASSERT_TRUE(WaitForSearch());
    ASSERT_TRUE(search.state->started);
    EXPECT_TRUE(SameCube(search.state->cube, CubeAfter(3, { Action(1, 1) })))
        << "the search was given the cube with the twist applied";
    PlayOut();
    EXPECT_TRUE(IsSolved(canvas->Cube()));
    EXPECT_EQ(HistoryItems(), (std::vector<Action>{ Action(1, 1), Action(1, -1) }));
}

TEST_F(SolverTest, ResultThatArrivesMidTwistIsCheckedAgainstTheCubeAfterIt)
{
    ControlledSearch search;
    search.answer.status = SolveStatus::Solved;
    search.answer.twists = { Action(1, -1) };
    Runner().SetSolveFunction(search.Function());
    Type("1j");
    SendMenu(ID_SOLVE);
    ASSERT_TRUE(PumpUntil([&] { return search.state->started.load(); }));

    UseStartUpSpeed();
    canvas->Command('3');
    canvas->Command('l');
    ASSERT_TRUE(canvas->Sim().Twisting());
    search.state->release = true;
    ASSERT_TRUE(WaitForSearch());
    ASSERT_TRUE(Settle());
    Tick(3);
    EXPECT_FALSE(canvas->Sim().MovesPlaying());
    EXPECT_EQ(HistoryItems(), (std::vector<Action>{ Action(1, 1), Action(4, 3) }));
    EXPECT_TRUE(Contains(Status(), "changed while solving")) << Status();
}

TEST_F(SolverTest, FailedSearchShowsWhyAndPlaysNothing)
{
    ScriptedDialogs dialogs;
    ControlledSearch search;
    search.answer.status = SolveStatus::Failed;
    search.answer.message = "the stickers show no state a 3x3x3 can reach";
    search.answer.twists = { Action(1, -1) }; // must not play even so
    Runner().SetSolveFunction(search.Function());
    Type("1j");
    SendMenu(ID_SOLVE);
    search.state->release = true;
    ASSERT_TRUE(WaitForSearch());
    Tick(3);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0],
              "Cannot Solve: Cannot solve the 3x3x3 cube: the stickers show no state a 3x3x3 "
              "can reach.");
    EXPECT_FALSE(canvas->Sim().MovesPlaying());
    EXPECT_EQ(HistoryItems(), std::vector<Action>{ Action(1, 1) });
}

TEST_F(SolverTest, SolveWaitsForNoScrambleTraceOrPlayback)
{
    Type("1jS");
    SendMenu(ID_SOLVE);
    EXPECT_FALSE(Runner().Solving());
    EXPECT_TRUE(StartsWith(Status(), "Stop the scramble")) << Status();
    Type("S");
}

TEST_F(SolverTest, ClosingAWindowWhileItSolvesStopsTheSearch)
{
    ControlledSearch search;
    // Its own timer runs, and looks in on its search.
    MyFrame* other = CreateMainWindow();
    RubikCanvas* otherCanvas = other->GetCanvas();
    ASSERT_TRUE(PumpUntil([&] { return otherCanvas->FramesDrawn() > 0; }));
    otherCanvas->Sim().Solver().SetSolveFunction(search.Function());
    otherCanvas->DoTwist(Action(1, 1));
    otherCanvas->Sim().StartSolve();
    ASSERT_TRUE(PumpUntil([&] { return search.state->started.load(); }));

    other->Destroy();
    // The window goes at the next idle time; its search ends with it.
    ASSERT_TRUE(PumpUntil([&] { return wxTopLevelWindows.Find(other) == nullptr; }));
    EXPECT_TRUE(search.state->returned);
    EXPECT_TRUE(search.state->sawCancel);
    // The remaining window carries on.
    Type("1j");
    EXPECT_EQ(HistoryItems().size(), 1u);
}
