// Search tables kept on disk between runs, in $XDG_CACHE_HOME/vantor/
// (~/.cache/vantor/ when that is unset). A file is used only when its
// header names this format and the tables' version, every table has the
// length asked for (a list: at most that), the checksum of the whole
// matches and every value lies in its table's range (a list's entries pass
// its check); otherwise the tables are built and the file written
// anew (to a temporary file first, then renamed over the old one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The folder for the caches ("" when neither XDG_CACHE_HOME nor HOME says).
std::string CacheFolder();

// The tables one file holds, in the order they are stored.
class TableFile {
public:
    // `values` must hold `count` numbers, each below `limit`.
    void Add(std::vector<uint8_t>& values, size_t count, unsigned limit);
    void Add(std::vector<uint16_t>& values, size_t count, unsigned limit);
    // A list of any length up to `most`, each entry passing `sound` (which
    // may look at the tables added before it: they are read first).
    void AddList(std::vector<uint64_t>& values, size_t most, std::function<bool(uint64_t)> sound);

    // Fills every table from the file at `path`, or, when the file is
    // missing or not sound, none (all left empty) and returns false.
    bool Load(const std::string& path, uint32_t version);
    // Writes the tables; false when the file could not be written (no harm done).
    bool Save(const std::string& path, uint32_t version) const;

private:
    struct Table {
        std::vector<uint8_t>* bytes = nullptr;
        std::vector<uint16_t>* words = nullptr;
        std::vector<uint64_t>* list = nullptr;
        size_t count = 0;   // of a list, the most it may hold
        unsigned limit = 0;
        std::function<bool(uint64_t)> sound;

        size_t Width() const { return bytes ? 1 : words ? 2 : 8; }
        size_t Size() const { return bytes ? bytes->size() : words ? words->size() : list->size(); }
        void* Data() const;
        void Resize(size_t length) const;
        void Clear() const { Resize(0); }
        bool InRange() const;
    };
    std::vector<Table> tables_;
};

// Loads the tables of `file` from the cache file `name`, or builds them with
// `build` and saves them there. A file that loads is used only when `accept`
// (a look at the tables read, beyond what the file can check of itself)
// takes it; else it is built and saved too. Returns true when the tables
// came from the cache.
template <class Build, class Accept>
bool LoadOrBuild(TableFile& file, const std::string& name, uint32_t version, Build build, Accept accept)
{
    const std::string folder = CacheFolder();
    const std::string path = folder.empty() ? std::string() : folder + "/" + name;
    if (!path.empty() && file.Load(path, version) && accept())
        return true;
    build();
    if (!path.empty())
        file.Save(path, version);
    return false;
}

template <class Build>
bool LoadOrBuild(TableFile& file, const std::string& name, uint32_t version, Build build)
{
    return LoadOrBuild(file, name, version, build, [] { return true; });
}
