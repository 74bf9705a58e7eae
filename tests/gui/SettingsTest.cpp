// The shared settings file: keys saved by one part or one window of the
// program stay when another saves, links are followed, and two copies of the
// program saving at the same moment lose nothing.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include "canvas/BestsFile.h"
#include "canvas/Settings.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace gui;

namespace {

// A key that is not in the file comes back as "(none)", so a removed key can be told from one
// stored with an empty value.
std::string Setting(const std::string& path, const char* key)
{
    return ReadSetting(path, key).value_or("(none)").ToStdString();
}

// lstat looks at the link itself, where stat would report on the file it leads to. A save that put
// a plain file in the link's place would therefore give false here, as does a path that does not
// exist.
bool IsLink(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

TEST(SettingsTest, ASaveKeepsTheKeysOthersSavedSinceTheFileWasRead)
{
    const std::string path = FreshPath("shared.conf");
    ASSERT_TRUE(WriteSettings(path, { { "/View/Scheme", "Classic" } }));
    ASSERT_TRUE(WriteSettings(path, { { "/Practice/Inspection", "1" }, { "/View/Marks", "0" } }));
    // This save names only one key. The marks and inspection values below survive only if a save
    // merges its keys into what the file holds now.
    ASSERT_TRUE(WriteSettings(path, { { "/View/Scheme", "Bright" } }));
    EXPECT_EQ(Setting(path, "/View/Scheme"), "Bright");
    EXPECT_EQ(Setting(path, "/View/Marks"), "0");
    EXPECT_EQ(Setting(path, "/Practice/Inspection"), "1");
    EXPECT_EQ(Setting(path, "/Practice/Missing"), "(none)");

    // An edit sees the stored value; one that declines saves nothing.
    ASSERT_TRUE(UpdateSettings(path, [](SettingsEditor& settings) {
        // Reading inside the edit gives "Bright" from the last save, so "Bright+" is stored; an
        // edit working from a blank start would store just "+".
        settings.Write("/View/Scheme", settings.Read("/View/Scheme").value_or("") + "+");
        settings.Remove("/View/Marks");
        return true;
    }));
    EXPECT_EQ(Setting(path, "/View/Scheme"), "Bright+");
    EXPECT_EQ(Setting(path, "/View/Marks"), "(none)");
    const std::string before = ReadFileBytes(path);
    // The callback's return value decides: with false the update also returns false, and the write
    // made before it is discarded. Comparing whole files catches even a rewrite that changes no
    // value.
    EXPECT_FALSE(UpdateSettings(path, [](SettingsEditor& settings) {
        settings.Write("/View/Scheme", "never");
        return false;
    }));
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(SettingsTest, TwoWindowsWithStaleBestsKeepBothBests)
{
    const std::string path = FreshPath("bests.conf");
    // Each best is size, milliseconds and moves. The doubled backslash puts a literal \n in the
    // file, which keeps a value of several lines on one line.
    WriteFileBytes(path, "[View]\nSpin=1\n[Solves]\nBests=2 9000 11\\n\n");
    // Both windows read the file at start-up, then each sets a best of its own.
    PersonalBests first = ReadBestsFile(path);
    // This read comes before either write, so the second window knows nothing of the 3x3x3 best
    // that the first is about to store.
    PersonalBests second = ReadBestsFile(path);
    first.Record(3, 38900, 57);
    second.Record(4, 90000, 120);
    second.Record(2, 9500, 10); // slower than the stored 2x2x2 time, fewer moves
    ASSERT_TRUE(WriteBestsFile(path, first));
    ASSERT_TRUE(WriteBestsFile(path, second));
    // Time and moves are merged separately: for size 2 the stored 9000 beats 9500, while 10 moves
    // beat the stored 11, giving "2 9000 10".
    EXPECT_EQ(ReadBestsFile(path).ToText(), "2 9000 10\n3 38900 57\n4 90000 120\n");
    EXPECT_NE(ReadFileBytes(path).find("Spin=1"), std::string::npos);
}

TEST(SettingsTest, CopiesOfTheProgramSavingAtOnceLoseNoBest)
{
    const std::string path = FreshPath("race.conf");
    const std::string folder = TempDir();
    std::vector<pid_t> children;
    // Each copy saves one size's best many times over a stale (empty) start.
    for (int size = PersonalBests::kMinSize; size <= PersonalBests::kMaxSize; ++size) {
        // A forked child has its own copy of memory, so the settings file is all that the copies
        // share.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PersonalBests mine;
            bool ok = true;
            for (int round = 0; round < 20; ++round) {
                // Both numbers fall by one each round, so each save has a better best to store.
                // The last round leaves 99981 ms and 181 moves.
                mine.Record(size, 100000 - round, 200 - round);
                // The write stands before the && so that it still runs after an earlier round has
                // failed.
                ok = WriteBestsFile(path, mine) && ok;
            }
            // _exit leaves at once, so the child neither goes on into the remaining tests nor
            // flushes output buffers inherited from the parent.
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    // All children must have ended before the file is read. One killed by a signal fails here too,
    // as WIFEXITED is then false.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    PersonalBests expected;
    for (int size = PersonalBests::kMinSize; size <= PersonalBests::kMaxSize; ++size)
        expected.Record(size, 100000 - 19, 200 - 19);
    EXPECT_EQ(ReadBestsFile(path).ToText(), expected.ToText());
    // The trailing dot matters: race.conf itself does not match, but a leftover with a further
    // suffix does.
    for (const std::string& name : ListFolder(folder))
        EXPECT_EQ(name.find("race.conf."), std::string::npos) << "left behind: " << name;
}

TEST(SettingsTest, ALinkIsFollowedAndItsTargetReplaced)
{
    const std::string dir = TempDir() + "/links";
    mkdir(dir.c_str(), 0755);
    mkdir((dir + "/dotfiles").c_str(), 0755);
    struct Case {
        const char* name;
        const char* link;   // what the link at dir/<name> holds
        const char* target; // the file it leads to, under dir
    };
    const Case cases[] = {
        { "absolute.conf", nullptr,                    "dotfiles/absolute.conf" },
        { "relative.conf", "dotfiles/relative.conf",   "dotfiles/relative.conf" },
        { "chain.conf",    "relative-chain.conf",      "dotfiles/chained.conf"  },
        { "dangling.conf", "dotfiles/new/made.conf",   "dotfiles/new/made.conf" },
    };
    // This is the middle hop for chain.conf, which leads here and from here to
    // dotfiles/chained.conf. Relative links count from the folder that holds the link.
    symlink("dotfiles/chained.conf", (dir + "/relative-chain.conf").c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = dir + "/" + c.name;
        const std::string target = dir + "/" + c.target;
        // symlink fails on a name that is already taken, so whatever stands at either path goes
        // first.
        unlink(link.c_str());
        std::remove(target.c_str());
        symlink(c.link ? c.link : target.c_str(), link.c_str());
        // The dangling case gets no target, and its folder dotfiles/new was not made either, so
        // the save has to create both.
        if (std::string(c.name) != "dangling.conf")
            WriteFileBytes(target, "[Solves]\nBests=2 9000 11\\n\n");
        // Setting the mode outright keeps the umask out of the check below. For the dangling case
        // there is no file yet and the call has no effect.
        chmod(target.c_str(), 0640);

        ASSERT_TRUE(WriteBestsFile(link, PersonalBests::FromText("3 38900 57\n")));
        EXPECT_TRUE(IsLink(link)) << "the link stays a link";
        const PersonalBests expected = PersonalBests::FromText(
            std::string(c.name) == "dangling.conf" ? "3 38900 57\n" : "2 9000 11\n3 38900 57\n");
        EXPECT_EQ(ReadBestsFile(target).ToText(), expected.ToText());
        EXPECT_EQ(ReadBestsFile(link).ToText(), expected.ToText());
        struct stat info;
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        if (std::string(c.name) != "dangling.conf") {
            EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file keeps its permissions";
        }
    }

    // A link that names itself leads to no file, so the save must report failure and leave the
    // link as it is.
    const std::string loop = dir + "/loop.conf";
    symlink("loop.conf", loop.c_str());
    EXPECT_FALSE(WriteBestsFile(loop, PersonalBests::FromText("3 38900 57\n")));
    EXPECT_TRUE(IsLink(loop));
}
