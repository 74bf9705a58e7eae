// Real key presses, sent through the X server to the focused canvas: each key
// must act exactly once, also when a menu item carries it as its accelerator.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include "model/Macros.h"
#include "render/Camera.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <wx/uiaction.h>

using namespace gui;

namespace {

using Action = RubikCube::Action;

class KeyEventTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(FocusCanvasUnderPointer(sim));
    }

    // Presses a key, waits until `acted` holds, then goes on handling events
    // for a while, so that a second action on the same key would show.
    ::testing::AssertionResult Press(int key, int modifiers, const std::function<bool()>& acted)
    {
        sim.Char(key, modifiers);
        if (!PumpUntil(acted))
            return ::testing::AssertionFailure() << "key " << key << " never acted";
        Pump(200);
        return ::testing::AssertionSuccess();
    }

    wxUIActionSimulator sim;
};

} // namespace

TEST_F(KeyEventTest, DigitAndTwistLetterTurnTheLayerOnce)
{
    ASSERT_TRUE(Press('1', wxMOD_NONE, [] { return Canvas()->SelectedLayers() == 1; }));
    ASSERT_TRUE(Press('j', wxMOD_NONE, [] { return !HistoryItems().empty(); }));
    ASSERT_EQ(HistoryItems().size(), 1u);
    EXPECT_EQ(HistoryItems()[0], Action(1, +1));
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, { Action(1, +1) })));
}

TEST_F(KeyEventTest, PlainKeysThatAreMenuAcceleratorsActOnce)
{
    // Each of these keys is also the accelerator text of a menu item; the
    // canvas acts on it, and the menu item must not act a second time.
    Type("1j2k3l");
    ASSERT_TRUE(Press('b', wxMOD_NONE, [] { return HistoryIndex() < 3; }));
    EXPECT_EQ(HistoryIndex(), 2);

    Type("b");
    ASSERT_TRUE(Press('f', wxMOD_NONE, [] { return HistoryIndex() > 1; }));
    EXPECT_EQ(HistoryIndex(), 2);

    const double speed = canvas->RotationSpeed();
    // '*' is Shift-8, as a person types it.
    ASSERT_TRUE(Press('*', wxMOD_SHIFT, [&] { return canvas->RotationSpeed() != speed; }));
    EXPECT_DOUBLE_EQ(canvas->RotationSpeed(), speed * std::sqrt(2.0));
    ASSERT_TRUE(Press('/', wxMOD_NONE, [&] { return canvas->RotationSpeed() != speed * std::sqrt(2.0); }));
    EXPECT_DOUBLE_EQ(canvas->RotationSpeed(), speed);

    const int resets = canvas->ResetSoundsPlayed();
    ASSERT_TRUE(Press('r', wxMOD_NONE, [] { return HistoryIndex() == 0; }));
    EXPECT_EQ(canvas->ResetSoundsPlayed(), resets + 1);
    EXPECT_EQ(HistoryItems().size(), 3u);

    ASSERT_TRUE(Press('s', wxMOD_NONE, [this] { return canvas->ScrambleCounter() != 0; }));
    EXPECT_EQ(canvas->ScrambleCounter(), 50);
}

TEST_F(KeyEventTest, ControlKeysReachTheirMenuItemsOnce)
{
    struct Case {
        int key;
        const char* what;
        std::function<bool()> acted;
        std::function<bool()> once;
    };
    RubikCanvas* c = canvas;
    const Case cases[] = {
        { 'b', "Trace Back",   [c] { return c->TraceMode() != 0; }, [c] { return c->TraceMode() == -1; } },
        { 'f', "Trace Fore",   [c] { return c->TraceMode() != 0; }, [c] { return c->TraceMode() == +1; } },
        { 'z', "Toggle ZSpin", [c] { return c->Spinning(); },        [c] { return c->Spinning(); } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ResetProgram();
        ASSERT_TRUE(Press(k.key, wxMOD_CONTROL, k.acted));
        EXPECT_TRUE(k.once());
    }

    // The file items ask for a path once each.
    const struct {
        int key;
        const char* question;
    } fileItems[] = { { 'o', "Open file.." }, { 's', "Save log as" }, { 'w', "Save image as" } };
    for (const auto& k : fileItems) {
        SCOPED_TRACE(k.question);
        ScriptedDialogs dialogs; // every question is answered with "cancel"
        ASSERT_TRUE(Press(k.key, wxMOD_CONTROL, [&] { return !dialogs.questions.empty(); }));
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions[0], k.question);
    }
}

