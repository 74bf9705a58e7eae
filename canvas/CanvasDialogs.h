// The modal dialogs through which the window asks and tells the user
// things. Tests put their own answers in their place.
#pragma once

#include "model/ColourScheme.h"
#include "model/SpeedKeys.h"

#include <functional>
#include <optional>
#include <wx/string.h>

// How the canvas talks to the user through modal dialogs. Tests replace
// these so that no dialog has to be answered by hand.
struct CanvasDialogs {
    // Asks for a path: message, default file name, default extension,
    // wildcard, wxFD_OPEN or wxFD_SAVE. Empty when cancelled.
    std::function<wxString(const wxString&, const wxString&, const wxString&,
                           const wxString&, int)> choosePath;
    // Tells the user something went wrong: text, caption.
    std::function<void(const wxString&, const wxString&)> showError;
    // Asks for moves in standard notation for a cube of size n, offering
    // `initial`; the text is accepted only once it parses. Nothing when
    // cancelled.
    std::function<std::optional<wxString>(int n, const wxString& initial)> askMoves;
    // Asks for six face colours starting from `start`, showing each change
    // through `preview`. Nothing when cancelled.
    std::function<std::optional<FaceColours>(const FaceColours& start,
                                             const std::function<void(const FaceColours&)>& preview)>
        askColours;
    // Shows the key map for the user to change; the new map, or nothing
    // when cancelled.
    std::function<std::optional<SpeedKeyMap>(const SpeedKeyMap& map)> editKeyMap;

    static CanvasDialogs& Current();
    static CanvasDialogs Standard();
};
