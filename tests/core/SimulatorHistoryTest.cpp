// The move history of the simulator, headless: recording at the position,
// undo and redo at the ends, overwriting in place, reset and new cube, the
// states in which undo and redo refuse, and the rule that the cube is always
// the solved cube with the items before the position applied, after every
// key and tick of long random runs.
#include "SimulatorRig.h"

#include "core/Keys.h"
#include "model/Stickers.h"

#include <random>

using namespace coretest;

namespace {

// The twists the cases are made of, as keys and as Actions.
const Action A(1, +1); // "1j"
const Action B(2, +2); // "2k"
const Action C(4, +3); // "3l"
const Action D(1, -1); // "1u"
const Action X(4, -2); // "3i"

// Types the keys one at a time, checking the cube against the history after
// each of them.
void TypeChecked(Rig& rig, const std::string& keys)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        rig.Type(keys.substr(i, 1));
        EXPECT_TRUE(CubeMatchesHistory(rig.sim)) << "after key " << i << " of \"" << keys << "\"";
    }
}

} // namespace

TEST(SimulatorHistory, KeysLeaveTheHistoryAndPositionExpected)
{
    struct Case {
        const char* keys;
        std::vector<Action> history;
        int position;
        int size;
    };
    const Case cases[] = {
        { "",              {},                0, 3 },
        { "b",             {},                0, 3 }, // nothing to undo
        { "f",             {},                0, 3 }, // nothing to redo
        { "1j2k3l",        { A, B, C },       3, 3 },
        { "1j2k3lbb",      { A, B, C },       1, 3 },
        { "1j2k3lbb1u",    { A, D, C },       2, 3 }, // overwrites B, keeps C
        { "1j2k3lbb1uf",   { A, D, C },       3, 3 }, // redoes C on A, D
        { "1j2k3lf",       { A, B, C },       3, 3 }, // redo at the end
        { "1j2k3lbbbb",    { A, B, C },       0, 3 }, // undo at the start
        { "1j2k3lbbbbff",  { A, B, C },       2, 3 },
        { "1j2kR",         { A, B },          0, 3 }, // solved, history kept
        { "1j2kRff",       { A, B },          2, 3 },
        { "1j2kR3i",       { X, B },          1, 3 }, // overwrites the first item
        { "1j2kRf3i",      { A, X },          2, 3 },
        { "1j2kr",         { A, B },          0, 3 },
        { "1j2k12345678N", { A, B },          0, 3 }, // size 9: a reset
        { "1j2k4N",        {},                0, 4 }, // new size: new history
        { "1j2k4Nb",       {},                0, 4 },
        { "1j2k3N",        {},                0, 3 }, // same size: new history too
        { "0j",            { Action(0, 1) },  1, 3 }, // empty mask still recorded
        { "0jb",           { Action(0, 1) },  0, 3 },
        { "1ib",           { Action(1, -2) }, 0, 3 }, // undone with axis +2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        Rig rig;
        TypeChecked(rig, c.keys);
        EXPECT_EQ(Describe(Items(rig.sim)), Describe(c.history));
        EXPECT_EQ(rig.sim.HistoryIndex(), c.position);
        EXPECT_EQ(rig.sim.Cube().size, c.size);
    }
}

TEST(SimulatorHistory, UndoAllAndRedoAllAfterSequencesOfKnownOrder)
{
    // On a 3×3×3, "3i" is R and "3o" is U (the top layers about −y and −z);
    // "3k" and "3l" their inverses. Orders of the real puzzle: R 4,
    // R U R' U' 6, R U 105.
    struct Case {
        const char* period;
        int order;
    };
    const Case cases[] = {
        { "3i",    4   },
        { "3iokl", 6   },
        { "3io",   105 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        Rig rig;
        int periods = 0;
        do {
            rig.Type(c.period);
            ++periods;
        } while (!IsSolved(rig.sim.Cube()) && periods < 200);
        EXPECT_EQ(periods, c.order);

        // Walk the whole history back and forth, past both ends.
        rig.Type("b");
        const RubikCube last = rig.sim.Cube();
        rig.Type("f");
        const int twists = static_cast<int>(rig.sim.GetHistory().size());
        rig.Type(std::string(twists + 2, 'b'));
        EXPECT_EQ(rig.sim.HistoryIndex(), 0);
        EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(3)));
        rig.Type(std::string(twists - 1, 'f'));
        EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), last));
        rig.Type("fff");
        EXPECT_EQ(rig.sim.HistoryIndex(), twists);
        EXPECT_TRUE(IsSolved(rig.sim.Cube()));
        EXPECT_TRUE(CubeMatchesHistory(rig.sim));
    }
}

