// The twist on show and the input that waits for it, headless: input that
// arrives while a twist is shown runs in order once it has been shown, so a
// sequence of input ends in the same history, log and cube whether every
// twist completes at once or is kept on show; ticks that come meanwhile
// stand for one; view keys act at once; the twist's angle follows the clock.
#include "SimulatorRig.h"

#include "core/Keys.h"

#include <random>

using namespace coretest;

namespace {

// What a run of input leaves behind, the view aside.
struct Outcome {
    std::vector<Action> history;
    int position = 0;
    std::string log;
    RubikCube cube = RubikCube(2);
    uint8_t selected = 0;
    int digitRun = 0;
    int scramble = 0;
    TraceDirection trace = TraceDirection::Off;
    bool script = false;
    bool moves = false;
    std::vector<std::string> statuses;
    size_t errors = 0;
    int twistSounds = 0;
    int resetSounds = 0;
    int exits = 0;

    static Outcome Of(const Rig& rig)
    {
        const Simulator& sim = rig.sim;
        Outcome o;
        o.history = Items(sim);
        o.position = sim.HistoryIndex();
        o.log = sim.LogBytes();
        o.cube = sim.Cube();
        o.selected = sim.Selection().selected;
        o.digitRun = sim.Selection().digitRunCount;
        o.scramble = sim.Scramble().Value();
        o.trace = sim.Trace();
        o.script = sim.ScriptPlaying();
        o.moves = sim.MovesPlaying();
        o.statuses = rig.front.statuses;
        o.errors = rig.front.errors.size();
        o.twistSounds = rig.front.SoundsOf(Sound::Twist);
        o.resetSounds = rig.front.SoundsOf(Sound::Reset);
        o.exits = rig.front.exits;
        return o;
    }
};

// Names every difference between two outcomes.
::testing::AssertionResult Same(const Outcome& expected, const Outcome& actual)
{
    std::ostringstream diff;
    auto check = [&diff](bool same, const char* what, const std::string& e, const std::string& a) {
        if (!same)
            diff << "\n  " << what << ": expected " << e << ", got " << a;
    };
    auto str = [](auto v) { return std::to_string(v); };
    check(expected.history == actual.history, "history", Describe(expected.history), Describe(actual.history));
    check(expected.position == actual.position, "position", str(expected.position), str(actual.position));
    check(expected.log == actual.log, "log", "\"" + expected.log + "\"", "\"" + actual.log + "\"");
    check(cubecheck::SameBits(expected.cube, actual.cube), "cube", "the same", "another");
    check(expected.selected == actual.selected, "selected", str(int(expected.selected)), str(int(actual.selected)));
    check(expected.digitRun == actual.digitRun, "digit run", str(expected.digitRun), str(actual.digitRun));
    check(expected.scramble == actual.scramble, "scramble", str(expected.scramble), str(actual.scramble));
    check(expected.trace == actual.trace, "trace", str(int(expected.trace)), str(int(actual.trace)));
    check(expected.script == actual.script, "script playing", str(expected.script), str(actual.script));
    check(expected.moves == actual.moves, "moves playing", str(expected.moves), str(actual.moves));
    check(expected.statuses == actual.statuses, "statuses", str(expected.statuses.size()) + " texts",
          str(actual.statuses.size()) + " texts or others");
    check(expected.errors == actual.errors, "errors", str(expected.errors), str(actual.errors));
    check(expected.twistSounds == actual.twistSounds, "twist sounds", str(expected.twistSounds), str(actual.twistSounds));
    check(expected.resetSounds == actual.resetSounds, "reset sounds", str(expected.resetSounds), str(actual.resetSounds));
    check(expected.exits == actual.exits, "exits", str(expected.exits), str(actual.exits));
    if (diff.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff.str();
}

// How the twists of a run are shown.
enum class Showing {
    AtOnce,    // each completes inside the call that started it
    ByFrames,  // drawn in frames: after each input 250 ms pass and a frame is drawn
    ToTheEnd,  // the first stays on show until all input is in
    EachInput, // one twist is finished after each piece of input
    Randomly,  // twists are finished at random moments
};

const char* Name(Showing showing)
{
    switch (showing) {
    case Showing::AtOnce:    return "at once";
    case Showing::ByFrames:  return "drawn in frames";
    case Showing::ToTheEnd:  return "kept on show to the end";
    case Showing::EachInput: return "one finished after each input";
    case Showing::Randomly:  return "finished at random";
    }
    return "?";
}

Outcome RunInputs(const std::vector<Input>& inputs, Showing showing, unsigned seed = 0)
{
    const Twists twists = showing == Showing::AtOnce ? Twists::AtOnce : Twists::Pending;
    Rig rig(twists);
    std::mt19937 random(seed);
    HistoryModel model;
    for (const Input& input : inputs) {
        Feed(rig, input);
        if (showing == Showing::EachInput || (showing == Showing::Randomly && random() % 2))
            rig.sim.FinishTwist();
        if (showing == Showing::ByFrames) {
            rig.clock.Advance(std::chrono::milliseconds(250));
            rig.sim.Frame();
        }
        EXPECT_TRUE(model.Check(rig.sim)) << "after " << Describe(input);
    }
    rig.FinishAll();
    EXPECT_TRUE(rig.sim.Settled());
    return Outcome::Of(rig);
}

struct Sequence {
    const char* what;
    std::vector<Input> inputs;
};

const Action X(4, -2);
const Action Y(2, +3);

// No tick follows another without queued input between them: ticks that
// come while a twist is shown stand for one, which a run with every twist
// at once cannot do.
const std::vector<Sequence>& Sequences()
{
    using namespace in;
    static const std::vector<Sequence> sequences = {
        { "typed twists, undo, overwrite, redo",
          { Keys("1j2k3l"), Keys("bb"), Keys("1u"), Keys("f") } },
        { "a digit run across a mouse twist",
          { Keys("1j"), Keys("2"), Twist(X), Keys("3j") } },
        { "mouse twists of no layers and no axis",
          { Keys("1j"), Twist(Action(0, 0)), Twist(Action(255, 0)), Keys("b"), Keys("2k") } },
        { "macros among keys",
          { Keys("1j"), Code(key::kF1), Keys("b"), Keys("2k"), Code(key::kF1 + 1), Keys("bbb") } },
        { "a macro between digits, and one without a sequence",
          { Keys("1j2"), Code(key::kF1), Keys("3j4"), Code(key::kF12), Keys("k") } },
        { "new cubes and resets",
          { Keys("1j"), NewCube(4), Keys("4o"), NewCube(9), Keys("f"), Keys("12345678N"),
            Keys("ff"), Keys("2N3k") } },
        { "a script with keys typed between its ticks",
          { Keys("1j"), Script("2k\n3l\nb"), Tick(), Keys("1"), Tick(), Keys("2"), Tick(),
            Twist(Y), Tick(), Keys("j"), Tick(), Keys("3"), Tick(), Keys("k"), Tick(),
            Keys("f"), Tick(), Keys("u"), Tick() } },
        { "a script started while a twist shows clears the selection",
          { Keys("1j"), Keys("8"), Script("3N\n 1j\n"), Keys("2"), Tick(), Keys("="), Tick(),
            Keys("="), Tick(), Keys("="), Tick(), Keys("="), Tick(), Keys("="), Tick() } },
        { "moves, then p",
          { Keys("1j"), Moves({ X, Y, X }, "Solving"), Tick(), Keys("2"), Tick(), Keys("p"),
            Tick(), Keys("3j") } },
        { "moves stop a script",
          { Keys("1j"), Script("2k2k2k\n"), Tick(), Moves({ X }, "Solving"), Tick(), Keys("="),
            Tick() } },
        { "a counted scramble",
          { Keys("1j2k"), Keys("s"), Tick(), Keys("3"), Tick(), Keys("S"), Tick(), Keys("j") } },
        { "tracing back and forth",
          { Keys("1j2k3l"), Keys("B"), Tick(), Keys("1"), Tick(), Keys("B"), Keys("F"), Tick(),
            Keys("u"), Tick(), Keys("F"), Tick() } },
        { "undo and redo from the menu",
          { Keys("1j2k3l"), Undo(), Undo(), Keys("1u"), Redo(), Keys("f") } },
        { "view keys and the quit code",
          { Keys("1j"), Code(key::kLeft), Keys("a,"), Code(key::kQuit), Keys("2k") } },
        { "a redraw between digits",
          { Keys("1j"), Keys("2"), Keys(","), Keys("3j") } },
        { "speed keys",
          { Keys("1j"), Keys("*"), Keys("2k"), Keys("//"), Keys("3l") } },
    };
    return sequences;
}

} // namespace

TEST(SimulatorQueue, InputGivesTheSameResultHoweverTwistsAreShown)
{
    for (const Sequence& s : Sequences()) {
        SCOPED_TRACE(s.what);
        const Outcome reference = RunInputs(s.inputs, Showing::AtOnce);
        for (const Showing showing :
             { Showing::ByFrames, Showing::ToTheEnd, Showing::EachInput }) {
            SCOPED_TRACE(Name(showing));
            EXPECT_TRUE(Same(reference, RunInputs(s.inputs, showing)));
        }
        for (unsigned seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE("finished at random, seed " + std::to_string(seed));
            EXPECT_TRUE(Same(reference, RunInputs(s.inputs, Showing::Randomly, seed)));
        }
    }
}

TEST(SimulatorQueue, InputThatArrivesWhileATwistShowsWaitsForIt)
{
    for (const Sequence& s : Sequences()) {
        SCOPED_TRACE(s.what);
        Rig rig(Twists::Pending);
        size_t fed = 0;
        while (fed < s.inputs.size() && !rig.sim.Twisting())
            Feed(rig, s.inputs[fed++]);
        ASSERT_TRUE(rig.sim.Twisting());
        const std::vector<Action> history = Items(rig.sim);
        const int position = rig.sim.HistoryIndex();
        const RubikCube cube = rig.sim.Cube();
        const LayerSelection selection = rig.sim.Selection();
        const size_t shown = rig.front.shown.size();
        const size_t statuses = rig.front.statuses.size();
        for (; fed < s.inputs.size(); ++fed) {
            Feed(rig, s.inputs[fed]);
            SCOPED_TRACE("after " + Describe(s.inputs[fed]));
            EXPECT_EQ(Items(rig.sim), history);
            EXPECT_EQ(rig.sim.HistoryIndex(), position);
            EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), cube));
            EXPECT_EQ(rig.sim.Selection().selected, selection.selected);
            EXPECT_EQ(rig.sim.Selection().digitRunCount, selection.digitRunCount);
            EXPECT_EQ(rig.front.shown.size(), shown) << "no second twist is started";
            EXPECT_EQ(rig.front.statuses.size(), statuses) << "no tick has run";
            EXPECT_FALSE(rig.sim.Settled());
        }
    }
}

