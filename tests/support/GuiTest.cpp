// The in-process GUI harness: starts the toolkit without its event loop,
// fails a test on any toolkit assertion and logs to stderr instead of
// showing message boxes.
#include "GuiTest.h"

#include "render/Camera.h"

#include <GL/gl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

namespace gui {
namespace {

// Stays null until a test first asks for the window, and main destroys it if it exists.
MyFrame* theFrame = nullptr;

class TestApp : public wxApp {
public:
    // Opens no window, since Frame() makes it when needed. The base class's OnInit is not called,
    // so its command line parsing does not run.
    bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    // Records a failure without stopping the test, so the code after the assertion still runs. The
    // place is put in the message because the failure itself is reported at this line.
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": "
                  << cond << " " << msg;
}

// The program keeps the personal bests in the user's settings folder; the
// tests keep theirs in a folder of their own, removed at the end.
std::string UseOwnSettingsFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps test programs running at the same time out of each other's folders.
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantor-tests/settings-" +
                            std::to_string(getpid());
    // Replaces a value already set. It has to happen before the toolkit starts or anything looks
    // up these folders, which is why main calls this first. The data folder lies inside this one,
    // so one recursive removal takes both.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    // The solves database too.
    setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    return dir;
}

} // namespace

// All tests share one window, made on the first call, so what one test leaves behind is there for
// the next unless ResetProgram clears it.
MyFrame* Frame()
{
    if (!theFrame) {
        theFrame = CreateMainWindow();
        // With the timer stopped, ticks come from Tick and TickUntil, and a test decides how many
        // there are.
        theFrame->GetTimer()->Stop();
        if (!PumpUntil([] { return theFrame->GetCanvas()->FramesDrawn() > 0; }, 10000))
            ADD_FAILURE() << "the canvas never painted";
    }
    return theFrame;
}

RubikCanvas* Canvas()
{
    return Frame()->GetCanvas();
}

// Runs at least one round, even for 0 ms. Idle handling is called by hand because no main loop is
// running to do it.
void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        wxYield();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the deadline, so one that already holds returns at once
    // without handling events, and one met in the last round still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxYield();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool WaitForPaint(int timeoutMs)
{
    // Lets paints already on their way finish first, so that the frame counted afterwards is more
    // likely the one asked for here.
    Pump(20);
    const long before = Canvas()->FramesDrawn();
    Canvas()->Refresh(false);
    return PumpUntil([before] { return Canvas()->FramesDrawn() > before; }, timeoutMs);
}

bool Settle(int timeoutMs)
{
    return PumpUntil([] { return Canvas()->Sim().Settled(); }, timeoutMs);
}

void Type(const std::string& keys)
{
    // Hands each character straight to the canvas, with no key events, and lets its twist finish
    // before the next. Bytes above 127 arrive as negative numbers.
    for (unsigned char c : keys) {
        Canvas()->Command(static_cast<signed char>(c));
        Settle();
    }
}

void Tick(int count)
{
    // The stopped timer still serves to build the event; OnTimer is called directly.
    wxTimerEvent event(*Frame()->GetTimer());
    for (int i = 0; i < count; ++i) {
        Frame()->OnTimer(event);
        Settle();
    }
}

bool TickUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    wxTimerEvent event(*Frame()->GetTimer());
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Frame()->OnTimer(event);
        // Gives each tick up to 50 ms to bring the condition about before the next one, and moves
        // on as soon as it holds. The timeout is checked between ticks, so the wait can run a
        // little over.
        PumpUntil(done, 50);
    }
    return true;
}

std::string StatusText()
{
    return Frame()->GetStatusBar()->GetStatusText(0).ToStdString();
}

std::string SolveField()
{
    return Frame()->GetStatusBar()->GetStatusText(kSolveStatusField).ToStdString();
}

