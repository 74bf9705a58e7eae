// Bad and extreme input on the real canvas: random and huge script files,
// paths that cannot be opened or written, a canvas with no height, a history
// of a million twists and rotation speeds at the ends of the double range.
// After each the program must still answer and its state must add up.
#include "FileHelpers.h"
#include "support/GuiTest.h"
#include "support/Sanitizers.h"

#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <wx/filename.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The cube that the history says the canvas must show: the solved cube with
// the items before the position applied. Kept up to date from one check to
// the next, so that it can be checked after every tick of a long run.
class HistoryModel {
public:
    ::testing::AssertionResult Check()
    {
        const RubikCube& cube = Canvas()->Cube();
        const History& history = Canvas()->GetHistory();
        std::vector<Action> now(history.cbegin(), Canvas()->HistoryPosition());
        if (cube.size != expected.size) {
            expected = RubikCube(cube.size);
            applied.clear();
        }
        size_t common = 0;
        while (common < applied.size() && common < now.size() && applied[common] == now[common])
            ++common;
        if (common < applied.size() / 2) {
            expected = CubeAfter(cube.size, std::vector<Action>(now.begin(), now.begin() + common));
        } else {
            for (size_t k = applied.size(); k > common; --k)
                expected.Twist(applied[k - 1].Inverse());
        }
        for (size_t i = common; i < now.size(); ++i)
            expected.Twist(now[i]);
        applied = std::move(now);
        if (SameCube(cube, expected))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the " << cube.size << "-cube is not the solved cube with the "
               << applied.size() << " items before the history position applied (history of "
               << history.size() << ")";
    }

private:
    RubikCube expected{3};
    std::vector<Action> applied;
};

// Hides the main window for a scope (twists are then applied without
// animation frames) and shows it again, painted, at the end.
struct HiddenFrame {
    HiddenFrame()
    {
        Frame()->Hide();
        Pump(20);
    }
    ~HiddenFrame()
    {
        Frame()->Show();
        PumpUntil([] { return Canvas()->IsShownOnScreen(); });
        WaitForPaint();
    }
};

// Opening a named pipe blocks until its other end is opened. Should the
// program try, this opens the other end once after a few seconds, so that a
// test fails instead of hanging; the program then sees an empty pipe (or a
// broken one: SIGPIPE is ignored meanwhile).
class PipeWatchdog {
public:
    explicit PipeWatchdog(const std::string& path)
        : savedPipeHandler(std::signal(SIGPIPE, SIG_IGN)),
          thread([this, path] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!wake.wait_for(lock, std::chrono::seconds(3), [this] { return done; })) {
                  const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
                  if (fd >= 0)
                      close(fd);
              }
          })
    {
    }
    ~PipeWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_all();
        thread.join();
        std::signal(SIGPIPE, savedPipeHandler);
    }

private:
    void (*savedPipeHandler)(int);
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread thread;
};

bool Idle()
{
    const RubikCanvas* c = Canvas();
    return !c->ScriptPlaying() && c->ScrambleCounter() == 0 && c->TraceMode() == 0;
}

class RobustnessTest : public GuiTest {
protected:
    ScriptedDialogs dialogs;
    HistoryModel model;

    // The program still answers: a twist key turns the cube and is recorded,
    // the state adds up and the canvas paints.
    void ExpectResponsive(const std::string& what)
    {
        SCOPED_TRACE(what);
        ASSERT_TRUE(Frame()->IsShown());
        const int index = HistoryIndex();
        Type(" 1k");
        ASSERT_EQ(HistoryIndex(), index + 1);
        EXPECT_EQ(*std::prev(canvas->HistoryPosition()), Action(1, +2));
        EXPECT_TRUE(model.Check());
        EXPECT_TRUE(WaitForPaint());
    }

