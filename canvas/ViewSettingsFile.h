// The View menu's choice (colour scheme, custom colours, sticker marks) kept
// in the user's settings file beside the personal bests.
#pragma once

#include "model/ColourScheme.h"

#include <wx/string.h>

// The choice stored at `path`: the defaults for anything missing, unknown or
// unreadable (a damaged file gives Classic with no marks). Shows nothing.
ViewChoice ReadViewSettingsFile(const wxString& path);

// Stores `choice` at `path`, keeping the file's other settings. False, with
// nothing shown, when that failed.
bool WriteViewSettingsFile(const wxString& path, const ViewChoice& choice);
