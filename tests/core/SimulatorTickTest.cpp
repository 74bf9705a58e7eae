// The 50 ms tick of the simulator, headless: the status text of each tick,
// scrambling, tracing, scripts played one byte a tick (comments, line ends,
// high bytes, byte 17, long comments over several ticks, read errors), the
// log that replays the history, and moves played one a tick.
#include "support/PuzzleRules.h"
#include "SimulatorRig.h"

#include "core/Keys.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <set>
#include <streambuf>

using namespace coretest;

namespace {

// Held as a std::string so that it can stand in lists of expected texts and in a conditional
// beside a status that may be null.
const std::string kHelp = kHelpText;

// The status text after each tick. The front end hears of a text only when
// it changes; what the bar shows is what the status line shows.
std::vector<std::string> TickStatuses(Rig& rig, int ticks)
{
    std::vector<std::string> shown;
    for (int i = 0; i < ticks; ++i) {
        rig.Tick();
        EXPECT_EQ(rig.front.Status(), rig.sim.Status().Shown(kStatusField)) << "tick " << i + 1;
        shown.push_back(rig.sim.Status().Shown(kStatusField));
        // Rebuilds the whole expected cube from the history on each tick, so a wrong twist is
        // reported at the tick that made it. The cost grows with the history, which stays short in
        // these tests.
        EXPECT_TRUE(CubeMatchesHistory(rig.sim)) << "tick " << i + 1;
    }
    return shown;
}

} // namespace

TEST(SimulatorTick, EachTickShowsWhatItDid)
{
    const std::string tf = "Tracing Forward";
    const std::string tb = "Tracing Backward";
    const std::string sc = "Scrambling";
    // A scramble of 50 shows its text on all 50 ticks, the last twist included, and the help text
    // returns on tick 51. Had the F typed during the scramble been kept for later, tick 51 would
    // show "Dne!" instead.
    std::vector<std::string> scrambleThenHelp(50, sc);
    scrambleThenHelp.push_back(kHelp);
    struct Case {
        const char* what;
        const char* keys;
        std::vector<std::string> statuses; // one a tick
        int position;
        size_t items;
    };
    // A trace spends one tick on each item and one more to find nothing left: three items give
    // three tracing texts, then "Dne!", then the help text. A scramble twist is recorded at the
    // position, so after "bbbFS" two ticks overwrite the first two of three undone items, leaving
    // position 2 of 3.
    const Case cases[] = {
        { "idle",                            "",            { kHelp, kHelp },              0,  0 },
        { "tracing forward at the end",      "1jF",         { "Dne!", kHelp },             1,  1 },
        { "tracing back at the start",       "B",           { "Dne!", kHelp },             0,  0 },
        { "tracing back",                    "1j2k3lB",     { tb, tb, tb, "Dne!", kHelp }, 0,  3 },
        { "tracing forward",                 "1j2k3lbbbF",  { tf, tf, tf, "Dne!", kHelp }, 3,  3 },
        { "tracing forward, stopped",        "1j2k3lbbbFF", { kHelp },                     0,  3 },
        { "endless scramble",                "S",           { sc, sc, sc },                3,  3 },
        { "a scramble ends the tracing",     "1j2k3lbbbFS", { sc, sc },                    2,  3 },
        { "tracing typed during a scramble", "1j2kbbsF",    scrambleThenHelp,              50, 50 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.Type(c.keys);
        // The length of the expected list sets the number of ticks, so the position and item count
        // checked below are those after the last listed tick.
        EXPECT_EQ(TickStatuses(rig, static_cast<int>(c.statuses.size())), c.statuses);
        EXPECT_EQ(rig.sim.HistoryIndex(), c.position);
        EXPECT_EQ(rig.sim.GetHistory().size(), c.items);
    }
}

TEST(SimulatorTick, TracingBackThenForwardWalksTheHistoryAndRecordsNothing)
{
    // The first number is a mask of layers, with bit 0 for layer 1: the keys 1, 2 and 3 give 1, 2
    // and 4. The keys j, k and l give the axes +1, +2 and +3.
    const std::vector<Action> items = { Action(1, +1), Action(2, +2), Action(4, +3) };
    Rig rig;
    rig.Type("1j2k3l");
    rig.Type("B");
    for (int back = 1; back <= 3; ++back) {
        rig.Tick();
        SCOPED_TRACE("step back " + std::to_string(back));
        EXPECT_EQ(rig.sim.HistoryIndex(), 3 - back);
        EXPECT_TRUE(cubecheck::SameBits(
            rig.sim.Cube(), CubeAfter(3, std::vector<Action>(items.begin(), items.end() - back))));
    }
    // The first of these ticks finds nothing left to undo and ends the trace, and the second is
    // idle. Neither may touch the cube or drop the undone items, which the forward trace below
    // still needs.
    rig.Tick(2);
    EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), RubikCube(3)));
    EXPECT_EQ(Items(rig.sim), items);
    rig.Type("F");
    rig.Tick(3);
    EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), CubeAfter(3, items)));
    rig.Tick();
    EXPECT_EQ(rig.front.Status(), "Dne!");
    EXPECT_EQ(Items(rig.sim), items);
}

