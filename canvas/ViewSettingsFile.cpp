// Reading and writing the View keys of the settings file through the
// toolkit's file config, as the personal bests are kept.
#include "ViewSettingsFile.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>

namespace {

// Far more than the settings this program writes: a longer file is not ours.
constexpr size_t kMaxFileBytes = 64 * 1024;

// The toolkit must say nothing while the file is handled: its log and its
// assertions reach the user as modal boxes.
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
        return std::nullopt;
    return text;
}

std::unique_ptr<wxFileConfig> ParseSettings(const wxString& text)
{
    wxStringInputStream in(text);
    auto config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    config->SetExpandEnvVars(false);
    return config;
}

} // namespace

ViewChoice ReadViewSettingsFile(const wxString& path)
{
    QuietToolkit quiet;
    const std::optional<wxString> text = ReadSettingsText(path);
    if (!text)
        return ViewChoice();
    const std::unique_ptr<wxFileConfig> config = ParseSettings(*text);
    return ReadViewSettings([&](const std::string& key) -> std::optional<std::string> {
        wxString value;
        if (!config->Read(wxString::FromUTF8(key), &value))
            return std::nullopt;
        return value.utf8_string();
    });
}

bool WriteViewSettingsFile(const wxString& path, const ViewChoice& choice)
{
    QuietToolkit quiet;
    if (wxFileName::Exists(path) && !wxFileName::FileExists(path))
        return false;
    const std::unique_ptr<wxFileConfig> config = ParseSettings(ReadSettingsText(path).value_or(""));
    for (const auto& [key, value] : ViewSettings(choice))
        if (!config->Write(wxString::FromUTF8(key), wxString::FromUTF8(value)))
            return false;
    wxStringOutputStream out(nullptr, wxConvUTF8);
    if (!config->Save(out, wxConvUTF8))
        return false;
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxTempFile file(path);
    return file.IsOpened() && file.Write(out.GetString(), wxConvUTF8) && file.Commit();
}
