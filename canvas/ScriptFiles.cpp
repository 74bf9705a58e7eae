// Move scripts: opening one for playback, and saving the history as a log
// that replays it on a fresh cube of the same size.
#include "RubikCanvas.h"

#include "FileWriting.h"
#include "app/MyFrame.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

wxFileInputStream* RubikCanvas::OpenScriptFile()
{
    const wxString path = CanvasDialogs::Current().choosePath(
        "Open file..", wxEmptyString, "*.dem",
        "dem files(*.dem)|*.dem|log files(*.log)|*.log|All files(*.*)|*.*", wxFD_OPEN);
    if (path.empty())
        return nullptr;

    // Only a regular file is opened: a folder cannot be read, and opening a
    // named pipe would hold the program until something writes into it.
    wxFileInputStream* stream = nullptr;
    if (wxFileName::FileExists(path)) {
        // Our own message box below tells the user; the toolkit's log
        // message would be a second, redundant box.
        wxLogNull quiet;
        stream = new wxFileInputStream(path);
    }
    if (stream && stream->IsOk()) {
        SetStatus(path);
        scriptPath = path;
        return stream;
    }
    CanvasDialogs::Current().showError(path, "Cannot Open");
    delete stream;
    return nullptr;
}

void RubikCanvas::LoadScript(wxCommandEvent& WXUNUSED(event))
{
    wxFileInputStream* stream = OpenScriptFile();
    CloseScript();
    scriptStream = stream;
    // Digits typed before the script are no part of it: left pending, they
    // would join its first digits ("8" then a log's "3N" makes an 8x8x8).
    if (scriptStream)
        ClearSelection();
}

void RubikCanvas::SaveLog(wxCommandEvent& WXUNUSED(event))
{
    const wxString path = CanvasDialogs::Current().choosePath(
        "Save log as", "vantor.log", "*.log", "log files (*.log)|*.log|Allfiles (*.*)|*.*",
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path.empty())
        WriteLog(path);
}

bool RubikCanvas::WriteLog(const wxString& path)
{
    const std::string bytes = EncodeLog(cube->size, *history, historyPosition);
    wxString error;
    if (WriteWholeFile(path, bytes.data(), bytes.size(), error))
        return true;
    CanvasDialogs::Current().showError(error, "Cannot Save");
    return false;
}