TEST(SimulatorQueue, TicksThatComeWhileATwistShowsStandForOne)
{
    struct Case {
        const char* what;
        const char* keys;
        int ticksDuringTwist;
        size_t items; // once everything has been shown
    };
    const Case cases[] = {
        { "an endless scramble",   "S",       5, 2 }, // the first tick's twist and one more
        { "a counted scramble",    "s",       9, 2 },
        { "tracing back",          "1j2k3lB", 4, 3 },
        { "one tick is one",       "S",       1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(Twists::Pending);
        rig.Type(c.keys);
        rig.FinishAll();
        const int startIndex = rig.sim.HistoryIndex();
        rig.Tick();
        ASSERT_TRUE(rig.sim.Twisting());
        const size_t shown = rig.front.shown.size();
        rig.Tick(c.ticksDuringTwist);
        rig.sim.FinishTwist();
        ASSERT_TRUE(rig.sim.Twisting()) << "the waiting tick started the next step";
        EXPECT_EQ(rig.front.shown.size(), shown + 1);
        rig.sim.FinishTwist();
        EXPECT_TRUE(rig.sim.Settled()) << "and nothing more";
        EXPECT_EQ(rig.sim.GetHistory().size(), c.items);
        EXPECT_EQ(std::abs(rig.sim.HistoryIndex() - startIndex), 2);
        EXPECT_TRUE(CubeMatchesHistory(rig.sim));
    }
}

TEST(SimulatorQueue, ViewKeysActAtOnceWhileATwistShows)
{
    Rig rig(Twists::Pending);
    rig.Type("1j");
    ASSERT_TRUE(rig.sim.Twisting());
    rig.Type("2"); // waits
    const long redraws = rig.front.redraws;
    for (int code : { key::kLeft, key::kUp, key::kRight, key::kDown, int('a'), int(','), key::kQuit })
        EXPECT_TRUE(rig.sim.Command(code));
    EXPECT_EQ(rig.front.viewTurns,
              (std::vector<std::pair<double, double>>{ { -1, 0 }, { 0, -1 }, { 1, 0 }, { 0, 1 } }));
    EXPECT_EQ(rig.front.spinToggles, 1);
    EXPECT_EQ(rig.front.exits, 1);
    EXPECT_GT(rig.front.redraws, redraws);
    EXPECT_TRUE(rig.sim.Twisting());
    EXPECT_TRUE(rig.sim.GetHistory().empty());
    EXPECT_EQ(rig.sim.Selection().selected, 1) << "the '2' still waits";
    rig.FinishAll();
    EXPECT_EQ(rig.sim.Selection().selected, 2);
    EXPECT_EQ(Items(rig.sim), std::vector<Action>{ Action(1, +1) });
}

TEST(SimulatorQueue, TheTwistOnShowTurnsWithTheClockAndLandsOnTheFrameAfterItsTime)
{
    Rig rig(Twists::Pending);
    EXPECT_FALSE(rig.sim.Twisting());
    EXPECT_FALSE(rig.sim.Frame().turning);
    rig.Type("1j");
    ASSERT_TRUE(rig.sim.Twisting());
    EXPECT_EQ(rig.sim.TwistAction(), Action(1, +1));
    ASSERT_EQ(rig.front.shown.size(), 1u);
    EXPECT_DOUBLE_EQ(rig.front.shown[0].durationMs, 600.0); // 150 degrees a second
    EXPECT_EQ(rig.front.SoundsOf(Sound::Twist), 0) << "the sound comes when it lands";

    struct Step {
        int afterMs;
        double angle;
    };
    const Step steps[] = { { 0, 0.0 }, { 150, 22.5 }, { 150, 45.0 }, { 299, 89.85 } };
    for (const Step& s : steps) {
        rig.clock.Advance(std::chrono::milliseconds(s.afterMs));
        const Simulator::TwistView view = rig.sim.Frame();
        EXPECT_TRUE(view.turning) << "after " << s.afterMs << " ms more";
        EXPECT_EQ(view.action, Action(1, +1));
        EXPECT_NEAR(view.angle, s.angle, 1e-9) << "after " << s.afterMs << " ms more";
    }
    EXPECT_TRUE(rig.sim.GetHistory().empty());
    EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(3)));

    // However late the frame, the twist lands on it, once.
    rig.clock.Advance(std::chrono::milliseconds(10000));
    EXPECT_NEAR(rig.sim.TwistAngle(), 90.0, 1e-9);
    const Simulator::TwistView landed = rig.sim.Frame();
    EXPECT_FALSE(landed.turning);
    EXPECT_EQ(landed.angle, 0.0);
    EXPECT_TRUE(rig.sim.Settled());
    EXPECT_EQ(Items(rig.sim), std::vector<Action>{ Action(1, +1) });
    EXPECT_TRUE(CubeMatchesHistory(rig.sim));
    EXPECT_EQ(rig.front.SoundsOf(Sound::Twist), 1);

    // Nothing on show: frames and finishing do nothing.
    rig.sim.Frame();
    rig.sim.FinishTwist();
    EXPECT_EQ(rig.sim.GetHistory().size(), 1u);
    EXPECT_EQ(rig.front.SoundsOf(Sound::Twist), 1);
}

