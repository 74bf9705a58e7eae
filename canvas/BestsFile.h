// The personal bests kept between runs in the user's settings file, through
// the toolkit's file config; a damaged file counts as no bests at all.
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

// Stores `bests` at `path`, keeping any other settings a readable file holds,
// by writing a new file beside it and renaming it over the old one (creating
// the folder if needed). False, with nothing shown, when that failed.
bool WriteBestsFile(const wxString& path, const PersonalBests& bests);
