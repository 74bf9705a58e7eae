// The canvas: construction and teardown, its event table, the sounds, and
// what the simulator asks of the window (twists shown, status, redraws).
#include "RubikCanvas.h"

#include "core/Keys.h"
#include "render/Scene.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdlib>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sound.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>

static_assert(key::kLeft == WXK_LEFT && key::kUp == WXK_UP && key::kRight == WXK_RIGHT &&
              key::kDown == WXK_DOWN && key::kF1 == WXK_F1 && key::kF12 == WXK_F12 &&
              key::kEscape == WXK_ESCAPE,
              "the simulator's key codes are the toolkit's");

wxBEGIN_EVENT_TABLE(RubikCanvas, wxGLCanvas)
    EVT_SIZE(RubikCanvas::OnSize)
    EVT_PAINT(RubikCanvas::OnPaint)
    EVT_CHAR(RubikCanvas::OnChar)
    EVT_KEY_DOWN(RubikCanvas::OnKeyDown)
    EVT_KEY_UP(RubikCanvas::OnKeyUp)
    EVT_KILL_FOCUS(RubikCanvas::OnKillFocus)
    EVT_MOUSE_EVENTS(RubikCanvas::OnMouseEvent)
    EVT_TIMER(RubikCanvas::kTwistFrameTimer, RubikCanvas::OnTwistFrame)
wxEND_EVENT_TABLE()

namespace {

// A twist shown in frames gets a new frame this often (milliseconds); the
// event loop runs between frames, so menus, dialogs and input are answered
// while a twist turns.
constexpr int kFrameMillis = 10;

// Sounds are looked up in the working directory first, then beside the
// program, then in the data folder of an installed program. A missing or
// unreadable file gives a sound that is not IsOk() and stays silent: the
// toolkit's error message about it is suppressed, since it would show up
// as a modal box that blocks the program.
std::unique_ptr<wxSound> LoadSound(const wxString& name)
{
    const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    const wxString candidates[] = {
        name,
        wxFileName(exe.GetPath(), name).GetFullPath(),
        wxFileName(exe.GetPath() + "/../share/vantor", name).GetFullPath(),
    };
    wxLogNull quiet;
    for (const wxString& path : candidates) {
        if (!wxFileName::FileExists(path))
            continue;
        auto sound = std::make_unique<wxSound>(path);
        if (sound->IsOk())
            return sound;
    }
    return std::make_unique<wxSound>();
}

} // namespace

RubikCanvas::RubikCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name, const int* attribList)
    : wxGLCanvas(parent, id, attribList, pos, size, style, name, wxNullPalette),
      // The context cannot be made current until the window is shown; the
      // fixed GL state is set the first time it is (see MakeCurrent).
      context(std::make_unique<wxGLContext>(this)),
      simulator(*this),
      camera(50.0, 30.0, 26.0, 11.0),
      lights{ std::make_unique<WhiteLight>(0.16f, 0.8f, 10, -7, 10),
              std::make_unique<WhiteLight>(0.12f, 0.6f, 5, 6, 8),
              std::make_unique<WhiteLight>(0.12f, 0.6f, 0, 4, -2) },
      twistSound(LoadSound("twist.wav")),
      resetSound(LoadSound("reset.wav")),
      twistFrames(this, kTwistFrameTimer)
{
    PlaySound(Sound::Reset);
    simulator.Status().ShowIdle();
}

RubikCanvas::~RubikCanvas()
{
    // The lights give their GL lights back as they go.
    if (glStateReady && IsShownOnScreen())
        SetCurrent(*context);
    for (auto& light : lights)
        light.reset();
}

bool RubikCanvas::MakeCurrent()
{
    if (!IsShownOnScreen())
        return false;
    if (!SetCurrent(*context))
        return false;
    if (!glStateReady) {
        SetFixedGLState();
        glStateReady = true;
    }
    if (viewportPending) {
        const wxSize client = GetClientSize();
        glViewport(0, 0, client.x, client.y);
        viewportPending = false;
    }
    return true;
}

void RubikCanvas::SetViewChoice(const ViewChoice& choice)
{
    viewChoice = choice;
    stickerLook = LookOf(choice);
    Refresh(false);
}

void RubikCanvas::SetPopupMenu(std::unique_ptr<wxMenu> menu)
{
    popupMenu = std::move(menu);
}

bool RubikCanvas::TwistSoundLoaded() const { return twistSound->IsOk(); }
bool RubikCanvas::ResetSoundLoaded() const { return resetSound->IsOk(); }

void RubikCanvas::Refresh(bool eraseBackground, const wxRect* rect)
{
    ++counters.refreshRequests;
    wxGLCanvas::Refresh(eraseBackground, rect);
}

// ---------------------------------------------------------------------------
// Input

// Keys that are no command are left to the frame, so that the Ctrl
// accelerators of the menus reach their items.
void RubikCanvas::OnChar(wxKeyEvent& event)
{
    if (!simulator.Command(event.GetKeyCode()))
        event.Skip();
}

