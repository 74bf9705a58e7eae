// The OpenGL window that shows the running puzzle: it turns key, mouse and
// timer events into simulator input, draws what the simulator holds, plays
// its sounds, and asks the user through dialogs. The puzzle itself, its
// history and its modes live in the Simulator it owns.
#pragma once

#include "CanvasDialogs.h"
#include "core/Simulator.h"
#include "model/ColourScheme.h"
#include "model/Gesture.h"
#include "render/Camera.h"
#include "render/Scene.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <wx/glcanvas.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

class wxSound;
class wxMenu;

// What the canvas has done since start-up, counted for the tests.
struct CanvasCounters {
    long framesDrawn = 0;     // by paints and twist animations
    int twistSoundsPlayed = 0;
    int resetSoundsPlayed = 0;
    long refreshRequests = 0;
    int popupsShown = 0;      // shown and closed again
};

class RubikCanvas : public wxGLCanvas, private Frontend {
public:
    RubikCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style, const wxString& name, const int* attribList);
    ~RubikCanvas() override;

    Simulator& Sim() { return simulator; }
    const Simulator& Sim() const { return simulator; }
    // The solve command and its search thread.

    // The simulator's operations, as the menus, the tests and the frame call them.
    void NewCube(int n) { simulator.NewCube(n); }
    void Command(int code) { simulator.Command(code); }
    void DoTwist(RubikCube::Action action) { simulator.DoTwist(action); }
    void AnimateTwist(RubikCube::Action action) { simulator.AnimateTwist(action); }
    void Undo() { simulator.Undo(); }
    void Redo() { simulator.Redo(); }
    void RunMacro(int index) { simulator.RunMacro(index); }
    void CloseScript() { simulator.CloseScript(); }
    RubikCube::Action RandomAction() { return simulator.RandomAction(); }

    // Events.
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnChar(wxKeyEvent& event);
    // Speed keys take plain keys as they go down, by place (canvas/Practice.cpp).
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void ToggleZSpin();

    // The mouse.
    Vec3 PickPoint(int x, int y);
    RubikCube::Action DragToAction(const Vec3& start, const Vec3& drag) const;
    // The right button's menu; the window shows it, its owner builds it.
    void SetPopupMenu(std::unique_ptr<wxMenu> menu);

    // How the stickers look (colour scheme, custom colours, marks): the
    // window, the twist animation and saved pictures all draw them so.
    void SetViewChoice(const ViewChoice& choice);
    const ViewChoice& GetViewChoice() const { return viewChoice; }
    // The View menu (canvas/View.cpp): a choice shown and kept in the
    // settings file; the Custom… dialog, whose colours show on the cube
    // while it is open and are kept on OK, forgotten on Cancel.
    void ChooseView(const ViewChoice& choice);
    void ChooseScheme(ColourScheme scheme);
    void ChooseMarks(StickerMarks marks);
    void ChooseCustomColours();
    // Where the View choice is kept: read from `path` now and written
    // there on every choice. Until this is called it is neither.
    void UseViewSettingsFile(const wxString& path);

    // Where the personal bests are kept: read from `path` now (a damaged
    // file gives none, silently) and written there when a counted solve
    // improves one. Until this is called they are neither read nor kept.
    void UseBestsFile(const wxString& path);
    const wxString& BestsFile() const { return bestsFile; }
    // Where counted solves are kept: the solves database at `path`, opened
    // now. The personal bests then come from it and the bests file (call
    // UseBestsFile first). Until this is called solves are not kept.
    void UseSolvesFile(const std::string& path);
    // The book of solves, or null.
    SolveLog* Solves() { return solveLog.get(); }

    // The Practice menu (canvas/Practice.cpp). Its choices are read from
    // `path` now (a damaged file gives the defaults, silently) and written
    // there whenever one changes; until this is called they are not kept.
    void UsePracticeFile(const wxString& path);
    void ToggleSpeedKeys();
    void ToggleInspection();
    bool SpeedKeysOn() const { return simulator.SpeedKeysOn(); }
    bool InspectionOn() const { return simulator.InspectionOn(); }
    void NewSolve();
    void EditKeyMap();

    // Files.
    void LoadScript();
    // Plays the script file at `path` from the next tick, in place of any
    // playing one. False, with the "Cannot Open" message, when it cannot be
    // opened (only regular files are); then nothing changes.
    bool PlayScriptFile(const std::string& path);
    void SaveLog();
    bool WriteLog(const wxString& path);
    void SaveImage();
    // Writes the view as a BMP file, or a PNG file when `path` ends in ".png"
    // (any case). False, with the "Cannot Save" message, on failure.
    bool WriteImage(const wxString& path);

    // Moves in standard notation (canvas/Moves.cpp, canvas/MovesFiles.cpp):
    // asked in a dialog, pasted, or opened from a file, they play one twist
    // a tick and are recorded like typed twists; the history up to the
    // position is copied or saved as notation.
    void PlayMovesFromDialog();
    void CopyMoves();
    void PasteMoves();
    // Plays `text` on the current cube; false, after showing where it does
    // not parse under `caption`, when it does not.
    void PlayNotation(const wxString& text, const wxString& caption);
    void OpenMoves();
    void SaveMoves();
    bool WriteMovesFile(const wxString& path);

    // Read access for the frame and for tests.
    const RubikCube& Cube() const { return simulator.Cube(); }
    const History& GetHistory() const { return simulator.GetHistory(); }
    History::const_iterator HistoryPosition() const { return simulator.HistoryPosition(); }
    int ScrambleCounter() const { return simulator.Scramble().Value(); }
    int TraceMode() const { return static_cast<int>(simulator.Trace()); }
    bool ScriptPlaying() const { return simulator.ScriptPlaying(); }
    double RotationSpeed() const { return simulator.Speed(); }
    uint8_t SelectedLayers() const { return simulator.Selection().selected; }
    int DigitRunCount() const { return simulator.Selection().digitRunCount; }
    bool Spinning() const { return spinClock.has_value(); }
    const Camera& GetCamera() const { return camera; }
    bool TwistSoundLoaded() const;
    bool ResetSoundLoaded() const;
    wxMenu* PopupMenuForTests() const { return popupMenu.get(); }
    const CanvasCounters& Counters() const { return counters; }
    int PopupCount() const { return counters.popupsShown; }
    long FramesDrawn() const { return counters.framesDrawn; }
    int TwistSoundsPlayed() const { return counters.twistSoundsPlayed; }
    int ResetSoundsPlayed() const { return counters.resetSoundsPlayed; }
    long RefreshRequests() const { return counters.refreshRequests; }

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    // Makes the GL context current, setting the fixed GL state the first
    // time. False while the window cannot be drawn on (not shown yet).
    bool MakeCurrent();

    // Draws the current view into the back buffer without swapping.
    // False when there is nothing to draw on (no context, empty client area).
    bool RenderScene();