    // Plays the open script for at most `limit` ticks, lets what it started
    // (a scramble, tracing) run on for a while, stops whatever still runs,
    // then traces the history back to its start and forward to its end.
    // The history and the cube must agree after every tick. Returns the
    // ticks the script played.
    int PlayChecked(int limit)
    {
        int played = 0;
        for (; played < limit && canvas->ScriptPlaying(); ++played) {
            Tick();
            EXPECT_TRUE(model.Check()) << "after script tick " << played;
            if (HasFailure())
                return played;
        }
        for (int more = 0; more < 300 && !Idle(); ++more) {
            Tick();
            EXPECT_TRUE(model.Check()) << "after tick " << more << " past the script";
            if (HasFailure())
                return played;
        }
        StopEverything();
        for (const char* trace : {"B", "F"}) {
            Type(trace);
            for (int more = 0; more < 3000 && canvas->TraceMode() != 0; ++more) {
                Tick();
                EXPECT_TRUE(model.Check()) << "tracing " << trace << ", tick " << more;
                if (HasFailure())
                    return played;
            }
        }
        StopEverything();
        Tick();
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(model.Check());
        EXPECT_GE(canvas->Cube().size, 2);
        EXPECT_LE(canvas->Cube().size, 8);
        return played;
    }

    static void StopEverything()
    {
        if (Canvas()->ScriptPlaying())
            Type("p");
        if (Canvas()->ScrambleCounter() != 0)
            Type("S");
        if (Canvas()->TraceMode() != 0)
            Type("F");
    }
};

// ---------------------------------------------------------------------------
// Random scripts

enum class Kind {
    AnyBytes,       // every byte but 17 (the script stoppers rare)
    Commands,       // mostly command characters, comments and line ends
    LongComments,   // megabytes of lines that are mostly long comments
    Hashes,         // runs of '#', CR and LF with commands between
    LongLines,      // megabytes of lines hundreds of kilobytes long
};

// Random bytes for the inside of a comment: anything but a line feed, and
// never 17 (which only matters outside a comment, but stays out anyway).
char CommentByte(std::mt19937& rng)
{
    for (;;) {
        const char c = static_cast<char>(rng() & 0xff);
        if (c != '\n' && c != 17)
            return c;
    }
}

// Draws script bytes. The speed commands are kept balanced ('/' only after
// a '*' it can cancel) so that the fast twists of the fixture stay fast.
class ScriptWriter {
public:
    explicit ScriptWriter(unsigned seed) : rng(seed) {}

    // Any byte but 17. 'p', 'r' and 's' stop the script, so they are kept
    // rare (or left out) to let most of a file play.
    char AnyByte(bool closers)
    {
        for (;;) {
            const char c = static_cast<char>(rng() & 0xff);
            if (c == 17)
                continue;
            if ((c == 'p' || c == 'r' || c == 's') && !(closers && rng() % 50 == 0))
                continue;
            return Speed(c);
        }
    }

    // One command-like piece: a character, a line end or a short comment.
    std::string Piece(bool closers)
    {
        static const char kTwists[] = "jkluio";
        static const char kModes[] = "NRBFSabf,=@ ";
        const int roll = static_cast<int>(rng() % 1000);
        if (roll < 300)
            return std::string(1, kTwists[rng() % 6]);
        if (roll < 550)
            return std::string(1, static_cast<char>('0' + rng() % 9));
        if (roll < 640)
            return std::string(1, kModes[rng() % (sizeof kModes - 1)]);
        if (roll < 680)
            return std::string(1, Speed(rng() % 2 ? '*' : '/'));
        if (roll < 760) {
            static const char* kEnds[] = {"\n", "\r", "\r\n", "\n\r", "\r\r\n"};
            return kEnds[rng() % 5];
        }
        if (roll < 800) {
            std::string comment = "#";
            for (int n = static_cast<int>(rng() % 60); n > 0; --n)
                comment += CommentByte(rng);
            return comment + (rng() % 2 ? "\n" : "\r\n");
        }
        if (closers && rng() % 400 == 0)
            return std::string(1, "prs"[rng() % 3]);
        return std::string(1, AnyByte(closers));
    }

