// Move scripts as real files: the File menu's open and save items, the
// bytes of a saved log, playing it back tick by tick on a fresh cube, and
// the files that cannot be opened or written.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/defs.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

// Takes every message the toolkit logs for its lifetime: what a user would
// see in the toolkit's own error box.
class LogRecorder : public wxLog {
public:
    // SetActiveTarget returns the target it replaces, which is kept for the destructor. `messages`
    // is declared before `previous` and so already exists when the toolkit can first log to this
    // object.
    LogRecorder() : previous(wxLog::SetActiveTarget(this)) {}
    // Without this the toolkit would go on logging to a destroyed object.
    ~LogRecorder() override { wxLog::SetActiveTarget(previous); }

    std::vector<std::string> messages;

protected:
    // Overridden at this level to get the bare text, before the base class adds anything such as a
    // time stamp. Messages of whatever level that arrive here are kept alike.
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        messages.push_back(message.ToStdString());
    }

private:
    wxLog* previous;
};

// Everything the dialog was asked, for the tests that check the questions.
struct Question {
    // Filled by position, both in the table of cases and where a call is recorded, so the order of
    // the members matters.
    std::string message, defaultName, extension, wildcard;
    int flags;
};

// ProcessEvent runs the handler before it returns, dialog included, so a test can check the
// outcome right after the call.
void SendMenu(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(Frame());
    Frame()->GetEventHandler()->ProcessEvent(event);
}

// Plays the log at `path` from a fresh start (a 3×3×3 cube, no selection)
// until the script ends; returns the ticks it took or -1.
int ReplayLog(ScriptedDialogs& dialogs, const std::string& path, size_t length)
{
    // The log has to bring everything it needs: the size in its first line is what turns this
    // 3×3×3 cube into the saved one.
    ResetProgram();
    OpenScript(dialogs, path);
    if (!Canvas()->ScriptPlaying())
        return -1;
    // A log takes one tick more than it has bytes; the limit leaves a few to spare, so a script
    // that plays too long shows as a wrong result and not as an endless loop.
    return PlayToEnd(static_cast<int>(length) + 5);
}

class ScriptFileTest : public GuiTest {
protected:
    ScriptedDialogs dialogs;

    // Does not check that the save worked; callers see that from the bytes they read back.
    std::string SaveLogThroughDialog(const std::string& name)
    {
        const std::string path = FreshPath(name);
        dialogs.paths = {path};
        canvas->SaveLog();
        return path;
    }
};

} // namespace