private:
    // What the simulator asks of the window.
    bool ShowTwist(const RubikCube::Action& action, double durationMs) override;
    void PlaySound(Sound sound) override;
    void ShowStatus(int field, const std::string& text) override;
    void SaveBests(const PersonalBests& bests) override;
    void ShowError(const std::string& text, const std::string& caption) override;
    void RequestRedraw() override;
    void TurnView(double azimuthDegrees, double polarDegrees) override;
    void ToggleSpin() override;
    void Exit() override;

    // Draws the view as it is now, a twist in progress included, and shows it.
    void DrawCurrentFrame();
    void OnTwistFrame(wxTimerEvent& event);
    // Draws the view into the back buffer; false when there is no area.
    bool DrawView(const TwistFrame* twist);
    double SpinDegrees() const;
    bool OpenScriptFile(std::unique_ptr<std::istream>& stream, wxString& path);
    void SavePractice();
    // The items of the history before its position.
    std::vector<RubikCube::Action> TwistsUpToPosition() const;

    // Declared first: it must outlive everything that talks to GL.
    std::unique_ptr<wxGLContext> context;
    // Before the simulator, which writes to it, so that it outlives it.
    std::unique_ptr<SolveLog> solveLog;
    Simulator simulator;
    // After the simulator: its search must stop before the simulator goes.
    Camera camera;
    std::array<std::unique_ptr<WhiteLight>, 3> lights;
    ViewChoice viewChoice;
    StickerLook stickerLook = LookOf(viewChoice);
    std::unique_ptr<wxSound> twistSound;
    std::unique_ptr<wxSound> resetSound;
    std::unique_ptr<wxMenu> popupMenu;
    std::optional<wxStopWatch> spinClock; // runs while the view spins
    enum { kTwistFrameTimer = wxID_HIGHEST + 1 };
    wxTimer twistFrames; // runs while a twist is shown
    wxString bestsFile;
    // The solve clock's field as laid out, before any widening; 0 until read.
    int solveFieldWidth = 0;
    wxString viewSettingsFile;
    wxString practiceFile;

    // The mouse press that may become a drag twist.
    struct Press {
        Vec3 startPoint = { 0, 0, 0 };
        Vec3 currentPoint = { 0, 0, 0 };
        bool armed = false;
        bool menuClosed = false;
    } press;

    bool glStateReady = false;
    bool viewportPending = true;
    CanvasCounters counters;
    wxString movesText; // the moves last accepted in the dialog, offered again

    wxDECLARE_EVENT_TABLE();
};
