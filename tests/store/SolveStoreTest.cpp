// The solves database on files in a temporary folder: round trips, sessions,
// the schema's version and its migration from an empty file, files that are
// not ours or are damaged (left as they are), a full disk, and two
// connections writing at once.
#include "store/SolveStore.h"
#include "support/TempFolder.h"
#include "support/Sanitizers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

constexpr int64_t kJan2025 = 1735689600000; // 2025-01-01 00:00:00 UTC, in ms

// Makes a solve without id or session; Add fills those in. The move count is derived from the time
// and lies between 40 and 59 for times that are not negative (83456 % 20 = 16 gives 56), so tests
// that depend on moves set their own.
SolveRecord Solve(int size, int64_t started, int64_t millis, Penalty penalty = Penalty::None)
{
    SolveRecord r;
    r.size = size;
    r.startedMillis = started;
    r.millis = millis;
    r.penalty = penalty;
    r.moves = 40 + static_cast<int>(millis % 20);
    return r;
}

// What SQLite itself says of the file: its user_version, or -1.
int64_t UserVersion(const std::string& path)
{
    sqlite3* db = nullptr;
    int64_t version = -1;
    // Opened read-only so that looking neither creates a missing file nor changes one that is
    // there. A file that cannot be opened or is no database leaves the version at -1.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths;
    // closing a null one does nothing.
    sqlite3_close(db);
    return version;
}

void RunSql(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    // Plain sqlite3_open creates the file when it is missing, which is how the other program's
    // database below comes into being.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SolveStore, SolvesSurviveReopeningWithEveryPart)
{
    TempFolder folder;
    const std::string path = folder.File("deep/er/solves.sqlite"); // folders made
    // The odd 123 ms show that the start is stored to the millisecond, not to the second.
    SolveRecord full = Solve(4, kJan2025 + 123, 83456, Penalty::PlusTwo);
    full.moves = 97;
    full.scramble = "Rw U2 3Fw' x L";
    full.twists = {{RubikCube::Action(1, 3), 0}, {RubikCube::Action(6, -2), 412},
                   {RubikCube::Action(15, 1), 83456}};
    full.comment = "lock-up; \"oops\"\nsecond line, ünïcödé";
    {
        // The inner block closes this store, so all that is read further down comes from the file
        // and not from memory.
        SolveStore store(path);
        ASSERT_TRUE(store.Usable()) << store.Problem();
        EXPECT_TRUE(store.Problem().empty());
        EXPECT_TRUE(store.Add(full));
        // Add writes the new id and the session it chose back into the record passed to it; the
        // checks after reopening look the solve up by them.
        EXPECT_NE(full.id, 0);
        EXPECT_NE(full.session, 0);
        SolveRecord dnf = Solve(4, kJan2025 + 99000, 12000, Penalty::Dnf);
        EXPECT_TRUE(store.Add(dnf));
    }
    EXPECT_EQ(UserVersion(path), 1);

    SolveStore again(path);
    ASSERT_TRUE(again.Usable()) << again.Problem();
    const std::optional<Session> session = again.CurrentSession(4);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->id, full.session);
    EXPECT_EQ(session->name, "Session 1");

    // With false the solves come without their scrambles, enough for a list; Load, or true as the
    // second argument, brings the long parts too.
    const std::vector<SolveRecord> light = again.SessionSolves(session->id, false);
    ASSERT_EQ(light.size(), 2u);
    EXPECT_EQ(light[0].millis, 83456);
    EXPECT_EQ(light[0].penalty, Penalty::PlusTwo);
    EXPECT_EQ(light[0].comment, full.comment);
    EXPECT_TRUE(light[0].scramble.empty()); // the long parts stay on disk
    EXPECT_EQ(light[1].penalty, Penalty::Dnf);

    const std::optional<SolveRecord> read = again.Load(full.id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size, 4);
    EXPECT_EQ(read->startedMillis, full.startedMillis);
    EXPECT_EQ(read->moves, 97);
    EXPECT_EQ(read->scramble, full.scramble);
    EXPECT_EQ(read->twists, full.twists);
    // The same solve as light[0], now read with its long parts.
    EXPECT_EQ(again.SessionSolves(session->id, true)[0].twists, full.twists);
    EXPECT_EQ(again.SizesWithSolves(), std::vector<int>{4});
}

