// The solve clock in the real window: its status-bar field through a scramble
// and the user's solve, the best kept in the settings file, and settings
// files that are damaged, missing or in the way.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include "canvas/BestsFile.h"
#include "core/Simulator.h"
#include "core/SolveLog.h"

#include <cstdlib>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/statusbr.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

// Keeps the bests in a file of the test's own while it runs.
class BestsFileGuard {
public:
    // Being undone in the destructor, the switch ends even when a failed ASSERT leaves the test
    // early.
    explicit BestsFileGuard(const std::string& path) { Canvas()->UseBestsFile(path); }
    ~BestsFileGuard() { Canvas()->UseBestsFile(before); }

private:
    // Members are initialised before the constructor's body runs, so this holds the old path by
    // the time the body switches to the new one.
    wxString before = Canvas()->BestsFile();
};

// Counts what the toolkit logs, in place of the harness's stderr log.
class CountingLog : public wxLog {
public:
    // SetActiveTarget returns the target it replaces, which the destructor puts back. The replaced
    // log is only borrowed and must outlive this object.
    CountingLog() : previous(wxLog::SetActiveTarget(this)) {}
    ~CountingLog() override { wxLog::SetActiveTarget(previous); }
    int records = 0;

protected:
    // Overriding at this level catches a record of whatever level before it is formatted, and
    // passes nothing on to be shown.
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++records; }

private:
    wxLog* previous;
};

// The setter returns the handler it replaces, so the current one is found by swapping in null and
// putting it straight back. The tests call this after reading or writing damaged files, to see
// that asserts are still handled afterwards.
bool AssertHandlerInPlace()
{
    const wxAssertHandler_t current = wxSetAssertHandler(nullptr);
    wxSetAssertHandler(current);
    return current != nullptr;
}

// The sizes stand out of order on purpose of no check here: size 3 comes before size 2, while the
// bests' own text lists size 2 first.
const char kGoodSettings[] = "[View]\nSpin=1\n[Solves]\nBests=3 41250 57\\n2 9000 11\\n\n";

// Every test starts with no 3x3x3 solves kept: those of tests run before
// in the same process would count as bests in the database.
class SolveTimerTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        SolveLog& log = *canvas->Solves();
        log.ShowSize(3);
        // The loop below switches sessions, so the one shown at the start is remembered and shown
        // again at the end.
        const int64_t shown = log.CurrentSession().id;
        for (const Session& session : log.Sessions()) {
            log.SwitchSession(session.id);
            // Deleting entry 0 moves the next one up, so index 0 is valid until the list is empty.
            // The assert also ends the loop if a delete fails, which would otherwise repeat
            // forever.
            while (!log.Solves().empty())
                ASSERT_TRUE(log.Delete(0));
        }
        log.SwitchSession(shown);
    }
};

} // namespace

TEST_F(SolveTimerTest, StatusBarHasTheSolveFieldRightOfTheStatusText)
{
    wxStatusBar* bar = Frame()->GetStatusBar();
    ASSERT_EQ(bar->GetFieldsCount(), 2);
    wxRect status, solve;
    ASSERT_TRUE(bar->GetFieldRect(kStatusField, status));
    ASSERT_TRUE(bar->GetFieldRect(kSolveStatusField, solve));
    EXPECT_LE(status.GetRight(), solve.GetLeft());
    EXPECT_GE(status.width, bar->GetTextExtent(kHelpText).x) << "the help text still fits";
    // The sample is a long result with both bests in it; the field has to be wide enough to show
    // it uncut.
    EXPECT_GE(solve.width, bar->GetTextExtent("Solved  0:41.2  57 moves  (best 0:38.9, 52 moves)").x);
}

TEST_F(SolveTimerTest, BestsAreKeptInTheTestsOwnSettingsFolder)
{
    // Start-up points the canvas at the standard place, which the harness
    // has moved away from the real user's settings.
    const char* settings = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(canvas->BestsFile(), std::string(settings) + "/vantor.conf");
    EXPECT_EQ(StandardBestsPath(), canvas->BestsFile());
}

