// The "Play Moves" dialog and the check of its text that it shares with the
// other ways of playing moves.
#include "MovesDialog.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

// The byte order mark that a pasted or loaded text may start with; the
// parser skips it and does not count it as a column.
const wxUniChar kByteOrderMark(0xFEFF);

// The index in `text` of the character at the error's line and column.
long IndexOf(const wxString& text, const NotationError& e)
{
    size_t i = !text.empty() && text[0] == kByteOrderMark ? 1 : 0;
    for (int line = 1; line < e.line && i < text.length(); ++i)
        if (text[i] == '\n')
            ++line;
    const size_t at = i + static_cast<size_t>(e.column > 0 ? e.column - 1 : 0);
    return static_cast<long>(std::min(at, text.length()));
}

wxString TwistCount(size_t count)
{
    if (count == 0)
        return "No moves";
    return wxString::Format(count == 1 ? "%zu twist" : "%zu twists", count);
}

const wxColour kErrorText(170, 0, 0);
const wxColour kErrorMark(255, 170, 170);

} // namespace

CheckedMoves CheckMoves(const wxString& text, int n)
{
    MovesText parsed = ReadMovesText(text.utf8_string(), n, false);
    CheckedMoves checked;
    if (parsed.error) {
        checked.error = wxString::FromUTF8(DescribeError(*parsed.error));
        checked.errorAt = IndexOf(text, *parsed.error);
    } else {
        checked.twists = std::move(parsed.twists);
    }
    return checked;
}

MovesDialog::MovesDialog(wxWindow* parent, int n, const wxString& initial)
    : wxDialog(parent, wxID_ANY, "Play Moves", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      size(n)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY,
                                 wxString::Format("Moves for the %dx%dx%d cube "
                                                  "(Ctrl+Enter plays them):", n, n, n)),
                wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP));
    // Rich text, so that the error's character can be marked in colour.
    text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(480, 140),
                          wxTE_MULTILINE | wxTE_RICH2);
    text->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
    column->Add(text, wxSizerFlags(1).Expand().Border());
    // Room for two lines: the messages that list what was expected are long.
    verdict = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                               wxSize(-1, 2 * GetCharHeight() + 4), wxST_NO_AUTORESIZE);
    column->Add(verdict, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border());
    SetSizerAndFit(column);

    text->Bind(wxEVT_TEXT, &MovesDialog::OnText, this);
    pause.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Check(); }, pause.GetId());
    Bind(wxEVT_BUTTON, &MovesDialog::OnOk, this, wxID_OK);
    Bind(wxEVT_CHAR_HOOK, &MovesDialog::OnCharHook, this);
    verdict->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        ShowVerdict();
        event.Skip();
    });

    text->ChangeValue(initial);
    text->SelectAll(); // typing replaces the offered moves
    text->SetFocus();
    Check();
}

wxString MovesDialog::Text() const
{
    return text->GetValue();
}

wxString MovesDialog::Verdict() const
{
    return verdictText;
}

void MovesDialog::ShowVerdict()
{
    verdict->SetLabel(verdictText);
    verdict->Wrap(verdict->GetClientSize().x);
}

bool MovesDialog::Check()
{
    pause.Stop();
    const CheckedMoves checked = CheckMoves(text->GetValue(), size);
    const bool parses = checked.error.empty();
    verdict->SetForegroundColour(parses ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)
                                        : kErrorText);
    verdictText = parses ? TwistCount(checked.twists.size()) : checked.error;
    ShowVerdict();
    errorAt = checked.errorAt;
    Mark(errorAt);
    return parses;
}

void MovesDialog::Mark(long at)
{
    const long end = text->GetLastPosition();
    if (marked >= 0 && marked < end)
        text->SetStyle(marked, marked + 1,
                       wxTextAttr(wxNullColour, text->GetBackgroundColour()));
    // An error after the last character (a bracket left open) has nothing
    // to colour; the caret shows it when OK is refused.
    marked = at >= 0 && at < end ? at : -1;
    if (marked >= 0)
        text->SetStyle(marked, marked + 1, wxTextAttr(wxNullColour, kErrorMark));
}

void MovesDialog::OnText(wxCommandEvent& WXUNUSED(event))
{
    pause.StartOnce(kCheckPauseMs);
}

void MovesDialog::OnOk(wxCommandEvent& WXUNUSED(event))
{
    Accept();
}

void MovesDialog::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.ControlDown())
        Accept();
    else
        event.Skip();
}

void MovesDialog::Accept()
{
    if (Check()) {
        if (IsModal())
            EndModal(wxID_OK);
        return;
    }
    text->SetFocus();
    if (errorAt < text->GetLastPosition())
        text->SetSelection(errorAt, errorAt + 1);
    else
        text->SetInsertionPoint(errorAt);
    wxBell();
}

std::optional<wxString> AskMovesInDialog(int n, const wxString& initial)
{
    MovesDialog dialog(wxTheApp->GetTopWindow(), n, initial);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.Text();
}