TEST_F(ScriptFileTest, MenuItemsAskTheDialogAndACancelDoesNothing)
{
    std::vector<Question> asked;
    std::vector<std::string> answers;
    // Replaces the scripted answer because this test compares all five arguments. Answers are
    // handed out from the front, and an empty string stands for a cancelled dialog.
    CanvasDialogs::Current().choosePath = [&](const wxString& message, const wxString& name,
                                              const wxString& extension, const wxString& wildcard,
                                              int flags) {
        asked.push_back({message.ToStdString(), name.ToStdString(), extension.ToStdString(),
                         wildcard.ToStdString(), flags});
        if (answers.empty())
            return wxString(); // cancelled
        const wxString answer = wxString::FromUTF8(answers.front());
        answers.erase(answers.begin());
        return answer;
    };
    Type("1j");
    const std::string dir = TempDir();
    // Emptied so that the listing below can name exactly the one file that belongs there.
    for (const std::string& name : ListFolder(dir))
        std::remove((dir + "/" + name).c_str());
    const std::string playing = dir + "/playing.dem";
    WriteFileBytes(playing, "2k\n");

    struct Case {
        int id;
        Question question;
    };
    // The texts are compared exactly, including "Allfiles" in the save dialogs against "All files"
    // in the open dialog.
    const Case cases[] = {
        {ID_OPEN_FILE, {"Open file..", "", "*.dem",
                        "dem files(*.dem)|*.dem|log files(*.log)|*.log|All files(*.*)|*.*", wxFD_OPEN}},
        {ID_SAVE_LOG, {"Save log as", "vantor.log", "*.log",
                       "log files (*.log)|*.log|Allfiles (*.*)|*.*",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT}},
        {ID_SAVE_IMAGE, {"Save image as", "vantor.bmp", "*.bmp",
                         "BMP files (*.bmp)|*.bmp|PNG files (*.png)|*.png|Allfiles (*.*)|*.*",
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.message);
        // One answer for one dialog: it opens the playing script, and the dialog of the case
        // itself then finds no answer left and is cancelled.
        answers = {playing};
        SendMenu(ID_OPEN_FILE);
        ASSERT_TRUE(canvas->ScriptPlaying());

        // Drops the question that opening the script has just asked.
        asked.clear();
        SendMenu(c.id); // answered with a cancel
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].message, c.question.message);
        EXPECT_EQ(asked[0].defaultName, c.question.defaultName);
        EXPECT_EQ(asked[0].extension, c.question.extension);
        EXPECT_EQ(asked[0].wildcard, c.question.wildcard);
        EXPECT_EQ(asked[0].flags, c.question.flags);

        // Cancelling the open dialog stops the playing script; cancelling a
        // save leaves it playing and writes nothing.
        EXPECT_EQ(canvas->ScriptPlaying(), c.id != ID_OPEN_FILE);
        // No tick has run, so the 2k of the playing script is not in the history yet.
        EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(1, +1)});
        EXPECT_TRUE(dialogs.errors.empty());
        EXPECT_EQ(ListFolder(dir), std::vector<std::string>{"playing.dem"});
        // After a cancelled save the script still plays and would carry over into the next case.
        canvas->CloseScript();
    }
}

TEST_F(ScriptFileTest, MenuItemsUseTheChosenPath)
{
    Type("1j2k");
    const std::string log = FreshPath("menu.log");
    const std::string image = FreshPath("menu.bmp");
    const std::string script = FreshPath("menu.dem");
    WriteFileBytes(script, "3l\n");

    // Used up in the order of the three menu calls below.
    dialogs.paths = {log, image, script};
    SendMenu(ID_SAVE_LOG);
    SendMenu(ID_SAVE_IMAGE);
    SendMenu(ID_OPEN_FILE);
    EXPECT_EQ(dialogs.questions,
              (std::vector<std::string>{"Save log as", "Save image as", "Open file.."}));
    EXPECT_TRUE(dialogs.errors.empty());
    // The 3l of the script is missing here because the log was saved before the script was opened.
    EXPECT_EQ(ReadFileBytes(log), "3N\n 1j 2k\n");
    EXPECT_EQ(ReadFileBytes(image).substr(0, 2), "BM");

    EXPECT_TRUE(canvas->ScriptPlaying());
    EXPECT_EQ(StatusText(), script) << "the opened path is shown";
    // Three bytes, "3l" and the line feed, and one tick more.
    EXPECT_EQ(PlayToEnd(10), 4);
    // Layers are a bit mask in which layer d is bit d - 1, so layer 3 is 4. The letters j, k and l
    // are the axes 1, 2 and 3.
    EXPECT_EQ(HistoryItems(), (std::vector<Action>{Action(1, +1), Action(2, +2), Action(4, +3)}));
}