TEST_F(SolveTimerTest, UsersInverseTwistsAfterAScrambleMakeACountedSolveAndABest)
{
    const std::string path = FreshPath("vantor.conf");
    // The guard has to be in place before the scramble, so that the best made below goes to this
    // empty file.
    BestsFileGuard file(path);

    Scramble();
    EXPECT_EQ(SolveField(), "Ready");
    const std::vector<Action> solution = TheSolvingTwists();
    // The literal 50 in the field text and in the stored best below rests on this count.
    ASSERT_EQ(solution.size(), 50u);

    // The first twist is made alone, to catch the clock just as it starts, still showing 0:00.0.
    canvas->DoTwist(solution[0]);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SolveField(), "1 move  0:00.0");
    EXPECT_TRUE(canvas->Sim().SolveClockRunning());
    for (size_t i = 1; i < solution.size(); ++i)
        canvas->DoTwist(solution[i]);
    ASSERT_TRUE(Settle());

    // With no earlier best, both time and moves are new, so the text is plain "new best". The
    // pattern allows for a time below one minute.
    EXPECT_TRUE(std::regex_match(SolveField(), std::regex(R"(Solved  0:\d\d\.\d  50 moves  \(new best\)  ao5 \S+  ao12 \S+)")))
        << SolveField();
    EXPECT_FALSE(canvas->Sim().SolveClockRunning());
    const PersonalBests stored = ReadBestsFile(path);
    EXPECT_EQ(stored.BestMoves(3), 50);
    // The file holds the clock's exact milliseconds, not the tenths that the field shows.
    EXPECT_EQ(stored.BestMillis(3), canvas->Sim().SolveClock().ElapsedMillis());

    // The tick goes back to the help text in the first field and leaves the
    // result standing in the second.
    const std::string result = SolveField();
    Tick();
    EXPECT_EQ(StatusText(), kHelpText);
    EXPECT_EQ(SolveField(), result);
}

TEST_F(SolveTimerTest, TheTickShowsTheRunningTimeAndAResetEndsTheSolveUncounted)
{
    const std::string path = FreshPath("vantor.conf");
    BestsFileGuard file(path);

    Scramble();
    canvas->DoTwist(TheSolvingTwists()[0]);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(SolveField(), "1 move  0:00.0");
    // After 250 ms the field must show at least 0.2 s; the pattern takes 00.2 up to 09.9, which
    // leaves room for a slow machine.
    Pump(250);
    Tick();
    EXPECT_TRUE(std::regex_match(SolveField(), std::regex(R"(1 move  0:(00\.[2-9]|0[1-9]\.\d))")))
        << SolveField();
    EXPECT_EQ(StatusText(), kHelpText);

    // The reset leaves the cube solved, but not by the user's twists, so the field shows the
    // result as not counted.
    Type("r");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(std::regex_match(SolveField(), std::regex(R"(Solved  0:0\d\.\d  1 move  \(not counted\))")))
        << SolveField();
    EXPECT_FALSE(PathExists(path)) << "nothing is stored for a solve that does not count";
}

TEST_F(SolveTimerTest, AnEarlierRunsBestIsImprovedOnlyWhereItIsBeaten)
{
    const std::string path = FreshPath("vantor.conf");
    // The stored 3x3x3 best is 1 ms and 57 moves: no real solve beats that time, while the 50
    // moves made here beat the count. Only one half of the record may change.
    WriteFileBytes(path, "[View]\nSpin=1\n[Solves]\nBests=3 1 57\\n2 9000 11\\n\n");
    BestsFileGuard file(path);

    Scramble();
    for (const Action& a : TheSolvingTwists())
        canvas->DoTwist(a);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(std::regex_match(SolveField(),
                                 std::regex(R"(Solved  0:\d\d\.\d  50 moves  \(new best move count\)  ao5 \S+  ao12 \S+)")))
        << SolveField();
    // The time of 1 ms stands, as do the other size and the other settings.
    const PersonalBests stored = ReadBestsFile(path);
    EXPECT_EQ(stored.BestMoves(3), 50);
    EXPECT_EQ(stored.BestMillis(3), 1);
    EXPECT_EQ(stored.BestMillis(2), 9000);
    EXPECT_NE(ReadFileBytes(path).find("Spin=1"), std::string::npos);
}