TEST(SimulatorTick, ScrambleOf50ThenHelpText)
{
    Rig rig;
    rig.Type("s");
    EXPECT_EQ(rig.sim.Scramble().Value(), 50);
    // The counter falls by one with each twist: after the first tick there is 1 item and 49 to go,
    // after the last 50 items and 0. The assertions end the test at the first wrong tick instead
    // of repeating the failure up to 50 times.
    for (int i = 0; i < 50; ++i) {
        rig.Tick();
        ASSERT_EQ(rig.front.Status(), "Scrambling") << "tick " << i + 1;
        ASSERT_EQ(rig.sim.GetHistory().size(), static_cast<size_t>(i + 1));
        ASSERT_EQ(rig.sim.Scramble().Value(), 49 - i);
    }
    rig.Tick();
    EXPECT_EQ(rig.front.Status(), kHelp);
    const std::vector<Action> items = Items(rig.sim);
    ASSERT_EQ(items.size(), 50u);
    EXPECT_TRUE(CubeMatchesHistory(rig.sim));
    rules::ExpectScrambleKeepsToTheSizeTable(items, 3);
}

TEST(SimulatorTick, EndlessScrambleCountsDownUntilSAgain)
{
    Rig rig;
    rig.Type("S");
    rig.Tick(70);
    EXPECT_EQ(rig.sim.GetHistory().size(), 70u);
    // The endless scramble starts at -1 and also counts down by one a tick, so 70 ticks lead to
    // -71. Moving away from 0, the value that means no scramble, it does not run out by itself.
    EXPECT_EQ(rig.sim.Scramble().Value(), -71);
    EXPECT_EQ(rig.front.Status(), "Scrambling");
    rig.Type("S");
    EXPECT_EQ(rig.sim.Scramble().Value(), 0);
    rig.Tick(3);
    EXPECT_EQ(rig.sim.GetHistory().size(), 70u);
    EXPECT_EQ(rig.front.Status(), kHelp);
    EXPECT_TRUE(CubeMatchesHistory(rig.sim));
}

TEST(SimulatorTick, RandomTwistsKeepToTheSizeTableAndNeverRepeatAnAxis)
{
    Rig rig;
    // The shared rule check knows nothing of the simulator and works through these two callbacks:
    // one puts a new cube of the given size in place, the other draws one random twist from it.
    rules::ExpectRandomTwistsKeepToTheSizeTable([&](int n) { rig.sim.NewCube(n); },
                                                [&] { return rig.sim.RandomAction(); });
}

TEST(SimulatorTick, ScramblesSeparatedByOtherTwistsStillChangeAxis)
{
    Rig rig;
    // Keys, ticks and the history are handed over as callbacks on the same rig, so what the check
    // types and ticks builds up in one history that it can read back at any point.
    rules::ExpectScramblesSeparatedByTwistsChangeAxis(
        [&](const char* keys) { rig.Type(keys); }, [&](int ticks) { rig.Tick(ticks); },
        [&] { return Items(rig.sim); });
}

// ---------------------------------------------------------------------------
// Scripts

