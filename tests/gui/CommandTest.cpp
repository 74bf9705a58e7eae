// The one-character command language on the real canvas, and the menu items
// of the menu bar and the popup menu that stand for its characters.
#include "support/GuiTest.h"
#include "support/PuzzleRules.h"

#include "render/Camera.h"

#include <cmath>
#include <cstdlib>
#include <wx/app.h>

using namespace gui;

namespace {

using Action = RubikCube::Action;

// Everything a command can change, to compare the effect of a key with that
// of the menu item that stands for it.
struct ProgramState {
    // The size 2 is only a starting value; Now() replaces it with the canvas's cube.
    RubikCube cube = RubikCube(2);
    std::vector<Action> history;
    // Number of history items applied to the cube: three twists and one undo leave 2, with the
    // third item still there to redo.
    int position = 0;
    // 0 when idle, 50 after one "s" from idle, -1 during an endless scramble.
    int scramble = 0;
    // -1 while tracing back, +1 while tracing forward, 0 when off.
    int trace = 0;
    bool spinning = false;
    double speed = 0;
    bool scriptPlaying = false;

    // Copies the values out of the live canvas, so a snapshot keeps its contents while later
    // commands change the program. Layer selection, digit run, camera and refresh count are not
    // captured; tests that care about them check them separately.
    static ProgramState Now()
    {
        const RubikCanvas* c = Canvas();
        ProgramState s;
        s.cube = c->Cube();
        s.history = HistoryItems();
        s.position = HistoryIndex();
        s.scramble = c->ScrambleCounter();
        s.trace = c->TraceMode();
        s.spinning = c->Spinning();
        s.speed = c->RotationSpeed();
        s.scriptPlaying = c->ScriptPlaying();
        return s;
    }

    // Everything is compared exactly except the speed, which gets a relative tolerance because the
    // menu test divides speeds and may pick up rounding. For a speed of 2 the allowed difference
    // is 2e-12.
    bool operator==(const ProgramState& o) const
    {
        return SameCube(cube, o.cube) && history == o.history && position == o.position &&
               scramble == o.scramble && trace == o.trace && spinning == o.spinning &&
               std::abs(speed - o.speed) <= 1e-12 * std::abs(speed) &&
               scriptPlaying == o.scriptPlaying;
    }
    bool operator!=(const ProgramState& o) const { return !(*this == o); }
};

// GoogleTest prints states through this when a comparison fails. Of the cube only the size is
// shown, so two states that differ just in how their cubies lie print the same text.
std::ostream& operator<<(std::ostream& os, const ProgramState& s)
{
    return os << "size " << s.cube.size << ", history " << Describe(s.history) << " at "
              << s.position << ", scramble " << s.scramble << ", trace " << s.trace
              << ", spinning " << s.spinning << ", speed " << s.speed << ", script "
              << s.scriptPlaying;
}

// The event is handled before this returns, so callers can check the effect at once. As a command
// event it also climbs to the parent windows if the target leaves it unhandled, which is how an
// item sent to the canvas can end at the frame.
void SendMenu(wxWindow* target, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(target);
    target->ProcessWindowEvent(event);
}

class CommandTest : public GuiTest {};

} // namespace

TEST_F(CommandTest, DigitRunsSelectTheLayersThatTwistLettersTurn)
{
    for (const rules::DigitRunCase& c : rules::DigitRunCases()) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        // Without a fresh start, the twists and digits of one case would leak into the next case's
        // history.
        ResetProgram();
        Type(c.keys);
        EXPECT_EQ(Describe(HistoryItems()), Describe(c.history));
    }
}

TEST_F(CommandTest, SpaceSelectsEveryLayerOfTheCurrentSize)
{
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE("size " + std::to_string(n));
        canvas->NewCube(n);
        // The "1" leaves a one-layer selection and an open digit run, so the space has to replace
        // the first and end the second.
        Type("1 ");
        EXPECT_EQ(Canvas()->SelectedLayers(), rules::EveryLayerMask(n));
        EXPECT_EQ(Canvas()->DigitRunCount(), 0);
    }
}

