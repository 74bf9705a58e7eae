// Saving over a file that is already there: the old file stays whole until
// the new one is completely written, whatever fails on the way; a replaced
// file keeps its mode and owner, and a symbolic link stays a link.
#include "FileHelpers.h"
#include "canvas/FileWriting.h"
#include "support/GuiTest.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

// A file system of 64 KiB mounted on a fresh folder for the object's
// lifetime. Mounting needs root; `mounted` tells whether it worked.
class SmallFileSystem {
public:
    SmallFileSystem() : dir(TempDir() + "/small")
    {
        umount2(dir.c_str(), MNT_DETACH); // left over from an interrupted run
        mkdir(dir.c_str(), 0755);
        mounted = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted)
            umount2(dir.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const std::string dir;
    bool mounted = false;
};

// Writes `path` until the file system that holds it has no byte left.
void FillUp(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<char> chunk(4096, 'f');
    for (size_t size = chunk.size(); size > 0; size /= 2)
        while (write(fd, chunk.data(), size) > 0) {
        }
    close(fd);
}

mode_t ModeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::string LinkText(const std::string& path)
{
    char text[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), text, sizeof text);
    return length < 0 ? "" : std::string(text, static_cast<size_t>(length));
}

mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Makes one step of every save fail for the object's lifetime.
struct InjectedFailure {
    InjectedFailure(SaveStep step, int error) { FailSaveStepForTests(step, error); }
    ~InjectedFailure() { FailSaveStepForTests(SaveStep::None, 0); }
    InjectedFailure(const InjectedFailure&) = delete;
    InjectedFailure& operator=(const InjectedFailure&) = delete;
};

class SaveReplaceTest : public GuiTest {
protected:
    bool Save(bool image, const std::string& path)
    {
        return image ? canvas->WriteImage(path) : canvas->WriteLog(path);
    }

    // A history whose log is longer than `bytes`, made with the window
    // hidden so that no twist is drawn.
    void MakeLongHistory(size_t bytes)
    {
        Frame()->Hide();
        Pump(20);
        std::mt19937 rng(1234);
        while (HistoryItems().size() < bytes / 2)
            canvas->DoTwist(Action(static_cast<uint8_t>(rng() % 7 + 1),
                                   static_cast<int8_t>((rng() % 3 + 1) * (rng() % 2 ? 1 : -1))));
        Frame()->Show();
        PumpUntil([this] { return canvas->IsShownOnScreen(); });
        ASSERT_TRUE(WaitForPaint());
    }

    ScriptedDialogs dialogs;
};

} // namespace

// A log or picture that does not fit on the file system: the save fails,
// the file it was to replace keeps its bytes and no other file is left.
TEST_F(SaveReplaceTest, AFullFileSystemKeepsTheOldFile)
{
    SmallFileSystem fs;
    if (!fs.mounted)
        GTEST_SKIP() << "no tmpfs could be mounted (not root); InjectedFailuresKeepTheOldFile "
                        "makes the writes fail instead";
    MakeLongHistory(8192);
    const std::string log = fs.dir + "/old.log";
    const std::string bmp = fs.dir + "/old.bmp";
    WriteFileBytes(log, "an old log\n");
    WriteFileBytes(bmp, "an old picture\n");
    FillUp(fs.dir + "/filler");
    const std::vector<std::string> before = ListFolder(fs.dir);

    for (const bool image : { false, true }) {
        const std::string& path = image ? bmp : log;
        SCOPED_TRACE(path);
        dialogs.errors.clear();
        EXPECT_FALSE(Save(image, path));
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{ "Cannot Save: Cannot write " + path +
                                                            ": " + std::strerror(ENOSPC) + "." });
        EXPECT_EQ(ReadFileBytes(path), image ? "an old picture\n" : "an old log\n");
        EXPECT_EQ(ListFolder(fs.dir), before) << "no temporary file is left";
    }

    // With room again the log is replaced. (No picture of the window fits.)
    std::remove((fs.dir + "/filler").c_str());
    dialogs.errors.clear();
    ASSERT_TRUE(Save(false, log));
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_GT(ReadFileBytes(log).size(), 8192u);
    EXPECT_EQ(ListFolder(fs.dir), (std::vector<std::string>{ "old.bmp", "old.log" }));
}

// Whichever step of a save fails (a write half-way, the flush to the disk,
// the close, putting the new file in place), a log or a picture that was
// there keeps its bytes and mode, a new one does not appear, and no other
// file is left behind.
TEST_F(SaveReplaceTest, InjectedFailuresKeepTheOldFile)
{
    Type("1j2k");
    const std::string dir = TempDir();
    struct Case {
        const char* step;
        SaveStep inject;
        int error;
        const char* message;
    };
    const Case cases[] = {
        { "write",  SaveStep::Write,  ENOSPC, "Cannot write" },
        { "sync",   SaveStep::Sync,   EIO,    "Cannot write" },
        { "close",  SaveStep::Close,  EDQUOT, "Cannot write" },
        { "rename", SaveStep::Rename, EBUSY,  "Cannot create" },
    };
    for (const Case& c : cases) {
        for (const bool image : { false, true }) {
            for (const bool existing : { true, false }) {
                SCOPED_TRACE(std::string(c.step) + (image ? ", picture" : ", log") +
                             (existing ? ", over a file" : ", new"));
                for (const std::string& name : ListFolder(dir))
                    std::remove((dir + "/" + name).c_str());
                const std::string path = dir + (image ? "/saved.bmp" : "/saved.log");
                if (existing) {
                    WriteFileBytes(path, "an old file\n");
                    chmod(path.c_str(), 0640);
                }
                const std::vector<std::string> before = ListFolder(dir);
                dialogs.errors.clear();
                {
                    InjectedFailure failure(c.inject, c.error);
                    EXPECT_FALSE(Save(image, path));
                }
                EXPECT_EQ(dialogs.errors,
                          std::vector<std::string>{ std::string("Cannot Save: ") + c.message + " " +
                                                    path + ": " + std::strerror(c.error) + "." });
                if (existing) {
                    EXPECT_EQ(ReadFileBytes(path), "an old file\n");
                    EXPECT_EQ(ModeOf(path), 0640u);
                }
                EXPECT_EQ(ListFolder(dir), before);
            }
        }
    }
    // Without the failure the same saves work.
    dialogs.errors.clear();
    EXPECT_TRUE(Save(false, dir + "/saved.log"));
    EXPECT_TRUE(Save(true, dir + "/saved.bmp"));
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(ReadFileBytes(dir + "/saved.log"), "3N\n 1j 2k\n");
}