TEST(SimulatorTick, EachScriptByteTakesOneTickAndTheNextTickCloses)
{
    Rig rig;
    // The cube starts at size 4 and must end at size 3, so the check at the end fails if the
    // script's change of size is not carried out.
    rig.sim.NewCube(4);
    rig.Play(rules::kSizeScript);
    ASSERT_TRUE(rig.sim.ScriptPlaying());
    EXPECT_TRUE(rig.sim.Busy());

    // Each step holds the state expected after one byte. The script still counts as playing after
    // the eighth, because its end is found by the next tick's read.
    for (int i = 0; i < 8; ++i) {
        const rules::ScriptStep& step = rules::kSizeScriptSteps[i];
        rig.Tick();
        SCOPED_TRACE("after byte " + std::to_string(i + 1));
        EXPECT_TRUE(rig.sim.ScriptPlaying());
        EXPECT_EQ(rig.sim.Cube().size, step.size);
        EXPECT_EQ(rig.sim.Selection().selected, step.selected);
        EXPECT_EQ(rig.sim.GetHistory().size(), step.items);
    }
    EXPECT_TRUE(rig.front.statuses.empty()) << "the status is left alone while a script plays";
    // Layers 3 is the mask for layers 1 and 2 together (1 + 2), turned by a single twist, not
    // layer 3.
    EXPECT_EQ(Items(rig.sim), std::vector<Action>{ Action(3, +1) });
    EXPECT_TRUE(cubecheck::SameBits(rig.sim.Cube(), CubeAfter(3, { Action(3, +1) })));

    // Modes started now wait behind the script, and its end clears them.
    rig.Type("FS");
    // Behind a script both modes stand side by side. Without a script the scramble takes over from
    // the trace, as the table of tick texts above has it.
    EXPECT_EQ(rig.sim.Trace(), TraceDirection::Forward);
    EXPECT_EQ(rig.sim.Scramble().Value(), -1);
    rig.Tick();
    EXPECT_FALSE(rig.sim.ScriptPlaying());
    EXPECT_EQ(rig.sim.Scramble().Value(), 0);
    EXPECT_EQ(rig.sim.Trace(), TraceDirection::Off);
    EXPECT_EQ(rig.sim.GetHistory().size(), 1u) << "the closing tick does nothing else";
    EXPECT_TRUE(rig.front.statuses.empty());

    rig.Tick();
    EXPECT_EQ(rig.front.Status(), kHelp);
    EXPECT_EQ(rig.sim.GetHistory().size(), 1u);
    EXPECT_TRUE(CubeMatchesHistory(rig.sim));
}

TEST(SimulatorTick, ScriptBytesCommentsAndLineEnds)
{
    for (const rules::ScriptCase& c : rules::ScriptCases()) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.Play(c.bytes);
        ASSERT_TRUE(rig.sim.ScriptPlaying());
        // The count includes the tick that finds the end of the script. A script still playing
        // after 100 ticks gives -1, which fails here instead of hanging the test.
        EXPECT_EQ(rig.PlayToEnd(100), c.ticks);
        EXPECT_EQ(Items(rig.sim), c.history);
        EXPECT_TRUE(CubeMatchesHistory(rig.sim));
        EXPECT_TRUE(rig.front.statuses.empty());
        EXPECT_TRUE(rig.front.errors.empty());
        EXPECT_EQ(rig.front.exits, 0);
    }
}

TEST(SimulatorTick, CommentTickLeavesSelectionAndDigitRunAlone)
{
    // Starting a script clears the selection; a run typed once it plays
    // must come through the comment's tick untouched.
    Rig rig;
    rig.Play("# a note with keys 9j\n3j\n");
    rig.Type("12");
    // Taken after the typing, so that the comparison below measures the comment's tick alone.
    const long redraws = rig.front.redraws;
    rig.Tick();
    // The digits 1 and 2 add up to the mask 3, and the run counts two digits. A comment fed as
    // keys would end this run and turn a layer at its "9j".
    EXPECT_EQ(rig.sim.Selection().selected, 3);
    EXPECT_EQ(rig.sim.Selection().digitRunCount, 2);
    EXPECT_TRUE(rig.sim.GetHistory().empty());
    EXPECT_EQ(rig.front.redraws, redraws) << "nothing was carried out";
    EXPECT_TRUE(rig.sim.ScriptPlaying());

    // The run typed before the comment goes on: '3' adds to layers 1 and 2.
    rig.Tick(2);
    // The whole comment with its line end took one tick, so these two feed '3' and 'j'. The open
    // run grows from mask 3 to 3 + 4 = 7, and one twist turns all three layers.
    EXPECT_EQ(Items(rig.sim), std::vector<Action>{ Action(7, +1) });
}