TEST(SolveStore, SessionsPerSizeNewRenameSwitch)
{
    TempFolder folder;
    SolveStore store(folder.File("solves.sqlite"));
    ASSERT_TRUE(store.Usable()) << store.Problem();

    // For a size without sessions CurrentSession makes "Session 1". It returns an empty optional
    // when the store is unusable, so the ASSERT above must come before this dereference.
    const Session first = *store.CurrentSession(3);
    EXPECT_EQ(first.name, "Session 1");
    EXPECT_EQ(store.CurrentSession(3)->id, first.id); // made once
    SolveRecord a = Solve(3, kJan2025, 20000);
    ASSERT_TRUE(store.Add(a));
    EXPECT_EQ(a.session, first.id);

    const std::optional<Session> oh = store.NewSession(3, "One-handed");
    ASSERT_TRUE(oh);
    EXPECT_EQ(store.CurrentSession(3)->id, oh->id); // a new session is current
    EXPECT_FALSE(store.NewSession(3, "One-handed")); // the name is taken
    EXPECT_FALSE(store.NewSession(3, ""));
    SolveRecord b = Solve(3, kJan2025 + 1000, 40000);
    ASSERT_TRUE(store.Add(b));
    // Add uses the session that is current for the solve's size at that moment, so `a` stays in
    // the first one.
    EXPECT_EQ(b.session, oh->id);

    // Another size has sessions of its own, and may reuse a name.
    EXPECT_EQ(store.CurrentSession(5)->name, "Session 1");
    EXPECT_TRUE(store.NewSession(5, "One-handed"));
    // Making a session for size 5 changes the current one of that size only.
    EXPECT_EQ(store.CurrentSession(3)->id, oh->id);

    EXPECT_TRUE(store.RenameSession(oh->id, "OH"));
    EXPECT_FALSE(store.RenameSession(oh->id, "Session 1")); // taken in size 3
    EXPECT_FALSE(store.SwitchSession(5, oh->id));           // a session of size 3
    EXPECT_TRUE(store.SwitchSession(3, first.id));
    EXPECT_EQ(store.CurrentSession(3)->id, first.id);

    // The list is not sorted by name, or "OH" would come before "Session 1"; renaming leaves a
    // session in its place.
    const std::vector<Session> sessions = store.Sessions(3);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].name, "Session 1");
    EXPECT_EQ(sessions[0].solves, 1);
    EXPECT_EQ(sessions[1].name, "OH");
    EXPECT_EQ(sessions[1].solves, 1);
}

TEST(SolveStore, PenaltyCommentAndDeletion)
{
    TempFolder folder;
    const std::string path = folder.File("solves.sqlite");
    // The records live outside the block because the first store gives them their ids and
    // sessions, and the second is asked for a.session.
    SolveRecord a = Solve(3, kJan2025, 10000), b = Solve(3, kJan2025 + 60000, 11000);
    {
        SolveStore store(path);
        ASSERT_TRUE(store.Add(a) && store.Add(b));
        EXPECT_TRUE(store.SetPenalty(a, Penalty::Dnf));
        EXPECT_TRUE(store.SetComment(a, "pop"));
        EXPECT_TRUE(store.Delete(b));
    }
    // A second connection after the first is closed, so the changes must have reached the file.
    SolveStore store(path);
    const std::vector<SolveRecord> solves = store.SessionSolves(a.session, false);
    ASSERT_EQ(solves.size(), 1u);
    EXPECT_EQ(solves[0].penalty, Penalty::Dnf);
    EXPECT_EQ(solves[0].comment, "pop");
    EXPECT_EQ(solves[0].millis, 10000); // the clock's time stays
}

