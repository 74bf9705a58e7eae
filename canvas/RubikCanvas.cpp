// The canvas object: construction and teardown, its event table, the popup
// menu, the sounds and NewCube.
#include "RubikCanvas.h"

#include "app/MyFrame.h"
#include "render/Camera.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sound.h>
#include <wx/stdpaths.h>
#include <wx/wfstream.h>

#include <GL/gl.h>

wxBEGIN_EVENT_TABLE(RubikCanvas, wxGLCanvas)
    EVT_SIZE(RubikCanvas::OnSize)
    EVT_PAINT(RubikCanvas::OnPaint)
    EVT_CHAR(RubikCanvas::OnChar)
    EVT_MOUSE_EVENTS(RubikCanvas::OnMouseEvent)
    EVT_TIMER(wxID_ANY, RubikCanvas::OnTimer)
    EVT_MENU(ID_UNDO, RubikCanvas::OnMenuCommand)
    EVT_MENU(ID_REDO, RubikCanvas::OnMenuCommand)
    EVT_MENU(ID_TRACE_BACK, RubikCanvas::OnMenuCommand)
    EVT_MENU(ID_TRACE_FORE, RubikCanvas::OnMenuCommand)
    EVT_MENU(ID_QUIT, RubikCanvas::OnPopupQuit)
wxEND_EVENT_TABLE()

namespace {

// Sounds are looked up in the working directory first, then beside the
// program, then in the data folder of an installed program. A missing or
// unreadable file gives a sound that is not IsOk() and stays silent: the
// toolkit's error message about it is suppressed, since it would show up
// as a modal box that blocks the program.
wxSound* LoadSound(const wxString& name)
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
        wxSound* sound = new wxSound(path);
        if (sound->IsOk())
            return sound;
        delete sound;
    }
    return new wxSound;
}

} // namespace

CanvasDialogs& CanvasDialogs::Current()
{
    static CanvasDialogs dialogs = Standard();
    return dialogs;
}

CanvasDialogs CanvasDialogs::Standard()
{
    CanvasDialogs d;
    d.choosePath = [](const wxString& message, const wxString& defaultName,
                      const wxString& extension, const wxString& wildcard, int flags) {
        return wxFileSelector(message, wxEmptyString, defaultName, extension, wildcard, flags,
                              nullptr);
    };
    d.showError = [](const wxString& text, const wxString& caption) {
        wxMessageBox(text, caption, wxOK | wxCENTRE, nullptr);
    };
    return d;
}

RubikCanvas::RubikCanvas(MyFrame* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name, const int* attribList)
    : wxGLCanvas(parent, id, attribList, pos, size, style, name, wxNullPalette)
{
    // The context cannot be made current until the window is shown; the
    // fixed GL state is set the first time it is (see MakeCurrent).
    context = new wxGLContext(this);
    parentFrame = parent;
    cube = new RubikCube(3);
    rotationSpeed = 150.0;
    history = new History;
    historyPosition = history->begin();
    camera = new Camera(50.0, 30.0, 26.0, 11.0);
    light1 = new WhiteLight(0.16f, 0.8f, 10, -7, 10);
    light2 = new WhiteLight(0.12f, 0.6f, 5, 6, 8);
    light3 = new WhiteLight(0.12f, 0.6f, 0, 4, -2);
    scrambleCounter = 0;
    traceMode = 0;
    zSpinner = nullptr;
    scriptStream = nullptr;
    twistSound = LoadSound("twist.wav");
    resetSound = LoadSound("reset.wav");
    PlaySound(resetSound);

    popupMenu = new wxMenu;
    popupMenu->Append(ID_UNDO, "Undo");
    popupMenu->Append(ID_REDO, "Redo");
    popupMenu->Append(ID_SCRAMBLE, "Scramble");
    popupMenu->Append(ID_RESET, "Reset");
    popupMenu->Append(ID_TRACE_BACK, "TraceBack");
    popupMenu->Append(ID_TRACE_FORE, "TraceFore");
    popupMenu->Append(ID_TOGGLE_ZSPIN, "ToggleZSpin");
    popupMenu->Append(ID_QUIT, "Quit");
}

RubikCanvas::~RubikCanvas()
{
    delete scriptStream;
    delete zSpinner;
    delete resetSound;
    delete twistSound;
    delete popupMenu;
    if (glStateReady && IsShownOnScreen())
        SetCurrent(*context);
    delete light3;
    delete light2;
    delete light1;
    delete camera;
    delete history;
    delete cube;
    delete context;
}

bool RubikCanvas::MakeCurrent()
{
    if (!IsShownOnScreen())
        return false;
    if (!SetCurrent(*context))
        return false;
    if (!glStateReady) {
        glShadeModel(GL_FLAT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_NORMALIZE);
        glEnable(GL_LIGHTING);
        glClearColor(0.6f, 0.6f, 0.5f, 1.0f);
        glStateReady = true;
    }
    if (viewportPending) {
        const wxSize client = GetClientSize();
        glViewport(0, 0, client.x, client.y);
        viewportPending = false;
    }
    return true;
}

void RubikCanvas::NewCube(int n)
{
    if (n >= 2 && n <= 8) {
        delete cube;
        delete history;
        cube = new RubikCube(n);
        history = new History;
    } else {
        cube->Reset(cube->cubies);
    }
    historyPosition = history->begin();
    scrambleCounter = 0;
    traceMode = 0;
    PlaySound(resetSound);
    Refresh(false);
}

void RubikCanvas::PlaySound(wxSound* sound)
{
    if (!sound->IsOk())
        return;
    sound->Play(wxSOUND_ASYNC);
    ++(sound == twistSound ? twistSoundsPlayed : resetSoundsPlayed);
}

void RubikCanvas::Refresh(bool eraseBackground, const wxRect* rect)
{
    ++refreshRequests;
    wxGLCanvas::Refresh(eraseBackground, rect);
}

bool RubikCanvas::TwistSoundLoaded() const { return twistSound->IsOk(); }
bool RubikCanvas::ResetSoundLoaded() const { return resetSound->IsOk(); }

void RubikCanvas::SetStatus(const wxString& text)
{
    parentFrame->SetStatusText(text, 0);
}

void RubikCanvas::OnMenuCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_UNDO:       Command('b'); break;
    case ID_REDO:       Command('f'); break;
    case ID_TRACE_BACK: Command('B'); break;
    case ID_TRACE_FORE: Command('F'); break;
    }
}

// The popup's "Quit" ends the program the way the File menu's Quit does.
void RubikCanvas::OnPopupQuit(wxCommandEvent& event)
{
    parentFrame->OnQuit(event);
}
