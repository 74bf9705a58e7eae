// The one-character command language of the simulator, headless: what each
// code does to the layer selection, the cube, the history, the modes, the
// speed and the view, the codes it ignores, the F-key macros, and the twists
// that end a digit run.
#include "support/PuzzleRules.h"
#include "SimulatorRig.h"

#include "core/Keys.h"
#include "model/Stickers.h"

#include <cmath>
#include <limits>
#include <set>

using namespace coretest;

namespace {

// Everything a command can change but the view, to see that one changed
// nothing.
struct State {
    // State has to be constructible before Of fills it in, so the cube starts at some size. Of
    // overwrites it.
    RubikCube cube = RubikCube(2);
    std::vector<Action> history;
    int position = 0;
    uint8_t selected = 0;
    int digitRun = 0;
    int scramble = 0;
    TraceDirection trace = TraceDirection::Off;
    double speed = 0;
    bool script = false;
    bool moves = false;

    // Copies everything by value, so a State taken before a command still holds the old values
    // once the simulator has moved on. A new field has to be added here, in operator== and in
    // operator<<, or a change to it goes unnoticed or unprinted.
    static State Of(const Simulator& sim)
    {
        State s;
        s.cube = sim.Cube();
        s.history = Items(sim);
        s.position = sim.HistoryIndex();
        s.selected = sim.Selection().selected;
        s.digitRun = sim.Selection().digitRunCount;
        s.scramble = sim.Scramble().Value();
        s.trace = sim.Trace();
        s.speed = sim.Speed();
        s.script = sim.ScriptPlaying();
        s.moves = sim.MovesPlaying();
        return s;
    }
    // The speed is compared exactly on purpose: a command that leaves it alone must not change
    // even its last bit.
    bool operator==(const State& o) const
    {
        return cubecheck::SameBits(cube, o.cube) && history == o.history &&
               position == o.position && selected == o.selected && digitRun == o.digitRun &&
               scramble == o.scramble && trace == o.trace && speed == o.speed &&
               script == o.script && moves == o.moves;
    }
};

// Lets a failed EXPECT_EQ print both states. The layer mask is a uint8_t, which a stream would
// write as a character, hence the cast to int. Of the cube only the size is printed, so two states
// that differ just in their stickers look the same here.
std::ostream& operator<<(std::ostream& os, const State& s)
{
    return os << "size " << s.cube.size << ", history " << Describe(s.history) << " at "
              << s.position << ", selected " << int(s.selected) << " (run " << s.digitRun
              << "), scramble " << s.scramble << ", trace " << int(s.trace) << ", speed "
              << s.speed << ", script " << s.script << ", moves " << s.moves;
}

} // namespace

// Each case gets a fresh Rig, so no selection or open digit run is carried over from the case
// before. The histories are compared as text, which makes a mismatch readable.
TEST(SimulatorCommands, DigitRunsSelectTheLayersThatTwistLettersTurn)
{
    for (const rules::DigitRunCase& c : rules::DigitRunCases()) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        Rig rig;
        rig.Type(c.keys);
        EXPECT_EQ(Describe(Items(rig.sim)), Describe(c.history));
    }
}

TEST(SimulatorCommands, SpaceAndAtSelectEveryLayerOfTheCurrentSize)
{
    for (int n = 2; n <= 8; ++n) {
        for (const char* all : { " ", "@" }) {
            SCOPED_TRACE("size " + std::to_string(n) + ", key '" + all + "'");
            Rig rig;
            rig.sim.NewCube(n);
            // The "1" opens a digit run first, so the run count of 0 below shows that the key
            // ended the run and did not merely find none open.
            rig.Type(std::string("1") + all);
            EXPECT_EQ(rig.sim.Selection().selected, rules::EveryLayerMask(n));
            EXPECT_EQ(rig.sim.Selection().digitRunCount, 0);
        }
    }
}

