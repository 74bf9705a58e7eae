// The 50 ms tick on the real canvas: script playback one byte per tick,
// scrambling, tracing, the status bar texts and the spinning view.
#include "FileHelpers.h"
#include "support/GuiTest.h"
#include "support/PuzzleRules.h"

#include <cstdlib>
#include <set>
#include <wx/defs.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

// The text the status bar returns to on a tick with no script, scramble or tracing to run, so the
// tests use it to tell that the program has gone idle.
const char kHelpTextShown[] = "SHIFT + left mouse button twists entire cube";

class TimerTest : public GuiTest {
protected:
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(TimerTest, EachScriptByteTakesOneTickAndTheNextTickCloses)
{
    // Starts from size 4 because the script ends on a size-3 cube: the size checked below can then
    // only come from the script's own bytes.
    canvas->NewCube(4);
    const std::string path = StartScript(dialogs, rules::kSizeScript);
    ASSERT_TRUE(canvas->ScriptPlaying());
    EXPECT_EQ(StatusText(), path);

    // Eight ticks play the eight bytes, and the script still counts as playing after the last one.
    // Its end is noticed only when a tick finds no byte left.
    for (int i = 0; i < 8; ++i) {
        const rules::ScriptStep& step = rules::kSizeScriptSteps[i];
        Tick();
        SCOPED_TRACE("after byte " + std::to_string(i + 1));
        EXPECT_TRUE(canvas->ScriptPlaying());
        EXPECT_EQ(canvas->Cube().size, step.size);
        EXPECT_EQ(Canvas()->SelectedLayers(), step.selected);
        EXPECT_EQ(HistoryItems().size(), step.items);
        EXPECT_EQ(StatusText(), path) << "the status bar is left alone while a script plays";
    }
    EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(3, +1)});
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, {Action(3, +1)})));

    // Modes started now wait behind the script, and its end clears them.
    Type("FS");
    // Both keys are accepted at once but only set their state: 1 means tracing forward, and -1 is
    // the start value of an endless scramble. Neither acts while the script holds the tick.
    EXPECT_EQ(canvas->TraceMode(), 1);
    EXPECT_EQ(canvas->ScrambleCounter(), -1);
    // The ninth tick finds the script at its end. It closes the script and clears both waiting
    // modes, without twisting or touching the status text, so the help text needs one more tick.
    Tick();
    EXPECT_FALSE(canvas->ScriptPlaying());
    EXPECT_EQ(canvas->ScrambleCounter(), 0);
    EXPECT_EQ(canvas->TraceMode(), 0);
    EXPECT_EQ(HistoryItems().size(), 1u) << "the closing tick does nothing else";
    EXPECT_EQ(StatusText(), path);

    Tick();
    EXPECT_EQ(StatusText(), kHelpTextShown);
    EXPECT_EQ(HistoryItems().size(), 1u);
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, {Action(3, +1)})));
}

TEST_F(TimerTest, ScriptBytesCommentsAndLineEnds)
{
    for (const rules::ScriptCase& c : rules::ScriptCases()) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh start, since its expected history is replayed below from a
        // solved cube of size 3.
        ResetProgram();
        const std::string path = StartScript(dialogs, c.bytes);
        ASSERT_TRUE(canvas->ScriptPlaying());
        int ticks = 0;
        // The limit of 100 keeps a script that never ends from hanging the test. The count
        // includes the closing tick, because the script still counts as playing until then.
        while (canvas->ScriptPlaying() && ticks < 100) {
            Tick();
            ++ticks;
            EXPECT_EQ(StatusText(), path);
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(HistoryItems(), c.history);
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, c.history)));
    }
}

TEST_F(TimerTest, CommentTickLeavesSelectionAndDigitRunAlone)
{
    StartScript(dialogs, "12# a note with keys 9j\n3j\n");
    Tick(2);
    // Taken after '1' and '2' have been played, so that the comparison below covers the comment's
    // tick alone.
    const long refreshes = canvas->RefreshRequests();
    // This one tick takes the whole comment with its line end, and the "9j" inside it is not
    // played. The next two ticks can therefore play '3' and 'j'.
    Tick();
    EXPECT_EQ(Canvas()->SelectedLayers(), 3);
    EXPECT_EQ(Canvas()->DigitRunCount(), 2);
    EXPECT_TRUE(HistoryItems().empty());
    EXPECT_EQ(canvas->RefreshRequests(), refreshes) << "nothing was carried out";
    EXPECT_TRUE(canvas->ScriptPlaying());

    // The run begun before the comment goes on: '3' adds to layers 1 and 2.
    Tick(2);
    // Layers are bits, layer n having the value 2^(n-1), so layers 1, 2 and 3 give 1 + 2 + 4 = 7.
    EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(7, +1)});
}

