// The personal bests kept between runs in the user's settings file (key
// /Solves/Bests, through canvas/Settings); a damaged file counts as no bests.
#pragma once

#include "core/PersonalBests.h"

#include <wx/string.h>

// The toolkit's place for a user's settings in the XDG layout:
// $XDG_CONFIG_HOME/vantor.conf, by default ~/.config/vantor.conf.
wxString StandardBestsPath();

// The bests stored at `path`: none when the file is missing, is no regular
// file, is longer than any settings file of ours, is not UTF-8, cannot be
// read or holds no valid bests. Never shows the user anything.
PersonalBests ReadBestsFile(const wxString& path);

// Stores `bests` at `path` merged with the bests stored there now, keeping
// for each size the better time and the fewer moves of both, so that another
// window's best saved meanwhile stays; every other setting a readable file
// holds stays too. See UpdateSettings for the lock, links and replacement.
// False, with nothing shown, when that failed.
bool WriteBestsFile(const wxString& path, const PersonalBests& bests);
