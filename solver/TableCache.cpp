// Table files: a header, the tables' lengths, their bytes; a CRC-32 (zlib)
// over lengths and bytes.
//   "VANTORTB" · format u32 · version u32 · table count u32 · checksum u32
//   · byte length u64 per table · the tables' bytes, one after the other
// Numbers are in the machine's own byte order: the file never leaves it.
#include "TableCache.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

const char kMagic[8] = { 'V', 'A', 'N', 'T', 'O', 'R', 'T', 'B' };
constexpr uint32_t kFormat = 1;

// Continues a running checksum: feeding two blocks in turn gives the same result as feeding them
// joined. With no bytes it returns crc unchanged, so the starting call with a null pointer yields
// 0.
uint32_t Crc(uint32_t crc, const void* data, size_t bytes)
{
    const Bytef* p = static_cast<const Bytef*>(data);
    while (bytes > 0) {   // zlib takes at most an unsigned int at a time
        const uInt chunk = static_cast<uInt>(std::min<size_t>(bytes, 1u << 30));
        crc = static_cast<uint32_t>(crc32(crc, p, chunk));
        p += chunk;
        bytes -= chunk;
    }
    return crc;
}

// (An empty list's data may be a null pointer, which the C library does not take.)
bool ReadExactly(std::FILE* f, void* data, size_t bytes)
{
    return bytes == 0 || std::fread(data, 1, bytes, f) == bytes;
}

bool WriteExactly(std::FILE* f, const void* data, size_t bytes)
{
    return bytes == 0 || std::fwrite(data, 1, bytes, f) == bytes;
}

// Makes `folder` and the folders above it that are missing.
bool MakeFolders(const std::string& folder)
{
    // The search starts at 1 to skip the leading slash. For /a/b it makes /a, then finds no
    // further slash and makes the whole path, since substr up to npos takes everything. A folder
    // that already exists counts as made.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

} // namespace

std::string CacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative or empty value is passed over, so the cache does not depend on the folder the
    // program was started in.
    if (cache && cache[0] == '/')
        return std::string(cache) + "/vantor";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/vantor";
    return std::string();
}

// Each Table has one of its three pointers set. Numbers are compared with limit, while list
// entries go through sound, which therefore must be callable.
bool TableFile::Table::InRange() const
{
    if (bytes)
        for (uint8_t v : *bytes)
            if (v >= limit)
                return false;
    if (words)
        for (uint16_t v : *words)
            if (v >= limit)
                return false;
    if (list)
        for (uint64_t v : *list)
            if (!sound(v))
                return false;
    return true;
}

void* TableFile::Table::Data() const
{
    if (bytes)
        return bytes->data();
    return words ? static_cast<void*>(words->data()) : static_cast<void*>(list->data());
}

// Can be const because it changes the vector pointed to, not the Table itself.
void TableFile::Table::Resize(size_t length) const
{
    if (bytes)
        bytes->resize(length);
    else if (words)
        words->resize(length);
    else
        list->resize(length);
}

// Keeps the vector's address, not a copy: the vector must stay where it is for as long as this
// TableFile is used. The order of the Add calls is the order in the file, so Load and Save need
// the same one.
void TableFile::Add(std::vector<uint8_t>& values, size_t count, unsigned limit)
{
    Table t;
    t.bytes = &values;
    t.count = count;
    t.limit = limit;
    tables_.push_back(t);
}

void TableFile::Add(std::vector<uint16_t>& values, size_t count, unsigned limit)
{
    Table t;
    t.words = &values;
    t.count = count;
    t.limit = limit;
    tables_.push_back(t);
}

void TableFile::AddList(std::vector<uint64_t>& values, size_t most, std::function<bool(uint64_t)> sound)
{
    Table t;
    t.list = &values;
    t.count = most;
    t.sound = std::move(sound);
    tables_.push_back(t);
}