TEST(SimulatorQueue, AFrameThatLandsATwistStartsTheInputThatWaitedForIt)
{
    Rig rig(Twists::Pending);
    rig.Type("1j2k");
    ASSERT_TRUE(rig.sim.Twisting());
    rig.clock.Advance(std::chrono::milliseconds(600));
    const Simulator::TwistView next = rig.sim.Frame();
    EXPECT_TRUE(next.turning);
    EXPECT_EQ(next.action, Action(2, +2));
    EXPECT_EQ(next.angle, 0.0) << "the next twist starts from the frame's time";
    EXPECT_EQ(Items(rig.sim), std::vector<Action>{ Action(1, +1) });
    rig.clock.Advance(std::chrono::milliseconds(600));
    EXPECT_FALSE(rig.sim.Frame().turning);
    EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ Action(1, +1), Action(2, +2) }));
}

TEST(SimulatorQueue, AnUnrecordedTwistWaitsItsTurnToo)
{
    Rig rig(Twists::Pending);
    rig.Type("1j");
    rig.sim.AnimateTwist(Action(2, +2));
    rig.Type("b");
    EXPECT_EQ(rig.front.shown.size(), 1u);
    rig.FinishAll();
    // 1j, then the unrecorded turn, then the undo of 1j.
    EXPECT_EQ(rig.front.shown.size(), 3u);
    EXPECT_EQ(rig.sim.HistoryIndex(), 0);
    RubikCube expected(3);
    cubecheck::Apply(expected, { Action(1, +1), Action(2, +2), Action(1, -1) });
    EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), expected));
}

