// Twists turn from the event loop: input that comes while a twist is shown
// waits and runs in order, so keys typed during animations give the same
// cube and log as typed slowly; the window paints and quits meanwhile.
#include "support/GuiTest.h"

#include <chrono>
#include <wx/defs.h>

using namespace gui;

namespace {

class ResponsiveTest : public GuiTest {
protected:
    // Four times the start-up speed: 0.15 s a twist, many frames each.
    void UseAnimatedSpeed()
    {
        while (canvas->RotationSpeed() > 600 * 1.01)
            canvas->Command('/');
    }
};

// Each key sent straight away, without waiting for a twist to end.
void TypeAtOnce(const std::vector<int>& keys)
{
    for (int k : keys)
        Canvas()->Command(k);
}

std::vector<int> Keys(const std::string& s)
{
    return std::vector<int>(s.begin(), s.end());
}

} // namespace

TEST_F(ResponsiveTest, KeysTypedDuringTwistsGiveTheSameLogAsTypedSlowly)
{
    const std::vector<std::vector<int>> cases = {
        Keys("1j2k3l"),
        Keys("1j2kbb3lf"),           // undo and redo wait for the twists before them
        Keys("12j3u b 2i"),          // digit runs and the blank
        Keys("1j2k4NR3l"),           // new cube and reset between twists
        { '2', WXK_F1, '3', 'l' },   // a macro's keys go before the keys after it
        { '1', 'j', WXK_F3, 'b', 'b' },
    };
    for (const std::vector<int>& keys : cases) {
        std::string name;
        for (int k : keys)
            name += k < 128 ? std::string(1, static_cast<char>(k)) : "<F" + std::to_string(k - WXK_F1 + 1) + ">";
        SCOPED_TRACE(name);

        ResetProgram();
        for (int k : keys) {
            canvas->Command(k);
            ASSERT_TRUE(Settle());
        }
        const std::string slowLog = canvas->Sim().LogBytes();
        const RubikCube slowCube = canvas->Cube();

        ResetProgram();
        UseAnimatedSpeed();
        TypeAtOnce(keys);
        EXPECT_FALSE(canvas->Sim().Settled()) << "the first twist is still turning";
        ASSERT_TRUE(Settle());
        EXPECT_EQ(canvas->Sim().LogBytes(), slowLog);
        EXPECT_TRUE(SameCube(canvas->Cube(), slowCube));
    }
}

TEST_F(ResponsiveTest, TheWindowPaintsWhileATwistTurns)
{
    while (canvas->RotationSpeed() > 40)
        canvas->Command('/'); // about 2.4 s a twist: room for a busy machine
    ASSERT_TRUE(WaitForPaint());
    const Picture before = Capture();
    canvas->Command('1');
    canvas->Command('j');
    const long frames = canvas->FramesDrawn();
    Pump(300);
    EXPECT_TRUE(canvas->Sim().Twisting());
    EXPECT_GE(canvas->FramesDrawn(), frames + 5) << "frames come from the event loop";
    // A paint in the middle of the twist shows the layer part-way.
    const Picture middle = Capture();
    EXPECT_NE(middle.rgb, before.rgb) << middle.Save("middle");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(HistoryItems(), std::vector<RubikCube::Action>{ RubikCube::Action(1, +1) });
}

TEST_F(ResponsiveTest, SavingALogWhileTwistsTurnSavesEverythingTyped)
{
    UseAnimatedSpeed();
    ScriptedDialogs dialogs;
    const std::string path = TempDir() + "/during.log";
    TypeAtOnce(Keys("1j2k3l"));
    ASSERT_TRUE(canvas->WriteLog(path));
    EXPECT_TRUE(canvas->Sim().Settled());
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[64] = {};
    const size_t got = std::fread(buffer, 1, sizeof buffer, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buffer, got), "3N\n 1j 2k 3l\n");
}

TEST_F(ResponsiveTest, CtrlQDuringASlowMacroEndsTheProgramAtOnce)
{
    RunDeathTestsInFreshProcesses();
    EXPECT_EXIT(
        {
            for (int i = 0; i < 30; ++i)
                Canvas()->Command('/'); // a twist takes minutes
            Canvas()->Command(WXK_F1);
            Pump(200);
            const auto start = std::chrono::steady_clock::now();
            Canvas()->Command(17);
            std::fprintf(stderr, "still running after %lld ms\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start).count()));
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}