TEST(SolveStore, ImportSkipsWhatIsThereAndKeepsSessionNames)
{
    TempFolder folder;
    SolveStore store(folder.File("solves.sqlite"));
    SolveRecord own = Solve(3, kJan2025, 15000);
    ASSERT_TRUE(store.Add(own));

    std::vector<ImportedSolve> file;
    // Each solve gets a start of its own, 1000 ms apart, since a solve with the same size and
    // start counts as one already there.
    for (int i = 0; i < 4; ++i)
        file.push_back({"OH", Solve(3, kJan2025 + 1000 * (i + 1), 30000 + i)});
    // This one also starts at kJan2025, like `own`, but is added because its size differs. The
    // next has the size and start of `own` and is a duplicate, although its time and session are
    // different.
    file.push_back({"Big", Solve(5, kJan2025, 120000)});
    file.push_back({"Main", Solve(3, kJan2025, 99999)}); // at the start of `own`

    const std::optional<ImportCount> first = store.Import(file);
    ASSERT_TRUE(first) << store.Problem();
    // Four for OH and one for Big; the one for Main is the duplicate.
    EXPECT_EQ(first->added, 5u);
    EXPECT_EQ(first->duplicates, 1u);
    const std::optional<ImportCount> second = store.Import(file);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->added, 0u);
    // Now all six are found by size and start, so importing the same file twice adds nothing.
    EXPECT_EQ(second->duplicates, 6u);

    const std::vector<Session> three = store.Sessions(3);
    ASSERT_EQ(three.size(), 3u); // Session 1, OH, and Main made but empty
    EXPECT_EQ(three[1].name, "OH");
    EXPECT_EQ(three[1].solves, 4);
    // The import makes only the sessions the file names, so size 5 has no "Session 1" in front of
    // this one.
    EXPECT_EQ(store.Sessions(5).at(0).name, "Big");
    // Importing does not change which session is current.
    EXPECT_EQ(store.CurrentSession(3)->id, own.session);
}

TEST(SolveStore, BestsComeFromTheSolvesAndTheSettingsFileOnce)
{
    TempFolder folder;
    SolveStore store(folder.File("solves.sqlite"));
    SolveRecord plusTwo = Solve(3, kJan2025, 9000, Penalty::PlusTwo); // counts 11.000
    plusTwo.moves = 70;
    SolveRecord dnf = Solve(3, kJan2025 + 1, 5000, Penalty::Dnf);    // never a best
    dnf.moves = 20;
    SolveRecord plain = Solve(3, kJan2025 + 2, 12000);
    plain.moves = 55;
    SolveRecord imported = Solve(3, kJan2025 + 3, 30000);
    imported.moves = 0; // not known
    for (SolveRecord* r : {&plusTwo, &dnf, &plain, &imported})
        ASSERT_TRUE(store.Add(*r));

    // Time and moves are found separately and may come from different solves. For the time, 9000 +
    // 2000 = 11000 beats 12000 and the DNF's 5000 is left out. For the moves, 55 beats 70, while
    // the DNF's 20 and the imported solve's 0 do not count.
    std::vector<SizeBests> bests = store.Bests();
    ASSERT_EQ(bests.size(), 1u);
    EXPECT_EQ(bests[0].size, 3);
    EXPECT_EQ(bests[0].millis, 11000);
    EXPECT_EQ(bests[0].moves, 55);

    // The settings file's bests: a better move count for 3, a time for 6.
    SizeBests three{3, 13000, 50}, six{6, 400000, std::nullopt};
    // Each part is merged by itself: for size 3 the 13000 loses to 11000, but 50 moves beat 55.
    // Size 6 has no solves and still gets an entry, with its move count left empty.
    EXPECT_TRUE(store.TakeSettingsBests({three, six}));
    // These values would beat both bests of size 3, so the checks that follow also show that the
    // refused call changed nothing.
    EXPECT_FALSE(store.TakeSettingsBests({{3, 1, 1}})); // once only
    bests = store.Bests();
    ASSERT_EQ(bests.size(), 2u);
    EXPECT_EQ(bests[0].millis, 11000);
    EXPECT_EQ(bests[0].moves, 50);
    EXPECT_EQ(bests[1].size, 6);
    EXPECT_EQ(bests[1].millis, 400000);
    EXPECT_FALSE(bests[1].moves);
}