TEST_F(ScriptFileTest, LogBytesAndReplay)
{
    struct Case {
        const char* what;
        int n;
        std::function<void()> make;
        std::string log;
    };
    RubikCanvas* c = canvas;
    // A log starts with the cube's size and N. Then each new set of layers is written as a blank
    // and its digits, while an item with the same layers as the one before is its letter alone:
    // 1j, 1i and 23l become " 1ji 23l". Each case below also has to survive being played back.
    const Case cases[] = {
        {"three items, short and long forms", 3, [] { Type("1ji 23l"); }, "3N\n 1ji 23l\n"},
        {"empty history", 3, [] {}, "3N\n\n"},
        {"every item undone", 3, [] { Type("1j2k3lbbb"); }, "3N\n\n"},
        {"undone items are not written", 3, [] { Type("1j2k3lb"); }, "3N\n 1j 2k\n"},
        {"an item overwritten in place", 3, [] { Type("1j2k3lbb3u"); }, "3N\n 1j 3u\n"},
        {"layers 0 is skipped between short forms", 3, [] { Type("1j0k1l"); }, "3N\n 1jl\n"},
        {"a layer beyond the cube is skipped like layers 0", 3, [] { Type("1j4k1l"); },
         "3N\n 1jl\n"},
        {"all eight digits on a 3x3x3", 3, [] { Type("12345678j"); }, "3N\n 123j\n"},
        {"a whole 8x8x8", 8, [] { Type(" jk"); }, "8N\n 12345678jk\n"},
        {"a 2x2x2", 2, [] { Type("2k1u"); }, "2N\n 2k 1u\n"},
        {"axis 0 is '0' and the next item spells its layers", 3,
         [c] {
             // The digit 0 also deselects all layers when it is read back. A lone j after it would
             // turn nothing, so the log has to say 1j again.
             Type("1j");
             c->DoTwist(Action(1, 0));
             Type("j");
         },
         "3N\n 1j0 1j\n"},
        {"a whole-cube drag without an axis", 3,
         [c] {
             // The mask has all eight bits set, but only the layers that a 3×3×3 cube has are
             // written.
             c->DoTwist(Action(255, 0));
             Type(" j");
         },
         "3N\n 1230 123j\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ResetProgram();
        canvas->NewCube(k.n);
        k.make();
        // A copy, because the replay rebuilds the canvas's own cube.
        const RubikCube saved = canvas->Cube();
        const std::string path = SaveLogThroughDialog("case.log");
        EXPECT_EQ(ReadFileBytes(path), k.log);

        // For example "3N\n\n" has 4 bytes and ends after 5 ticks. An exact count also shows that
        // no byte is skipped or read twice.
        EXPECT_EQ(ReplayLog(dialogs, path, k.log.size()), static_cast<int>(k.log.size()) + 1);
        EXPECT_TRUE(SameCube(canvas->Cube(), saved));
    }
    EXPECT_TRUE(dialogs.errors.empty());
}

namespace {

// One random step of the kind a user makes: keys with a random selection,
// whole-cube keys, the twists a mouse drag makes (axis 0 included), undo
// and redo. Works on a cube of size n.
void RandomStep(std::mt19937& random, int n)
{
    // A number from 0 to count - 1; count must be positive.
    auto pick = [&random](int count) { return static_cast<int>(random() % count); };
    const char letters[] = "jkluio";
    switch (pick(9)) {
    // Two of the nine numbers lead here, so typed moves come twice as often as each other kind.
    case 0:
    case 1: { // digits, some above the cube's size, then a letter or two
        std::string keys;
        // One to three digits, repeats allowed. They go up to n + 1 but not beyond 8: a cube of
        // size 3 gets 1 to 4, one of size 8 gets 1 to 8.
        for (int d = pick(3); d >= 0; --d)
            keys += static_cast<char>('1' + pick(std::min(n + 1, 8)));
        keys += letters[pick(6)];
        if (pick(3) == 0)
            keys += letters[pick(6)]; // a short form on replay
        Type(keys);
        break;
    }
    case 2:
        Type(std::string("0") + letters[pick(6)]); // no layers selected
        break;
    case 3: // the whole cube from the keyboard
        Type(std::string(pick(2) ? " " : "@") + letters[pick(6)]);
        break;
    case 4: { // a drag on a face, with or without Shift
        Vec3 start = {0, 0, 0};
        Vec3 drag = {0, 0, 0};
        const int face = pick(3);
        for (int a = 0; a < 3; ++a) {
            // Each coordinate lies from -n up to just below n: with n = 3, 500 gives 1.5 - 3 =
            // -1.5. The drag gets parts from -1 up to just below 1.
            start[a] = (random() % 2000) / 1000.0 * n - n;
            drag[a] = (random() % 2000) / 1000.0 - 1.0;
        }
        // Moves the point onto one of the six faces, which lie at -n and n.
        start[face] = pick(2) ? n : -n;
        RubikCube::Action a = DragAction(start, drag, n);
        // One drag in three turns the whole cube, as with Shift held.
        if (pick(3) == 0)
            a.layers = 255;
        Canvas()->DoTwist(a);
        break;
    }
    case 5: // drags that make no axis: one layer, all layers, none
        // The single bit may stand for a layer that a smaller cube does not have.
        Canvas()->DoTwist(Action(pick(2) ? 255 : static_cast<uint8_t>(1u << pick(8)), 0));
        if (pick(2))
            Canvas()->DoTwist(Action(0, 0));
        break;
    case 6:
        // Any mask, even an empty one, with an axis from -3 to 3, so combinations that no key or
        // drag would give are covered as well.
        Canvas()->DoTwist(Action(static_cast<uint8_t>(random() % 256),
                                 static_cast<int8_t>(pick(7) - 3)));
        break;
    case 7:
        // One to three undos, which may be more than the history holds at this point.
        Type(std::string(1 + pick(3), 'b'));
        break;
    default:
        Type("f");
        break;
    }
}

// Derives from the parameterised base and not from GuiTest, so it resets the program itself and
// reaches the canvas through Canvas().
class LogRoundTrip : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ResetProgram(); }
    ScriptedDialogs dialogs;
};

} // namespace