TEST_F(CommandTest, NewCubeSizeComesFromTheSelectedLayers)
{
    for (const rules::NewSizeCase& c : rules::NewSizeCases()) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        ResetProgram();
        canvas->NewCube(4);
        // Two recorded twists make it visible whether the new cube keeps or empties the history,
        // and ensure that the position has to move back to 0.
        Type("1j2k");
        const std::vector<Action> before = HistoryItems();
        Type(c.keys);
        EXPECT_EQ(canvas->Cube().size, c.size);
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(c.size, {})));
        // Some key sequences keep the old items and others drop them, but the position is 0 either
        // way: kept items all lie ahead, ready to be redone.
        EXPECT_EQ(Describe(HistoryItems()), Describe(c.historyKept ? before : std::vector<Action>{}));
        EXPECT_EQ(HistoryIndex(), 0);
    }
}

TEST_F(CommandTest, ScrambleAndTraceKeysSetTheirCounters)
{
    // The steps build on each other without a reset, so their order matters. Each tick is expected
    // to record one twist, hence the history must be as long as all ticks so far together.
    size_t ticks = 0;
    for (const rules::ScrambleCounterStep& step : rules::ScrambleCounterSteps()) {
        SCOPED_TRACE(std::string("keys \"") + step.keys + "\", " + std::to_string(step.ticks) +
                     " ticks");
        Type(step.keys);
        Tick(step.ticks);
        ticks += step.ticks;
        EXPECT_EQ(canvas->ScrambleCounter(), step.counter);
        EXPECT_EQ(HistoryItems().size(), ticks);
    }

    for (const rules::TraceKeyCase& c : rules::TraceKeyCases()) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        ResetProgram();
        Type(c.keys);
        EXPECT_EQ(canvas->TraceMode(), static_cast<int>(c.trace));
    }
}

TEST_F(CommandTest, RefusedUndoStillEndsTheDigitRunAndRefreshes)
{
    Type("1j2k");
    // The counted scramble is what makes the undo refuse. No tick follows, so no scramble twist is
    // recorded and the history stays at the two typed items.
    Type("s");
    const RubikCube cube = canvas->Cube();
    const std::vector<Action> history = HistoryItems();
    Type("3");
    ASSERT_EQ(Canvas()->DigitRunCount(), 1);
    // Read after the "3", so that only the refresh caused by "b" is counted.
    const long refreshes = canvas->RefreshRequests();
    Type("b");
    EXPECT_EQ(Canvas()->DigitRunCount(), 0);
    EXPECT_EQ(canvas->RefreshRequests(), refreshes + 1);
    EXPECT_EQ(canvas->ScrambleCounter(), 50);
    EXPECT_EQ(HistoryIndex(), 2);
    EXPECT_EQ(Describe(HistoryItems()), Describe(history));
    EXPECT_TRUE(SameCube(canvas->Cube(), cube));
    // Layer 3 is bit 2, and 1 << 2 is 4. Ending the digit run closes the number being typed but
    // leaves the selection in force.
    EXPECT_EQ(Canvas()->SelectedLayers(), 4);
}

TEST_F(CommandTest, FunctionKeyWithoutMacroRunsOnlyTheTail)
{
    // The test depends on F5 having no macro at this size. The tail is the same as after a refused
    // undo: the digit run ends, one refresh is requested and the selection stays, here even for a
    // layer 3 that a 2x2x2 does not have.
    canvas->NewCube(2);
    Type("3");
    const long refreshes = canvas->RefreshRequests();
    canvas->Command(WXK_F5);
    EXPECT_TRUE(HistoryItems().empty());
    EXPECT_EQ(Canvas()->DigitRunCount(), 0);
    EXPECT_EQ(Canvas()->SelectedLayers(), 4);
    EXPECT_EQ(canvas->RefreshRequests(), refreshes + 1);
}