TEST_F(TimerTest, ModesTypedDuringAScriptRunOnlyAfterStop)
{
    for (const rules::ModeBehindScriptCase& c : rules::ModeBehindScriptCases()) {
        SCOPED_TRACE(std::string("key ") + c.key + (c.stopWithP ? ", then p" : ", script ends"));
        ResetProgram();
        Type("1j2k");
        Type("bb"); // something for tracing forward to do
        StartScript(dialogs, ",,,\n");
        Type(std::string(1, c.key));
        // 'p' ends the script without a tick and leaves the typed mode waiting, whereas a script
        // that runs out clears it on its closing tick.
        if (c.stopWithP) {
            Type("p");
            EXPECT_FALSE(canvas->ScriptPlaying());
        } else {
            // Four bytes, three commas and the line end, plus the closing tick make five.
            EXPECT_EQ(PlayToEnd(10), 5);
        }
        EXPECT_EQ(HistoryIndex(), 0);
        EXPECT_EQ(HistoryItems().size(), 2u);

        Tick();
        EXPECT_EQ(StatusText(), c.status ? c.status : kHelpTextShown);
        EXPECT_EQ(HistoryIndex(), c.position);
        EXPECT_EQ(canvas->ScrambleCounter(), c.scramble);
        EXPECT_EQ(HistoryItems().size(), 2u);
        EXPECT_TRUE(CubeMatchesHistory());
        // An endless scramble is still on after the tick above, so a second 'S' switches it off.
        if (c.key == 'S' && c.stopWithP)
            Type("S");
    }
}

TEST_F(TimerTest, ScrambleOf50ThenHelpText)
{
    Type("s");
    EXPECT_EQ(canvas->ScrambleCounter(), 50);
    for (int i = 0; i < 50; ++i) {
        Tick();
        ASSERT_EQ(StatusText(), "Scrambling") << "tick " << i + 1;
        ASSERT_EQ(HistoryItems().size(), static_cast<size_t>(i + 1));
        // The counter holds the twists still to come: 50 after the key, 49 after the first tick, 0
        // after the fiftieth.
        ASSERT_EQ(canvas->ScrambleCounter(), 49 - i);
    }
    // Only the 51st tick finds the counter at 0 and brings the help text back; the fiftieth still
    // said "Scrambling".
    Tick();
    EXPECT_EQ(StatusText(), kHelpTextShown);
    const std::vector<Action> items = HistoryItems();
    ASSERT_EQ(items.size(), 50u);
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, items)));
    rules::ExpectScrambleKeepsToTheSizeTable(items, 3);
}

TEST_F(TimerTest, EndlessScrambleRunsUntilSAgain)
{
    Type("S");
    Tick(70);
    EXPECT_EQ(HistoryItems().size(), 70u);
    // The endless counter starts at -1 and drops by one a tick, so 70 ticks leave -71. Moving away
    // from 0, it does not run out as the counted scramble does; the second 'S' sets it to 0.
    EXPECT_EQ(canvas->ScrambleCounter(), -71);
    EXPECT_EQ(StatusText(), "Scrambling");
    Type("S");
    EXPECT_EQ(canvas->ScrambleCounter(), 0);
    Tick(3);
    EXPECT_EQ(HistoryItems().size(), 70u);
    EXPECT_EQ(StatusText(), kHelpTextShown);
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, HistoryItems())));
}

TEST_F(TimerTest, ScrambleDuringTracingEndsTheTracing)
{
    Type("1j2k3l");
    Type("bbb");
    Type("F");
    Type("S");
    EXPECT_EQ(canvas->TraceMode(), 1);
    // With both modes set, the scramble takes the tick and drops the tracing.
    Tick();
    EXPECT_EQ(StatusText(), "Scrambling");
    EXPECT_EQ(canvas->TraceMode(), 0);
    EXPECT_EQ(HistoryIndex(), 1);
    // The twist made at position 0 leaves the list at three items. The cube shows only the first
    // of them, which is why the comparison below uses item 0 alone.
    EXPECT_EQ(HistoryItems().size(), 3u);
    Type("S");
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, {HistoryItems()[0]})));
}

TEST_F(TimerTest, TracingForwardAtTheEndSaysDne)
{
    Type("1j");
    Type("F");
    // The position is already behind the last twist, so the first tick has nothing to redo: it
    // reports the end and clears the mode.
    Tick();
    EXPECT_EQ(StatusText(), "Dne!");
    EXPECT_EQ(canvas->TraceMode(), 0);
    EXPECT_EQ(HistoryIndex(), 1);
    Tick();
    EXPECT_EQ(StatusText(), kHelpTextShown);
}