TEST_P(LogRoundTrip, ReplayRebuildsTheSavedCube)
{
    const int n = GetParam();
    // The seed depends only on the size, so each run makes the same moves and a failure can be
    // repeated. The generator runs on from round to round, so a later round depends on the earlier
    // ones.
    std::mt19937 random(7919u * n);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("size " + std::to_string(n) + ", round " + std::to_string(round));
        ResetProgram();
        Canvas()->NewCube(n);
        Type("0");
        // Between 10 and 34 steps.
        const int steps = 10 + static_cast<int>(random() % 25);
        for (int i = 0; i < steps; ++i)
            RandomStep(random, n);
        if (round % 2)
            Type("bb"); // leave undone items after the position
        const RubikCube saved = Canvas()->Cube();
        // If cube and history already disagreed here, a difference after the replay would say
        // nothing about the log.
        ASSERT_TRUE(CubeMatchesHistory());

        const std::string first = FreshPath("first.log");
        const std::string second = FreshPath("second.log");
        ASSERT_TRUE(Canvas()->WriteLog(first));
        ASSERT_TRUE(Canvas()->WriteLog(second));
        const std::string bytes = ReadFileBytes(first);
        EXPECT_EQ(ReadFileBytes(second), bytes) << "two saves of one history";

        // Replay after leaving a mess behind: another size, a selection.
        Canvas()->NewCube(n == 5 ? 6 : 5);
        Type("1j");
        OpenScript(dialogs, first);
        ASSERT_TRUE(Canvas()->ScriptPlaying());
        EXPECT_EQ(PlayToEnd(static_cast<int>(bytes.size()) + 5), static_cast<int>(bytes.size()) + 1);
        EXPECT_TRUE(SameCube(Canvas()->Cube(), saved)) << "log: " << bytes;
    }
    EXPECT_TRUE(dialogs.errors.empty());
}

// The upper bound is not included: the sizes are 2 to 8.
INSTANTIATE_TEST_SUITE_P(EverySize, LogRoundTrip, ::testing::Range(2, 9));