TEST_F(KeyEventTest, ControlOOpensTheChosenScriptForPlayback)
{
    const std::string path = TempDir() + "/turns.dem";
    std::ofstream(path) << "2k\n";
    ScriptedDialogs dialogs;
    dialogs.paths = { path };
    ASSERT_TRUE(Press('o', wxMOD_CONTROL, [this] { return canvas->ScriptPlaying(); }));
    EXPECT_EQ(dialogs.questions.size(), 1u);
    Tick(4); // '2', 'k', the line feed, then the end of the file
    EXPECT_FALSE(canvas->ScriptPlaying());
    EXPECT_EQ(HistoryItems(), std::vector<Action>{ Action(2, +2) });
}

// A digit typed just before a script is opened is no part of the script:
// the script starts with no selection and no digit run.
TEST_F(KeyEventTest, ADigitTypedBeforeCtrlODoesNotReachTheScript)
{
    // A log saved from a 3x3x3, which starts with "3N".
    Type("1j 2k3l");
    const RubikCube saved = canvas->Cube();
    const std::string log = FreshPath("three.log");
    ASSERT_TRUE(canvas->WriteLog(log));
    ASSERT_EQ(ReadFileBytes(log).substr(0, 3), "3N\n");
    const std::string twistFirst = FreshPath("twist-first.dem");
    WriteFileBytes(twistFirst, "k\n");

    struct Case {
        const char* what;
        int digit;
        std::string path;
        RubikCube expected;
    };
    const Case cases[] = {
        { "8 before a log of a 3x3x3", '8', log, saved },
        { "2 before a script that twists at once", '2', twistFirst, RubikCube(3) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProgram();
        ScriptedDialogs dialogs;
        dialogs.paths = { c.path };
        const uint8_t bit = static_cast<uint8_t>(1u << (c.digit - '1'));
        ASSERT_TRUE(Press(c.digit, wxMOD_NONE, [bit] { return Canvas()->SelectedLayers() == bit; }));
        ASSERT_TRUE(Press('o', wxMOD_CONTROL, [this] { return canvas->ScriptPlaying(); }));
        EXPECT_NE(PlayToEnd(100), -1);
        EXPECT_EQ(canvas->Cube().size, 3);
        EXPECT_TRUE(SameCube(canvas->Cube(), c.expected));
        EXPECT_TRUE(dialogs.errors.empty());
    }
}

TEST_F(KeyEventTest, ArrowKeysTurnTheCameraByExactlyOneDegree)
{
    struct Case {
        int key;
        double azimuth;
        double polar;
    };
    const Case cases[] = {
        { WXK_LEFT, -1, 0 }, { WXK_RIGHT, +1, 0 }, { WXK_UP, 0, -1 }, { WXK_DOWN, 0, +1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        const Camera before = canvas->GetCamera();
        ASSERT_TRUE(Press(c.key, wxMOD_NONE, [&] {
            return canvas->GetCamera().azimuth != before.azimuth ||
                   canvas->GetCamera().polarAngle != before.polarAngle;
        }));
        EXPECT_EQ(canvas->GetCamera().azimuth, before.azimuth + c.azimuth);
        EXPECT_EQ(canvas->GetCamera().polarAngle, before.polarAngle + c.polar);
    }
}

TEST_F(KeyEventTest, FunctionKeyRunsItsMacroOnce)
{
    const char* macro = MacroFor(3, 0);
    ASSERT_NE(macro, nullptr);
    size_t twists = 0;
    for (const char* p = macro; *p; ++p)
        twists += std::strchr("jkluio", *p) != nullptr;
    ASSERT_EQ(twists, 8u);

    ASSERT_TRUE(Press(WXK_F1, wxMOD_NONE, [] { return HistoryItems().size() >= 8; }));
    EXPECT_EQ(HistoryItems().size(), 8u);
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, HistoryItems())));
}

TEST_F(KeyEventTest, ShiftedLettersAreTheirOwnCommands)
{
    // 'S' starts an endless scramble, where 's' would add 50.
    ASSERT_TRUE(Press('S', wxMOD_SHIFT, [this] { return canvas->ScrambleCounter() != 0; }));
    EXPECT_EQ(canvas->ScrambleCounter(), -1);
    // '5' then 'N' makes a 5×5×5 cube.
    ASSERT_TRUE(Press('5', wxMOD_NONE, [] { return Canvas()->SelectedLayers() == 16; }));
    ASSERT_TRUE(Press('N', wxMOD_SHIFT, [this] { return canvas->Cube().size == 5; }));
    EXPECT_EQ(canvas->ScrambleCounter(), 0);
}

TEST_F(KeyEventTest, ControlQEndsTheProgramWithStatusZero)
{
    // The program ends inside the key handler; a child process of its own
    // starts the toolkit and the window afresh and takes the key.
    RunDeathTestsInFreshProcesses();
    EXPECT_EXIT(
        {
            sim.Char('q', wxMOD_CONTROL);
            PumpUntil([] { return false; }, 3000);
            std::fprintf(stderr, "still running\n");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}