    std::string Make(Kind kind, size_t size)
    {
        std::string s;
        s.reserve(size + 4096);
        switch (kind) {
        case Kind::AnyBytes:
            while (s.size() < size)
                s += AnyByte(true);
            break;
        case Kind::Commands:
            while (s.size() < size)
                s += Piece(true);
            break;
        case Kind::LongComments:
            while (s.size() < size) {
                for (int n = static_cast<int>(rng() % 4); n > 0; --n)
                    s += Piece(false);
                s += '#';
                // Many lines cross the 64 KiB blocks the comment skipper reads.
                for (int n = 500 + static_cast<int>(rng() % 6000); n > 0; --n)
                    s += CommentByte(rng);
                s += rng() % 3 ? "\n" : "\r\n";
            }
            break;
        case Kind::Hashes:
            while (s.size() < size) {
                static const char* kParts[] = {"#",  "##",    "####\n", "\n",
                                               "\r", "\r\n", "#\r\n",  "#\n\n"};
                s += rng() % 3 ? kParts[rng() % 8] : Piece(false);
            }
            break;
        case Kind::LongLines:
            while (s.size() < size) {
                const size_t end = s.size() + 100000 + rng() % 300000;
                while (s.size() < std::min(end, size))
                    s += Piece(false);
                s += rng() % 2 ? "\n" : "\r\n";
            }
            break;
        }
        return s;
    }

private:
    char Speed(char c)
    {
        if (c == '*')
            ++speedUps;
        if (c == '/') {
            if (speedUps == 0)
                return '*';
            --speedUps;
        }
        return c;
    }

    std::mt19937 rng;
    int speedUps = 0;
};

struct RandomScript {
    const char* name;
    unsigned seed;  // of the first file; the others take the next seeds
    int files;
    Kind kind;
    size_t bytes;
    bool shown; // played with the window shown, drawing every twist
    int ticks;  // at most this many ticks while the script plays
};

} // namespace

TEST_F(RobustnessTest, RandomScriptsKeepTheHistoryAndTheCubeInStep)
{
    const RandomScript scripts[] = {
        {"any-bytes",       100, 12, Kind::AnyBytes,     30000,           false, 6000},
        {"any-bytes-shown", 200, 2,  Kind::AnyBytes,     3000,            true,  800},
        {"commands",        300, 12, Kind::Commands,     20000,           false, 6000},
        {"commands-shown",  400, 2,  Kind::Commands,     1000,            true,  200},
        {"long-comments",   500, 2,  Kind::LongComments, 6 * 1024 * 1024, false, 3000},
        {"hashes",          600, 6,  Kind::Hashes,       10000,           false, 4000},
        {"hashes-shown",    700, 2,  Kind::Hashes,       1500,            true,  400},
        {"long-lines",      800, 2,  Kind::LongLines,    4 * 1024 * 1024, false, 3000},
    };
    const auto start = Clock::now();
    for (const RandomScript& s : scripts) {
        for (unsigned seed = s.seed; seed < s.seed + s.files; ++seed) {
            const std::string name = std::string(s.name) + "-" + std::to_string(seed);
            SCOPED_TRACE(name);
            ResetProgram();
            const std::string bytes = ScriptWriter(seed).Make(s.kind, s.bytes);
            StartScript(dialogs, bytes, name + ".dem");
            ASSERT_TRUE(canvas->ScriptPlaying());
            const auto played = Clock::now();
            {
                std::unique_ptr<HiddenFrame> hidden(s.shown ? nullptr : new HiddenFrame);
                const int ticks = PlayChecked(s.ticks);
                if (HasFailure())
                    return;
                std::printf("[ %s: %zu bytes, %d script ticks, %zu items, %d-cube, %.2f s ]\n",
                            name.c_str(), bytes.size(), ticks, HistoryItems().size(),
                            canvas->Cube().size, SecondsSince(played));
            }
            ExpectResponsive(name);
        }
    }
    std::printf("[ all random scripts: %.1f s ]\n", SecondsSince(start));
}

TEST_F(RobustnessTest, ACommentThatNeverEndsEndsThePlayback)
{
    std::mt19937 rng(21);
    std::string bytes = "2j#";
    while (bytes.size() < 8 * 1024 * 1024)
        bytes += CommentByte(rng);
    StartScript(dialogs, bytes, "endless.dem");
    Tick(2);
    ASSERT_EQ(HistoryItems().size(), 1u);
    const auto start = Clock::now();
    const int ticks = PlayToEnd(1000); // the comment, read to its end, then no byte left
    const double seconds = SecondsSince(start);
    EXPECT_NE(ticks, -1);
    EXPECT_GE(ticks, 2);
    EXPECT_LT(seconds, 2.0) << "skipping an 8 MB comment";
    EXPECT_EQ(HistoryItems().size(), 1u);
    ExpectResponsive("after the endless comment");
}