TEST(SimulatorTick, ModesTypedDuringAScriptRunOnlyAfterStop)
{
    for (const rules::ModeBehindScriptCase& c : rules::ModeBehindScriptCases()) {
        SCOPED_TRACE(std::string("key ") + c.key + (c.stopWithP ? ", then p" : ", script ends"));
        Rig rig;
        rig.Type("1j2k");
        rig.Type("bb"); // something for tracing forward to do
        // Four bytes that twist nothing, so any change of the history comes from the mode under
        // test. Played to the end they take 5 ticks, the closing one included.
        rig.Play(",,,\n");
        rig.Type(std::string(1, c.key));
        if (c.stopWithP) {
            rig.Type("p");
            EXPECT_FALSE(rig.sim.ScriptPlaying());
        } else {
            EXPECT_EQ(rig.PlayToEnd(10), 5);
        }
        // Both items are still undone, so the waiting mode has done nothing yet. The one tick that
        // follows is the first in which it can act.
        EXPECT_EQ(rig.sim.HistoryIndex(), 0);
        EXPECT_EQ(rig.sim.GetHistory().size(), 2u);

        rig.Tick();
        EXPECT_EQ(rig.front.Status(), c.status ? c.status : kHelp);
        EXPECT_EQ(rig.sim.HistoryIndex(), c.position);
        EXPECT_EQ(rig.sim.Scramble().Value(), c.scramble);
        EXPECT_TRUE(CubeMatchesHistory(rig.sim));
        // The position was 0 with two undone items, so a redo or a newly recorded twist moves the
        // position without making the history longer.
        EXPECT_EQ(rig.sim.GetHistory().size(), 2u);
    }
}

TEST(SimulatorTick, ScriptWithSStopsItselfAndScrambles)
{
    Rig rig;
    rig.Play("s1j\n");
    // The 's' stops the script within its own tick, and that tick makes no scramble twist yet. The
    // 50 twists therefore fall on the next 50 ticks, and the help text on the one after.
    rig.Tick();
    EXPECT_FALSE(rig.sim.ScriptPlaying());
    EXPECT_EQ(rig.sim.Scramble().Value(), 50);
    EXPECT_TRUE(rig.sim.GetHistory().empty());
    rig.Tick(50);
    EXPECT_EQ(rig.front.Status(), "Scrambling");
    EXPECT_EQ(rig.sim.GetHistory().size(), 50u);
    rig.Tick();
    EXPECT_EQ(rig.front.Status(), kHelp);
    EXPECT_EQ(rig.sim.GetHistory().size(), 50u) << "the rest of the script never plays";
    // A '1' fed from the dropped rest would have left layer 1 selected.
    EXPECT_EQ(rig.sim.Selection().selected, 0);
}

TEST(SimulatorTick, Byte17InAScriptEndsTheProgramAtItsTick)
{
    Rig rig;
    // The left operand has to be a std::string: adding a char to a bare literal would move a
    // pointer instead of appending the byte.
    rig.Play(std::string("1j") + char(17) + "2k\n");
    rig.Tick(2);
    EXPECT_EQ(rig.front.exits, 0);
    EXPECT_EQ(rig.sim.GetHistory().size(), 1u);
    rig.Tick();
    EXPECT_EQ(rig.front.exits, 1);
    EXPECT_EQ(rig.sim.GetHistory().size(), 1u);
}

TEST(SimulatorTick, AnotherScriptOrNoneStopsThePlayingOne)
{
    Rig rig;
    rig.Play("2k2k2k\n", "first.dem");
    rig.Tick(2);
    // Two ticks have fed "2k", one twist. Starting the second script drops the other four twisting
    // bytes and the line end, and "3l" with its line end then takes 3 ticks and the closing one.
    rig.Play("3l\n", "second.dem");
    EXPECT_EQ(rig.PlayToEnd(10), 4);
    EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ Action(2, +2), Action(4, +3) }));

    rig.Play("1j1j1j\n");
    rig.Tick(2);
    // A null stream is a valid argument and means no script: the playing one stops at once,
    // without a closing tick. One of its three twists had been made, which brings the history to
    // 3.
    rig.sim.PlayScript(nullptr, "");
    EXPECT_FALSE(rig.sim.ScriptPlaying());
    rig.Tick(5);
    EXPECT_EQ(rig.sim.GetHistory().size(), 3u);
}