// Files the store must not write: each is left byte for byte as it was, and
// the store says why it keeps no solves.
TEST(SolveStore, FilesNotOursAreLeftAlone)
{
    TempFolder folder;
    struct Case {
        const char* what;
        std::string path;
        const char* problem; // part of Problem()
    };
    std::vector<Case> cases;

    const std::string text = folder.File("text.sqlite");
    WriteFile(text, "These are my notes, not a database.\n");
    cases.push_back({"a text file", text, "is not a database"});

    const std::string other = folder.File("other.sqlite");
    RunSql(other, "CREATE TABLE recipes (name TEXT)");
    cases.push_back({"another program's database", other, "holds another program's data"});

    const std::string newer = folder.File("newer.sqlite");
    { SolveStore made(newer); }
    // The store made the file itself just before, so the version number is all that sets it apart
    // from one it would accept.
    RunSql(newer, "PRAGMA user_version = 99");
    cases.push_back({"a newer schema", newer, "newer version"});

    // Ours, with a page in the middle overwritten.
    const std::string damaged = folder.File("damaged.sqlite");
    {
        SolveStore made(damaged);
        std::vector<ImportedSolve> solves;
        // 300 scrambles of 200 characters come to 60000 bytes, enough to pass the 12 * 4096 =
        // 49152 checked below. The starts differ so that the import skips none as a duplicate.
        for (int i = 0; i < 300; ++i) {
            solves.push_back({"Session 1", Solve(3, kJan2025 + i, 10000 + i)});
            solves.back().record.scramble = std::string(200, 'R');
        }
        ASSERT_TRUE(made.Import(solves));
    }
    {
        std::string bytes = ReadFile(damaged);
        // Guards the loop below, which writes up to byte 8 * 4096 - 1, and makes sure the damage
        // falls well inside the file.
        ASSERT_GT(bytes.size(), 12u * 4096);
        // Bytes 24576 to 32767. The start of the file stays whole, so it still looks like a
        // database and the damage has to be found further in.
        for (size_t i = 6 * 4096; i < 8 * 4096; ++i)
            bytes[i] = static_cast<char>(0xA5);
        WriteFile(damaged, bytes);
    }
    cases.push_back({"a damaged file", damaged, "is damaged"});

    const std::string folderInPlace = folder.File("folder.sqlite");
    mkdir(folderInPlace.c_str(), 0700);
    cases.push_back({"a folder", folderInPlace, "is not a file"});

    const std::string blocked = folder.File("file/solves.sqlite");
    // A plain file named "file" stands where the path needs a folder, so the folder for
    // solves.sqlite cannot be made.
    WriteFile(folder.File("file"), "x");
    cases.push_back({"a file where the folder goes", blocked, "folder cannot be made"});

    for (const Case& c : cases) {
        const std::string before = ReadFile(c.path);
        {
            SolveStore store(c.path);
            EXPECT_FALSE(store.Usable()) << c.what;
            EXPECT_NE(store.Problem().find(c.problem), std::string::npos) << c.what << ": " << store.Problem();
            EXPECT_EQ(store.Problem().find('\n'), std::string::npos) << c.what;
            // Solves go on being taken, kept in memory only.
            SolveRecord r = Solve(3, kJan2025 + 5000, 9000);
            // False means not written to disk; the solve is still held, as the pending count
            // shows.
            EXPECT_FALSE(store.Add(r)) << c.what;
            EXPECT_EQ(store.PendingCount(), 1u) << c.what;
            EXPECT_FALSE(store.CurrentSession(3)) << c.what;
            EXPECT_TRUE(store.Bests().empty()) << c.what;
        }
        // Compared after the block has destroyed the store, so a write made while closing would be
        // noticed as well.
        EXPECT_EQ(ReadFile(c.path), before) << c.what << " was changed";
        struct stat info;
        // SQLite can put a write-ahead log beside a database without touching the file itself, so
        // comparing the bytes alone would miss it.
        EXPECT_NE(stat((c.path + "-wal").c_str(), &info), 0) << c.what;
    }
}

// An empty file, as a crash right after creating it leaves, is a database
// of version 0 and is brought up to date.
TEST(SolveStore, EmptyFileIsMigratedFromVersionZero)
{
    TempFolder folder;
    const std::string path = folder.File("solves.sqlite");
    WriteFile(path, "");
    // SQLite takes a file of no length for an empty database, so this gives 0 and not the -1 of a
    // file that cannot be read.
    EXPECT_EQ(UserVersion(path), 0);
    SolveStore store(path);
    ASSERT_TRUE(store.Usable()) << store.Problem();
    // Read through a connection of its own while the store is still open, so the migration must
    // already be committed.
    EXPECT_EQ(UserVersion(path), 1);
    SolveRecord r = Solve(2, kJan2025, 3000);
    EXPECT_TRUE(store.Add(r));
}