TEST(SimulatorCommands, TwistLettersTurnTheFacesOfTheRealPuzzle)
{
    // What one clockwise turn of a face does to a solved cube: which colour
    // then shows on a row or column of another face. On a 3×3×3, layer 3
    // is the positive end of an axis and layer 1 the negative end.
    enum Line { Row, Column, Whole };
    struct Case {
        const char* keys;
        const char* turn;
        Face face;
        Line line;
        int index;
        Face shows;
    };
    // The digit picks the layer and the letter the axis and direction. For "3i", a clockwise R
    // carries the front stickers up, so the right column of U (column 2) must show the colour of
    // F.
    const Case cases[] = {
        { "3i", "R", Face::U, Column, 2, Face::F },
        { "1k", "L", Face::U, Column, 0, Face::B },
        { "3o", "U", Face::F, Row,    0, Face::R },
        { "1l", "D", Face::F, Row,    2, Face::L },
        { "3u", "F", Face::U, Row,    2, Face::L },
        { "1j", "B", Face::U, Row,    0, Face::R },
        { " i", "x", Face::U, Whole,  0, Face::F },
        { " o", "y", Face::F, Whole,  0, Face::R },
        { " u", "z", Face::U, Whole,  0, Face::L },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.turn) + " as \"" + c.keys + "\"");
        Rig rig;
        rig.Type(c.keys);
        const Stickers stickers = ReadStickers(rig.sim.Cube());
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Cells off the tested line are skipped. With Whole neither condition holds, so
                // all nine cells are checked and the index plays no part.
                if ((c.line == Row && row != c.index) || (c.line == Column && col != c.index))
                    continue;
                EXPECT_EQ(stickers.At(c.face, row, col), c.shows) << "row " << row << ", column " << col;
            }
        }
    }
}

TEST(SimulatorCommands, NewCubeSizeComesFromTheSelectedLayers)
{
    for (const rules::NewSizeCase& c : rules::NewSizeCases()) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        Rig rig;
        // Starting from size 4 with two twists made means that neither a resulting size of 3 nor a
        // solved cube can be left over from the start.
        rig.sim.NewCube(4);
        rig.Type("1j2k");
        const std::vector<Action> before = Items(rig.sim);
        // Counted after the setup, so that a reset sound from NewCube(4) does not enter into the
        // comparison.
        const int resets = rig.front.SoundsOf(Sound::Reset);
        rig.Type(c.keys);
        EXPECT_EQ(rig.sim.Cube().size, c.size);
        EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(c.size)));
        EXPECT_EQ(Describe(Items(rig.sim)), Describe(c.historyKept ? before : std::vector<Action>{}));
        // The position is 0 whether or not the items are kept: the cube is solved, and that
        // matches a history with none of its items applied.
        EXPECT_EQ(rig.sim.HistoryIndex(), 0);
        EXPECT_EQ(rig.front.SoundsOf(Sound::Reset), resets + 1);
    }
}

TEST(SimulatorCommands, ScrambleAndTraceKeysSetTheirCounters)
{
    // One Rig goes through all the steps, so each expected counter builds on the steps before it
    // and their order matters.
    Rig rig;
    size_t ticks = 0;
    for (const rules::ScrambleCounterStep& step : rules::ScrambleCounterSteps()) {
        SCOPED_TRACE(std::string("keys \"") + step.keys + "\", " + std::to_string(step.ticks) +
                     " ticks");
        rig.Type(step.keys);
        rig.Tick(step.ticks);
        ticks += step.ticks;
        EXPECT_EQ(rig.sim.Scramble().Value(), step.counter);
        // The ticks are summed over the steps so far, and the history must be just as long. So a
        // tick in these steps has to add exactly one twist.
        EXPECT_EQ(rig.sim.GetHistory().size(), ticks);
    }

    for (const rules::TraceKeyCase& c : rules::TraceKeyCases()) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        Rig traced;
        traced.Type(c.keys);
        EXPECT_EQ(traced.sim.Trace(), c.trace);
    }
}