TEST(BestsFileTest, DamagedOrMissingSettingsGiveNoBestsSilently)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    // The bytes are the same on each run. As 7919 is odd, 256 steps in a row go through every byte
    // value once: the first is 13, the next 7932 % 256 = 252.
    const std::string garbage = [] {
        std::string bytes;
        for (int i = 0; i < 3000; ++i)
            bytes += static_cast<char>((i * 7919 + 13) % 256);
        return bytes;
    }();
    // The last entries are not plain files. Opening a pipe for reading normally blocks until a
    // writer comes, /proc/self/mem opens but fails when read from its start, and a link to itself
    // cannot be opened at all.
    const Case cases[] = {
        { "no file", [](const std::string&) {} },
        { "garbage bytes", [&](const std::string& p) { WriteFileBytes(p, garbage); } },
        { "UTF-32 byte order mark", [](const std::string& p) {
              // The mark contains zero bytes, so the string is built with an explicit length; from
              // the bare pointer it would end after two bytes. The -1 drops the literal's own
              // terminator.
              const char marked[] = "\xff\xfe\0\0[Solves]\nBests=3 1000 5\\n\n";
              WriteFileBytes(p, std::string(marked, sizeof marked - 1));
          } },
        // The toolkit's parser asserts on an entry with no name.
        { "entry with no name", [](const std::string& p) { WriteFileBytes(p, "[Solves]\n=x\n"); } },
        { "bests not in our form", [](const std::string& p) {
              // One line is no number at all and the other has a negative time; neither may end up
              // as a best.
              WriteFileBytes(p, "[Solves]\nBests=banana\\n3 -5 7\\n\n");
          } },
        { "too long to be ours", [](const std::string& p) {
              // The file begins with good bests, so finding none shows that the length alone rules
              // it out.
              WriteFileBytes(p, kGoodSettings + std::string(70000, '#'));
          } },
        { "a folder", [](const std::string& p) { mkdir(p.c_str(), 0755); } },
        { "a pipe", [](const std::string& p) { mkfifo(p.c_str(), 0644); } },
        { "a read error", [](const std::string& p) { symlink("/proc/self/mem", p.c_str()); } },
        { "a link to itself", [](const std::string& p) { symlink(p.c_str(), p.c_str()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempDir() + "/" + c.name;
        c.make(path);
        // The log is made after the file but before the guard, so it counts what switching to the
        // damaged file logs. The guard is destroyed first, while this log is still the active
        // target.
        CountingLog log;
        BestsFileGuard file(path);
        EXPECT_EQ(Canvas()->Sim().SolveClock().Bests(), PersonalBests());
        EXPECT_EQ(log.records, 0) << "a log record would reach the user as a message box";
        EXPECT_TRUE(AssertHandlerInPlace());
    }
}

TEST(BestsFileTest, UnreadableSettingsGiveNoBests)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root from reading";
    const std::string path = FreshPath("unreadable.conf");
    // The contents are good, so an empty result can only come from the permissions taken away
    // next.
    WriteFileBytes(path, kGoodSettings);
    chmod(path.c_str(), 0);
    EXPECT_EQ(ReadBestsFile(path), PersonalBests());
}

TEST(BestsFileTest, GoodSettingsAreRead)
{
    const std::string path = FreshPath("good.conf");
    WriteFileBytes(path, kGoodSettings);
    BestsFileGuard file(path);
    EXPECT_EQ(Canvas()->Sim().SolveClock().Bests(), PersonalBests::FromText("2 9000 11\n3 41250 57\n"));
}

TEST(BestsFileTest, WritingReplacesWhatIsDamagedAndLeavesWhatIsInTheWay)
{
    // The 3x3x3 best here beats the one in kGoodSettings in both time and moves, so of the stored
    // bests only size 2 remains beside the new ones.
    const PersonalBests bests = PersonalBests::FromText("3 38900 52\n8 3600000 500\n");
    struct Case {
        const char* name;
        std::string path;
        std::function<void(const std::string& path)> make;
        // Whether the save is expected to succeed; where it is not, reading the path afterwards
        // must give no bests.
        bool written;
        const char* kept = ""; // the stored bests that stay beside the new ones
    };
    const std::string dir = TempDir();
    const Case cases[] = {
        { "no file, no folder", dir + "/new/folder/vantor.conf", [](const std::string&) {}, true },
        { "other settings", dir + "/other.conf",
          [](const std::string& p) { WriteFileBytes(p, kGoodSettings); }, true, "2 9000 11\n" },
        { "garbage", dir + "/garbage.conf",
          [](const std::string& p) { WriteFileBytes(p, "\xff\xfe\x01 not ours"); }, true },
        { "a folder", dir + "/folder.conf", [](const std::string& p) { mkdir(p.c_str(), 0755); },
          false },
        { "under a file", dir + "/plain/vantor.conf",
          [&](const std::string&) { WriteFileBytes(dir + "/plain", "x"); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(c.path);
        CountingLog log;
        EXPECT_EQ(WriteBestsFile(c.path, bests), c.written);
        EXPECT_EQ(log.records, 0);
        EXPECT_TRUE(AssertHandlerInPlace());
        // For the other settings this gives size 2 from the file, then 3 and 8 from the new bests.
        // The remaining cases start from empty text and expect just the new ones.
        PersonalBests expected = PersonalBests::FromText(c.kept);
        expected.Merge(bests);
        EXPECT_EQ(ReadBestsFile(c.path).ToText(), c.written ? expected.ToText() : "");
    }
    EXPECT_NE(ReadFileBytes(dir + "/other.conf").find("Spin=1"), std::string::npos);
    struct stat info;
    // The folder in the way must still be a folder, neither removed nor replaced by a file.
    EXPECT_TRUE(stat((dir + "/folder.conf").c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    // Comparing the whole listing shows both that the missing folders were made and that they hold
    // nothing but the settings file.
    EXPECT_EQ(ListFolder(dir + "/new/folder"), std::vector<std::string>{ "vantor.conf" })
        << "no temporary file is left behind";
}