bool FocusCanvasUnderPointer(wxUIActionSimulator& keys)
{
    RubikCanvas* canvas = Canvas();
    const wxSize client = canvas->GetClientSize();
    // The simulator moves the pointer in screen coordinates, so the middle of the canvas has to be
    // converted first.
    keys.MouseMove(canvas->ClientToScreen(wxPoint(client.x / 2, client.y / 2)));
    Pump(50);
    canvas->SetFocus();
    return PumpUntil([canvas] { return wxWindow::FindFocus() == canvas; });
}

void MakeTwistsFast()
{
    // The loop has no other way out, so '*' must keep raising the speed until it reaches the
    // limit.
    while (Canvas()->RotationSpeed() < 1e6)
        Canvas()->Command('*');
}

void ResetProgram()
{
    RubikCanvas* c = Canvas();
    c->CloseScript();
    // ToggleZSpin flips the state, so calling it without this test would start a spin on a cube at
    // rest.
    if (c->Spinning())
        c->ToggleZSpin();
    c->Sim().SetSpeedKeys(false);
    c->Sim().SetInspection(false);
    c->NewCube(3);
    c->Command('0');
    c->SetViewChoice(ViewChoice());
    MakeTwistsFast();
    // A note of the last test (a solve's outcome, say) goes with it.
    c->Sim().Status().ClearNote();
    c->Sim().Status().ShowIdle();
    Pump(10);
}

std::string Picture::Save(const std::string& name) const
{
    const std::string path = TempDir() + "/" + name + ".ppm";
    // Writes a binary PPM, which needs exactly width * height * 3 bytes, top row first. The path
    // comes back even if the file could not be opened.
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", width, height);
        std::fwrite(rgb.data(), 1, rgb.size(), f);
        std::fclose(f);
    }
    return path;
}

Picture Capture()
{
    RubikCanvas* c = Canvas();
    Picture picture;
    if (!c->RenderScene())
        return picture;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    picture.width = viewport[2];
    picture.height = viewport[3];
    std::vector<unsigned char> bottomUp(static_cast<size_t>(picture.width) * picture.height * 3);
    // Reads the back buffer before SwapBuffers, after which its contents are undefined.
    glReadBuffer(GL_BACK);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // By default OpenGL pads each row to a multiple of four bytes. At a width of 101 a row of 303
    // bytes would take 304, slanting the picture and running past the buffer. The old setting is
    // put back for other code.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    c->SwapBuffers();
    picture.rgb.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(picture.width) * 3;
    // OpenGL delivers the bottom row first, so the rows are turned over: with a height of 4, row 0
    // of the picture comes from row 3 of the buffer.
    for (int y = 0; y < picture.height; ++y)
        std::copy(bottomUp.begin() + (picture.height - 1 - y) * row,
                  bottomUp.begin() + (picture.height - y) * row, picture.rgb.begin() + y * row);
    return picture;
}

RubikCube CubeAfter(int n, const std::vector<RubikCube::Action>& actions)
{
    RubikCube cube(n);
    for (const auto& a : actions)
        cube.Twist(a);
    return cube;
}

bool SameCube(const RubikCube& a, const RubikCube& b)
{
    // Sizes are compared first because the loop uses a's cubie count to index both cubes. The
    // entries must match exactly, with no tolerance.
    if (a.size != b.size)
        return false;
    for (int i = 0; i < a.CubieCount(); ++i)
        for (int e = 0; e < 16; ++e)
            if (a.cubies[i][e] != b.cubies[i][e])
                return false;
    return true;
}

std::vector<RubikCube::Action> HistoryItems()
{
    const History& h = Canvas()->GetHistory();
    return std::vector<RubikCube::Action>(h.begin(), h.end());
}

int HistoryIndex()
{
    const History& h = Canvas()->GetHistory();
    // The position counts the twists in effect: 0 is before the first and the history's length is
    // after the last.
    return static_cast<int>(std::distance(h.begin(), Canvas()->HistoryPosition()));
}

std::string Describe(const std::vector<RubikCube::Action>& actions)
{
    std::string s;
    for (const RubikCube::Action& a : actions)
        s += "(" + std::to_string(a.layers) + "," + std::to_string(a.axis) + ")";
    return s.empty() ? "empty" : s;
}