namespace {

// Random input with no two ticks in a row, so that no tick can stand for
// another while a twist shows.
std::vector<Input> RandomSequence(std::mt19937& random, int length)
{
    auto pick = [&random](int count) { return static_cast<int>(random() % count); };
    static const char kKeys[] = "0123456789jkluiojkluio bfBFsSRrpN@*/=q#";
    std::vector<Input> inputs;
    bool lastWasTick = false;
    while (static_cast<int>(inputs.size()) < length) {
        const int roll = pick(12);
        if (roll < 4) {
            if (!lastWasTick)
                inputs.push_back(in::Tick());
            lastWasTick = true;
            continue;
        }
        const bool tickBefore = lastWasTick;
        lastWasTick = false;
        switch (roll) {
        case 4: case 5: case 6: {
            char c = kKeys[pick(sizeof kKeys - 1)];
            if ((c == 's' || c == 'S' || c == 'N') && pick(4) != 0)
                c = 'k';
            inputs.push_back(in::Keys(std::string(1, c)));
            // A code that is no command does not wait in line either.
            if (c == '9' || c == 'q' || c == '#')
                lastWasTick = tickBefore;
            break;
        }
        case 7:
            inputs.push_back(in::Code(key::kF1 + pick(12)));
            break;
        case 8:
            inputs.push_back(in::Twist(Action(static_cast<uint8_t>(random() % 256),
                                              static_cast<int8_t>(pick(7) - 3))));
            break;
        case 9: {
            // Mostly small cubes, which keep the run quick; 0 and 9 reset.
            static const int kSizes[] = { 0, 2, 3, 4, 5, 8, 9, 2, 3 };
            inputs.push_back(in::NewCube(kSizes[pick(sizeof kSizes / sizeof kSizes[0])]));
            break;
        }
        case 10: {
            static const char kBytes[] = "0123jkluio bfN#\n=";
            std::string bytes;
            for (int k = pick(10); k > 0; --k)
                bytes += kBytes[pick(sizeof kBytes - 1)];
            inputs.push_back(in::Script(bytes));
            break;
        }
        default: {
            std::vector<Action> twists;
            for (int k = pick(4); k > 0; --k)
                twists.emplace_back(static_cast<uint8_t>(1 + pick(255)),
                                    static_cast<int8_t>(pick(2) ? 1 + pick(3) : -1 - pick(3)));
            inputs.push_back(in::Moves(twists, "Moves"));
            break;
        }
        }
    }
    return inputs;
}

} // namespace