// The cases tell apart the keys that stop the script ('p', 'r', 's') from those that let it go on
// ('R', 'S', 'B'), and within both groups those that also reset the cube.
TEST(SimulatorCommands, StopResetAndScrambleKeysWhileAScriptPlays)
{
    struct Case {
        char key;
        bool playing;   // the script still plays
        bool solved;    // the cube was reset (the history is kept)
        int scramble;
        TraceDirection trace;
    };
    const Case cases[] = {
        { 'p', false, false, 0,  TraceDirection::Off      },
        { 'R', true,  true,  0,  TraceDirection::Off      },
        { 'r', false, true,  0,  TraceDirection::Off      },
        { 's', false, false, 50, TraceDirection::Off      },
        { 'S', true,  false, -1, TraceDirection::Off      }, // waits behind the script
        { 'B', true,  false, 0,  TraceDirection::Backward },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        Rig rig;
        rig.Type("1j2k");
        rig.Play("3l3l3l\n");
        // A single tick gets no further than the script's first digit. No script twist has been
        // recorded yet, so the two items expected below are those of "1j2k".
        rig.Tick();
        rig.Type(std::string(1, c.key));
        EXPECT_EQ(rig.sim.ScriptPlaying(), c.playing);
        // No tick follows the key, so the counter still has its starting value: 50 for 's', and -1
        // for the endless 'S'. For the same reason 'B' has not undone anything yet and the
        // position stays at 2.
        EXPECT_EQ(rig.sim.Scramble().Value(), c.scramble);
        EXPECT_EQ(rig.sim.Trace(), c.trace);
        EXPECT_EQ(rig.sim.GetHistory().size(), 2u);
        EXPECT_EQ(rig.sim.HistoryIndex(), c.solved ? 0 : 2);
        EXPECT_TRUE(CubeMatchesHistory(rig.sim));
        EXPECT_EQ(rig.front.SoundsOf(Sound::Reset), c.solved ? 1 : 0);
    }
}

// A running scramble makes undo refuse. The position has to stay put, yet the key still counts as
// a command: it closes the digit run and asks for one redraw.
TEST(SimulatorCommands, RefusedUndoStillEndsTheDigitRunAndRedraws)
{
    Rig rig;
    rig.Type("1j2k");
    rig.Type("s");
    // Taken after "s" but before "3", so it is the busy state with no digit run open.
    const State busy = State::Of(rig.sim);
    rig.Type("3");
    ASSERT_EQ(rig.sim.Selection().digitRunCount, 1);
    const long redraws = rig.front.redraws;
    rig.Type("b");
    EXPECT_EQ(rig.sim.Selection().digitRunCount, 0);
    // The digit's selection outlives its run: layer 3 is bit 2 of the mask, 1 << 2 = 4.
    EXPECT_EQ(rig.sim.Selection().selected, 4);
    EXPECT_EQ(rig.front.redraws, redraws + 1);
    State after = State::Of(rig.sim);
    // The "3" rightly changed the selection, so that one field is evened out before the
    // comparison. Everything else, the scramble counter and the position included, must be as it
    // was before the digit.
    after.selected = busy.selected;
    EXPECT_EQ(after, busy);
}

TEST(SimulatorCommands, IgnoredCodesAreRefusedAndChangeNothing)
{
    std::vector<int> codes = rules::IgnoredCharacterCodes();
    // The codes right beside the function keys and the arrow keys are added to catch a range check
    // that is off by one at either end.
    codes.insert(codes.end(), { key::kF1 - 1, key::kF12 + 1, key::kLeft - 1, key::kDown + 1 });
    Rig rig;
    // Leaves two items with the position at 1, so both undo and redo have something to do, and a
    // digit run open at "3". A code that wrongly acted on any of these would show up in the State.
    rig.Type("1j2kb3");
    const State before = State::Of(rig.sim);
    const long redraws = rig.front.redraws;
    for (int code : codes) {
        SCOPED_TRACE("code " + std::to_string(code));
        EXPECT_FALSE(rig.sim.Command(code));
        EXPECT_EQ(State::Of(rig.sim), before);
    }
    EXPECT_EQ(rig.front.redraws, redraws);
    EXPECT_TRUE(rig.front.viewTurns.empty());
    EXPECT_EQ(rig.front.spinToggles, 0);
    EXPECT_EQ(rig.front.exits, 0);
    EXPECT_TRUE(rig.front.statuses.empty());
}