// Saving over what is there: the bytes are the new ones, a replaced file
// keeps its mode (and, for root, its owner), a link stays the same link and
// the file it leads to gets the bytes. No other file appears.
TEST_F(SaveReplaceTest, AReplacedFileKeepsItsModeAndALinkStaysALink)
{
    Type("1j2k");
    const std::string dir = TempDir();
    for (const std::string& name : ListFolder(dir))
        std::remove((dir + "/" + name).c_str());
    const std::string elsewhere = dir + "/elsewhere";
    mkdir(elsewhere.c_str(), 0755);
    const std::string newLog = "3N\n 1j 2k\n";
    const bool root = geteuid() == 0;

    struct Case {
        const char* what;
        std::function<void()> make;        // what is at dir/target before
        std::string written;               // the file that must hold the new bytes
        mode_t mode;                       // its mode afterwards
        std::vector<std::string> inElsewhere; // the names in `elsewhere` afterwards
    };
    const std::string target = dir + "/target";
    const std::string file = elsewhere + "/file";
    const mode_t fresh = 0666 & ~CurrentUmask();
    auto oldFile = [](const std::string& path, mode_t mode) {
        WriteFileBytes(path, "an old file\n");
        chmod(path.c_str(), mode);
    };
    const Case cases[] = {
        { "nothing", [] {}, target, fresh, {} },
        { "a file of mode 0640", [&] { oldFile(target, 0640); }, target, 0640, {} },
        { "a file of mode 0755", [&] { oldFile(target, 0755); }, target, 0755, {} },
        { "a link to a file elsewhere",
          [&] { oldFile(file, 0600); symlink(file.c_str(), target.c_str()); },
          file, 0600, { "file" } },
        { "a relative link to a file elsewhere",
          [&] { oldFile(file, 0604); symlink("elsewhere/file", target.c_str()); },
          file, 0604, { "file" } },
        { "a link to a link to a file",
          [&] {
              oldFile(file, 0644);
              symlink("file", (elsewhere + "/link").c_str());
              symlink((elsewhere + "/link").c_str(), target.c_str());
          },
          file, 0644, { "file", "link" } },
        { "a link to nothing yet", [&] { symlink("elsewhere/file", target.c_str()); },
          file, fresh, { "file" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : ListFolder(elsewhere))
            std::remove((elsewhere + "/" + name).c_str());
        std::remove(target.c_str());
        c.make();
        const std::string link = LinkText(target);

        dialogs.errors.clear();
        EXPECT_TRUE(canvas->WriteLog(target));
        EXPECT_TRUE(dialogs.errors.empty());
        EXPECT_EQ(ReadFileBytes(c.written), newLog);
        EXPECT_EQ(ModeOf(c.written), c.mode);
        EXPECT_EQ(LinkText(target), link) << "a link stays the same link; a file stays a file";
        EXPECT_EQ(ListFolder(dir), (std::vector<std::string>{ "elsewhere", "target" }));
        EXPECT_EQ(ListFolder(elsewhere), c.inElsewhere);
    }

    // Root may write anything: the owner of a replaced file stays; without
    // root a read-only file is refused, as writing into it was.
    std::remove(target.c_str());
    oldFile(target, 0444);
    if (root) {
        ASSERT_EQ(chown(target.c_str(), 4321, 4322), 0);
        dialogs.errors.clear();
        EXPECT_TRUE(canvas->WriteLog(target));
        EXPECT_EQ(ReadFileBytes(target), newLog);
        struct stat info;
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4322u);
        EXPECT_EQ(info.st_mode & 07777, 0444u);
    } else {
        dialogs.errors.clear();
        EXPECT_FALSE(canvas->WriteLog(target));
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{ "Cannot Save: Cannot create " + target +
                                                            ": " + std::strerror(EACCES) + "." });
        EXPECT_EQ(ReadFileBytes(target), "an old file\n");
    }
    EXPECT_EQ(ListFolder(dir), (std::vector<std::string>{ "elsewhere", "target" }));

    // Links that lead round in a circle: nothing can be written, nothing
    // changes.
    std::remove(target.c_str());
    symlink("loop", target.c_str());
    symlink("target", (dir + "/loop").c_str());
    dialogs.errors.clear();
    EXPECT_FALSE(canvas->WriteLog(target));
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{ "Cannot Save: Cannot create " + target +
                                                        ": " + std::strerror(ELOOP) + "." });
    EXPECT_EQ(LinkText(target), "loop");
    EXPECT_EQ(LinkText(dir + "/loop"), "target");
    EXPECT_EQ(ListFolder(dir), (std::vector<std::string>{ "elsewhere", "loop", "target" }));
}