TEST(SimulatorQueue, RandomInputGivesTheSameResultHoweverTwistsAreShown)
{
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const std::vector<Input> inputs = RandomSequence(random, 100);
        const Outcome reference = RunInputs(inputs, Showing::AtOnce);
        for (const Showing showing : { Showing::ByFrames, Showing::ToTheEnd, Showing::EachInput }) {
            SCOPED_TRACE(Name(showing));
            ASSERT_TRUE(Same(reference, RunInputs(inputs, showing))) << Describe(inputs);
        }
        ASSERT_TRUE(Same(reference, RunInputs(inputs, Showing::Randomly, seed))) << Describe(inputs);
    }
}

// The view keys act at once even while a twist is shown; what else they do
// must not depend on that: "2", a view key, "3j" must turn the same layers
// however fast it was typed.
TEST(SimulatorQueue, ViewKeysBetweenDigitsDoAsTheyDoWithoutATwistOnShow)
{
    using namespace in;
    const Sequence sequences[] = {
        { "an arrow key", { Keys("1j"), Keys("2"), Code(key::kLeft), Keys("3j") } },
        { "the spin key", { Keys("1j"), Keys("2"), Keys("a"),        Keys("3j") } },
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.what);
        const Outcome reference = RunInputs(s.inputs, Showing::AtOnce);
        EXPECT_TRUE(Same(reference, RunInputs(s.inputs, Showing::ToTheEnd)));
    }
}