// State leaves the view out, so the comparison shows that the cube, history and modes are
// untouched, while the recording frontend shows what was asked of the window.
TEST(SimulatorCommands, ViewKeysTurnTheViewAndNothingElse)
{
    struct Case {
        int code;
        double azimuth, polar; // the view turn asked for, if any
        int spinToggles;
        int exits;
        int redraws; // -1: not counted
    };
    const Case cases[] = {
        { key::kLeft,  -1,  0, 0, 0, 1  },
        { key::kRight, +1,  0, 0, 0, 1  },
        { key::kUp,     0, -1, 0, 0, 1  },
        { key::kDown,   0, +1, 0, 0, 1  },
        { 'a',          0,  0, 1, 0, -1 },
        { ',',          0,  0, 0, 0, 1  },
        { key::kQuit,   0,  0, 0, 1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        Rig rig;
        rig.Type("1j2kb");
        const State before = State::Of(rig.sim);
        const long redraws = rig.front.redraws;
        EXPECT_TRUE(rig.sim.Command(c.code));
        EXPECT_EQ(State::Of(rig.sim), before);
        const bool turns = c.azimuth != 0 || c.polar != 0;
        // This has to be an ASSERT: the lines below read element 0, which must exist.
        ASSERT_EQ(rig.front.viewTurns.size(), turns ? 1u : 0u);
        if (turns) {
            EXPECT_EQ(rig.front.viewTurns[0].first, c.azimuth);
            EXPECT_EQ(rig.front.viewTurns[0].second, c.polar);
        }
        EXPECT_EQ(rig.front.spinToggles, c.spinToggles);
        EXPECT_EQ(rig.front.exits, c.exits);
        if (c.redraws >= 0) {
            EXPECT_EQ(rig.front.redraws, redraws + c.redraws);
        }
    }
}

TEST(SimulatorCommands, SpeedKeysMultiplyAndDivideByTheRootOfTwo)
{
    Rig rig;
    const double start = rig.sim.Speed();
    EXPECT_EQ(start, 150.0);
    // The factors are relative to the starting speed, not to the step before, while the keys pile
    // up on one Rig. The steps therefore depend on their order.
    for (const rules::SpeedStep& step : rules::SpeedSteps()) {
        rig.Type(step.keys);
        EXPECT_DOUBLE_EQ(rig.sim.Speed(), start * step.factor) << "after \"" << step.keys << "\"";
    }
}

TEST(SimulatorCommands, SpeedStaysFiniteAndNormalAtBothEnds)
{
    Rig rig;
    // Unlimited, 3000 factors of √2 would be 2^1500, far beyond the largest double (about 2^1024),
    // and the speed would become infinite. Dividing infinity leaves it infinite, which is why "/"
    // is tried next.
    rig.Type(std::string(3000, '*'));
    const double fastest = rig.sim.Speed();
    EXPECT_TRUE(std::isfinite(fastest));
    rig.Type("/");
    EXPECT_LT(rig.sim.Speed(), fastest) << "'/' still brings it down";
    // 6000 divisions make a factor of 2^-3000, enough to take even the largest double down to zero
    // if nothing held it. From zero, "*" could not bring the speed up again.
    rig.Type(std::string(6000, '/'));
    const double slowest = rig.sim.Speed();
    EXPECT_TRUE(std::isnormal(slowest));
    EXPECT_GE(slowest, std::numeric_limits<double>::min());
    rig.Type("*");
    EXPECT_GT(rig.sim.Speed(), slowest) << "'*' still brings it up";

    // A twist at either end still turns and completes.
    for (const std::string& keys : { std::string(), std::string(3000, '*') }) {
        rig.Type(keys);
        rig.Type("1j");
        EXPECT_TRUE(CubeMatchesHistory(rig.sim));
        ASSERT_FALSE(rig.front.shown.empty());
        // Near the slow end, 90 degrees divided by a tiny speed may overflow to infinity, which
        // both checks let through. They refuse a duration that is zero, negative or not a number.
        EXPECT_GT(rig.front.shown.back().durationMs, 0.0);
        EXPECT_FALSE(std::isnan(rig.front.shown.back().durationMs));
    }
}

TEST(SimulatorCommands, QuarterTurnTakesNinetyDegreesAtTheSpeed)
{
    // 150 degrees a second: a quarter turn in 600 ms; a counted scramble
    // turns five times as fast, an endless one at the plain speed.
    struct Case {
        const char* keys;
        bool tick;
        double durationMs;
    };
    // The time is 90 / speed * 1000. At 150 that is 600 ms, after one "*" (about 212.1) some 424.3
    // ms, and for the counted scramble at 5 * 150 = 750 it is 120 ms.
    const Case cases[] = {
        { "1j",  false, 600.0                   },
        { "*1j", false, 600.0 / std::sqrt(2.0) },
        { "/1j", false, 600.0 * std::sqrt(2.0) },
        { "s",   true,  120.0                   },
        { "S",   true,  600.0                   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Rig rig;
        rig.Type(c.keys);
        // The scramble keys only set the counter. The twist itself starts in the next tick.
        if (c.tick)
            rig.Tick();
        ASSERT_EQ(rig.front.shown.size(), 1u);
        EXPECT_NEAR(rig.front.shown[0].durationMs, c.durationMs, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// Digit runs and the twists that end them

TEST(SimulatorCommands, TypedMouseMenuAndScriptTwistsEndTheDigitRunAndNothingElseBetweenDoes)
{
    // "2", then something, then "3j": layer 3 alone when the something
    // ended the run, layers 2 and 3 when it did not.
    const Action run(2 | 4, +1);
    // A new digit run replaces the selection, while a digit within a run adds its layer. So "2",
    // "3" gives 2 | 4 = 6 if the run went on, and 4 if "3" began a new one.
    const Action alone(4, +1);
    struct Case {
        const char* what;
        std::vector<Input> before; // before the "2"
        std::vector<Input> between;
        Action last;
    };
    const Action played(1, +1);
    const Case cases[] = {
        { "a twist letter",        {},                                 { in::Keys("k") },            alone },
        { "a mouse twist",         {},                                 { in::Twist(Action(1, -3)) }, alone },
        { "a mouse twist of none", {},                                 { in::Twist(Action(0, 0)) },  alone },
        { "a script's twist",      { in::Script("k\n") },              { in::Tick() },               alone },
        // Ticks that twist leave the run alone, or a tick could split the
        // digits being typed.
        { "a scramble's twist",    { in::Keys("s") },                  { in::Tick() },               run   },
        { "a played move",         { in::Moves({ played }, "Moves") }, { in::Tick() },               run   },
        { "a macro",               {},                                 { in::Code(key::kF1) },       alone },
        { "an idle tick",          {},                                 { in::Tick() },               run   },
        { "a script's comment",    { in::Script("# 9j\n") },           { in::Tick() },               run   },
        { "a redraw",              {},                                 { in::Keys(",") },            run   },
        { "an ignored code",       {},                                 { in::Keys("\n#x") },         run   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        // What makes the simulator busy has to come before the "2": starting a script clears the
        // selection, and would itself end the run under test.
        for (const Input& input : c.before)
            Feed(rig, input);
        rig.Type("2");
        for (const Input& input : c.between)
            Feed(rig, input);
        rig.Type("3j");
        ASSERT_FALSE(rig.sim.GetHistory().empty());
        // Only the last item counts, since the input in between may have recorded twists of its
        // own.
        EXPECT_EQ(rig.sim.GetHistory().back(), c.last);
    }
}

TEST(SimulatorCommands, StartingAScriptClearsTheSelection)
{
    // "8" typed before a log's "3N" must not make it an 8×8×8.
    Rig rig;
    rig.Type("8");
    rig.Play("3N\n 1j\n");
    EXPECT_EQ(rig.sim.Selection().selected, 0);
    EXPECT_EQ(rig.sim.Selection().digitRunCount, 0);
    // The text has seven characters, counting the space and both line ends, so the expected 8 is
    // one more than its length.
    EXPECT_EQ(rig.PlayToEnd(20), 8);
    EXPECT_EQ(rig.sim.Cube().size, 3);
    // The space selects all layers but leaves no run open, so the "1" after it starts afresh and
    // the twist turns layer 1 alone.
    EXPECT_EQ(Items(rig.sim), std::vector<Action>{ Action(1, +1) });
}

// ---------------------------------------------------------------------------
// F1..F12

namespace {


// Takes the number printed on the key, 1 to 12. The codes are consecutive, so F1 is kF1 itself and
// F12 is kF1 + 11. The key must be accepted even when the current size has no macro for it.
void Press(Simulator& sim, int functionKey)
{
    EXPECT_TRUE(sim.Command(key::kF1 + functionKey - 1));
}

} // namespace

TEST(SimulatorCommands, MacrosMoveTheCubiesTheyShouldAndRestoreAfterTheirOrder)
{
    for (const rules::MacroCase& c : rules::MacroCases()) {
        SCOPED_TRACE(std::to_string(c.n) + "x" + std::to_string(c.n) + " F" + std::to_string(c.key));
        Rig rig;
        rig.sim.NewCube(c.n);
        Press(rig.sim, c.key);
        // Measured after the first press, while the cube still differs from the solved one by just
        // one run of the macro.
        const rules::Movement m = rules::MovementFromSolved(rig.sim.Cube());
        EXPECT_EQ(m.moved, c.moved);
        EXPECT_EQ(m.turnedInPlace, c.turned);
        EXPECT_EQ(m.movedInside, c.movedInside);
        EXPECT_TRUE(CubeMatchesHistory(rig.sim));
        for (int press = 2; press <= c.presses; ++press) {
            Press(rig.sim, c.key);
            // Both sides are compared as truth values: the cube must be solved at the last press
            // and at none before it. This pins the exact order, where checking only the end would
            // also pass for a divisor of it.
            EXPECT_EQ(cubecheck::SameBits(rig.sim.Cube(), RubikCube(c.n)), press == c.presses)
                << "after " << press << " presses";
        }
        EXPECT_EQ(rig.sim.HistoryIndex(), static_cast<int>(rig.sim.GetHistory().size()));
    }
}

TEST(SimulatorCommands, MacroTwistsAreRecordedAndUndoneOneByOne)
{
    Rig rig;
    rig.Type("12"); // a selection that the macro's leading '0' discards
    // The '0' empties the selection and the 3 then picks layer 3, so all eight twists carry the
    // mask 4. Had the typed "12" survived, their masks would also hold 1 and 2.
    Press(rig.sim, 1);
    // "03iuljkuoj": layer 3 about −y, −x, +z, +x, +y, −x, −z, +x.
    const std::vector<Action> expected = { Action(4, -2), Action(4, -1), Action(4, +3),
                                           Action(4, +1), Action(4, +2), Action(4, -1),
                                           Action(4, -3), Action(4, +1) };
    EXPECT_EQ(Items(rig.sim), expected);
    EXPECT_EQ(rig.front.SoundsOf(Sound::Twist), 8);
    // Seven undos leave one twist applied, so the cube may not be solved yet, and the eighth
    // solves it. A macro recorded as a single item would be gone after the first "b".
    rig.Type("bbbbbbb");
    EXPECT_FALSE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(3)));
    rig.Type("b");
    EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(3)));
    EXPECT_EQ(rig.sim.HistoryIndex(), 0);
}

TEST(SimulatorCommands, MacroLeavesItsLastSelection)
{
    Rig rig;
    rig.sim.NewCube(5);
    Press(rig.sim, 1);
    // On a 5×5×5 the macro ends with layer 5 selected, 1 << 4 = 16. Its run is closed, but a twist
    // letter typed next still turns that layer.
    EXPECT_EQ(rig.sim.Selection().selected, 16);
    EXPECT_EQ(rig.sim.Selection().digitRunCount, 0);
    rig.Type("j");
    EXPECT_EQ(rig.sim.GetHistory().back(), Action(16, +1));
}

TEST(SimulatorCommands, FunctionKeysWithoutAMacroRunOnlyTheTail)
{
    for (const rules::FunctionKeyCase& c : rules::FunctionKeysWithoutAMacro()) {
        SCOPED_TRACE(std::to_string(c.n) + "x" + std::to_string(c.n) + " F" + std::to_string(c.key));
        Rig rig;
        rig.sim.NewCube(c.n);
        // The "0j" turns no layer but is recorded, so the cube stays solved with one item in the
        // history. Any twist from the function key would add to the history, and the selection 1 |
        // 2 = 3 must survive.
        rig.Type("0j12"); // one item, then a digit run of two selecting layers 1 and 2
        const long redraws = rig.front.redraws;
        Press(rig.sim, c.key);
        EXPECT_EQ(Items(rig.sim), std::vector<Action>{ Action(0, +1) });
        EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(c.n)));
        EXPECT_EQ(rig.sim.Selection().selected, 3);
        EXPECT_EQ(rig.sim.Selection().digitRunCount, 0) << "the tail ends the digit run";
        EXPECT_EQ(rig.front.redraws, redraws + 1) << "the tail redraws";
    }
}