TEST_F(ScriptFileTest, HandEditedLogsReplayTheSameMoves)
{
    canvas->NewCube(4);
    // Mixes short and long forms, a whole-cube turn and an undone item, so that the edited copies
    // have something of each to get wrong.
    Type("1j23k k 4l2ub 34o");
    canvas->DoTwist(Action(255, -2));
    const RubikCube saved = canvas->Cube();
    const std::string log = ReadFileBytes(SaveLogThroughDialog("plain.log"));
    ASSERT_EQ(log.substr(0, 3), "4N\n");

    // Returns the log with each line feed replaced by `lineEnd`.
    auto replace = [&log](const std::string& lineEnd) {
        std::string out;
        for (char ch : log)
            out += ch == '\n' ? lineEnd : std::string(1, ch);
        return out;
    };
    std::string highBytes;
    // Puts one byte from 128 to 255 after each byte of the log. Stepping by the odd number 37
    // spreads the values without repeating one within 128 places: i = 4 gives 148 % 128 = 20, so
    // byte 148.
    for (size_t i = 0; i < log.size(); ++i)
        highBytes += log.substr(i, 1) + static_cast<char>(0x80 + (i * 37) % 128);
    std::string midLine = log;
    // Goes in before the final line feed, so the comment shares the line with the moves. Its
    // 1j2k3l would change the cube if the reader did not skip it.
    midLine.insert(midLine.size() - 1, "  # the moves above, 1j2k3l ignored");

    const std::pair<const char*, std::string> variants[] = {
        {"carriage returns", replace("\r")},
        {"carriage return and line feed", replace("\r\n")},
        {"comment lines", "# a log saved by hand\n#\n" + log + "# end\n"},
        {"a comment at the end of the move line", midLine},
        {"last line a comment without a line feed", log + "# no line feed here"},
        {"bytes 128 to 255 between all bytes", highBytes},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.first);
        const std::string path = FreshPath("edited.log");
        WriteFileBytes(path, v.second);
        ResetProgram();
        OpenScript(dialogs, path);
        ASSERT_TRUE(canvas->ScriptPlaying());
        // Only reaching the end is checked, not the number of ticks; the limit is one above the
        // bytes plus one that a script needs.
        EXPECT_NE(PlayToEnd(static_cast<int>(v.second.size()) + 2), -1);
        EXPECT_TRUE(SameCube(canvas->Cube(), saved));
    }
}

TEST_F(ScriptFileTest, FilesThatCannotBeOpened)
{
    const std::string dir = TempDir();
    const std::string folder = dir + "/a-folder.dem";
    // With this flag a folder left from an earlier run is not an error.
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    const std::string unreadable = dir + "/unreadable.dem";
    WriteFileBytes(unreadable, "1j\n");
    chmod(unreadable.c_str(), 0);

    struct Case {
        const char* what;
        std::string path;
    };
    std::vector<Case> cases = {{"a missing file", dir + "/missing.dem"}, {"a folder", folder}};
    if (geteuid() != 0) // root reads a file whatever its mode
        cases.push_back({"an unreadable file", unreadable});
    const std::string playing = FreshPath("playing.dem");
    WriteFileBytes(playing, "2k2k2k\n");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProgram();
        dialogs.errors.clear();
        OpenScript(dialogs, playing);
        // One byte is read per tick, so this plays exactly the first 2k.
        Tick(2);
        ASSERT_TRUE(canvas->ScriptPlaying());

        OpenScript(dialogs, c.path);
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Cannot Open: " + c.path});
        EXPECT_FALSE(canvas->ScriptPlaying()) << "the script that was playing stops";
        EXPECT_NE(StatusText(), c.path);
        // Just enough ticks for the remaining "2k2k" and its line feed: had the script gone on,
        // both moves would be in the history.
        Tick(5);
        EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(2, +2)}) << "nothing more plays";
    }
    // Otherwise a later run without root could not write the file again.
    chmod(unreadable.c_str(), 0644);
}

