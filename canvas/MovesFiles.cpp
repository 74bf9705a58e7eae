// Moves in standard notation as text files: the history up to its position
// saved under a comment naming the cube's size, and such a file played back,
// on a new cube of that size when it names one.
#include "RubikCanvas.h"

#include "FileWriting.h"
#include "MovesDialog.h"
#include "model/Notation.h"

#include <fstream>
#include <iterator>
#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

const char kMovesWildcard[] = "Text files (*.txt)|*.txt|All files (*.*)|*.*";

// A text of notation this long holds far more twists than a text may play.
constexpr std::streamsize kLargestMovesFile = 4 << 20;

// The whole of a regular file of at most kLargestMovesFile bytes, or an
// error message saying why it cannot be had.
bool ReadMovesFile(const wxString& path, std::string& bytes, wxString& error)
{
    // Only a regular file is opened: a folder cannot be read, and opening a
    // named pipe would hold the program until something writes into it.
    if (!wxFileName::FileExists(path)) {
        error = path;
        return false;
    }
    std::ifstream file(path.fn_str(), std::ios::binary);
    if (!file.is_open()) {
        error = path;
        return false;
    }
    bytes.assign(kLargestMovesFile + 1, '\0');
    file.read(bytes.data(), kLargestMovesFile + 1);
    if (file.bad()) {
        error = wxString::Format("%s cannot be read.", path);
        return false;
    }
    bytes.resize(static_cast<size_t>(file.gcount()));
    if (bytes.size() > static_cast<size_t>(kLargestMovesFile)) {
        error = wxString::Format("%s is too large for a file of moves.", path);
        return false;
    }
    return true;
}

} // namespace

void RubikCanvas::OpenMoves()
{
    const wxString path = CanvasDialogs::Current().choosePath(
        "Open moves", wxEmptyString, "*.txt", kMovesWildcard, wxFD_OPEN);
    if (path.empty())
        return;
    std::string bytes;
    wxString error;
    if (!ReadMovesFile(path, bytes, error)) {
        CanvasDialogs::Current().showError(error, "Cannot Open");
        return;
    }
    const std::optional<int> stated = SizeComment(bytes);
    if (stated && (*stated < 2 || *stated > 8)) {
        CanvasDialogs::Current().showError(
            wxString::Format("%s is for the %dx%dx%d cube; this program has sizes 2 to 8.",
                             path, *stated, *stated, *stated),
            "Cannot Open");
        return;
    }
    const int n = stated.value_or(simulator.Cube().size);
    // The bytes go to the parser as they are, so that a byte that is no
    // UTF-8 is reported where it stands.
    ParsedMoves moves = ParseMoves(bytes, n);
    if (moves.error) {
        CanvasDialogs::Current().showError(path + "\n" + DescribeError(*moves.error),
                                           "Cannot Open");
        return;
    }
    // Like a log's first line, a stated size starts a fresh cube.
    if (stated)
        simulator.NewCube(n);
    simulator.PlayMoves(std::move(moves.twists), path.utf8_string());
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
