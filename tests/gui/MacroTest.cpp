// F1..F12 on the real canvas: what each built-in sequence does to the
// puzzle, how it is recorded, and the keys that have no sequence.
#include "support/GuiTest.h"
#include "support/PuzzleRules.h"

#include <cmath>
#include <wx/defs.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

// `functionKey` counts from 1, so 1 gives WXK_F1 itself; this relies on the function key codes
// being consecutive. The code goes straight to Command, with no real key event.
void Press(int functionKey, int times = 1)
{
    for (int i = 0; i < times; ++i)
        Canvas()->Command(WXK_F1 + functionKey - 1);
}

} // namespace

TEST_F(GuiTest, MacrosMoveTheCubiesTheyShouldAndRestoreAfterTheirOrder)
{
    for (const rules::MacroCase& c : rules::MacroCases()) {
        SCOPED_TRACE(std::to_string(c.n) + "x" + std::to_string(c.n) + " F" + std::to_string(c.key));
        canvas->NewCube(c.n);
        Press(c.key);
        // Movement is measured against the solved cube, so this must come after exactly one press
        // on a new cube.
        const rules::Movement m = rules::MovementFromSolved(Canvas()->Cube());
        EXPECT_EQ(m.moved, c.moved);
        EXPECT_EQ(m.turnedInPlace, c.turned);
        EXPECT_EQ(m.movedInside, c.movedInside);
        // Replaying the recorded items on a solved cube must give the same result, so the history
        // matches what was turned.
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(c.n, HistoryItems())));
        // Starts at 2 because the first press is already made. The cube must be solved at the last
        // press and at none before: with an order of 4, presses 2 and 3 must leave it unsolved.
        for (int press = 2; press <= c.presses; ++press) {
            Press(c.key);
            EXPECT_EQ(SameCube(canvas->Cube(), RubikCube(c.n)), press == c.presses)
                << "after " << press << " presses";
        }
        EXPECT_EQ(HistoryIndex(), static_cast<int>(HistoryItems().size()));
    }
}

TEST_F(GuiTest, MacroTwistsAreRecordedAndUndoneOneByOne)
{
    Type("12"); // a selection that the macro's leading '0' discards
    Press(1);
    // "03iuljkuoj": layer 3 about −y, −x, +z, +x, +y, −x, −z, +x.
    const std::vector<Action> expected = {Action(4, -2), Action(4, -1), Action(4, +3),
                                          Action(4, +1), Action(4, +2), Action(4, -1),
                                          Action(4, -3), Action(4, +1)};
    // Layer 3 is bit 2, mask 4; had layers 1 and 2 stayed selected, the masks would be 7.
    EXPECT_EQ(HistoryItems(), expected);
    EXPECT_EQ(canvas->TwistSoundsPlayed() > 0, canvas->TwistSoundLoaded());
    // Seven undos of eight twists leave the first one, Action(4, -2), in place.
    Type("bbbbbbb");
    EXPECT_FALSE(SameCube(canvas->Cube(), RubikCube(3)));
    Type("b");
    EXPECT_TRUE(SameCube(canvas->Cube(), RubikCube(3)));
    EXPECT_EQ(HistoryIndex(), 0);
}

TEST_F(GuiTest, MacroLeavesItsLastSelection)
{
    canvas->NewCube(5);
    Press(1);
    // Layer 5 is bit 4, so the mask is 1 << 4 = 16.
    EXPECT_EQ(Canvas()->SelectedLayers(), 16);
    EXPECT_EQ(Canvas()->DigitRunCount(), 0);
    Type("j");
    EXPECT_EQ(HistoryItems().back(), Action(16, +1));
}

TEST_F(GuiTest, KeysWithoutAMacroRunOnlyTheTail)
{
    for (const rules::FunctionKeyCase& c : rules::FunctionKeysWithoutAMacro()) {
        SCOPED_TRACE(std::to_string(c.n) + "x" + std::to_string(c.n) + " F" + std::to_string(c.key));
        canvas->NewCube(c.n);
        Type("0j12"); // one item, then a digit run of two selecting layers 1 and 2
        // Read after the typing, so that only the function key's refreshes count.
        const long refreshes = canvas->RefreshRequests();
        Press(c.key);
        // "0j" has an empty layer mask: it is recorded but turns nothing, so the cube stays
        // solved.
        EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(0, +1)});
        EXPECT_TRUE(SameCube(canvas->Cube(), RubikCube(c.n)));
        EXPECT_EQ(Canvas()->SelectedLayers(), 3);
        EXPECT_EQ(Canvas()->DigitRunCount(), 0) << "the tail ends the digit run";
        EXPECT_GT(canvas->RefreshRequests(), refreshes) << "the tail refreshes";
    }
}
