// Helpers for the tests that write real files and play them back as
// scripts through the canvas's own open operation and the timer tick.
#pragma once

#include "support/GuiTest.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <wx/event.h>

namespace gui {

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool PathExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The names in a folder, sorted, without "." and "..".
inline std::vector<std::string> ListFolder(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A path in the test's folder with nothing at it yet (left over from an
// earlier run of the same test).
inline std::string FreshPath(const std::string& name)
{
    const std::string path = TempDir() + "/" + name;
    std::remove(path.c_str());
    return path;
}

// Opens `path` through the canvas's "Open File" operation, answering the
// dialog with it.
inline void OpenScript(ScriptedDialogs& dialogs, const std::string& path)
{
    dialogs.paths = {path};
    Canvas()->LoadScript();
}

// Writes `bytes` as a script file and opens it.
inline std::string StartScript(ScriptedDialogs& dialogs, const std::string& bytes,
                               const std::string& name = "script.dem")
{
    const std::string path = FreshPath(name);
    WriteFileBytes(path, bytes);
    OpenScript(dialogs, path);
    return path;
}

// Ticks until the playing script has ended; returns the number of ticks,
// or -1 if it still plays after `limit` ticks.
inline int PlayToEnd(int limit)
{
    for (int ticks = 0; ticks < limit; ++ticks) {
        if (!Canvas()->ScriptPlaying())
            return ticks;
        Tick();
    }
    return Canvas()->ScriptPlaying() ? -1 : limit;
}

} // namespace gui
