// The Practice menu's choices kept in the user's settings file: speed keys
// and inspection on or off, and the speed keys' map, under /Practice/.
#pragma once

#include "model/SpeedKeys.h"

#include <wx/string.h>

struct PracticeSettings {
    bool speedKeys = false;
    bool inspection = false;
    SpeedKeyMap keyMap;
};

// The choices stored at `path`. A missing or damaged file, or a damaged
// entry, gives the default for what it held (off, off, the default map; a
// damaged entry of the map the default place of that binding). Never shows
// the user anything.
PracticeSettings ReadPracticeSettings(const wxString& path);

// Stores the choices at `path`, keeping every other setting the file holds.
// False, with nothing shown, when that failed.
bool WritePracticeSettings(const wxString& path, const PracticeSettings& settings);