::testing::AssertionResult CubeMatchesHistory()
{
    const std::vector<RubikCube::Action> items = HistoryItems();
    const int index = HistoryIndex();
    // Twists past the position are in the history but not on the cube, so they are left out of the
    // replay.
    const std::vector<RubikCube::Action> applied(items.begin(), items.begin() + index);
    if (SameCube(Canvas()->Cube(), CubeAfter(Canvas()->Cube().size, applied)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the cube is not the solved cube with "
                                         << Describe(applied) << " applied (history "
                                         << Describe(items) << ", position " << index << ")";
}

void Scramble()
{
    Type("s");
    // The cap of 200 ticks keeps a counter that does not run down from hanging the tests. A failed
    // ASSERT in here leaves this function, not the test that called it.
    for (int ticks = 0; Canvas()->ScrambleCounter() > 0 && ticks < 200; ++ticks) {
        Tick();
        ASSERT_TRUE(Settle());
    }
}

std::vector<RubikCube::Action> TheSolvingTwists()
{
    const std::vector<RubikCube::Action> items = HistoryItems();
    std::vector<RubikCube::Action> solution;
    // Undoing goes backwards: after twists A, B, C the result is the inverses of C, B and A.
    // Twists beyond the position are skipped.
    for (int i = HistoryIndex(); i > 0; --i)
        solution.push_back(items[i - 1].Inverse());
    return solution;
}

ScriptedDialogs::ScriptedDialogs()
{
    CanvasDialogs& d = CanvasDialogs::Current();
    // The handlers hold `this`, so the object must live as long as dialogs may be asked for. Paths
    // are handed out in order, one for each question, and an empty one once they run out.
    d.choosePath = [this](const wxString& message, const wxString&, const wxString&,
                          const wxString&, int) {
        questions.push_back(message.ToStdString());
        if (paths.empty())
            return wxString();
        const wxString answer = wxString::FromUTF8(paths.front());
        paths.erase(paths.begin());
        return answer;
    };
    d.showError = [this](const wxString& text, const wxString& caption) {
        errors.push_back((caption + ": " + text).ToStdString());
    };
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Puts back the standard dialogs, not those in place before, so two of these objects should
    // not overlap.
    CanvasDialogs::Current() = CanvasDialogs::Standard();
}

std::string TempDir()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "global";
    // Parameterized tests have slashes in their names, which would otherwise make nested folders.
    for (char& ch : name)
        if (ch == '/')
            ch = '_';
    const wxString dir = wxFileName::GetTempDir() + "/vantor-tests/" + wxString::FromUTF8(name);
    wxFileName::Mkdir(dir, 0755, wxPATH_MKDIR_FULL);
    return dir.ToStdString();
}

void RunDeathTestsInFreshProcesses()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child is started with exec, so it reads the options afresh.
    const char* options = std::getenv("ASAN_OPTIONS");
    std::string withoutLeakCheck = options ? options : "";
    // The option is added once however often this is called, after a colon if others are already
    // there.
    if (withoutLeakCheck.find("detect_leaks=0") == std::string::npos) {
        withoutLeakCheck += withoutLeakCheck.empty() ? "detect_leaks=0" : ":detect_leaks=0";
        setenv("ASAN_OPTIONS", withoutLeakCheck.c_str(), 1);
    }
}

} // namespace gui

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing needs no toolkit, so it works without a display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    const std::string settings = gui::UseOwnSettingsFolder();
    wxApp::SetInstance(new gui::TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(gui::FailOnAssert);
    // SetActiveTarget returns the former log target, which then belongs to the caller.
    delete wxLog::SetActiveTarget(new wxLogStderr);

    const int result = RUN_ALL_TESTS();

    if (gui::theFrame) {
        // Destroy puts off deleting a top-level window until idle time, so events are pumped
        // before the toolkit shuts down. The settings folder goes after that, with anything
        // written while closing.
        gui::theFrame->Destroy();
        gui::Pump(50);
    }
    wxFileName::Rmdir(settings, wxPATH_RMDIR_RECURSIVE);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
