// Reading and writing the Practice menu's choices in the settings file.
#include "PracticeSettings.h"

#include "Settings.h"

#include <optional>

namespace {

// Reading and writing share these keys; changing one orphans the choice already stored under it.
const char kSpeedKeysKey[] = "/Practice/SpeedKeys";
const char kInspectionKey[] = "/Practice/Inspection";
const char kKeyMapKey[] = "/Practice/KeyMap";

// "1" is on; anything else, "0" included, is off.
bool On(const std::optional<wxString>& value)
{
    // A missing entry is off too, and so is a text such as "true".
    return value && *value == "1";
}

} // namespace

PracticeSettings ReadPracticeSettings(const wxString& path)
{
    // Starts from the defaults, so the key map is replaced only when an entry for it exists.
    PracticeSettings settings;
    settings.speedKeys = On(ReadSetting(path, kSpeedKeysKey));
    settings.inspection = On(ReadSetting(path, kInspectionKey));
    if (const std::optional<wxString> map = ReadSetting(path, kKeyMapKey))
        settings.keyMap = SpeedKeyMap::FromText(map->utf8_string());
    return settings;
}

bool WritePracticeSettings(const wxString& path, const PracticeSettings& settings)
{
    // Off is written as "0" rather than left out, so it replaces an earlier "1".
    return WriteSettings(path, { { kSpeedKeysKey, settings.speedKeys ? "1" : "0" },
                                 { kInspectionKey, settings.inspection ? "1" : "0" },
                                 { kKeyMapKey, wxString::FromUTF8(settings.keyMap.ToText()) } });
}