TEST(SimulatorTick, ALongCommentIsSkippedOverAsManyTicksAsItTakes)
{
    // Reading each block of the comment takes 10 ms of the fake clock: a
    // comment of megabytes must not hold one tick for long, however long it
    // takes in all; with no time passing it goes in one tick.
    std::string comment = "#";
    // A fixed seed gives the same comment bytes on each run. They cover the whole byte range
    // except the line feed, which would end the comment early and let the rest play as keys.
    std::mt19937 random(5);
    while (comment.size() < 3 * 1024 * 1024) {
        const char c = static_cast<char>(random() & 0xff);
        if (c != '\n')
            comment += c;
    }
    struct Case {
        int msPerRead;
        bool severalTicks;
    };
    const Case cases[] = { { 0, false }, { 10, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.msPerRead) + " ms a read");
        Rig rig;
        rig.clock.stepPerRead = std::chrono::milliseconds(c.msPerRead);
        rig.Play("2j" + comment + "\n3k\n");
        rig.Tick(2);
        ASSERT_EQ(Items(rig.sim), std::vector<Action>{ Action(2, +1) });
        const long redraws = rig.front.redraws;
        // Tick until the '3' after the comment has been fed.
        int ticks = 0;
        std::chrono::milliseconds longest{ 0 };
        // The digit run is 0 after "2j" and turns 1 when the '3' is fed, so the loop's last tick
        // belongs to the '3' and the others to the comment. If the limit of 1000 is reached first,
        // the check of the selection below fails.
        while (rig.sim.Selection().digitRunCount == 0 && ticks < 1000) {
            const FakeClock::TimePoint start = rig.clock.Peek();
            rig.Tick();
            ++ticks;
            longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            rig.clock.Peek() - start));
            ASSERT_TRUE(rig.sim.ScriptPlaying());
            ASSERT_EQ(rig.sim.GetHistory().size(), 1u);
        }
        const int commentTicks = ticks - 1;
        EXPECT_EQ(commentTicks > 1, c.severalTicks) << commentTicks << " ticks";
        // Measured on the fake clock, so the result does not depend on the speed of the machine.
        // The bound is looser than the tick's 50 ms because a block once begun is read to its end.
        EXPECT_LE(longest.count(), 100) << "a tick held the window";
        ASSERT_EQ(rig.sim.Selection().selected, 4);
        EXPECT_EQ(rig.front.redraws, redraws) << "the comment's ticks did nothing";
        rig.Tick();
        EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ Action(2, +1), Action(4, +2) }));
        EXPECT_TRUE(rig.front.statuses.empty());
    }
}

namespace {

// Gives its bytes, then fails as a disk does that can no longer be read: the
// stream that reads through it goes bad.
class FailingBuffer : public std::streambuf {
public:
    // The whole string is offered as the get area, so its bytes are read normally and underflow()
    // is first called when they run out. The pointers lead into the member, so they must be set
    // after the move into it.
    explicit FailingBuffer(std::string bytes_) : bytes(std::move(bytes_))
    {
        setg(bytes.data(), bytes.data(), bytes.data() + bytes.size());
    }

protected:
    // Reading functions of std::istream catch the exception and set badbit, which is how the
    // reader sees a failure and not a plain end of file. errno is set first, for the reason shown
    // in the message.
    int_type underflow() override
    {
        errno = EIO;
        throw std::ios_base::failure("the disk went away");
    }

private:
    std::string bytes;
};

class FailingStream : public std::istream {
public:
    // The base class is built before the member, so it cannot be given the buffer yet. A null
    // buffer leaves the stream bad until rdbuf() attaches the real one and clears the state.
    explicit FailingStream(std::string bytes) : std::istream(nullptr), buffer(std::move(bytes))
    {
        rdbuf(&buffer);
    }

private:
    FailingBuffer buffer;
};

} // namespace

