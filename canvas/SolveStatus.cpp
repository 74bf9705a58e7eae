// The canvas's part in the solve clock: its field of the status bar and the
// file that keeps the personal bests.
#include "RubikCanvas.h"

#include "BestsFile.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

void RubikCanvas::ShowSolveStatus(const std::string& text)
{
    auto* frame = wxDynamicCast(GetParent(), wxFrame);
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (bar && bar->GetFieldsCount() > kSolveStatusField)
        bar->SetStatusText(wxString::FromUTF8(text), kSolveStatusField);
}

void RubikCanvas::UseBestsFile(const wxString& path)
{
    bestsFile = path;
    simulator.SetBests(ReadBestsFile(path));
}

void RubikCanvas::SaveBests(const PersonalBests& bests)
{
    // A file that cannot be written loses only the later runs' view of the
    // bests; this run still shows them, and a dialog mid-solve would not help.
    if (!bestsFile.empty())
        WriteBestsFile(bestsFile, bests);
}
