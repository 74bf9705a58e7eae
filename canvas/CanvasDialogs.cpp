// The dialogs the program uses when no test has put its own in their place.
#include "CanvasDialogs.h"

#include "ColoursDialog.h"
#include "KeyMapDialog.h"
#include "MovesDialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

// Fills a table of dialog functions with toolkit boxes and the program's own dialogs. Current
// hands out one shared, changeable table, made by Standard on the first call, so a function
// replaced through the reference stays replaced for later callers.
CanvasDialogs& CanvasDialogs::Current()
{
    static CanvasDialogs dialogs = Standard();
    return dialogs;
}

CanvasDialogs CanvasDialogs::Standard()
{
    CanvasDialogs d;
    d.choosePath = [](const wxString& message, const wxString& defaultName,
                      const wxString& extension, const wxString& wildcard, int flags) {
        return wxFileSelector(message, wxEmptyString, defaultName, extension, wildcard, flags,
                              nullptr);
    };
    d.showError = [](const wxString& text, const wxString& caption) {
        wxMessageBox(text, caption, wxOK | wxCENTRE, nullptr);
    };
    d.askMoves = AskMovesInDialog;
    d.askColours = [](const FaceColours& start, const std::function<void(const FaceColours&)>& preview) {
        // Without an application object there is no top window to ask for, and the dialog gets no
        // parent.
        return AskColoursInDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, start, preview);
    };
    d.editKeyMap = EditKeyMapInDialog;
    return d;
}
