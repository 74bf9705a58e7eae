// The View menu's operations: colour scheme, custom colours and sticker
// marks, shown at once and kept in the settings file.
#include "RubikCanvas.h"

#include "ViewSettingsFile.h"

void RubikCanvas::UseViewSettingsFile(const wxString& path)
{
    viewSettingsFile = path;
    SetViewChoice(ReadViewSettingsFile(path));
}

void RubikCanvas::ChooseView(const ViewChoice& choice)
{
    SetViewChoice(choice);
    // A file that cannot be written costs only the choice's keeping.
    if (!viewSettingsFile.empty())
        WriteViewSettingsFile(viewSettingsFile, choice);
}

void RubikCanvas::ChooseScheme(ColourScheme scheme)
{
    ViewChoice choice = viewChoice;
    choice.scheme = scheme;
    ChooseView(choice);
}

void RubikCanvas::ChooseMarks(StickerMarks marks)
{
    ViewChoice choice = viewChoice;
    choice.marks = marks;
    ChooseView(choice);
}

void RubikCanvas::ChooseCustomColours()
{
    const ViewChoice before = viewChoice;
    // The dialog starts from the colours on the cube now.
    const FaceColours start = before.scheme == ColourScheme::Custom ? before.custom
                                                                    : SchemeColours(before.scheme);
    const auto preview = [this](const FaceColours& colours) {
        ViewChoice shown = viewChoice;
        shown.scheme = ColourScheme::Custom;
        shown.custom = colours;
        SetViewChoice(shown);
        Update(); // paint now: the dialog's own loop is running
    };
    const std::optional<FaceColours> chosen = CanvasDialogs::Current().askColours(start, preview);
    if (!chosen) {
        SetViewChoice(before);
        return;
    }
    ViewChoice choice = before;
    choice.scheme = ColourScheme::Custom;
    choice.custom = *chosen;
    ChooseView(choice);
}
