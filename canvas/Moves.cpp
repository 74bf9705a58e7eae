// Moves in standard notation from the "Play Moves" dialog and through the
// clipboard: played one twist a tick, recorded like typed twists, and the
// history up to its position copied as notation.
#include "RubikCanvas.h"

#include "MovesDialog.h"
#include "model/Notation.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>

namespace {

constexpr const char* kPlayingStatus = "Playing moves";

// The clipboard's text, or nothing when it holds none. The toolkit's own
// messages are kept quiet: the caller says what went wrong.
std::optional<wxString> ClipboardText()
{
    wxLogNull quiet;
    wxClipboardLocker locked;
    if (!locked || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
        return std::nullopt;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return std::nullopt;
    return data.GetText();
}

bool SetClipboardText(const wxString& text)
{
    wxLogNull quiet;
    wxClipboardLocker locked;
    if (!locked)
        return false;
    // The clipboard takes ownership of the data object.
    return wxTheClipboard->SetData(new wxTextDataObject(text));
}

} // namespace

std::vector<RubikCube::Action> RubikCanvas::TwistsUpToPosition() const
{
    return std::vector<RubikCube::Action>(simulator.GetHistory().begin(),
                                          simulator.HistoryPosition());
}

bool RubikCanvas::PlayNotation(const wxString& text, const wxString& caption)
{
    CheckedMoves moves = CheckMoves(text, simulator.Cube().size);
    if (!moves.error.empty()) {
        CanvasDialogs::Current().showError(moves.error, caption);
        return false;
    }
    simulator.PlayMoves(std::move(moves.twists), kPlayingStatus);
    return true;
}

void RubikCanvas::PlayMovesFromDialog()
{
    const std::optional<wxString> text =
        CanvasDialogs::Current().askMoves(simulator.Cube().size, movesText);
    if (!text)
        return;
    movesText = *text;
    PlayNotation(*text, "Cannot Play Moves");
}

void RubikCanvas::PasteMoves()
{
    const std::optional<wxString> text = ClipboardText();
    if (!text) {
        CanvasDialogs::Current().showError("The clipboard holds no text.", "Cannot Play Moves");
        return;
    }
    PlayNotation(*text, "Cannot Play Moves");
}

void RubikCanvas::CopyMoves()
{
    // Everything typed so far is copied, twists still turning too.
    simulator.CompleteTwists();
    const std::vector<RubikCube::Action> twists = TwistsUpToPosition();
    const std::string notation = WriteMoves(twists, simulator.Cube().size);
    if (!SetClipboardText(wxString::FromUTF8(notation))) {
        CanvasDialogs::Current().showError("The clipboard cannot be opened.", "Cannot Copy Moves");
        return;
    }
    simulator.Status().Note(twists.size() == 1 ? "1 twist copied"
                                               : std::to_string(twists.size()) + " twists copied",
                            std::chrono::seconds(3));
}