TEST_F(CommandTest, IgnoredCodesChangeNothingAndDoNotRefresh)
{
    // Leaves position 1 of 2 and an open digit run, so a code wrongly taken as undo, redo or the
    // end of a run would show.
    Type("1j2kb3");
    // One baseline serves all codes, since none of them may change anything. After a failure the
    // later codes may fail too, so the first one reported is the one to look at.
    const ProgramState before = ProgramState::Now();
    const long refreshes = canvas->RefreshRequests();
    const uint8_t selected = Canvas()->SelectedLayers();
    for (int code : rules::IgnoredCharacterCodes()) {
        SCOPED_TRACE("code " + std::to_string(code));
        canvas->Command(code);
        EXPECT_EQ(ProgramState::Now(), before);
        EXPECT_EQ(canvas->RefreshRequests(), refreshes);
        EXPECT_EQ(Canvas()->SelectedLayers(), selected);
        EXPECT_EQ(Canvas()->DigitRunCount(), 1);
    }
}

TEST_F(CommandTest, SpeedKeysMultiplyAndDivideByTheRootOfTwo)
{
    const double start = canvas->RotationSpeed();
    for (const rules::SpeedStep& step : rules::SpeedSteps()) {
        Type(step.keys);
        // The factor is measured from the speed at the start of the test, not from the previous
        // step, because the speed carries over from step to step.
        EXPECT_DOUBLE_EQ(canvas->RotationSpeed(), start * step.factor)
            << "after \"" << step.keys << "\"";
    }
}

TEST_F(CommandTest, ArrowKeysTurnTheCameraByOneDegree)
{
    struct Case {
        int code;
        double azimuth;
        double polar;
    };
    const Case cases[] = {
        { WXK_LEFT, -1, 0 }, { WXK_RIGHT, +1, 0 }, { WXK_UP, 0, -1 }, { WXK_DOWN, 0, +1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        const Camera before = canvas->GetCamera();
        const long refreshes = canvas->RefreshRequests();
        canvas->Command(c.code);
        // The table holds 0 for the angle a key must not touch, so these two checks also catch a
        // key that moves both.
        EXPECT_EQ(canvas->GetCamera().azimuth, before.azimuth + c.azimuth);
        EXPECT_EQ(canvas->GetCamera().polarAngle, before.polarAngle + c.polar);
        EXPECT_EQ(canvas->GetCamera().distance, before.distance);
        EXPECT_EQ(canvas->GetCamera().fieldOfView, before.fieldOfView);
        EXPECT_EQ(canvas->RefreshRequests(), refreshes + 1);
        // Back again, so that the next case starts from the same view.
        for (const Case& back : cases)
            if (back.azimuth == -c.azimuth && back.polar == -c.polar)
                canvas->Command(back.code);
    }

    // Neither angle wraps nor clamps.
    const Camera start = canvas->GetCamera();
    // 400 steps are more than a full turn: wrapping at 360 would give start - 40 instead of start
    // - 400, and a clamp would stop short.
    for (int i = 0; i < 400; ++i)
        canvas->Command(WXK_UP);
    EXPECT_DOUBLE_EQ(canvas->GetCamera().polarAngle, start.polarAngle - 400);
    for (int i = 0; i < 400; ++i)
        canvas->Command(WXK_DOWN);
    EXPECT_DOUBLE_EQ(canvas->GetCamera().polarAngle, start.polarAngle);
}

TEST_F(CommandTest, AToggleTheSpin)
{
    EXPECT_FALSE(canvas->Spinning());
    Type("a");
    EXPECT_TRUE(canvas->Spinning());
    Type("a");
    EXPECT_FALSE(canvas->Spinning());
}

TEST_F(CommandTest, MenuItemsActLikeTheKeysTheyStandFor)
{
    struct Case {
        int id;
        int key;
    };
    const Case menuBar[] = {
        { 106, 'b' }, { 107, 'f' }, { 105, 's' }, { 104, 'r' }, { 108, 'B' },
        { 109, 'F' }, { 110, 'a' }, { 119, '*' }, { 120, '/' },
    };
    // The popup's items reach the canvas first; those it does not take pass
    // up to the frame.
    const Case popup[] = {
        { 106, 'b' }, { 107, 'f' }, { 105, 's' }, { 104, 'r' }, { 108, 'B' },
        { 109, 'F' }, { 110, 'a' },
    };
    // A state in which every one of these items has something to do.
    const auto prepare = [] {
        ResetProgram();
        // Three twists with the last undone give position 2 of 3, so undo, redo, reset and both
        // traces all have work.
        Type("1j2k3lb");
    };
    // Runs the key and the menu item from the same prepared state and compares the results. No
    // tick comes between, so scrambles and traces are compared as just started, before any twist
    // of theirs.
    const auto check = [&](wxWindow* target, const Case& c) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " to " +
                     (target == Frame() ? "the frame" : "the canvas"));
        // Speeds are compared as factors of the speed before, which the
        // harness leaves wherever it got to.
        prepare();
        const ProgramState prepared = ProgramState::Now();
        Canvas()->Command(c.key);
        ProgramState byKey = ProgramState::Now();
        // For '*' from speed v, the key gives v·√2. The menu run then starts at v·√2 and reaches
        // 2v, so the raw speeds differ while both factors are √2.
        byKey.speed /= prepared.speed;
        prepare();
        const double speedBefore = Canvas()->RotationSpeed();
        SendMenu(target, c.id);
        ProgramState byMenu = ProgramState::Now();
        byMenu.speed /= speedBefore;
        ProgramState unchanged = prepared;
        unchanged.speed = 1;
        // Without this check, a key and an item that both do nothing would count as equal and
        // pass.
        EXPECT_NE(byKey, unchanged) << "the key should have done something";
        EXPECT_EQ(byMenu, byKey);
    };
    for (const Case& c : menuBar)
        check(Frame(), c);
    for (const Case& c : popup)
        check(canvas, c);
}

