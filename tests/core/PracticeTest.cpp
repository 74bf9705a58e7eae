// Practice in the simulator, with no window and a clock the test moves:
// speed keys typed by place make the moves of the map, recorded as the
// user's; New Solve scrambles at once, records the scramble and arms the
// clock; inspection penalties as the solve clock's field shows them.
#include "SimulatorRig.h"
#include "core/Simulator.h"
#include "model/Notation.h"
#include "model/Stickers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using coretest::Items;
using coretest::Rig;
using Action = RubikCube::Action;

namespace {

std::vector<Action> Parsed(const std::string& text, int n)
{
    const ParsedMoves parsed = ParseMoves(text, n);
    EXPECT_FALSE(parsed.error) << text;
    return parsed.twists;
}

// Presses and releases each place in turn.
void Press(Simulator& sim, std::initializer_list<int> places)
{
    for (int place : places) {
        sim.SpeedKeyDown(place);
        sim.SpeedKeyUp(place);
    }
}

// Keys I J K F (places 31 44 45 41): R U R' U'.
constexpr std::initializer_list<int> kSexy = { 31, 44, 45, 41 };

} // namespace

TEST(Practice, SpeedKeysTwistByPlaceAndAreOffAtFirst)
{
    Rig rig;
    EXPECT_FALSE(rig.sim.SpeedKeysOn());
    EXPECT_FALSE(rig.sim.SpeedKeyDown(31));
    EXPECT_TRUE(rig.sim.GetHistory().empty());

    rig.sim.SetSpeedKeys(true);
    Press(rig.sim, kSexy);
    EXPECT_EQ(Items(rig.sim), Parsed("R U R' U'", 3));
    // A held key sends KEY_DOWN again and again: one twist.
    rig.sim.SpeedKeyDown(43); // H: F
    rig.sim.SpeedKeyDown(43);
    rig.sim.SpeedKeyDown(43);
    rig.sim.SpeedKeyUp(43);
    // Places with nothing bound are taken and do nothing.
    EXPECT_TRUE(rig.sim.SpeedKeyDown(20));
    EXPECT_TRUE(rig.sim.SpeedKeyDown(36)); // Return
    EXPECT_EQ(Items(rig.sim), Parsed("R U R' U' F", 3));
    EXPECT_TRUE(coretest::CubeMatchesHistory(rig.sim));
    // Twists made by speed keys are the user's: undo takes them back.
    rig.sim.Undo();
    EXPECT_EQ(rig.sim.HistoryIndex(), 4);
}

TEST(Practice, DepthKeysOnABigCubeShowInTheStatusAndWidenTheMoves)
{
    Rig rig;
    rig.sim.NewCube(5);
    rig.sim.SetSpeedKeys(true);
    Press(rig.sim, { 17, 31, 60, 30 }); // 8 (right thicker), I, '.', U
    EXPECT_EQ(Items(rig.sim), Parsed("2Rw 3R 3Rw", 5));
    rig.Tick();
    EXPECT_EQ(rig.front.statuses.back(), "Depth: left 1, right 2");
    Press(rig.sim, { 65, 31 }); // Space, I
    EXPECT_EQ(Items(rig.sim), Parsed("2Rw 3R 3Rw R", 5));
    rig.Tick();
    EXPECT_EQ(rig.front.statuses.back(), kHelpText);
}

TEST(Practice, NewSolveScramblesAtOnceRecordsItAndArmsTheClock)
{
    for (int n = 2; n <= 8; ++n) {
        Rig rig;
        rig.sim.NewCube(n);
        rig.sim.NewSolve();
        ASSERT_TRUE(rig.sim.Settled()) << n;
        EXPECT_FALSE(IsSolved(rig.sim.Cube())) << n;
        EXPECT_TRUE(coretest::CubeMatchesHistory(rig.sim)) << n;
        EXPECT_EQ(rig.sim.SolveClock().Phase(), SolvePhase::Armed) << n;
        EXPECT_EQ(rig.front.solveFields.back(), "Ready") << n;
        // The text is the history, and the status shows it.
        const std::string& text = rig.sim.SolveClock().ScrambleText();
        EXPECT_EQ(Parsed(text, n), Items(rig.sim)) << n;
        EXPECT_EQ(rig.front.statuses.back(), "Scramble: " + text) << n;
        rig.Tick();
        EXPECT_EQ(rig.front.statuses.back(), "Scramble: " + text) << n;
        // The scramble's twists were never shown one by one.
        EXPECT_TRUE(rig.front.shown.empty()) << n;
    }
}