TEST(SimulatorHistory, UndoingAnEmptyTwistMovesThePositionSilently)
{
    Rig rig;
    TypeChecked(rig, "0j");
    TypeChecked(rig, "b");
    EXPECT_EQ(rig.sim.HistoryIndex(), 0);
    TypeChecked(rig, "f");
    EXPECT_EQ(rig.sim.HistoryIndex(), 1);
    EXPECT_TRUE(rig.front.shown.empty()) << "nothing to show";
    EXPECT_EQ(rig.front.SoundsOf(Sound::Twist), 0);
}

TEST(SimulatorHistory, ResetThenRedoReplaysTheWholeHistory)
{
    // A longer history on a bigger cube, with whole-cube turns among it.
    Rig rig;
    TypeChecked(rig, "5N12j3k o4i1l2u3j");
    const std::vector<Action> recorded = Items(rig.sim);
    ASSERT_EQ(recorded.size(), 7u);
    const RubikCube scrambled = rig.sim.Cube();
    const int resets = rig.front.SoundsOf(Sound::Reset);
    TypeChecked(rig, "R");
    EXPECT_EQ(rig.front.SoundsOf(Sound::Reset), resets + 1);
    EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(5)));
    EXPECT_EQ(rig.sim.HistoryIndex(), 0);
    TypeChecked(rig, "fffffff");
    EXPECT_EQ(rig.sim.HistoryIndex(), 7);
    EXPECT_EQ(Items(rig.sim), recorded);
    EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), scrambled));
}

TEST(SimulatorHistory, NewCubeClearsTheHistoryWhateverTheWayItComes)
{
    struct Case {
        const char* what;
        Input input;
        int size;
    };
    const Case cases[] = {
        { "a size key",            in::Keys("4N"),   4 },
        { "the same size again",   in::Keys("3N"),   3 },
        { "a size from the menu",  in::NewCube(6),   6 },
        { "the same size, menu",   in::NewCube(3),   3 },
        { "a script's size line",  in::Script("2N"), 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.Type("1j2k3lb");
        Feed(rig, c.input);
        rig.PlayToEnd(5);
        EXPECT_EQ(rig.sim.Cube().size, c.size);
        EXPECT_TRUE(rig.sim.GetHistory().empty());
        EXPECT_EQ(rig.sim.HistoryIndex(), 0);
        EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(c.size)));
        rig.Type("fb");
        EXPECT_TRUE(rig.sim.GetHistory().empty()) << "nothing left to redo or undo";
        EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(c.size)));
    }
}

TEST(SimulatorHistory, UndoAndRedoRefuseWhileScramblingTracingOrPlaying)
{
    struct Case {
        const char* name;
        Input start;      // makes the simulator busy
        const char* stop; // keys that end it again
    };
    const Case cases[] = {
        { "endless scramble", in::Keys("S"),                         "S" },
        { "counted scramble", in::Keys("s"),                         "S" },
        { "tracing backward", in::Keys("B"),                         "B" },
        { "tracing forward",  in::Keys("F"),                         "F" },
        { "script playing",   in::Script("# a script that talks\n"), "p" },
        { "moves playing",    in::Moves({ A, B }, "Solving"),        "p" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        TypeChecked(rig, "1j2k3lb"); // position 2 of 3: both undo and redo have work
        Feed(rig, c.start);
        ASSERT_TRUE(rig.sim.Busy());
        const size_t shown = rig.front.shown.size();
        for (const Input& refused : { in::Keys("b"), in::Keys("f"), in::Keys("bbff"), in::Undo(),
                                      in::Redo() }) {
            Feed(rig, refused);
            EXPECT_EQ(rig.sim.HistoryIndex(), 2) << Describe(refused);
            EXPECT_TRUE(CubeMatchesHistory(rig.sim));
        }
        EXPECT_EQ(rig.front.shown.size(), shown) << "no twist was even started";

        // Once the simulator is idle again, the same keys work.
        rig.Type(c.stop);
        ASSERT_FALSE(rig.sim.Busy());
        TypeChecked(rig, "b");
        EXPECT_EQ(rig.sim.HistoryIndex(), 1);
        TypeChecked(rig, "f");
        EXPECT_EQ(rig.sim.HistoryIndex(), 2);
        EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ A, B, C }));
    }
}