TEST_F(TimerTest, TracingBackThenForwardWalksTheHistory)
{
    const std::vector<Action> items = {Action(1, +1), Action(2, +2), Action(4, +3)};
    Type("1j2k3l");
    Type("B");
    for (int back = 1; back <= 3; ++back) {
        Tick();
        SCOPED_TRACE("step back " + std::to_string(back));
        EXPECT_EQ(StatusText(), "Tracing Backward");
        // One step back from three twists leaves position 2 and the cube of the first two items;
        // the third step reaches 0 and the solved cube.
        EXPECT_EQ(HistoryIndex(), 3 - back);
        EXPECT_TRUE(SameCube(canvas->Cube(),
                             CubeAfter(3, std::vector<Action>(items.begin(), items.end() - back))));
    }
    EXPECT_TRUE(SameCube(canvas->Cube(), RubikCube(3)));
    // Reaching the start does not end the tracing; it takes a fourth tick, which finds nothing
    // left to undo.
    Tick();
    EXPECT_EQ(StatusText(), "Dne!");
    EXPECT_EQ(canvas->TraceMode(), 0);
    Tick();
    EXPECT_EQ(StatusText(), kHelpTextShown);
    EXPECT_TRUE(SameCube(canvas->Cube(), RubikCube(3)));
    EXPECT_EQ(HistoryItems(), items) << "tracing records nothing";

    Type("F");
    // Three ticks redo all three twists, yet the status still says tracing, since the end is again
    // noticed one tick later.
    Tick(3);
    EXPECT_EQ(StatusText(), "Tracing Forward");
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, items)));
    Tick();
    EXPECT_EQ(StatusText(), "Dne!");
    EXPECT_EQ(HistoryItems(), items);
}

TEST_F(TimerTest, SpinningViewIsRefreshedEveryTick)
{
    Type("a");
    ASSERT_TRUE(canvas->Spinning());
    for (int i = 0; i < 3; ++i) {
        const long before = canvas->RefreshRequests();
        Tick();
        EXPECT_GT(canvas->RefreshRequests(), before) << "tick " << i + 1;
    }
    Type("a");
    ASSERT_FALSE(canvas->Spinning());
    // Lets events left over from the spin run out first, so that they are not counted against the
    // idle ticks.
    Pump(20);
    const long before = canvas->RefreshRequests();
    Tick(3);
    EXPECT_EQ(canvas->RefreshRequests(), before) << "an idle tick without spin";
}

TEST_F(TimerTest, ScriptWithSStopsItselfAndScrambles)
{
    StartScript(dialogs, "s1j\n");
    // The 's' byte acts as the typed key does: this tick stops the script and sets the counter to
    // 50, but the first twist waits for the next tick.
    Tick();
    EXPECT_FALSE(canvas->ScriptPlaying());
    EXPECT_EQ(canvas->ScrambleCounter(), 50);
    EXPECT_TRUE(HistoryItems().empty());
    Tick(50);
    EXPECT_EQ(StatusText(), "Scrambling");
    EXPECT_EQ(HistoryItems().size(), 50u);
    Tick();
    EXPECT_EQ(StatusText(), kHelpTextShown);
    EXPECT_EQ(HistoryItems().size(), 50u) << "the rest of the script never plays";
    // A '1' played from the rest of the script would have left layer 1 selected.
    EXPECT_EQ(Canvas()->SelectedLayers(), 0);
}

TEST_F(TimerTest, RandomTwistsKeepToTheSizeTableAndNeverRepeatAnAxis)
{
    // The shared check reaches the canvas through these two calls, one giving it a cube of size n
    // and one drawing a random twist.
    rules::ExpectRandomTwistsKeepToTheSizeTable([&](int n) { canvas->NewCube(n); },
                                                [&] { return canvas->RandomAction(); });
}

TEST_F(TimerTest, ScramblesSeparatedByOtherTwistsStillChangeAxis)
{
    rules::ExpectScramblesSeparatedByTwistsChangeAxis([](const char* keys) { Type(keys); },
                                                      [](int ticks) { Tick(ticks); },
                                                      [] { return HistoryItems(); });
}

TEST_F(TimerTest, Byte17InAScriptEndsTheProgram)
{
    // The child re-runs this test alone in a fresh process, so it has its own
    // window and X connection instead of sharing the parent's.
    RunDeathTestsInFreshProcesses();
    // Byte 17 is the third byte, so the program must end inside tick 3, before that tick's line is
    // printed. The pattern's closing $ demands that tick 2, with its one item from "1j", is the
    // last output. If the program lived on, the loop would play all six bytes and leave with code
    // 3, which fails the expected code 0.
    EXPECT_EXIT(
        {
            StartScript(dialogs, std::string("1j") + char(17) + "2k\n");
            for (int i = 1; i <= 6; ++i) {
                Tick();
                std::fprintf(stderr, "[tick %d: %d items]\n", i, int(HistoryItems().size()));
            }
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "\\[tick 2: 1 items\\]\n$");
}
