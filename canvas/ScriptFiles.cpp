// Move scripts: opening one for playback, and saving the history as a log
// that replays it on a fresh cube of the same size.
#include "RubikCanvas.h"

#include "FileWriting.h"
#include "core/MovesFile.h"
#include "model/ShownText.h"

#include <fstream>
#include <wx/filedlg.h>
#include <wx/filename.h>

// Asks for a script and opens it; false (after telling the user) when it
// cannot be opened, or when the user cancelled.
bool RubikCanvas::OpenScriptFile(std::unique_ptr<std::istream>& stream, wxString& path)
{
    path = CanvasDialogs::Current().choosePath(
        "Open file..", wxEmptyString, "*.dem",
        "dem files(*.dem)|*.dem|log files(*.log)|*.log|All files(*.*)|*.*", wxFD_OPEN);
    if (path.empty())
        return false;

    // Only a regular file is opened: a folder cannot be read, and opening a
    // named pipe would hold the program until something writes into it.
    if (wxFileName::FileExists(path)) {
        auto file = std::make_unique<std::ifstream>(path.fn_str(), std::ios::binary);
        if (file->is_open()) {
            simulator.Status().ShowMode(path.utf8_string());
            stream = std::move(file);
            return true;
        }
    }
    CanvasDialogs::Current().showError(path, "Cannot Open");
    return false;
}

bool RubikCanvas::PlayScriptFile(const std::string& path)
{
    // Opened as the dialog's choice is: regular files only, our own message.
    // The name is kept as the bytes it was given in, and shown escaped.
    const std::string shown = Escaped(path);
    if (RegularFileProblem(path).empty()) {
        auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
        if (file->is_open()) {
            simulator.Status().ShowMode(shown);
            simulator.PlayScript(std::move(file), shown);
            return true;
        }
    }
    CanvasDialogs::Current().showError(wxString::FromUTF8(shown), "Cannot Open");
    return false; // whatever was playing goes on
}

void RubikCanvas::LoadScript()
{
    std::unique_ptr<std::istream> stream;
    wxString path;
    OpenScriptFile(stream, path);
    // A script that cannot be opened still stops the one playing.
    simulator.PlayScript(std::move(stream), path.utf8_string());
}

void RubikCanvas::SaveLog()
{
    const wxString path = CanvasDialogs::Current().choosePath(
        "Save log as", "vantor.log", "*.log", "log files (*.log)|*.log|Allfiles (*.*)|*.*",
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path.empty())
        WriteLog(path);
}

bool RubikCanvas::WriteLog(const wxString& path)
{
    // Everything typed so far goes into the log, twists still turning too.
    simulator.CompleteTwists();
    const std::string bytes = simulator.LogBytes();
    wxString error;
    if (WriteWholeFile(path, bytes.data(), bytes.size(), error))
        return true;
    CanvasDialogs::Current().showError(error, "Cannot Save");
    return false;
}
