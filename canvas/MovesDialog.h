// The "Play Moves" dialog: a text box of moves in standard notation that is
// accepted only once it parses, with the first error shown and marked.
#pragma once

#include "model/Notation.h"
#include "model/RubikCube.h"

#include <optional>
#include <vector>
#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/timer.h>

class wxStaticText;
class wxTextCtrl;

// A text of moves checked for a cube of size n.
struct CheckedMoves {
    std::vector<RubikCube::Action> twists;
    wxString error;    // "line L, column C: message"; empty when the text parses
    long errorAt = -1; // the index in the text of the character the error is at
};
CheckedMoves CheckMoves(const wxString& text, int n);

class MovesDialog : public wxDialog {
public:
    MovesDialog(wxWindow* parent, int n, const wxString& initial);

    wxString Text() const;
    // The line under the text box: the error, or how many twists it makes.
    wxString Verdict() const;
    // The character marked as the error, or -1.
    long Marked() const { return marked; }
    // Checks the text as it stands and shows the verdict; true when it parses.
    bool Check();
    // Typing checks the text only after a pause this long, so a long text is
    // not read again for every key.
    static constexpr int kCheckPauseMs = 250;

private:
    void OnText(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // Closes the dialog when the text parses; else puts the caret on the error.
    void Accept();
    void Mark(long at);
    // Shows the verdict wrapped to the width it has.
    void ShowVerdict();

    int size;
    wxTextCtrl* text = nullptr;
    wxStaticText* verdict = nullptr;
    wxString verdictText;
    long errorAt = -1; // where the text's error is, or -1
    long marked = -1;  // the character coloured as the error, or -1
    wxTimer pause;     // runs from the last change of the text to its check
};

// Shows the dialog for a cube of size n; the accepted text, or nothing when
// cancelled. The real dialog behind CanvasDialogs::askMoves.
std::optional<wxString> AskMovesInDialog(int n, const wxString& initial);