// A sparse file: `head`, then zero bytes up to offset `size`, then `tail`.
// Empty when the file system cannot hold it.
std::string SparseScript(const std::string& name, const std::string& head, off_t size,
                         const std::string& tail)
{
    const std::string path = FreshPath(name);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return "";
    const bool made =
        pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) &&
        pwrite(fd, tail.data(), tail.size(), size) == static_cast<ssize_t>(tail.size());
    close(fd);
    if (!made) {
        std::remove(path.c_str());
        return "";
    }
    return path;
}

// The processor time the calling thread has used: unlike the time on the
// clock it does not grow while other programs have the processor.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The longest time one tick took while `more` holds, on the clock and in
// processor time, and the number of ticks.
struct TickTimes {
    double clock = 0;
    double processor = 0;
    int ticks = 0;
};

TickTimes TickWhile(const std::function<bool()>& more, int limit)
{
    TickTimes longest;
    while (more() && longest.ticks < limit) {
        const auto start = Clock::now();
        const double used = ThreadSeconds();
        Tick();
        longest.processor = std::max(longest.processor, ThreadSeconds() - used);
        longest.clock = std::max(longest.clock, SecondsSince(start));
        ++longest.ticks;
    }
    return longest;
}

// A comment of gigabytes (a sparse file: '#', then zeros) is skipped over
// many ticks, none of which holds the event loop for long; the command
// after the comment waits until it has been skipped. The limit is on the
// processor time of a tick: on a busy machine its time on the clock also
// holds the time other programs had the processor.
TEST_F(RobustnessTest, AHugeCommentNeverHoldsATickForLong)
{
    const double kLongestTick = 0.05;
    const std::string huge = SparseScript("huge.dem", "1j#", off_t(4) << 30, "\n2k\n");
    if (huge.empty())
        GTEST_SKIP() << "the file system holds no sparse file of 4 GiB";
    OpenScript(dialogs, huge);
    Tick(2);
    ASSERT_EQ(HistoryItems(), std::vector<Action>{Action(1, +1)});
    TickTimes longest = TickWhile([] { return true; }, 20);
    std::printf("[ longest of 20 ticks in a 4 GiB comment: %.1f ms, %.1f ms of processor ]\n",
                longest.clock * 1000, longest.processor * 1000);
    EXPECT_LT(longest.processor, kLongestTick);
    EXPECT_LT(longest.clock, 10 * kLongestTick);
    EXPECT_TRUE(canvas->ScriptPlaying());
    EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(1, +1)});
    Type("p");
    std::remove(huge.c_str());

    // A comment of 256 MiB is played through: "2k" only after it.
    const std::string big = SparseScript("big.dem", "1j#", off_t(256) << 20, "\n2k\n");
    ASSERT_FALSE(big.empty());
    ResetProgram();
    OpenScript(dialogs, big);
    Tick(2);
    longest = TickWhile([] { return Canvas()->ScriptPlaying() && HistoryItems().size() == 1; },
                        100000);
    std::printf("[ 256 MiB comment, its line feed and \"2k\": %d ticks, longest %.1f ms, "
                "%.1f ms of processor ]\n",
                longest.ticks, longest.clock * 1000, longest.processor * 1000);
    EXPECT_LT(longest.processor, kLongestTick);
    EXPECT_LT(longest.clock, 10 * kLongestTick);
    EXPECT_EQ(PlayToEnd(10), 2) << "the line feed, then the end";
    EXPECT_EQ(HistoryItems(), (std::vector<Action>{Action(1, +1), Action(2, +2)}));
    std::remove(big.c_str());
    ExpectResponsive("after the long comments");
}

