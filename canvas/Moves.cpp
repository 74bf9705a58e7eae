// Moves in standard notation from the "Play Moves" dialog and through the
// clipboard: played one twist a tick, recorded like typed twists, and the
// history up to its position copied as notation.
#include "RubikCanvas.h"

#include "MovesDialog.h"
#include "core/MovesFile.h"
#include "model/Notation.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>

namespace {

constexpr const char* kPlayingStatus = "Playing moves";

// The clipboard's text as the bytes it came in (UTF-8 on GTK), taken no
// further when there are more than a file of moves may hold: a huge text is
// not converted, copied or parsed.
class BoundedClipboardText : public wxDataObjectSimple {
public:
    BoundedClipboardText() : wxDataObjectSimple(wxDF_UNICODETEXT) {}
    bool SetData(size_t length, const void* buffer) override
    {
        tooLarge = length > kLargestMovesFile;
        if (!tooLarge)
            bytes.assign(static_cast<const char*>(buffer), length);
        while (!bytes.empty() && bytes.back() == '\0')
            bytes.pop_back();
        return true;
    }
    size_t GetDataSize() const override { return bytes.size(); }
    bool GetDataHere(void* buffer) const override
    {
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(buffer));
        return true;
    }

    std::string bytes;
    bool tooLarge = false;
};

// The clipboard's text, or why there is none to play. The toolkit's own
// messages are kept quiet: the caller says what went wrong.
std::optional<std::string> ClipboardText(std::string& problem)
{
    wxLogNull quiet;
    wxClipboardLocker locked;
    problem = "The clipboard holds no text.";
    if (!locked || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
        return std::nullopt;
    BoundedClipboardText data;
    if (!wxTheClipboard->GetData(data))
        return std::nullopt;
    if (data.tooLarge) {
        problem = "The clipboard's text is too large for moves (more than " +
                  std::to_string(kLargestMovesFile >> 20) + " MB).";
        return std::nullopt;
    }
    return std::move(data.bytes);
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

void RubikCanvas::PlayNotation(const wxString& text, const wxString& caption)
{
    // Read when it reaches the front of the queue, for the cube it meets
    // there: a "5N" typed before it may still be waiting.
    Simulator::NotationText notation;
    notation.text = text.utf8_string();
    notation.caption = caption.utf8_string();
    notation.status = kPlayingStatus;
    simulator.PlayNotation(std::move(notation));
}

void RubikCanvas::PlayMovesFromDialog()
{
    // The dialog checks the text for the cube it will meet: everything
    // waiting is done first.
    simulator.CompleteTwists();
    const std::optional<wxString> text =
        CanvasDialogs::Current().askMoves(simulator.Cube().size, movesText);
    if (!text)
        return;
    movesText = *text;
    PlayNotation(*text, "Cannot Play Moves");
}

void RubikCanvas::PasteMoves()
{
    std::string problem;
    std::optional<std::string> text = ClipboardText(problem);
    if (!text) {
        CanvasDialogs::Current().showError(problem, "Cannot Play Moves");
        return;
    }
    Simulator::NotationText notation;
    notation.text = std::move(*text);
    notation.caption = "Cannot Play Moves";
    notation.status = kPlayingStatus;
    simulator.PlayNotation(std::move(notation));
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