// A full disk: the write fails, the solve stays in memory and is written by
// the next write once there is room.
TEST(SolveStore, FailedWriteKeepsTheSolveUntilThereIsRoom)
{
    TempFolder folder;
    const std::string path = folder.File("solves.sqlite");
    SolveStore store(path);
    SolveRecord first = Solve(3, kJan2025, 10000);
    // Written before the limit is set, so that the file and its tables exist and only the later
    // solves meet the full disk.
    ASSERT_TRUE(store.Add(first));

    // No file of this process may grow past a little more than it has.
    const auto sizeOf = [](const std::string& p) {
        // A missing file counts as 0, as the log may not exist.
        struct stat info;
        return stat(p.c_str(), &info) == 0 ? info.st_size : 0;
    };
    // The limit holds for each file separately, so it starts from the larger of the two. The 16
    // KiB of room is too little for either comment below, of 256 KiB and 64 KiB.
    const off_t limit = std::max(sizeOf(path), sizeOf(path + "-wal")) + 16 * 1024;
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that SQLite can report.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = static_cast<rlim_t>(limit);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    SolveRecord big = Solve(3, kJan2025 + 60000, 20000);
    big.comment = std::string(256 * 1024, 'c');
    // The results go into variables and are checked once the limit is lifted: a failing check
    // might itself have to write to a file, and an ASSERT would leave the limit in force for later
    // tests.
    const bool written = store.Add(big);
    SolveRecord next = Solve(3, kJan2025 + 120000, 30000);
    next.comment = std::string(64 * 1024, 'n');
    const bool nextWritten = store.Add(next);
    const size_t kept = store.PendingCount();
    const std::string problem = store.Problem();

    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(written);
    EXPECT_FALSE(nextWritten);
    // The second solve joins the first in waiting instead of replacing it.
    EXPECT_EQ(kept, 2u);
    EXPECT_NE(problem.find("cannot be written"), std::string::npos) << problem;
    // A failed write is not an unusable file: the store stays in use and can try again.
    EXPECT_TRUE(store.Usable());

    EXPECT_TRUE(store.RetryPending()) << store.Problem();
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_TRUE(store.Problem().empty());

    SolveStore reopened(path);
    const std::vector<SolveRecord> solves = reopened.SessionSolves(first.session, false);
    ASSERT_EQ(solves.size(), 3u);
    // The solves come back in the order of their starts, so the large one is second and the one
    // added after it third.
    EXPECT_EQ(solves[1].comment, big.comment);
    EXPECT_EQ(solves[2].millis, 30000);
}

// Two programs adding solves to the same file at the same moment: every
// solve of both is there afterwards.
TEST(SolveStore, TwoConnectionsWritingAtOnceKeepEverySolve)
{
    TempFolder folder;
    const std::string path = folder.File("solves.sqlite");
    // The count depends on whether the build runs under sanitizers, so the checks below use kEach
    // and not a fixed number.
    constexpr int kEach = LighterUnderSanitizers(30, 80);
    int written[2] = {0, 0};
    // Each thread opens a store of its own, so the two meet only in the file, as two programs
    // would.
    const auto writer = [&](int which) {
        SolveStore store(path);
        for (int i = 0; i < kEach; ++i) {
            // The starts interleave, even offsets for one writer and odd for the other (0, 2, 4
            // and 1, 3, 5), so no two solves share one.
            SolveRecord r = Solve(3, kJan2025 + 2 * i + which, 10000 + i);
            // Each thread touches only its own element of the array, so the count needs no lock;
            // it is read after both joins.
            written[which] += store.Add(r);
            // Other kinds of writes go in between. Writer 0 keeps changing the current session of
            // size 3, into which both writers add, while writer 1 makes its sessions for size 4.
            if (i % 10 == 0)
                store.NewSession(3 + which, "run " + std::to_string(i));
        }
        // A write that met the other connection's lock must have gone through in the end, not been
        // left waiting in memory.
        EXPECT_EQ(store.PendingCount(), 0u) << store.Problem();
    };
    std::thread one(writer, 0), two(writer, 1);
    one.join();
    two.join();
    EXPECT_EQ(written[0], kEach);
    EXPECT_EQ(written[1], kEach);

    SolveStore store(path);
    ASSERT_TRUE(store.Usable()) << store.Problem();
    size_t total = 0;
    // The solves are spread over the sessions writer 0 made, so the total is taken over all of
    // size 3.
    for (const Session& s : store.Sessions(3))
        total += static_cast<size_t>(s.solves);
    EXPECT_EQ(total, static_cast<size_t>(2 * kEach));
}

} // namespace
