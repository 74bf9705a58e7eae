// Practice › Statistics…: the session's solves in a list that stays fast at
// any length, its figures, a graph of the times with the rolling ao5 and
// ao12, and what can be done with a solve (penalty, comment, delete, copy,
// replay) or a session (import, export). Practice › Sessions…: new, rename
// and switch sessions of the cube's size.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <wx/frame.h>
#include <wx/string.h>

class RubikCanvas;
class SolveLog;
class wxListCtrl;
class wxChoice;
class wxStaticText;
class GraphPanel;
class SolvesList;

// Questions the windows ask; tests put their own answers in their place.
struct PracticeDialogs {
    // Yes or no: message, caption.
    std::function<bool(const wxString&, const wxString&)> confirm;
    // A line of text: prompt, caption, initial text; nothing when cancelled.
    std::function<std::optional<wxString>(const wxString&, const wxString&, const wxString&)> askText;
    // Tells the user something: text, caption.
    std::function<void(const wxString&, const wxString&)> tell;

    static PracticeDialogs& Current();
    static PracticeDialogs Standard();
};

class StatisticsWindow : public wxFrame {
public:
    // Opens the window on the canvas's book of solves, or raises it.
    static StatisticsWindow* Open(RubikCanvas& canvas);
    // The window, if open.
    static StatisticsWindow* Find();

    StatisticsWindow(wxWindow* parent, RubikCanvas& canvas);
    ~StatisticsWindow() override;

    // Reads the book of solves again if it changed; the main window's tick
    // calls it.
    void Update();

    // What the buttons do, on the selected solve.
    void SetPenalty(int penalty); // Penalty's number
    void EditComment();
    void DeleteSolve();
    void CopySolve();
    void Replay();
    void Import();
    void Export();

    wxListCtrl* List();
    // The line above the list: size, session and count of solves.
    std::string Title() const;
    // The selected row, or -1.
    long Selected() const;
    void Select(long row);
    // The replay speed chosen: 0.25 to 4.
    double ReplaySpeed() const;
    void SetReplaySpeed(int choice);
    // The figures as shown, one "name current best" line each.
    wxString FiguresText() const;

private:
    void ShowFigures();

    RubikCanvas& canvas;
    SolveLog& log;
    uint64_t shownChanges = ~uint64_t(0);
    wxStaticText* title = nullptr;
    wxStaticText* figures = nullptr;
    GraphPanel* graph = nullptr;
    SolvesList* list = nullptr;
    wxChoice* speed = nullptr;
};

// Practice › Sessions…: a dialog to make a new session, rename one or make
// one current, for the cube's size.
void ShowSessionsDialog(RubikCanvas& canvas);