TEST_F(RobustnessTest, Byte17InARandomScriptEndsTheProgramWithStatusZero)
{
    // Commands that do not stop the script, a line end so that no comment
    // swallows it, then byte 17 and more commands that must never play.
    ScriptWriter writer(1717);
    std::string prefix;
    while (prefix.size() < 400)
        prefix += writer.Piece(false);
    prefix += '\n';
    // Ticks up to and including the 17: one per byte, one per whole comment.
    int ticks = 0;
    for (size_t i = 0; i < prefix.size(); ++i, ++ticks)
        if (prefix[i] == '#')
            i = prefix.find('\n', i);
    ++ticks;
    const std::string script = prefix + char(17) + writer.Make(Kind::Commands, 400);

    // The child runs this test again in a fresh process, with its own window
    // and X connection; a fork of this one would share them.
    RunDeathTestsInFreshProcesses();
    EXPECT_EXIT(
        {
            StartScript(dialogs, script, "ends.dem");
            for (int t = 1; t <= ticks + 50; ++t) {
                std::fprintf(stderr, "[tick %d]\n", t);
                Tick();
            }
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "\\[tick " + std::to_string(ticks) + "\\]\n$");
}

// ---------------------------------------------------------------------------
// Paths

TEST_F(RobustnessTest, PathsThatCannotBeOpenedStopThePlayingScriptAndChangeNothing)
{
    const std::string dir = TempDir();
    const std::string folder = dir + "/folder.dem";
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    const std::string plain = dir + "/plain.dem";
    WriteFileBytes(plain, "1j\n");
    const std::string unreadable = dir + "/unreadable.dem";
    WriteFileBytes(unreadable, "1j\n");
    chmod(unreadable.c_str(), 0);

    std::vector<std::pair<const char*, std::string>> cases = {
        {"a missing file", dir + "/missing.dem"},
        {"a folder", folder},
        {"a file in a folder that does not exist", dir + "/no-such-folder/x.dem"},
        {"a file taken for a folder", plain + "/x.dem"},
        {"a name too long for the file system", dir + "/" + std::string(300, 'n') + ".dem"},
        {"a named pipe", dir + "/pipe.dem"},
    };
    std::remove(cases.back().second.c_str());
    ASSERT_EQ(mkfifo(cases.back().second.c_str(), 0644), 0);
    // Root reads a file whatever its mode, so the case means nothing then.
    if (geteuid() != 0)
        cases.push_back({"an unreadable file", unreadable});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ResetProgram();
        StartScript(dialogs, "2k2k2k2k\n", "playing.dem");
        Tick(2);
        ASSERT_TRUE(canvas->ScriptPlaying());
        const std::vector<Action> items = HistoryItems();
        dialogs.errors.clear();

        const auto start = Clock::now();
        {
            PipeWatchdog watchdog(c.second);
            OpenScript(dialogs, c.second);
        }
        EXPECT_LT(SecondsSince(start), 2.0) << "opening blocked";
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Cannot Open: " + c.second});
        EXPECT_FALSE(canvas->ScriptPlaying()) << "the script that was playing stops";
        Tick(5);
        EXPECT_EQ(HistoryItems(), items) << "nothing more plays";
        EXPECT_TRUE(model.Check());
        ExpectResponsive(c.first);
    }
    chmod(unreadable.c_str(), 0644);
}

TEST_F(RobustnessTest, PathsThatCannotBeWrittenLeaveNoFileAndTheHistoryAsItWas)
{
    const std::string dir = TempDir();
    const std::string folder = dir + "/folder";
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    const std::string plain = dir + "/plain";
    WriteFileBytes(plain, "x");

    struct Case {
        const char* what;
        std::string path;
        bool staysThere; // there before and after, and not a file of ours
    };
    std::vector<Case> cases = {
        {"a file in a folder that does not exist", dir + "/no-such-folder/x", false},
        {"a folder", folder, true},
        {"a file taken for a folder", plain + "/x", false},
        {"a name too long for the file system", dir + "/" + std::string(300, 'n'), false},
        {"a named pipe", dir + "/pipe", true},
    };
    std::remove((dir + "/pipe").c_str());
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0644), 0);
    const std::string readOnly = dir + "/read-only";
    wxFileName::Mkdir(readOnly, 0555, wxPATH_MKDIR_FULL);
    chmod(readOnly.c_str(), 0555);
    // Root writes into a read-only folder, so the case means nothing then.
    if (geteuid() != 0)
        cases.push_back({"a file in a read-only folder", readOnly + "/x", false});
    struct stat full;
    if (stat("/dev/full", &full) == 0 && S_ISCHR(full.st_mode) && access("/dev/full", W_OK) == 0)
        cases.push_back({"a device that is always full", "/dev/full", true});

    Type("1j2k 3l");
    Type("b");
    const std::vector<Action> items = HistoryItems();
    const int index = HistoryIndex();
    for (const Case& c : cases) {
        for (const bool image : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (image ? ", image" : ", log"));
            dialogs.errors.clear();
            const auto start = Clock::now();
            bool written = true;
            {
                PipeWatchdog watchdog(c.path);
                written = image ? canvas->WriteImage(c.path) : canvas->WriteLog(c.path);
            }
            EXPECT_LT(SecondsSince(start), 2.0) << "opening blocked";
            EXPECT_FALSE(written);
            ASSERT_EQ(dialogs.errors.size(), 1u);
            EXPECT_EQ(dialogs.errors[0].rfind("Cannot Save: ", 0), 0u) << dialogs.errors[0];
            EXPECT_NE(dialogs.errors[0].find(c.path), std::string::npos) << dialogs.errors[0];
            struct stat info;
            if (c.staysThere) {
                ASSERT_EQ(stat(c.path.c_str(), &info), 0) << "it is still there";
                EXPECT_FALSE(S_ISREG(info.st_mode));
            } else {
                EXPECT_FALSE(PathExists(c.path)) << "no partial file is left";
            }
            EXPECT_EQ(HistoryItems(), items);
            EXPECT_EQ(HistoryIndex(), index);
            EXPECT_TRUE(model.Check());
        }
    }
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{});
    EXPECT_EQ(ReadFileBytes(plain), "x");
    chmod(readOnly.c_str(), 0755);

    // The next save to a good path works.
    const std::string good = FreshPath("good.log");
    dialogs.errors.clear();
    EXPECT_TRUE(canvas->WriteLog(good));
    EXPECT_EQ(ReadFileBytes(good), "3N\n 1j 2k\n");
    EXPECT_TRUE(dialogs.errors.empty());
    ExpectResponsive("after the failed saves");
}