namespace {

// One random step of the kind a user, a script or the window makes. Ticks
// come often, so that scrambles, traces, scripts and moves make progress.
Input RandomInput(std::mt19937& random)
{
    auto pick = [&random](int count) { return static_cast<int>(random() % count); };
    static const char kKeys[] = "0123456789jkluiojkluiobbbfff BF sSRrpN@,*/=aq#";
    static const char kScriptBytes[] = "0123jkluio bfBFsSN#\n\r\x80";
    switch (pick(14)) {
    case 0: case 1: case 2: case 3: case 4:
        return in::Tick();
    case 5: case 6: case 7: {
        std::string keys;
        for (int k = 1 + pick(4); k > 0; --k) {
            char c = kKeys[pick(sizeof kKeys - 1)];
            // Scrambles and new sizes are kept rare, so that histories
            // stay of a size the checks can follow quickly.
            if ((c == 's' || c == 'S' || c == 'N') && pick(6) != 0)
                c = 'j';
            keys += c;
        }
        return in::Keys(keys);
    }
    case 8: {
        const int codes[] = { key::kF1, key::kF1 + 1, key::kF1 + 2, key::kF1 + 5, key::kF12,
                              key::kLeft, key::kUp, key::kQuit, 0, -3, 200 };
        return in::Code(codes[pick(sizeof codes / sizeof codes[0])]);
    }
    case 9:
        return in::Twist(Action(static_cast<uint8_t>(random() % 256),
                                static_cast<int8_t>(pick(7) - 3)));
    case 10:
        return pick(4) ? in::Undo() : in::Redo();
    case 11: {
        // Mostly small cubes, which keep the run quick; 0 and 9 reset.
        static const int kSizes[] = { 0, 2, 3, 4, 5, 8, 9, 2, 3 };
        return in::NewCube(kSizes[pick(sizeof kSizes / sizeof kSizes[0])]);
    }
    case 12: {
        std::string bytes;
        for (int k = pick(12); k > 0; --k)
            bytes += kScriptBytes[pick(sizeof kScriptBytes - 1)];
        return in::Script(bytes);
    }
    default: {
        std::vector<Action> twists;
        for (int k = pick(5); k > 0; --k)
            twists.emplace_back(static_cast<uint8_t>(1u << pick(8)),
                                static_cast<int8_t>(pick(2) ? 1 + pick(3) : -1 - pick(3)));
        return in::Moves(twists, "Moves");
    }
    }
}

} // namespace

TEST(SimulatorHistory, CubeFollowsTheHistoryAfterEveryInputAndTick)
{
    // With twists finished at once, and with twists kept on show and
    // finished at random moments (the invariant holds while one shows too).
    for (const Twists mode : { Twists::AtOnce, Twists::Pending }) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) +
                         (mode == Twists::AtOnce ? ", at once" : ", pending"));
            std::mt19937 random(seed);
            Rig rig(mode);
            HistoryModel model;
            for (int step = 0; step < 250; ++step) {
                const Input input = RandomInput(random);
                if (input.kind == Input::Kind::Keys) {
                    for (char c : input.text) {
                        rig.Type(std::string(1, c));
                        ASSERT_TRUE(model.Check(rig.sim)) << "step " << step << ": key " << c;
                    }
                } else {
                    Feed(rig, input);
                    ASSERT_TRUE(model.Check(rig.sim)) << "step " << step << ": " << Describe(input);
                }
                if (mode == Twists::Pending && random() % 3 == 0) {
                    rig.sim.FinishTwist();
                    ASSERT_TRUE(model.Check(rig.sim)) << "step " << step << ", finished";
                }
            }
            rig.FinishAll();
            ASSERT_TRUE(rig.sim.Settled());
            EXPECT_TRUE(CubeMatchesHistory(rig.sim));
        }
    }
}
