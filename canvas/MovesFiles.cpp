// Moves in standard notation as text files: the history up to its position
// saved under a comment naming the cube's size, and such a file played back,
// on a new cube of that size when it names one.
#include "RubikCanvas.h"

#include "FileWriting.h"
#include "MovesDialog.h"
#include "core/MovesFile.h"
#include "model/Notation.h"
#include "model/ShownText.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

const char kMovesWildcard[] = "Text files (*.txt)|*.txt|All files (*.*)|*.*";

} // namespace

void RubikCanvas::OpenMoves()
{
    const wxString path = CanvasDialogs::Current().choosePath(
        "Open moves", wxEmptyString, "*.txt", kMovesWildcard, wxFD_OPEN);
    if (path.empty())
        return;
    const std::string bytesPath(static_cast<const char*>(path.fn_str()));
    Simulator::NotationText notation;
    const std::string problem = ReadMovesFile(bytesPath, notation.text);
    if (!problem.empty()) {
        CanvasDialogs::Current().showError(
            wxString::FromUTF8(Escaped(bytesPath) + ": " + problem), "Cannot Open");
        return;
    }
    // The bytes go to the parser as they are, so that a byte that is no
    // UTF-8 is reported where it stands; it is read when it reaches the
    // front of the queue, for the cube it meets there, or a fresh cube of
    // the size its comment states.
    notation.followStated = true;
    notation.where = Escaped(bytesPath);
    notation.caption = "Cannot Open";
    notation.status = notation.where;
    simulator.PlayNotation(std::move(notation));
}

void RubikCanvas::SaveMoves()
{
    const wxString path = CanvasDialogs::Current().choosePath(
        "Save moves as", "vantor.txt", "*.txt", kMovesWildcard,
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path.empty())
        WriteMovesFile(path);
}

bool RubikCanvas::WriteMovesFile(const wxString& path)
{
    // Everything typed so far is saved, twists still turning too.
    simulator.CompleteTwists();
    const std::string bytes = MovesFile(TwistsUpToPosition(), simulator.Cube().size);
    wxString error;
    if (WriteWholeFile(path, bytes.data(), bytes.size(), error))
        return true;
    CanvasDialogs::Current().showError(error, "Cannot Save");
    return false;
}