// The menu's undo and redo must do what the keys 'b' and 'f' do, with and
// without a twist on show.
TEST(SimulatorQueue, UndoAndRedoCallsDoAsTheirKeysDo)
{
    using namespace in;
    struct Case {
        const char* what;
        std::vector<Input> byCall;
        std::vector<Input> byKey;
    };
    const Case cases[] = {
        { "undo between digits",
          { Keys("1j2k"), Keys("2"), Undo(), Keys("3j") },
          { Keys("1j2k"), Keys("2"), Keys("b"), Keys("3j") } },
        { "redo between digits",
          { Keys("1j2kb"), Keys("2"), Redo(), Keys("3j") },
          { Keys("1j2kb"), Keys("2"), Keys("f"), Keys("3j") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome byKey = RunInputs(c.byKey, Showing::AtOnce);
        for (const Showing showing : { Showing::AtOnce, Showing::ToTheEnd }) {
            SCOPED_TRACE(Name(showing));
            EXPECT_TRUE(Same(byKey, RunInputs(c.byCall, showing)));
        }
    }
}

// A macro asked for while a twist shows runs after the input that waits
// already, whether it comes as F1 or as a call.
TEST(SimulatorQueue, AMacroCallWaitsBehindEarlierInput)
{
    for (const bool byCall : { false, true }) {
        SCOPED_TRACE(byCall ? "RunMacro(0)" : "F1");
        Rig rig(Twists::Pending);
        rig.Type("1j");
        rig.Type("2k");
        if (byCall)
            rig.sim.RunMacro(0);
        else
            rig.sim.Command(key::kF1);
        rig.FinishAll();
        ASSERT_EQ(rig.sim.GetHistory().size(), 10u);
        EXPECT_EQ(Items(rig.sim)[1], Action(2, +2)) << "the macro runs after the keys before it";
    }
}

// A text of moves waiting behind a queued size change is read for the cube
// it will meet: "1j" on show, "5N" waiting, then a paste of "R" plays R on
// the 5x5x5 (R turns the layer at the +y end: bit 4 there, bit 2 on the
// 3x3x3, where it would have been M' had it been read then). The same for a
// file: with no size comment it meets the 5x5x5, with one it starts its own.
TEST(SimulatorQueueTest, TextWaitingBehindASizeChangeIsReadForTheSizeItMeets)
{
    struct Case {
        const char* what;
        const char* text;
        bool followStated;
        int size;             // the cube the moves play on
        std::vector<Action> played;
        const char* error;    // the start of the error, or nullptr
    };
    const Case cases[] = {
        { "paste",                  "R",             false, 5, { Action(0b10000, -2) },  nullptr },
        { "paste, a 5x5x5 move",    "3Rw'",          false, 5, { Action(0b11100, +2) },  nullptr },
        { "file without a comment", "R",             true,  5, { Action(0b10000, -2) },  nullptr },
        { "file stating 4x4x4",     "// 4x4x4\nR",   true,  4, { Action(0b1000, -2) },   nullptr },
        { "paste, no layer 6",      "6R",            false, 5, {},                       "line 1, column 1: no layer 6 on a 5x5x5" },
        { "file stating 9x9x9",     "// 9x9x9\nR",   true,  5, {},                       "f.txt\nline 1, column 4: no 9x9x9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(Twists::Pending);
        rig.Type("1j");
        ASSERT_TRUE(rig.sim.Twisting());
        rig.Type("5N");
        Simulator::NotationText text;
        text.text = c.text;
        text.followStated = c.followStated;
        text.where = c.followStated ? "f.txt" : "";
        text.caption = "Cannot Play Moves";
        text.status = "Playing moves";
        rig.sim.PlayNotation(text);
        EXPECT_EQ(rig.sim.Cube().size, 3) << "still waiting";
        EXPECT_TRUE(rig.front.errors.empty());
        rig.FinishAll();
        for (int tick = 0; tick < 10; ++tick) {
            rig.Tick();
            rig.FinishAll();
        }
        EXPECT_EQ(rig.sim.Cube().size, c.size);
        EXPECT_EQ(Items(rig.sim), c.played);
        if (c.error) {
            ASSERT_EQ(rig.front.errors.size(), 1u);
            EXPECT_EQ(rig.front.errors[0].text.rfind(c.error, 0), 0u) << rig.front.errors[0].text;
            EXPECT_EQ(rig.front.errors[0].caption, "Cannot Play Moves");
        } else {
            EXPECT_TRUE(rig.front.errors.empty());
        }
    }
}
