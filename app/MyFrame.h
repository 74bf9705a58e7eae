// The main window: menus, the one-field status bar and the 50 ms timer that
// drives script playback, scrambling and tracing.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

class RubikCanvas;

// The status bar's text whenever nothing else is going on.
extern const char kHelpText[];

class MyFrame : public wxFrame {
public:
    MyFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
            long style);
    ~MyFrame() override;

    void OnQuit(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    void SetCanvas(RubikCanvas* c) { canvas = c; }
    RubikCanvas* GetCanvas() const { return canvas; }
    wxTimer* GetTimer() const { return timer; }

private:
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnLoadScript(wxCommandEvent& event);
    void OnSaveLog(wxCommandEvent& event);
    void OnSaveImage(wxCommandEvent& event);
    void OnCommandItem(wxCommandEvent& event);
    void OnCubeSize(wxCommandEvent& event);

    wxTimer* timer;
    RubikCanvas* canvas = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Builds the main window with its canvas and shows it; what the program's
// start-up does. Returns the frame.
MyFrame* CreateMainWindow();