bool TableFile::Load(const std::string& path, uint32_t version)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char magic[sizeof kMagic];
    uint32_t format = 0, stored = 0, count = 0, checksum = 0;
    // The chain stops at the first mismatch, so magic is compared only after it was read in full.
    bool sound = ReadExactly(f, magic, sizeof magic) && std::memcmp(magic, kMagic, sizeof magic) == 0 &&
                 ReadExactly(f, &format, 4) && format == kFormat && ReadExactly(f, &stored, 4) &&
                 stored == version && ReadExactly(f, &count, 4) && count == tables_.size() &&
                 ReadExactly(f, &checksum, 4);
    uint32_t crc = Crc(0, nullptr, 0);
    std::vector<size_t> lengths;   // in entries
    for (const Table& t : tables_) {
        uint64_t length = 0;
        // Lengths are checked before anything is resized, so a damaged one cannot ask for a huge
        // allocation. A table of 10 words must say 20 bytes; a list of at most 5 entries may say
        // 0, 8 and so on up to 40.
        sound = sound && ReadExactly(f, &length, 8) && length % t.Width() == 0 &&
                (t.list ? length / t.Width() <= t.count : length / t.Width() == t.count);
        crc = sound ? Crc(crc, &length, 8) : crc;
        lengths.push_back(sound ? static_cast<size_t>(length / t.Width()) : 0);
    }
    // The lengths of all tables come before the first table's bytes, hence a second loop.
    for (size_t i = 0; i < tables_.size() && sound; ++i) {
        const Table& t = tables_[i];
        t.Resize(lengths[i]);
        sound = ReadExactly(f, t.Data(), lengths[i] * t.Width());
        crc = Crc(crc, t.Data(), lengths[i] * t.Width());
    }
    // One byte left over makes the file unsound. fgetc returns EOF for a read error too, so ferror
    // tells that from the true end.
    sound = sound && std::fgetc(f) == EOF && !std::ferror(f) && crc == checksum;
    std::fclose(f);
    // Waits until all tables are filled and the checksum matches, because a list's check may look
    // things up in the tables before it.
    for (const Table& t : tables_)
        sound = sound && t.InRange();
    if (!sound)
        for (const Table& t : tables_)
            t.Clear();
    return sound;
}

bool TableFile::Save(const std::string& path, uint32_t version) const
{
    const size_t slash = path.rfind('/');
    // A path without a slash, or with its only slash at the front, has no folder to make.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    // mkstemp replaces the X's in place with the name it chose. The file lies in the target's own
    // folder, so the rename below stays within one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    std::FILE* f = fdopen(fd, "wb");
    // Without a stream the descriptor is still ours to close; once fdopen succeeds, fclose closes
    // it.
    if (!f) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    // The checksum stands ahead of the data in the file, so it is worked out before writing, over
    // lengths first and then bytes, in the order Load follows.
    uint32_t crc = Crc(0, nullptr, 0);
    std::vector<uint64_t> lengths;
    for (const Table& t : tables_) {
        assert(t.list ? t.Size() <= t.count : t.Size() == t.count);
        lengths.push_back(t.Size() * t.Width());
        crc = Crc(crc, &lengths.back(), 8);
    }
    for (const Table& t : tables_)
        crc = Crc(crc, t.Data(), t.Size() * t.Width());
    const uint32_t count = static_cast<uint32_t>(tables_.size());
    bool written = WriteExactly(f, kMagic, sizeof kMagic) && WriteExactly(f, &kFormat, 4) &&
                   WriteExactly(f, &version, 4) && WriteExactly(f, &count, 4) && WriteExactly(f, &crc, 4) &&
                   WriteExactly(f, lengths.data(), 8 * lengths.size());
    for (const Table& t : tables_)
        written = written && WriteExactly(f, t.Data(), t.Size() * t.Width());
    // Flushed and synced before the rename, so that after a crash the final name does not point to
    // a file whose bytes never reached the disk.
    written = std::fflush(f) == 0 && written && fsync(fileno(f)) == 0;
    // fclose stands first so that it runs even after a failed write; it can also report a late
    // write error.
    written = std::fclose(f) == 0 && written;
    // The rename replaces an older file in one step, so another run reading the path finds either
    // the old tables or the new ones, not half of each.
    written = written && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written)
        unlink(temporary.c_str());
    return written;
}