TEST(SimulatorTick, AReadErrorIsShownOnceAndStopsTheScript)
{
    // What was read in the block that failed is dropped with it; a whole
    // block read before the failure has played.
    const std::string firstBlock = "2j#" + std::string(64 * 1024 - 4, 'x') + "\n";
    struct Case {
        const char* what;
        std::string bytes;
        int ticks; // the failing tick included
        std::vector<Action> history;
    };
    const Case cases[] = {
        { "at once",                   "",                  1, {} },
        { "after a few bytes",         "1j2k",              1, {} },
        { "after a whole first block", firstBlock + "3l\n", 4, { Action(2, +1) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.Type("1j");
        rig.Type("bS"); // modes that wait behind the script: its failure ends them
        rig.Type("F");
        rig.sim.PlayScript(std::make_unique<FailingStream>(c.bytes), "bad.dem");
        EXPECT_EQ(rig.PlayToEnd(10), c.ticks);
        ASSERT_EQ(rig.front.errors.size(), 1u);
        EXPECT_EQ(rig.front.errors[0].caption, "Cannot Read");
        EXPECT_EQ(rig.front.errors[0].text,
                  std::string("Cannot read bad.dem: ") + std::strerror(EIO) + ".");
        EXPECT_EQ(rig.sim.Scramble().Value(), 0);
        EXPECT_EQ(rig.sim.Trace(), TraceDirection::Off);
        // Five more ticks would bring the message again if the failure were kept, and would add
        // twists if the scramble or the trace had outlived the script.
        rig.Tick(5);
        EXPECT_EQ(rig.front.errors.size(), 1u) << "shown once";
        EXPECT_EQ(rig.front.Status(), kHelp);
        // The undone "1j" may still lie beyond the position, so the items before it are what shows
        // whether the script twisted anything.
        EXPECT_EQ(ItemsBeforePosition(rig.sim), c.history);
        EXPECT_TRUE(CubeMatchesHistory(rig.sim));
    }
}

// ---------------------------------------------------------------------------
// The log

TEST(SimulatorTick, LogBytesAndTheirReplay)
{
    struct Case {
        const char* what;
        int n;
        std::vector<Input> make;
        std::string log;
    };
    // A log is the size with N, a line end, a space and the applied items. An item with the same
    // layers as the one before is written as its axis letter alone: "1j" and "1i" become "1ji".
    // Axis 0 is written as the digit 0, which clears the selection when replayed, so the next item
    // spells out its layers again: "1j0 1j".
    const Case cases[] = {
        { "three items, short and long forms", 3, { in::Keys("1ji 23l") },          "3N\n 1ji 23l\n" },
        { "empty history",                     3, {},                               "3N\n\n" },
        { "every item undone",                 3, { in::Keys("1j2k3lbbb") },        "3N\n\n" },
        { "undone items are not written",      3, { in::Keys("1j2k3lb") },          "3N\n 1j 2k\n" },
        { "an item overwritten in place",      3, { in::Keys("1j2k3lbb3u") },       "3N\n 1j 3u\n" },
        { "layers 0 is skipped",               3, { in::Keys("1j0k1l") },           "3N\n 1jl\n" },
        { "a layer beyond the cube is skipped", 3, { in::Keys("1j4k1l") },          "3N\n 1jl\n" },
        { "all eight digits on a 3x3x3",       3, { in::Keys("12345678j") },        "3N\n 123j\n" },
        { "a whole 8x8x8",                     8, { in::Keys(" jk") },              "8N\n 12345678jk\n" },
        { "a 2x2x2",                           2, { in::Keys("2k1u") },             "2N\n 2k 1u\n" },
        { "axis 0 and the next item's layers", 3,
          { in::Keys("1j"), in::Twist(Action(1, 0)), in::Keys("j") },               "3N\n 1j0 1j\n" },
        { "a whole-cube drag without an axis", 3,
          { in::Twist(Action(255, 0)), in::Keys(" j") },                            "3N\n 1230 123j\n" },
        { "a played move list",                4,
          { in::Moves({ Action(8, -3), Action(6, 2) }, "Moves"), in::Tick(), in::Tick() },
          "4N\n 4o 23k\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.sim.NewCube(c.n);
        for (const Input& input : c.make)
            Feed(rig, input);
        EXPECT_EQ(rig.sim.LogBytes(), c.log);

        // Replayed after leaving a mess behind: another size, a selection.
        Rig replay;
        // A size that differs from the logged one in each case, so the replay has to get its size
        // from the log's own N.
        replay.sim.NewCube(c.n == 5 ? 6 : 5);
        replay.Type("1j2");
        replay.Play(c.log);
        // Each byte of the log is one tick, and the closing tick makes one more. The limit leaves
        // a few ticks to spare, so a slightly late end shows up as a wrong count and not as -1.
        EXPECT_EQ(replay.PlayToEnd(static_cast<int>(c.log.size()) + 5),
                  static_cast<int>(c.log.size()) + 1);
        // The cubes are compared and not the histories, because items that turn nothing and items
        // that were undone are missing from the log.
        EXPECT_TRUE(cubecheck::SameBits(replay.sim.Cube(), rig.sim.Cube()));
    }
}

TEST(SimulatorTick, RandomHistoriesReplayFromTheirLog)
{
    for (int n = 2; n <= 8; ++n) {
        // Seeded by the size, so a failing history comes back when the test is run again.
        std::mt19937 random(7919u * n);
        auto pick = [&random](int count) { return static_cast<int>(random() % count); };
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE("size " + std::to_string(n) + ", round " + std::to_string(round));
            Rig rig;
            rig.sim.NewCube(n);
            for (int step = 10 + pick(25); step > 0; --step) {
                static const char kLetters[] = "jkluio";
                switch (pick(6)) {
                case 0: case 1: {
                    std::string keys;
                    // One to three digits, from 1 to one past the cube's size but at most 8: on a
                    // 2x2x2 the digits 1 to 3, so some items name a layer the cube does not have.
                    for (int d = pick(3); d >= 0; --d)
                        keys += static_cast<char>('1' + pick(std::min(n + 1, 8)));
                    keys += kLetters[pick(6)];
                    if (pick(3) == 0)
                        keys += kLetters[pick(6)];
                    rig.Type(keys);
                    break;
                }
                case 2:
                    // Either the whole cube or no layer at all, the two selections that the digits
                    // above do not produce.
                    rig.Type(std::string(pick(2) ? " " : "0") + kLetters[pick(6)]);
                    break;
                case 3:
                    // Any mask of layers with any axis from -3 to 3, the axis 0 included, which
                    // the letter keys cannot make.
                    rig.sim.DoTwist(Action(static_cast<uint8_t>(random() % 256),
                                           static_cast<int8_t>(pick(7) - 3)));
                    break;
                case 4:
                    rig.Type(std::string(1 + pick(3), 'b'));
                    break;
                default:
                    rig.Type("f");
                    break;
                }
            }
            const std::string log = rig.sim.LogBytes();
            // Saving must leave nothing behind that changes the next save, such as the last layers
            // written.
            EXPECT_EQ(rig.sim.LogBytes(), log) << "two saves of one history";
            Rig replay;
            replay.sim.NewCube(n == 5 ? 6 : 5);
            replay.Type("1j");
            replay.Play(log);
            EXPECT_EQ(replay.PlayToEnd(static_cast<int>(log.size()) + 5),
                      static_cast<int>(log.size()) + 1);
            EXPECT_TRUE(cubecheck::SameBits(replay.sim.Cube(), rig.sim.Cube())) << "log: " << log;
        }
    }
}

// ---------------------------------------------------------------------------
// Moves played one a tick

TEST(SimulatorTick, MovesPlayOneATickRecordedLikeTypedTwists)
{
    const Action A(1, +1), B(2, +2), C(4, +3), D(1, -1), X(4, -2);
    Rig rig;
    rig.Type("1j2k3lbb");
    // The two undos left the position at 1, so the moves are to overwrite the second and third
    // items instead of being added at the end.
    rig.sim.PlayMoves({ D, X }, "Solving");
    EXPECT_TRUE(rig.sim.MovesPlaying());
    EXPECT_TRUE(rig.sim.Busy());
    EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ A, B, C })) << "nothing before the tick";

    rig.Tick();
    EXPECT_EQ(rig.front.Status(), "Solving");
    // Recording in the middle replaces one item and keeps those after it: C remains as a step that
    // can be redone until the next move takes its place.
    EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ A, D, C })) << "recorded at the position";
    EXPECT_EQ(rig.sim.HistoryIndex(), 2);
    EXPECT_TRUE(rig.sim.Busy());
    // This undo is not carried out later either: the position reaches 3 with the second move, and
    // the two undos at the end take it from 3 to 1.
    rig.Type("b");
    EXPECT_EQ(rig.sim.HistoryIndex(), 2) << "undo waits";

    rig.Tick();
    EXPECT_EQ(rig.front.Status(), "Solving");
    EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ A, D, X }));
    // Moves end in the tick that makes the last of them. Unlike a script, they need no closing
    // tick, and the next tick is already idle.
    EXPECT_FALSE(rig.sim.MovesPlaying());
    EXPECT_FALSE(rig.sim.Busy());
    EXPECT_TRUE(CubeMatchesHistory(rig.sim));

    rig.Tick();
    EXPECT_EQ(rig.front.Status(), kHelp);
    EXPECT_EQ(rig.sim.GetHistory().size(), 3u);
    rig.Type("bb");
    EXPECT_EQ(rig.sim.HistoryIndex(), 1) << "undone like typed twists";
    EXPECT_TRUE(CubeMatchesHistory(rig.sim));
}

