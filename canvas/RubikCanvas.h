// The OpenGL window that holds the running puzzle: the cube, the move
// history, the view, the sounds, the script being played and the counters
// of the timer-driven modes. Every input event is routed through here.
#pragma once

#include "model/Gesture.h"
#include "model/MoveLog.h"
#include "model/RubikCube.h"

#include <functional>
#include <wx/glcanvas.h>
#include <wx/timer.h>

class MyFrame;
class Camera;
class WhiteLight;
struct ZSpinner;
class wxFileInputStream;
class wxSound;
class wxMenu;

// Menu command ids shared by the menu bar and the popup menu.
enum MenuId {
    ID_OPEN_FILE = 100,
    ID_SAVE_LOG = 101,
    ID_SAVE_IMAGE = 102,
    ID_QUIT = 103,
    ID_RESET = 104,
    ID_SCRAMBLE = 105,
    ID_UNDO = 106,
    ID_REDO = 107,
    ID_TRACE_BACK = 108,
    ID_TRACE_FORE = 109,
    ID_TOGGLE_ZSPIN = 110,
    ID_SIZE_2 = 112, // .. ID_SIZE_2 + 6 for 8×8×8
    ID_SPEED_UP = 119,
    ID_SLOW_DOWN = 120,
};

// How the canvas talks to the user through modal dialogs. Tests replace
// these so that no dialog has to be answered by hand.
struct CanvasDialogs {
    // Asks for a path: message, default file name, default extension,
    // wildcard, wxFD_OPEN or wxFD_SAVE. Empty when cancelled.
    std::function<wxString(const wxString&, const wxString&, const wxString&,
                           const wxString&, int)> choosePath;
    // Tells the user something went wrong: text, caption.
    std::function<void(const wxString&, const wxString&)> showError;

    static CanvasDialogs& Current();
    static CanvasDialogs Standard();
};

class RubikCanvas : public wxGLCanvas {
public:
    RubikCanvas(MyFrame* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style, const wxString& name, const int* attribList);
    ~RubikCanvas() override;

    void NewCube(int n);

    // Painting and the view.
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void ToggleZSpin();
    void AnimateTwist(RubikCube::Action action);

    // The command language.
    void Command(int code);
    void OnChar(wxKeyEvent& event);
    void CloseScript();

    // The history.
    void DoTwist(RubikCube::Action action);
    void Undo();
    void Redo();

    RubikCube::Action RandomAction();
    void RunMacro(int index);
    void OnTimer(wxTimerEvent& event);

    // The mouse.
    void OnMouseEvent(wxMouseEvent& event);
    Vec3 PickPoint(int x, int y);
    RubikCube::Action DragToAction(const Vec3& start, const Vec3& drag) const;

    // Files.
    wxFileInputStream* OpenScriptFile();
    void LoadScript(wxCommandEvent& event);
    // Plays the script file at `path` from the next tick, in place of any
    // playing one. False, with the "Cannot Open" message, when it cannot be
    // opened (only regular files are); then nothing changes.
    bool PlayScriptFile(const wxString& path);
    void SaveLog(wxCommandEvent& event);
    bool WriteLog(const wxString& path);
    void SaveImage(wxCommandEvent& event);
    // Writes the view as a BMP file, or a PNG file when `path` ends in ".png"
    // (any case). False, with the "Cannot Save" message, on failure.
    bool WriteImage(const wxString& path);

    // Read access for the frame and for tests.
    const RubikCube& Cube() const { return *cube; }
    const History& GetHistory() const { return *history; }
    History::const_iterator HistoryPosition() const { return historyPosition; }
    int ScrambleCounter() const { return scrambleCounter; }
    int TraceMode() const { return traceMode; }
    bool ScriptPlaying() const { return scriptStream != nullptr; }
    bool Spinning() const { return zSpinner != nullptr; }
    double RotationSpeed() const { return rotationSpeed; }
    const Camera& GetCamera() const { return *camera; }
    bool TwistSoundLoaded() const;
    bool ResetSoundLoaded() const;
    wxMenu* PopupMenuForTests() const { return popupMenu; }
    // Number of times the popup menu has been shown and closed.
    int PopupCount() const { return popupCount; }
    // Frames drawn by paints and twist animations since start-up.
    long FramesDrawn() const { return framesDrawn; }
    // Sounds started and repaints requested since start-up.
    int TwistSoundsPlayed() const { return twistSoundsPlayed; }
    int ResetSoundsPlayed() const { return resetSoundsPlayed; }
    long RefreshRequests() const { return refreshRequests; }
    // The command interpreter's selected layers and digit run count.
    static uint8_t SelectedLayers();
    static int DigitRunCount();

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    // Makes the GL context current, setting the fixed GL state the first
    // time. False while the window cannot be drawn on (not shown yet).
    bool MakeCurrent();

    // Draws the current view into the back buffer without swapping.
    // False when there is nothing to draw on (no context, empty client area).
    bool RenderScene();

private:
    // Carries out one command; false when `code` is no command (ignored).
    bool CarryOut(int code);
    void OnPopupQuit(wxCommandEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    void ApplyZSpin() const;
    void PlaySound(wxSound* sound);
    void SetStatus(const wxString& text);
    bool Busy() const;
    enum class ScriptStep { Feed, Nothing, Ended };
    ScriptStep NextScriptCommand(int& code);

    RubikCube* cube;
    History* history;
    History::iterator historyPosition;
    int scrambleCounter;
    int traceMode;
    wxFileInputStream* scriptStream;
    wxSound* twistSound;
    wxSound* resetSound;
    double rotationSpeed;
    ZSpinner* zSpinner;
    MyFrame* parentFrame;
    Camera* camera;
    WhiteLight* light1;
    WhiteLight* light2;
    WhiteLight* light3;
    wxMenu* popupMenu;

    wxGLContext* context;
    bool glStateReady = false;
    bool viewportPending = true;
    int popupCount = 0;
    long framesDrawn = 0;
    int twistSoundsPlayed = 0;
    int resetSoundsPlayed = 0;
    long refreshRequests = 0;

    wxDECLARE_EVENT_TABLE();
};