TEST(Practice, UndoingIntoTheScrambleOfANewSolveNeverCounts)
{
    Rig rig;
    rig.sim.NewSolve("R U", Parsed("R U", 3));
    rig.sim.SetSpeedKeys(true);
    Press(rig.sim, { 41 });  // F: U'
    rig.sim.Undo();
    rig.sim.Undo();           // takes back a scramble twist
    Press(rig.sim, { 45 });  // K: R'
    EXPECT_TRUE(IsSolved(rig.sim.Cube()));
    EXPECT_EQ(rig.sim.SolveClock().Phase(), SolvePhase::Solved);
    EXPECT_FALSE(rig.sim.SolveClock().Counted());
    EXPECT_TRUE(rig.front.savedBests.empty());
}

TEST(Practice, ASolveBySpeedKeysIsTimedAndCounted)
{
    Rig rig;
    rig.sim.NewSolve("U R", Parsed("U R", 3));
    rig.sim.SetSpeedKeys(true);
    EXPECT_EQ(rig.sim.SolveClock().ScrambleText(), "U R");
    rig.clock.Advance(std::chrono::seconds(3));
    Press(rig.sim, { 29 });        // Y: x, free
    rig.clock.Advance(std::chrono::seconds(1));
    Press(rig.sim, { 57 });        // N: x'
    Press(rig.sim, { 45 });        // K: R', the clock starts
    rig.clock.Advance(std::chrono::milliseconds(1500));
    Press(rig.sim, { 41 });        // F: U', solved
    EXPECT_EQ(rig.front.solveFields.back(), "Solved  0:01.5  2 moves  (new best)");
    EXPECT_EQ(rig.front.savedBests.back(), "3 1500 2\n");
}

// Inspection through the simulator: the end of a New Solve's scramble and of
// an 's' scramble start the countdown; penalties as the field shows them.
TEST(Practice, InspectionPenaltiesAsTheFieldShowsThem)
{
    struct Case {
        int waitMillis;       // between the scramble's end and the first twist
        const char* inspecting;
        const char* solved;
        Penalty penalty;
    };
    const Case cases[] = {
        { 14000, "Inspection  1",   "Solved  0:02.0  2 moves  (new best)",      Penalty::None },
        { 16000, "Inspection  +2",  "Solved  0:04.0 (+2)  2 moves  (new best)", Penalty::PlusTwo },
        { 17500, "Inspection  DNF", "Solved  DNF (0:02.0)  2 moves",            Penalty::Dnf },
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.sim.SetInspection(true);
        rig.sim.SetSpeedKeys(true);
        rig.sim.NewSolve("U R", Parsed("U R", 3));
        EXPECT_EQ(rig.front.solveFields.back(), "Inspection  15");
        EXPECT_TRUE(rig.sim.SolveClockRunning());
        rig.clock.Advance(std::chrono::milliseconds(c.waitMillis));
        rig.Tick();
        EXPECT_EQ(rig.front.solveFields.back(), c.inspecting);
        Press(rig.sim, { 45 });
        rig.clock.Advance(std::chrono::seconds(2));
        Press(rig.sim, { 41 });
        EXPECT_EQ(rig.front.solveFields.back(), c.solved) << c.waitMillis;
        EXPECT_EQ(rig.sim.SolveClock().GetPenalty(), c.penalty);
        EXPECT_EQ(rig.front.savedBests.empty(), c.penalty == Penalty::Dnf);
    }
    // An 's' scramble starts it too, and keeps its text.
    Rig rig;
    rig.sim.SetInspection(true);
    rig.Type("s");
    rig.Tick(50);
    EXPECT_EQ(rig.front.solveFields.back(), "Inspection  15");
    EXPECT_EQ(Parsed(rig.sim.SolveClock().ScrambleText(), 3).size(), 50u);
}
