// Reading and writing the settings file that holds the personal bests.
#include "BestsFile.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>

namespace {

const char kBestsKey[] = "/Solves/Bests";
// Far more than the settings this program writes: a longer file is not ours.
constexpr size_t kMaxFileBytes = 64 * 1024;

// While the settings file is handled the toolkit must say nothing: its log
// reaches the user as a modal box, and its config parser trips its own
// assertions (another modal box) on some damaged lines, such as "=x".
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

// The text of a regular file of at most kMaxFileBytes that reads as UTF-8.
// A file that fails part way (an I/O error) reads as what came before it.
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

// The settings held in `text`, as the toolkit's file config reads them.
std::unique_ptr<wxFileConfig> ParseSettings(const wxString& text)
{
    wxStringInputStream in(text);
    auto config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    // The stored values are ours; "$HOME" in one is no variable.
    config->SetExpandEnvVars(false);
    return config;
}

} // namespace

wxString StandardBestsPath()
{
    // The layout is the toolkit's global setting: put it back as it was.
    wxStandardPaths& paths = wxStandardPaths::Get();
    const wxStandardPaths::FileLayout layout = paths.GetFileLayout();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxString path = wxFileConfig::GetLocalFileName("vantor");
    paths.SetFileLayout(layout);
    return path;
}

PersonalBests ReadBestsFile(const wxString& path)
{
    QuietToolkit quiet;
    const std::optional<wxString> text = ReadSettingsText(path);
    if (!text)
        return PersonalBests();
    wxString stored;
    if (!ParseSettings(*text)->Read(kBestsKey, &stored))
        return PersonalBests();
    return PersonalBests::FromText(stored.utf8_string());
}

bool WriteBestsFile(const wxString& path, const PersonalBests& bests)
{
    QuietToolkit quiet;
    // A folder, or anything else but a file, in the way stays where it is.
    if (wxFileName::Exists(path) && !wxFileName::FileExists(path))
        return false;
    const std::unique_ptr<wxFileConfig> config = ParseSettings(ReadSettingsText(path).value_or(""));
    if (!config->Write(kBestsKey, wxString::FromUTF8(bests.ToText())))
        return false;
    wxStringOutputStream out(nullptr, wxConvUTF8);
    if (!config->Save(out, wxConvUTF8))
        return false;
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxTempFile file(path);
    return file.IsOpened() && file.Write(out.GetString(), wxConvUTF8) && file.Commit();
}
