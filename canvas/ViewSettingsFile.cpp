// The View keys of the settings file, through the shared settings helper.
#include "ViewSettingsFile.h"

#include "Settings.h"

// Passes the View keys and values between the settings file and the model's text form, converting
// between wxString and UTF-8 std::string in both directions.
ViewChoice ReadViewSettingsFile(const wxString& path)
{
    return ReadViewSettings([&](const std::string& key) -> std::optional<std::string> {
        const std::optional<wxString> value = ReadSetting(path, wxString::FromUTF8(key));
        if (!value)
            return std::nullopt;
        return value->utf8_string();
    });
}

bool WriteViewSettingsFile(const wxString& path, const ViewChoice& choice)
{
    std::vector<std::pair<wxString, wxString>> values;
    for (const auto& [key, value] : ViewSettings(choice))
        values.emplace_back(wxString::FromUTF8(key), wxString::FromUTF8(value));
    // All pairs go in one call, and its result is the caller's.
    return WriteSettings(path, values);
}
