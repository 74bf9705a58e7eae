// The user's settings file, vantor.conf, shared by every part of the program
// and by every running copy of it: reading a key, and saving keys without
// losing what another window saved meanwhile.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <wx/string.h>

// The toolkit's place for a user's settings in the XDG layout:
// $XDG_CONFIG_HOME/vantor.conf, by default ~/.config/vantor.conf.
wxString StandardSettingsPath();

// The text stored under `key` (a full path such as "/View/Scheme"), or
// nothing when the file is missing, is no regular file, is longer than any
// settings file of ours, is not UTF-8, cannot be read, or has no such key.
// Never shows the user anything and never writes.
std::optional<wxString> ReadSetting(const wxString& path, const wxString& key);

class wxFileConfig;

// The keys of the file as it is on disk while a save holds the lock.
class SettingsEditor {
public:
    explicit SettingsEditor(wxFileConfig& config) : config(config) {}
    std::optional<wxString> Read(const wxString& key) const;
    // False when the toolkit refuses the key (an empty name, say).
    bool Write(const wxString& key, const wxString& value);
    void Remove(const wxString& key);

private:
    wxFileConfig& config;
};

// Saves a change made by `edit` to the file as it is now: under a lock
// (shared with every other save of the program's copies), the file is read
// again, `edit` sees and changes its keys, and the result replaces the file
// at once (a new file beside it, renamed over it), so a reader sees either
// the old file or the new one, and no other key is lost. A symbolic link is
// followed: its target is replaced and the link stays. A file that cannot be
// read as settings counts as empty (and is replaced); anything but a file in
// the way stays. The folder is made if needed. False, with nothing shown,
// when the file could not be written; `edit` returning false saves nothing.
bool UpdateSettings(const wxString& path, const std::function<bool(SettingsEditor&)>& edit);

// UpdateSettings storing each (key, text) pair as it is.
bool WriteSettings(const wxString& path, const std::vector<std::pair<wxString, wxString>>& values);
