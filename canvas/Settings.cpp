// Reading and saving the user's settings file through the toolkit's file
// config, with the file's text read and replaced here.
#include "Settings.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>

namespace {

// Far more than the settings this program writes: a longer file is not ours.
constexpr size_t kMaxFileBytes = 64 * 1024;
// As the system's own path lookup: more links than this in a row is a loop.
constexpr int kMaxLinks = 40;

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
std::optional<wxString> ReadSettingsText(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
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

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where `path` leads once every symbolic link on its last part is followed:
// the file a save must replace. Nothing for a loop of links.
std::optional<std::string> FollowLinks(std::string path)
{
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), &target[0], target.size());
        if (length < 0 || static_cast<size_t>(length) >= target.size())
            return std::nullopt;
        target.resize(static_cast<size_t>(length));
        path = target[0] == '/' ? target : FolderOf(path) + '/' + target;
    }
    return std::nullopt;
}

// Holds a lock on a folder while it lives: the saves of every copy of the
// program take turns. Locking the folder, not a file beside the settings,
// leaves nothing behind; a folder that cannot be locked (a file system
// without locks) is written unlocked, as before.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd >= 0)
            while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock()
    {
        if (fd >= 0)
            close(fd); // ends the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd;
};

std::string Bytes(const wxString& path) { return std::string(static_cast<const char*>(path.fn_str())); }

// Makes `folder` and the folders above it that are missing.
bool MakeFolders(const std::string& folder)
{
    struct stat info;
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent))
        return false;
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Puts `bytes` in place of the file at `path` at once: written to a new file
// beside it (with the old file's permissions), then
// renamed over it. A reader sees the old file or the new one, never a part.
bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    std::string temp = path + ".XXXXXX";
    const int fd = mkostemp(&temp[0], O_CLOEXEC);
    if (fd < 0)
        return false;
    // A new file is the user's alone (mkostemp's 0600), as settings should be.
    struct stat info;
    const bool kept = stat(path.c_str(), &info) != 0 || fchmod(fd, info.st_mode & 07777) == 0;
    const bool written = kept && WriteAll(fd, bytes) && fsync(fd) == 0;
    if (close(fd) == 0 && written && rename(temp.c_str(), path.c_str()) == 0)
        return true;
    unlink(temp.c_str());
    return false;
}

} // namespace

std::optional<wxString> SettingsEditor::Read(const wxString& key) const
{
    wxString value;
    if (!config.Read(key, &value))
        return std::nullopt;
    return value;
}

bool SettingsEditor::Write(const wxString& key, const wxString& value) { return config.Write(key, value); }

void SettingsEditor::Remove(const wxString& key) { config.DeleteEntry(key); }

wxString StandardSettingsPath()
{
    // The layout is the toolkit's global setting: put it back as it was.
    wxStandardPaths& paths = wxStandardPaths::Get();
    const wxStandardPaths::FileLayout layout = paths.GetFileLayout();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxString path = wxFileConfig::GetLocalFileName("vantor");
    paths.SetFileLayout(layout);
    return path;
}

std::optional<wxString> ReadSetting(const wxString& path, const wxString& key)
{
    QuietToolkit quiet;
    const std::optional<wxString> text = ReadSettingsText(Bytes(path));
    if (!text)
        return std::nullopt;
    std::unique_ptr<wxFileConfig> config = ParseSettings(*text);
    return SettingsEditor(*config).Read(key);
}

bool UpdateSettings(const wxString& path, const std::function<bool(SettingsEditor&)>& edit)
{
    QuietToolkit quiet;
    const std::optional<std::string> target = FollowLinks(Bytes(path));
    if (!target)
        return false;
    // A folder, or anything else but a file, in the way stays where it is.
    struct stat info;
    if (stat(target->c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return false;
    if (!MakeFolders(FolderOf(*target)))
        return false;

    const FolderLock lock(FolderOf(*target));
    const std::unique_ptr<wxFileConfig> config = ParseSettings(ReadSettingsText(*target).value_or(""));
    SettingsEditor editor(*config);
    if (!edit(editor))
        return false;
    wxStringOutputStream out(nullptr, wxConvUTF8);
    if (!config->Save(out, wxConvUTF8))
        return false;
    return ReplaceFile(*target, out.GetString().utf8_string());
}

bool WriteSettings(const wxString& path, const std::vector<std::pair<wxString, wxString>>& values)
{
    return UpdateSettings(path, [&](SettingsEditor& settings) {
        for (const auto& [key, value] : values)
            if (!settings.Write(key, value))
                return false;
        return true;
    });
}
