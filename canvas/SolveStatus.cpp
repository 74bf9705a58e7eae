// The canvas's part in the solve clock: its field of the status bar, the
// file that keeps the personal bests and the database that keeps the solves.
#include "RubikCanvas.h"

#include "BestsFile.h"

#include <algorithm>
#include <wx/frame.h>
#include <wx/statusbr.h>

void RubikCanvas::ShowSolveStatus(const std::string& text)
{
    auto* frame = wxDynamicCast(GetParent(), wxFrame);
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (!bar || bar->GetFieldsCount() <= kSolveStatusField)
        return;
    // A result with its averages may need more room than the field was laid
    // out for: it widens while the text needs it, and the first field gives
    // way.
    const wxString shown = wxString::FromUTF8(text);
    wxRect field;
    if (solveFieldWidth == 0 && bar->GetFieldRect(kSolveStatusField, field))
        solveFieldWidth = field.width;
    // The field's frame and padding take about 40 pixels of its width.
    const int width = std::max(solveFieldWidth, bar->GetTextExtent(shown).x + 48);
    if (solveFieldWidth > 0 && bar->GetFieldRect(kSolveStatusField, field) && field.width != width) {
        const int widths[] = {-1, width};
        bar->SetStatusWidths(2, widths);
    }
    bar->SetStatusText(shown, kSolveStatusField);
}

void RubikCanvas::UseBestsFile(const wxString& path)
{
    bestsFile = path;
    simulator.SetBests(ReadBestsFile(path));
}

void RubikCanvas::UseSolvesFile(const std::string& path)
{
    simulator.SetSolveLog(nullptr);
    solveLog = std::make_unique<SolveLog>(path);
    simulator.SetSolveLog(solveLog.get());
    const PersonalBests fromSettings = bestsFile.empty() ? PersonalBests() : ReadBestsFile(bestsFile);
    simulator.SetBests(solveLog->Bests(fromSettings));
}

void RubikCanvas::SaveBests(const PersonalBests& bests)
{
    // A file that cannot be written loses only the later runs' view of the
    // bests; this run still shows them, and a dialog mid-solve would not help.
    if (!bestsFile.empty())
        WriteBestsFile(bestsFile, bests);
}