// ---------------------------------------------------------------------------
// A canvas with no height

TEST_F(RobustnessTest, ACanvasOfNoHeightTwistsSavesAndPicksAndComesBack)
{
    const wxSize opening = Frame()->GetSize();
    ASSERT_TRUE(WaitForPaint());
    const Picture before = Capture();

    // Shrink the frame to its menu and status bars. GTK still leaves the
    // canvas one pixel of height, which must draw like any other size.
    const int bars = opening.y - canvas->GetClientSize().y;
    Frame()->SetSize(opening.x, bars);
    PumpUntil([&] { return canvas->GetClientSize().y <= 1; });
    Pump(150);
    EXPECT_LE(canvas->GetClientSize().y, 1);
    EXPECT_TRUE(WaitForPaint());
    Type("3k");
    EXPECT_TRUE(model.Check());

    // No height at all: the canvas itself can be given none, and the size
    // event that GTK then leaves out is sent by hand.
    canvas->SetSize(canvas->GetClientSize().x, 0);
    PumpUntil([&] { return canvas->GetClientSize().y == 0; });
    wxSizeEvent sized(canvas->GetSize(), canvas->GetId());
    sized.SetEventObject(canvas);
    canvas->ProcessWindowEvent(sized);
    const wxSize client = canvas->GetClientSize();
    ASSERT_EQ(client.y, 0);
    ASSERT_GT(client.x, 0);
    while (glGetError() != GL_NO_ERROR) {
    }

    // A paint, a key twist, a scramble's ticks, a click and an image.
    const long frames = canvas->FramesDrawn();
    canvas->Refresh(false);
    Pump(100);
    EXPECT_EQ(canvas->FramesDrawn(), frames) << "nothing to draw on";
    Type("1j");
    EXPECT_EQ(HistoryItems(), (std::vector<Action>{Action(4, +2), Action(1, +1)}));
    EXPECT_TRUE(model.Check());
    Type("s");
    Tick(50);
    EXPECT_EQ(canvas->ScrambleCounter(), 0);
    EXPECT_EQ(HistoryItems().size(), 52u);
    EXPECT_TRUE(model.Check());

    const size_t items = HistoryItems().size();
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_MOTION, wxEVT_LEFT_UP}) {
        wxMouseEvent mouse(type);
        mouse.SetPosition(wxPoint(client.x / 2, 0));
        mouse.m_leftDown = type != wxEVT_LEFT_UP;
        mouse.SetEventObject(canvas);
        canvas->ProcessWindowEvent(mouse);
    }
    EXPECT_LE(HistoryItems().size(), items + 1) << "one click makes at most one twist";
    EXPECT_TRUE(model.Check());

    const std::string bmp = FreshPath("no-height.bmp");
    dialogs.errors.clear();
    EXPECT_TRUE(canvas->WriteImage(bmp));
    EXPECT_TRUE(dialogs.errors.empty());
    const std::string file = ReadFileBytes(bmp);
    ASSERT_EQ(file.size(), 54u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(file[2]), 54);
    const auto field = [&file](int offset) {
        return static_cast<unsigned char>(file[offset]) | static_cast<unsigned char>(file[offset + 1]) << 8;
    };
    EXPECT_EQ(field(18), canvas->GetClientSize().x) << "the width of the canvas";
    EXPECT_EQ(field(22), 0) << "no rows";
    // A PNG cannot have no rows: that is reported, and no file is left.
    const std::string png = FreshPath("no-height.png");
    EXPECT_FALSE(canvas->WriteImage(png));
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].rfind("Cannot Save: ", 0), 0u) << dialogs.errors[0];
    EXPECT_NE(dialogs.errors[0].find(png), std::string::npos) << dialogs.errors[0];
    EXPECT_FALSE(PathExists(png));
    dialogs.errors.clear();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Back to the opening size: the whole view again, as before the shrink
    // once every twist is undone.
    for (const wxSize size : {wxSize(opening.x + 1, opening.y + 1), opening}) {
        Frame()->SetSize(size);
        PumpUntil([&] {
            return Frame()->GetSize() == size &&
                   canvas->GetClientSize() == Frame()->GetClientSize();
        });
        Pump(150);
    }
    ASSERT_GT(canvas->GetClientSize().y, 0);
    ASSERT_TRUE(WaitForPaint());
    while (HistoryIndex() > 0)
        Type("b");
    EXPECT_TRUE(model.Check());
    ASSERT_TRUE(WaitForPaint());
    const Picture after = Capture();
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    const unsigned char* corner = after.At(3, 3);
    EXPECT_NEAR(corner[0], 153, 2);
    EXPECT_NEAR(corner[1], 153, 2);
    EXPECT_NEAR(corner[2], 128, 2);
    EXPECT_TRUE(after.rgb == before.rgb) << before.Save("before") << " " << after.Save("after");
    ExpectResponsive("after the restore");
}