TEST(SimulatorTick, KeysThatStopScriptsStopMoves)
{
    const std::vector<Action> moves = { Action(1, 1), Action(2, 2), Action(4, 3), Action(1, 1) };
    struct Case {
        char key;
        size_t items;  // after the key and five more ticks
        int scramble;  // after the key
        bool solved;
    };
    // One move has been made when the key comes. After 'r' the position is 0 but the item stays in
    // the history, and after 's' the five ticks add five scramble twists to it: 1 + 5 = 6.
    const Case cases[] = {
        { 'p', 1, 0,  false },
        { 'r', 1, 0,  true  },
        { 's', 6, 50, false }, // the scramble's five ticks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        Rig rig;
        rig.sim.PlayMoves(moves, "Solving");
        rig.Tick();
        rig.Type(std::string(1, c.key));
        EXPECT_FALSE(rig.sim.MovesPlaying());
        EXPECT_EQ(rig.sim.Scramble().Value(), c.scramble);
        EXPECT_EQ(rig.sim.HistoryIndex() == 0, c.solved);
        rig.Tick(5);
        EXPECT_EQ(rig.sim.GetHistory().size(), c.items);
        EXPECT_NE(rig.front.Status(), "Solving");
        EXPECT_TRUE(CubeMatchesHistory(rig.sim));
    }
}

