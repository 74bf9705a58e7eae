// Reading and writing the Practice menu's choices in the settings file.
#include "PracticeSettings.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>

namespace {

const char kSpeedKeysKey[] = "/Practice/SpeedKeys";
const char kInspectionKey[] = "/Practice/Inspection";
const char kKeyMapKey[] = "/Practice/KeyMap";
// Far more than the settings this program writes: a longer file is not ours.
constexpr size_t kMaxFileBytes = 64 * 1024;

// While the settings file is handled the toolkit must say nothing: its log
// reaches the user as a modal box, and its config parser trips its own
// assertions on some damaged lines.
class QuietToolkit {
public:
    QuietToolkit() : previous(wxSetAssertHandler(nullptr)) {}
    ~QuietToolkit() { wxSetAssertHandler(previous); }
    QuietToolkit(const QuietToolkit&) = delete;
    QuietToolkit& operator=(const QuietToolkit&) = delete;

private:
    wxLogNull log;
    wxAssertHandler_t previous;
};

std::optional<wxString> ReadSettingsText(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return std::nullopt;
    std::ifstream in(static_cast<const char*>(path.fn_str()), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(kMaxFileBytes + 1, '\0');
    in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxFileBytes)
        return std::nullopt;
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        return std::nullopt; // not UTF-8
    return text;
}

std::unique_ptr<wxFileConfig> ParseSettings(const wxString& text)
{
    wxStringInputStream in(text);
    auto config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    config->SetExpandEnvVars(false);
    return config;
}

std::optional<wxString> ReadSetting(const wxFileConfig& config, const wxString& key)
{
    wxString value;
    if (!config.Read(key, &value))
        return std::nullopt;
    return value;
}

bool WriteSettings(const wxString& path, const std::vector<std::pair<wxString, wxString>>& values)
{
    if (wxFileName::Exists(path) && !wxFileName::FileExists(path))
        return false;
    const std::unique_ptr<wxFileConfig> config = ParseSettings(ReadSettingsText(path).value_or(""));
    for (const auto& [key, value] : values)
        if (!config->Write(key, value))
            return false;
    wxStringOutputStream out(nullptr, wxConvUTF8);
    if (!config->Save(out, wxConvUTF8))
        return false;
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxTempFile file(path);
    return file.IsOpened() && file.Write(out.GetString(), wxConvUTF8) && file.Commit();
}

// "1" is on; anything else, "0" included, is off.
bool On(const std::optional<wxString>& value)
{
    return value && *value == "1";
}

} // namespace

PracticeSettings ReadPracticeSettings(const wxString& path)
{
    QuietToolkit quiet;
    PracticeSettings settings;
    const std::optional<wxString> text = ReadSettingsText(path);
    if (!text)
        return settings;
    const std::unique_ptr<wxFileConfig> config = ParseSettings(*text);
    settings.speedKeys = On(ReadSetting(*config, kSpeedKeysKey));
    settings.inspection = On(ReadSetting(*config, kInspectionKey));
    if (const std::optional<wxString> map = ReadSetting(*config, kKeyMapKey))
        settings.keyMap = SpeedKeyMap::FromText(map->utf8_string());
    return settings;
}

bool WritePracticeSettings(const wxString& path, const PracticeSettings& settings)
{
    QuietToolkit quiet;
    return WriteSettings(path, { { kSpeedKeysKey, settings.speedKeys ? "1" : "0" },
                                 { kInspectionKey, settings.inspection ? "1" : "0" },
                                 { kKeyMapKey, wxString::FromUTF8(settings.keyMap.ToText()) } });
}