TEST_F(CommandTest, SizeMenuItemsMakeANewCube)
{
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE("size " + std::to_string(n));
        for (int from : { 3, n }) { // another size, and the same size again
            canvas->NewCube(from);
            // Leaves two history items and an endless scramble running, so the item has something
            // to clear even when the size stays the same.
            Type("1j2kS");
            const int resets = canvas->ResetSoundsPlayed();
            // The ids run in step with the sizes: 112 makes size 2, 115 size 5 and 118 size 8.
            SendMenu(Frame(), 112 + n - 2);
            EXPECT_EQ(canvas->Cube().size, n);
            EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(n, {})));
            EXPECT_TRUE(HistoryItems().empty());
            EXPECT_EQ(HistoryIndex(), 0);
            EXPECT_EQ(canvas->ScrambleCounter(), 0);
            EXPECT_EQ(canvas->ResetSoundsPlayed(), resets + 1);
        }
    }
}

// Quitting ends the whole program, so each way of quitting runs in a child
// process of its own: the child starts the toolkit and the window afresh.
TEST_F(CommandTest, QuitItemsDestroyTheFrame)
{
    RunDeathTestsInFreshProcesses();
    struct Case {
        const char* name;
        bool toCanvas;
        int id;
    };
    const Case cases[] = {
        { "File menu Quit", false, 103 },
        { "standard exit id", false, wxID_EXIT },
        { "popup Quit", true, 103 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroying a frame is deferred in wxWidgets, so the child must go on handling events
        // until the window list is empty. It then reports through its exit status and stderr, the
        // only things the parent can check; a window that remains gives status 1.
        EXPECT_EXIT(
            {
                SendMenu(c.toCanvas ? static_cast<wxWindow*>(Canvas()) : Frame(), c.id);
                PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
                std::fprintf(stderr, "windows left: %zu\n", wxTopLevelWindows.size());
                std::_Exit(wxTopLevelWindows.IsEmpty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "windows left: 0");
    }
}

TEST_F(CommandTest, CtrlQEndsTheProgramAtOnceWithStatusZero)
{
    RunDeathTestsInFreshProcesses();
    // 17 is the control code of Ctrl-Q. The command must end the process itself, with no events
    // pumped: if it returned, the death test would fail.
    EXPECT_EXIT(Canvas()->Command(17), ::testing::ExitedWithCode(0), "");
}
