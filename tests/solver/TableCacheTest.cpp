// The tables kept on disk: where they go, a file read back as written, and
// every kind of bad file (missing, damaged, short, long, of another version
// or format, values out of range) refused and then rebuilt, never used.
#include "solver/TableCache.h"
#include "solver/TwoPhaseTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A fresh folder for one test's files, and XDG_CACHE_HOME pointing into it
// for as long as the test runs.
class CacheFolderForTest {
public:
    CacheFolderForTest()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantor-cache.XXXXXX";
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        const char* old = std::getenv("XDG_CACHE_HOME");
        hadOld = old != nullptr;
        oldValue = old ? old : "";
        setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    }
    ~CacheFolderForTest()
    {
        if (hadOld)
            setenv("XDG_CACHE_HOME", oldValue.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string Path(const std::string& name) const { return dir + "/vantor/" + name; }

    std::string dir;

private:
    bool hadOld = false;
    std::string oldValue;
};

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Two small tables of the shapes the solvers keep: moves and distances.
struct Sample {
    std::vector<uint16_t> moves;
    std::vector<uint8_t> distances;
    TableFile file;

    explicit Sample(uint32_t movesLength = 300, unsigned moveLimit = 1000)
    {
        file.Add(moves, movesLength, moveLimit);
        file.Add(distances, 77, 20);
    }
    void Fill(uint16_t largestMove = 999)
    {
        moves.resize(300);
        for (size_t i = 0; i < moves.size(); ++i)
            moves[i] = static_cast<uint16_t>((i * 7919) % 1000);
        moves[5] = largestMove;
        distances.resize(77);
        for (size_t i = 0; i < distances.size(); ++i)
            distances[i] = static_cast<uint8_t>(i % 20);
    }
};

TEST(TableCache, FolderFollowsTheXdgRules)
{
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string keptCache = oldCache ? oldCache : "", keptHome = oldHome ? oldHome : "";
    const struct {
        const char* cache;   // nullptr: unset
        const char* home;
        const char* folder;
    } cases[] = {
        { "/tmp/c", "/home/u", "/tmp/c/vantor" },
        { nullptr, "/home/u", "/home/u/.cache/vantor" },
        { "", "/home/u", "/home/u/.cache/vantor" },
        { "relative/dir", "/home/u", "/home/u/.cache/vantor" },   // only absolute paths count
        { nullptr, nullptr, "" },
    };
    for (const auto& c : cases) {
        c.cache ? setenv("XDG_CACHE_HOME", c.cache, 1) : unsetenv("XDG_CACHE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(CacheFolder(), c.folder) << (c.cache ? c.cache : "(unset)");
    }
    oldCache ? setenv("XDG_CACHE_HOME", keptCache.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    oldHome ? setenv("HOME", keptHome.c_str(), 1) : unsetenv("HOME");
}

TEST(TableCache, ReadsBackWhatItWrote)
{
    CacheFolderForTest cache;
    const std::string path = cache.Path("sample.bin");
    Sample written;
    written.Fill();
    ASSERT_TRUE(written.file.Save(path, 7));   // makes the folders it needs
    Sample read;
    ASSERT_TRUE(read.file.Load(path, 7));
    EXPECT_EQ(read.moves, written.moves);
    EXPECT_EQ(read.distances, written.distances);
    // No temporary file is left beside it.
    EXPECT_EQ(std::system(("test $(ls -A '" + cache.dir + "/vantor' | wc -l) -eq 1").c_str()), 0);
}

// Every way a file can be wrong: refused, with the tables left empty.
TEST(TableCache, RefusesEveryBadFile)
{
    CacheFolderForTest cache;
    const std::string path = cache.Path("sample.bin");
    Sample written;
    written.Fill();
    ASSERT_TRUE(written.file.Save(path, 7));
    const std::string good = ReadBytes(path);
    const size_t header = 8 + 4 * 4 + 8 * 2;
    ASSERT_EQ(good.size(), header + 2 * 300 + 77);

    auto changed = [&good](size_t at, char to) {
        std::string bytes = good;
        bytes[at] = to;
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        { "empty", "" },
        { "cut short in the header", good.substr(0, 10) },
        { "cut short in the tables", good.substr(0, good.size() - 1) },
        { "with a byte more", good + '\0' },
        { "a data byte changed", changed(header + 100, static_cast<char>(good[header + 100] ^ 0x10)) },
        { "a distance changed", changed(good.size() - 1, static_cast<char>(good.back() ^ 1)) },
        { "another magic", changed(0, 'X') },
        { "another format", changed(8, static_cast<char>(good[8] + 1)) },
        { "the checksum changed", changed(20, static_cast<char>(good[20] ^ 0x40)) },
        { "a length changed", changed(24, static_cast<char>(good[24] + 2)) },
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        WriteBytes(path, f.bytes);
        Sample read;
        EXPECT_FALSE(read.file.Load(path, 7));
        EXPECT_TRUE(read.moves.empty());
        EXPECT_TRUE(read.distances.empty());
    }

    WriteBytes(path, good);
    Sample otherVersion;
    EXPECT_FALSE(otherVersion.file.Load(path, 8));
    Sample otherShape(299);
    EXPECT_FALSE(otherShape.file.Load(path, 7));
    Sample missing;
    EXPECT_FALSE(missing.file.Load(cache.Path("missing.bin"), 7));
    Sample good2;
    EXPECT_TRUE(good2.file.Load(path, 7));
}

// A file sound in every byte but holding a value its table cannot hold (a
// move to a coordinate that does not exist) is refused too.
TEST(TableCache, RefusesValuesOutOfRange)
{
    CacheFolderForTest cache;
    const std::string path = cache.Path("sample.bin");
    Sample wide(300, 2000);
    wide.Fill(1000);
    ASSERT_TRUE(wide.file.Save(path, 7));
    Sample read;
    EXPECT_FALSE(read.file.Load(path, 7));
    EXPECT_TRUE(read.moves.empty());
}

// A list comes back at the length it was written, up to its most; a file
// with more entries, or an entry its check refuses, is not used.
TEST(TableCache, ListsUpToTheirMostAndOnlySoundEntries)
{
    CacheFolderForTest cache;
    const std::string path = cache.Path("list.bin");
    const auto belowHundred = [](uint64_t v) { return v < 100; };
    struct Case {
        std::vector<uint64_t> written;
        size_t most;
        bool read;
    } cases[] = {
        { { 5, 7, 99 }, 8, true },
        { {}, 8, true },
        { { 1, 2, 3, 4 }, 4, true },
        { { 1, 2, 3, 4, 5 }, 4, false },   // longer than its most
        { { 1, 100, 3 }, 8, false },       // an entry refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.size());
        std::vector<uint64_t> out = c.written;
        TableFile writer;
        writer.AddList(out, 100, [](uint64_t) { return true; });
        ASSERT_TRUE(writer.Save(path, 2));
        std::vector<uint64_t> in;
        TableFile reader;
        reader.AddList(in, c.most, belowHundred);
        EXPECT_EQ(reader.Load(path, 2), c.read);
        EXPECT_EQ(in, c.read ? c.written : std::vector<uint64_t>());
    }
}

// LoadOrBuild builds when there is no sound file, writes one, and loads it
// the next time; a damaged file is built anew and replaced.
TEST(TableCache, BuildsWhenNeededAndLoadsAfter)
{
    CacheFolderForTest cache;
    int builds = 0;
    auto run = [&builds](Sample& s) {
        return LoadOrBuild(s.file, "sample.bin", 3, [&] {
            ++builds;
            s.Fill();
        });
    };
    Sample first, second, third, fourth;
    EXPECT_FALSE(run(first));
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(run(second));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(second.moves, first.moves);

    const std::string path = cache.Path("sample.bin");
    std::string bytes = ReadBytes(path);
    bytes[bytes.size() / 2] ^= 0x55;
    WriteBytes(path, bytes);
    EXPECT_FALSE(run(third));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(third.moves, first.moves);
    EXPECT_TRUE(run(fourth));
    EXPECT_EQ(builds, 2);
}

// No folder can be made (the cache path runs through a file): the tables are
// built all the same.
TEST(TableCache, UnwritableFolderStillBuilds)
{
    CacheFolderForTest cache;
    WriteBytes(cache.dir + "/vantor", "a file where the folder should be");
    Sample s;
    int builds = 0;
    EXPECT_FALSE(LoadOrBuild(s.file, "sample.bin", 3, [&] {
        ++builds;
        s.Fill();
    }));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(s.moves.size(), 300u);
}

// The two-phase tables themselves: written on first use, read back equal to
// those built, and a damaged or other-version file rebuilt to the same.
TEST(TableCache, TwoPhaseTablesRoundTrip)
{
    CacheFolderForTest cache;
    TwoPhaseTables built;
    EXPECT_FALSE(LoadOrBuildTwoPhaseTables(built));
    const std::string path = cache.Path(kTwoPhaseTablesFile);
    const std::string good = ReadBytes(path);
    ASSERT_FALSE(good.empty());

    const auto same = [&built](const TwoPhaseTables& t) {
        return t.twistMove == built.twistMove && t.flipMove == built.flipMove &&
               t.sliceSortedMove == built.sliceSortedMove && t.cornerPermMove == built.cornerPermMove &&
               t.udEdgePermMove == built.udEdgePermMove && t.slicePermMove == built.slicePermMove &&
               t.sliceMove == built.sliceMove && t.twistSliceDistance.bits == built.twistSliceDistance.bits &&
               t.flipSliceDistance.bits == built.flipSliceDistance.bits &&
               t.twistFlipDistance.bits == built.twistFlipDistance.bits &&
               t.cornerSliceDistance == built.cornerSliceDistance && t.edgeSliceDistance == built.edgeSliceDistance &&
               t.nearPhase2.bits == built.nearPhase2.bits;
    };
    TwoPhaseTables loaded;
    EXPECT_TRUE(LoadOrBuildTwoPhaseTables(loaded));
    EXPECT_TRUE(same(loaded));

    std::string damaged = good;
    damaged[damaged.size() - 12345] ^= 0x01;   // one distance one off
    std::string otherVersion = good;
    otherVersion[12] ^= 0x02;
#if defined(__SANITIZE_ADDRESS__)
    const std::string cases[] = { damaged };   // each case builds the tables anew, slowly here
#else
    const std::string cases[] = { damaged, otherVersion };
#endif
    for (const std::string& bytes : cases) {
        WriteBytes(path, bytes);
        TwoPhaseTables rebuilt;
        EXPECT_FALSE(LoadOrBuildTwoPhaseTables(rebuilt));
        EXPECT_TRUE(same(rebuilt));
        EXPECT_EQ(ReadBytes(path), good);
    }
}

} // namespace