TEST(SimulatorTick, MovesAndScriptsStopEachOther)
{
    Rig rig;
    rig.Play("2k2k2k\n");
    // One tick feeds just the '2', so the first script leaves no twist behind. The two items
    // expected below are the first move and the second script's "3l".
    rig.Tick();
    rig.sim.PlayMoves({ Action(1, 1), Action(1, 1) }, "Solving");
    EXPECT_FALSE(rig.sim.ScriptPlaying());
    rig.Tick();
    rig.Play("3l\n");
    EXPECT_FALSE(rig.sim.MovesPlaying());
    EXPECT_EQ(rig.PlayToEnd(10), 4);
    EXPECT_EQ(Items(rig.sim), (std::vector<Action>{ Action(1, 1), Action(4, 3) }));

    // No moves at all: nothing plays, but the script is stopped all the same.
    rig.Play("1j1j\n");
    // An empty list counts as a request like any other and still stops the script, but it must not
    // leave the simulator busy, since no tick would come to play a last move and end it.
    rig.sim.PlayMoves({}, "Solving");
    EXPECT_FALSE(rig.sim.ScriptPlaying());
    EXPECT_FALSE(rig.sim.MovesPlaying());
    EXPECT_FALSE(rig.sim.Busy());
    rig.Tick();
    EXPECT_EQ(rig.front.Status(), kHelp);
    EXPECT_EQ(rig.sim.GetHistory().size(), 2u);
}