// ---------------------------------------------------------------------------
// A million twists

TEST_F(RobustnessTest, AHistoryOfAMillionTwistsIsSavedReplayedAndUndone)
{
    // Under the sanitizers every byte of the replay costs some twenty times
    // as much; a tenth of the history still runs every path below.
    const int kItems = LighterUnderSanitizers(100000, 1000000);
    std::mt19937 rng(1000000);
    const std::string log = FreshPath("million.log");
    RubikCube saved(3);
    {
        HiddenFrame hidden;
        auto start = Clock::now();
        for (int i = 0; i < kItems; ++i) {
            const int8_t axis = static_cast<int8_t>((rng() % 3 + 1) * (rng() % 2 ? 1 : -1));
            canvas->DoTwist(Action(static_cast<uint8_t>(rng() % 7 + 1), axis));
        }
        std::printf("[ %d twists recorded in %.2f s ]\n", kItems, SecondsSince(start));
        ASSERT_EQ(HistoryItems().size(), static_cast<size_t>(kItems));
        ASSERT_TRUE(model.Check());
        saved = canvas->Cube();
        const std::vector<Action> recorded = HistoryItems();

        start = Clock::now();
        ASSERT_TRUE(canvas->WriteLog(log));
        const double writing = SecondsSince(start);
        std::printf("[ log of %zu bytes written in %.3f s ]\n", ReadFileBytes(log).size(), writing);
        EXPECT_LT(writing, 1.0);

        // Played back one byte a tick, on a different cube to start from.
        canvas->NewCube(5);
        OpenScript(dialogs, log);
        ASSERT_TRUE(canvas->ScriptPlaying());
        const size_t bytes = ReadFileBytes(log).size();
        start = Clock::now();
        EXPECT_NE(PlayToEnd(static_cast<int>(bytes) + 5), -1);
        std::printf("[ %zu bytes replayed in %.2f s ]\n", bytes, SecondsSince(start));
        ASSERT_TRUE(HistoryItems() == recorded) << "the replayed history differs";
        EXPECT_TRUE(SameCube(canvas->Cube(), saved));

        // Each undo takes a step back, however long the history.
        start = Clock::now();
        for (int i = 0; i < 5000; ++i)
            Type("b");
        const double undoing = SecondsSince(start);
        std::printf("[ 5000 undos in %.3f s ]\n", undoing);
        EXPECT_LT(undoing, 2.0);
        EXPECT_EQ(HistoryIndex(), kItems - 5000);
        EXPECT_TRUE(model.Check());
    }
    ExpectResponsive("after a million twists");
}