void RubikCanvas::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    simulator.Tick();
    if (Spinning())
        Refresh(false);
}

// ---------------------------------------------------------------------------
// What the simulator asks of the window

bool RubikCanvas::ShowTwist(const RubikCube::Action& WXUNUSED(action), double WXUNUSED(durationMs))
{
    // Before the first paint, or while the window is hidden, there is
    // nothing to draw on, and the twist is just applied.
    if (!glStateReady || !MakeCurrent())
        return false;
    // The twist turns by the simulator's clock, a frame at a time, from the
    // event loop (OnTwistFrame).
    DrawCurrentFrame();
    if (!twistFrames.IsRunning())
        twistFrames.StartOnce(kFrameMillis);
    return true;
}

void RubikCanvas::OnTwistFrame(wxTimerEvent& WXUNUSED(event))
{
    wxStopWatch drawing;
    const bool turning = simulator.Frame().turning;
    if (MakeCurrent())
        DrawCurrentFrame();
    // The next frame comes after a pause at least as long as this one took,
    // so that the toolkit always has time to paint menus and dialogs: a
    // timer that is always due would starve their painting.
    if (turning && !twistFrames.IsRunning())
        twistFrames.StartOnce(std::max<long>(kFrameMillis, drawing.Time()));
}

void RubikCanvas::PlaySound(Sound sound)
{
    wxSound& s = sound == Sound::Twist ? *twistSound : *resetSound;
    if (!s.IsOk())
        return;
    s.Play(wxSOUND_ASYNC);
    ++(sound == Sound::Twist ? counters.twistSoundsPlayed : counters.resetSoundsPlayed);
}

// The one place that writes the status bar: the core's StatusLine sends a
// field here when its text changes.
void RubikCanvas::ShowStatus(int field, const std::string& text)
{
    auto* frame = wxDynamicCast(GetParent(), wxFrame);
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (!bar || bar->GetFieldsCount() <= field)
        return;
    const wxString shown = wxString::FromUTF8(text);
    if (field == kSolveStatusField) {
        // A result with its averages may need more room than the field was
        // laid out for: it widens while the text needs it, and the first
        // field gives way.
        wxRect rect;
        if (solveFieldWidth == 0 && bar->GetFieldRect(field, rect))
            solveFieldWidth = rect.width;
        // The field's frame and padding take about 40 pixels of its width.
        const int width = std::max(solveFieldWidth, bar->GetTextExtent(shown).x + 48);
        if (solveFieldWidth > 0 && bar->GetFieldRect(field, rect) && rect.width != width) {
            const int widths[] = {-1, width};
            bar->SetStatusWidths(2, widths);
        }
    }
    bar->SetStatusText(shown, field);
}

void RubikCanvas::ShowError(const std::string& text, const std::string& caption)
{
    CanvasDialogs::Current().showError(wxString::FromUTF8(text), wxString::FromUTF8(caption));
}

void RubikCanvas::RequestRedraw()
{
    Refresh(false);
}

void RubikCanvas::TurnView(double azimuthDegrees, double polarDegrees)
{
    camera.azimuth += azimuthDegrees;
    camera.polarAngle += polarDegrees;
}

void RubikCanvas::ToggleSpin()
{
    ToggleZSpin();
}

void RubikCanvas::ToggleZSpin()
{
    if (spinClock)
        spinClock.reset();
    else
        spinClock.emplace(); // starts at 0
}

void RubikCanvas::Exit()
{
    std::exit(0);
}

// ---------------------------------------------------------------------------
// Drawing

void RubikCanvas::OnSize(wxSizeEvent& WXUNUSED(event))
{
    // Before the window is shown the context cannot be made current; the
    // viewport is then set on the first paint.
    viewportPending = true;
    if (glStateReady)
        MakeCurrent();
    Refresh(false);
}

void RubikCanvas::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    if (RenderScene())
        SwapBuffers();
}

double RubikCanvas::SpinDegrees() const
{
    return spinClock ? SpinAngle(spinClock->Time()) : 0.0;
}

bool RubikCanvas::RenderScene()
{
    if (!MakeCurrent())
        return false;
    const TwistFrame frame{ simulator.TwistAction(), simulator.TwistAngle() };
    return DrawView(simulator.Twisting() ? &frame : nullptr);
}

void RubikCanvas::DrawCurrentFrame()
{
    if (RenderScene())
        SwapBuffers();
}

bool RubikCanvas::DrawView(const TwistFrame* twist)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const WhiteLight* const sceneLights[] = { lights[0].get(), lights[1].get(), lights[2].get() };
    const SceneView view{ camera, sceneLights, 3, SpinDegrees(), viewport[2], viewport[3], stickerLook };
    if (!DrawScene(simulator.Cube(), view, twist))
        return false;
    ++counters.framesDrawn;
    return true;
}
