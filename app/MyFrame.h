// The main window: the menus built from the command table, the status bar
// (the status text, then the solve clock) and the 50 ms timer that drives
// script playback, scrambling, tracing, the running solve clock's field, the
// solver's progress and the Statistics window's view of the solves.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>

class RubikCanvas;

class MyFrame : public wxFrame {
public:
    MyFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
            long style);
    ~MyFrame() override;

    void OnQuit(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    void SetCanvas(RubikCanvas* c);
    RubikCanvas* GetCanvas() const { return canvas; }
    wxTimer* GetTimer() const { return timer.get(); }
    // Checks the View menu's radio items of the canvas's colour scheme and
    // sticker marks.
    void ShowViewChoice();
    // Sets the check marks of the menu bar to what the canvas holds.
    void ShowChecks();

private:
    // Every menu item, of the bar and of the popup, ends here.
    void OnMenu(wxCommandEvent& event);

    std::unique_ptr<wxTimer> timer;
    RubikCanvas* canvas = nullptr; // a child window: the toolkit deletes it

    wxDECLARE_EVENT_TABLE();
};

// Builds the main window with its canvas and shows it; what the program's
// start-up does. Returns the frame.
MyFrame* CreateMainWindow();
