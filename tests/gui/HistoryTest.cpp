// The move history on the real canvas: recording at the position, undo and
// redo at the ends, reset and new cube, and the states in which undo and redo
// refuse. After every key the cube must equal the solved cube with the items
// before the position applied.
#include "support/GuiTest.h"
#include "support/PuzzleRules.h"

#include <fstream>

using namespace gui;

namespace {

using Action = RubikCube::Action;

// Types the keys one at a time, checking the cube against the history after
// each of them.
void TypeChecked(const std::string& keys)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        Type(keys.substr(i, 1));
        EXPECT_TRUE(CubeMatchesHistory()) << "after key " << i << " of \"" << keys << "\"";
    }
}

class HistoryTest : public GuiTest {};

} // namespace

TEST_F(HistoryTest, KeysLeaveTheHistoryAndPositionExpected)
{
    for (const rules::HistoryCase& c : rules::HistoryCases()) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        ResetProgram();
        TypeChecked(c.keys);
        EXPECT_EQ(Describe(HistoryItems()), Describe(c.history));
        EXPECT_EQ(HistoryIndex(), c.position);
        EXPECT_EQ(canvas->Cube().size, c.size);
    }
}

TEST_F(HistoryTest, UndoingAnEmptyTwistMovesThePositionSilently)
{
    TypeChecked("0j");
    const int sounds = canvas->TwistSoundsPlayed();
    const long frames = canvas->FramesDrawn();
    TypeChecked("b");
    EXPECT_EQ(HistoryIndex(), 0);
    EXPECT_EQ(canvas->TwistSoundsPlayed(), sounds);
    EXPECT_EQ(canvas->FramesDrawn(), frames);
    TypeChecked("f");
    EXPECT_EQ(HistoryIndex(), 1);
    EXPECT_EQ(canvas->TwistSoundsPlayed(), sounds);
}

TEST_F(HistoryTest, UndoAndRedoRefuseWhileScramblingTracingOrPlayingAScript)
{
    const std::string script = TempDir() + "/quiet.dem";
    std::ofstream(script) << "# a script that only talks\n";

    struct Case {
        const char* name;
        const char* start; // keys that make the program busy ("" for the script)
        const char* stop;  // keys that end it again
    };
    const Case cases[] = {
        { "endless scramble",  "S", "S" },
        { "counted scramble",  "s", "S" },
        { "tracing backward",  "B", "B" },
        { "tracing forward",   "F", "F" },
        { "script playing",    "",  "p" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgram();
        TypeChecked("1j2k3lb"); // position 2 of 3: both undo and redo have work
        ScriptedDialogs dialogs;
        if (*c.start) {
            Type(c.start);
        } else {
            dialogs.paths = { script };
            canvas->LoadScript();
            ASSERT_TRUE(canvas->ScriptPlaying());
        }
        const int sounds = canvas->TwistSoundsPlayed();
        TypeChecked("b");
        EXPECT_EQ(HistoryIndex(), 2);
        TypeChecked("f");
        EXPECT_EQ(HistoryIndex(), 2);
        TypeChecked("bbff");
        EXPECT_EQ(HistoryIndex(), 2);
        EXPECT_EQ(canvas->TwistSoundsPlayed(), sounds);

        // Once the program is idle again, the same keys work.
        Type(c.stop);
        ASSERT_EQ(canvas->ScrambleCounter(), 0);
        ASSERT_EQ(canvas->TraceMode(), 0);
        ASSERT_FALSE(canvas->ScriptPlaying());
        TypeChecked("b");
        EXPECT_EQ(HistoryIndex(), 1);
        TypeChecked("f");
        EXPECT_EQ(HistoryIndex(), 2);
    }
}

TEST_F(HistoryTest, UndoAndRedoWorkWhileTheViewSpins)
{
    TypeChecked("1j2k3la");
    ASSERT_TRUE(canvas->Spinning());
    TypeChecked("bb");
    EXPECT_EQ(HistoryIndex(), 1);
    TypeChecked("f");
    EXPECT_EQ(HistoryIndex(), 2);
    EXPECT_TRUE(canvas->Spinning());
}

TEST_F(HistoryTest, ResetThenRedoReplaysTheWholeHistory)
{
    // A longer history on a bigger cube, with whole-cube turns among it.
    TypeChecked("5N12j3k o4i1l2u3j");
    const std::vector<Action> recorded = HistoryItems();
    ASSERT_EQ(recorded.size(), 7u);
    const RubikCube scrambled = canvas->Cube();
    TypeChecked("R");
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(5, {})));
    EXPECT_EQ(HistoryIndex(), 0);
    TypeChecked("fffffff");
    EXPECT_EQ(HistoryIndex(), 7);
    EXPECT_EQ(Describe(HistoryItems()), Describe(recorded));
    EXPECT_TRUE(SameCube(canvas->Cube(), scrambled));
}
