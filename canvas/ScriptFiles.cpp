// Move scripts: opening one for playback, and saving the history as a log
// that replays it on a fresh cube of the same size.
#include "RubikCanvas.h"

#include "FileWriting.h"
#include "app/MyFrame.h"

#include <memory>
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
        return stream;
    }
    CanvasDialogs::Current().showError(path, "Cannot Open");
    delete stream;
    return nullptr;
}

bool RubikCanvas::PlayScriptFile(const wxString& path)
{
    // Opened as the dialog's choice is: regular files only, our own message.
    std::unique_ptr<wxFileInputStream> stream;
    if (wxFileName::FileExists(path)) {
        wxLogNull quiet;
        stream = std::make_unique<wxFileInputStream>(path);
    }
    if (!stream || !stream->IsOk()) {
        CanvasDialogs::Current().showError(path, "Cannot Open");
        return false; // whatever was playing goes on
    }
    CloseScript();
    scriptStream = stream.release();
    SetStatus(path);
    return true;
}

void RubikCanvas::LoadScript(wxCommandEvent& WXUNUSED(event))
{
    wxFileInputStream* stream = OpenScriptFile();
    CloseScript();
    scriptStream = stream;
}

void RubikCanvas::SaveLog(wxCommandEvent& WXUNUSED(event))
{
    const wxString path = CanvasDialogs::Current().choosePath(
        "Save log as", "vantor.log", "*.log", "log files (*.log)|*.log|Allfiles (*.*)|*.*",
        wxFD_SAVE);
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