TEST_F(ScriptFileTest, FilesThatCannotBeWritten)
{
    const std::string dir = TempDir();
    const std::string folder = dir + "/a-folder";
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    const std::string readOnly = dir + "/read-only";
    wxFileName::Mkdir(readOnly, 0555, wxPATH_MKDIR_FULL);
    // Mkdir leaves the mode of an existing folder alone, and the end of this test sets it to 0755,
    // so the mode is set again here.
    chmod(readOnly.c_str(), 0555);

    struct Case {
        const char* what;
        std::string path;
        bool exists; // a path that is there before and stays, not as a file of ours
    };
    std::vector<Case> cases = {
        {"a folder that does not exist", dir + "/missing/file", false},
        {"a folder", folder, true},
    };
    if (geteuid() != 0) // root writes into a read-only folder
        cases.push_back({"a read-only folder", readOnly + "/file", false});
    struct stat full;
    // On Linux each write to this device fails for lack of space. The case is added only where it
    // is a real, writable character device.
    if (stat("/dev/full", &full) == 0 && S_ISCHR(full.st_mode) && access("/dev/full", W_OK) == 0)
        cases.push_back({"a write failure (/dev/full)", "/dev/full", true});

    Type("1j2k");
    for (const Case& c : cases) {
        for (const char* writer : {"log", "image"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + writer);
            dialogs.errors.clear();
            dialogs.paths = {c.path};
            if (std::string(writer) == "log")
                canvas->SaveLog();
            else
                canvas->SaveImage();
            ASSERT_EQ(dialogs.errors.size(), 1u);
            EXPECT_EQ(dialogs.errors[0].rfind("Cannot Save: ", 0), 0u) << dialogs.errors[0];
            EXPECT_NE(dialogs.errors[0].find(c.path), std::string::npos) << dialogs.errors[0];
            struct stat info;
            if (!c.exists) {
                EXPECT_FALSE(PathExists(c.path)) << "no partial file is left";
            } else {
                ASSERT_EQ(stat(c.path.c_str(), &info), 0) << "it is still there";
                // A save that moved a finished file into place over the folder or the device would
                // leave a regular file here.
                EXPECT_FALSE(S_ISREG(info.st_mode));
            }
        }
    }
    // The failed saves to the folder's path must not have left anything inside it either.
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{});
    EXPECT_EQ(HistoryItems().size(), 2u);
    // Makes the folder writable again, so that files in it can be removed later.
    chmod(readOnly.c_str(), 0755);
}

// A script that fails to read (here /proc/self/mem, whose first page is not
// mapped) ends with one message in the program's own words, even when the
// timer goes on ticking while the message is shown, and the toolkit logs
// nothing that would pop up a box of its own.
TEST_F(ScriptFileTest, AReadErrorEndsTheScriptWithOneMessageOfItsOwn)
{
    const std::string path = "/proc/self/mem";
    ASSERT_TRUE(PathExists(path));
    Type("1j");
    std::vector<std::string> shown;
    CanvasDialogs::Current().showError = [&shown](const wxString& text, const wxString& caption) {
        shown.push_back((caption + ": " + text).ToStdString());
        // These ticks arrive while the failed read is still being handled. If the script were
        // closed only after the message, they would read again and report the error a second time.
        Tick(3); // the timer runs on under a modal message box
    };
    // Installed before the script is opened, so that messages from opening it are caught too.
    LogRecorder log;
    OpenScript(dialogs, path);
    ASSERT_TRUE(canvas->ScriptPlaying()) << "it opens; reading it fails";
    Tick(5);
    // Makes the log target hand over what it may still hold back, so that the empty list below
    // means something.
    wxLog::FlushActive();

    EXPECT_EQ(shown, std::vector<std::string>{"Cannot Read: Cannot read " + path + ": " +
                                              std::strerror(EIO) + "."});
    EXPECT_EQ(log.messages, std::vector<std::string>{});
    EXPECT_FALSE(canvas->ScriptPlaying());
    // Only the move typed before the script was opened: the failed read added none.
    EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(1, +1)});
    Type("2k");
    EXPECT_EQ(HistoryItems().size(), 2u) << "the program goes on";
}
