// The personal bests in the settings file, merged with what is stored.
#include "BestsFile.h"

#include "Settings.h"

namespace {

// Reads and writes the bests as UTF-8 text under one settings key, leaving the parsing and merging
// to PersonalBests.
const char kBestsKey[] = "/Solves/Bests";

} // namespace

wxString StandardBestsPath() { return StandardSettingsPath(); }

PersonalBests ReadBestsFile(const wxString& path)
{
    const std::optional<wxString> stored = ReadSetting(path, kBestsKey);
    return stored ? PersonalBests::FromText(stored->utf8_string()) : PersonalBests();
}

bool WriteBestsFile(const wxString& path, const PersonalBests& bests)
{
    return UpdateSettings(path, [&](SettingsEditor& settings) {
        // Merged inside the callback, with the value the editor reads there, so bests stored since
        // this window last read the file still count.
        PersonalBests merged = bests;
        if (const std::optional<wxString> stored = settings.Read(kBestsKey))
            merged.Merge(PersonalBests::FromText(stored->utf8_string()));
        return settings.Write(kBestsKey, wxString::FromUTF8(merged.ToText()));
    });
}