// ---------------------------------------------------------------------------
// Rotation speeds


TEST_F(RobustnessTest, TheFastestSpeedStaysFiniteTwistsAtOnceAndComesBack)
{
    int presses = 0;
    while (presses < 2200) {
        Type("*");
        ++presses;
    }
    const double fastest = canvas->RotationSpeed();
    EXPECT_TRUE(std::isfinite(fastest)) << fastest;
    EXPECT_GT(fastest, 1e300);

    auto start = Clock::now();
    Type("12j");
    EXPECT_LT(SecondsSince(start), 0.5);
    EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(3, +1)});
    EXPECT_TRUE(model.Check());
    Type("s"); // five times the speed during a counted scramble: still finite
    start = Clock::now();
    Tick(50);
    EXPECT_LT(SecondsSince(start), 5.0);
    EXPECT_EQ(HistoryItems().size(), 51u);
    EXPECT_TRUE(model.Check());

    // '/' brings it down again: the speed never got stuck at infinity.
    for (int i = 0; i < 4; ++i)
        Type("/");
    EXPECT_NEAR(canvas->RotationSpeed(), fastest / 4, fastest * 1e-12);
    ExpectResponsive("at the fastest speed");
}

// A twist turns from the event loop, however slowly: the window keeps
// drawing and answering, and '*' hurries the turn along at once.
TEST_F(RobustnessTest, AVerySlowTwistKeepsTheWindowAnsweringAndTheSpeedComesBack)
{
    while (canvas->RotationSpeed() > 1e-3)
        Type("/");
    ASSERT_GT(canvas->RotationSpeed(), 0.0);
    ASSERT_TRUE(WaitForPaint());
    const long frames = canvas->FramesDrawn();
    canvas->Command('2');
    canvas->Command('i'); // a quarter turn at this speed would take a day
    canvas->Command('3');
    canvas->Command('l'); // waits for it
    Pump(1000);
    EXPECT_TRUE(canvas->Sim().Twisting());
    EXPECT_GT(canvas->FramesDrawn(), frames + 1) << "it animated meanwhile";
    EXPECT_TRUE(HistoryItems().empty()) << "applied only once shown";
    EXPECT_TRUE(model.Check());

    const auto fast = Clock::now();
    while (canvas->RotationSpeed() < 1e6)
        canvas->Command('*');
    ASSERT_TRUE(Settle(5000));
    EXPECT_LT(SecondsSince(fast), 0.5);
    EXPECT_EQ(HistoryItems(), (std::vector<Action>{Action(2, -2), Action(4, +3)}));
    EXPECT_TRUE(model.Check());
    ExpectResponsive("with the speed back up");
}

TEST_F(RobustnessTest, TheSlowestSpeedStaysNormalAndComesBack)
{
    int presses = 0;
    double previous = -1;
    while (canvas->RotationSpeed() != previous && presses < 5000) {
        previous = canvas->RotationSpeed();
        Type("/");
        ++presses;
    }
    const double lowest = canvas->RotationSpeed();
    EXPECT_GE(lowest, std::numeric_limits<double>::min()) << "after " << presses << " presses";
    {
        // Hidden, twists are applied at once whatever the speed.
        HiddenFrame hidden;
        Type("1j");
        Type("s");
        Tick(50);
    }
    EXPECT_EQ(HistoryItems().size(), 51u);
    EXPECT_TRUE(model.Check());

    // '*' brings it back up: as many presses as went down restore the speed.
    for (int i = 1; i < presses; ++i)
        Type("*");
    EXPECT_GT(canvas->RotationSpeed(), 1e5);
    const auto fast = Clock::now();
    Type("3l");
    EXPECT_LT(SecondsSince(fast), 0.5);
    EXPECT_TRUE(model.Check());
    ExpectResponsive("with the speed back up");
}
