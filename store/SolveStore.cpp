// The solves database: opening and migrating the file, sessions, solves,
// imports and personal bests.
#include "SolveStore.h"

#include "Sqlite.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Each step takes the schema from the version of its index to the next one;
// PRAGMA user_version holds the version. A step is never changed once it has
// shipped: a later change is a new step.
const char* const kMigrations[] = {
    // 0 → 1: sessions, solves, the current session of each size, and the
    // bests taken over from the settings file.
    "CREATE TABLE sessions ("
    "  id INTEGER PRIMARY KEY,"
    "  size INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  UNIQUE (size, name));"
    "CREATE TABLE solves ("
    "  id INTEGER PRIMARY KEY,"
    "  session INTEGER NOT NULL REFERENCES sessions (id),"
    "  size INTEGER NOT NULL,"
    "  started INTEGER NOT NULL,"           // Unix time, ms, UTC
    "  millis INTEGER NOT NULL,"            // the clock's time, without a penalty
    "  penalty INTEGER NOT NULL DEFAULT 0," // 0 none, 1 +2, 2 DNF
    "  moves INTEGER NOT NULL DEFAULT 0,"   // 0: not known
    "  scramble TEXT NOT NULL DEFAULT '',"  // standard notation
    "  twists TEXT NOT NULL DEFAULT '',"    // \"layers:axis@ms\" …
    "  comment TEXT NOT NULL DEFAULT '',"
    "  UNIQUE (size, started));"
    "CREATE INDEX solves_by_session ON solves (session, started);"
    "CREATE TABLE current_sessions ("
    "  size INTEGER PRIMARY KEY,"
    "  session INTEGER NOT NULL REFERENCES sessions (id));"
    "CREATE TABLE settings_bests ("
    "  size INTEGER PRIMARY KEY,"
    "  millis INTEGER,"
    "  moves INTEGER);"
    "CREATE TABLE facts ("
    "  name TEXT PRIMARY KEY,"
    "  value TEXT NOT NULL);",
};
// Follows from the number of steps, so appending a step to kMigrations raises the version by
// itself.
constexpr int kSchemaVersion = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);

// How long a write waits for another program's transaction.
constexpr int kBusyTimeoutMs = 5000;

// ReadSolve reads these columns by position, so the order here and the indices there must change
// together.
const char kSolveColumns[] =
    "id, session, size, started, millis, penalty, moves, comment, scramble, twists";

SolveRecord ReadSolve(const sqlite::Statement& row, bool withDetails)
{
    SolveRecord solve;
    solve.id = row.Int(0);
    solve.session = row.Int(1);
    solve.size = static_cast<int>(row.Int(2));
    solve.startedMillis = row.Int(3);
    solve.millis = row.Int(4);
    const int64_t penalty = row.Int(5);
    // A number other than 1 or 2 is read as no penalty.
    solve.penalty = penalty == 1 ? Penalty::PlusTwo : penalty == 2 ? Penalty::Dnf : Penalty::None;
    solve.moves = static_cast<int>(row.Int(6));
    solve.comment = row.Text(7);
    // Without details the scramble and twists stay empty, which spares decoding them for lists of
    // solves. Such a record must not be taken for the whole solve.
    if (withDetails) {
        solve.scramble = row.Text(8);
        // A reconstruction that cannot be decoded is treated as not known, so the rest of the
        // solve can still be read.
        solve.twists = DecodeTwists(row.Text(9)).value_or(std::vector<TimedTwist>());
    }
    return solve;
}

bool SameSolve(const SolveRecord& a, const SolveRecord& b)
{
    // Size and start identify a solve, as in the table's UNIQUE (size, started). The row id would
    // not do, because a solve waiting in pending_ has none yet.
    return a.size == b.size && a.startedMillis == b.startedMillis;
}

// Makes the folder and the folders above it; true when it is there.
bool MakeFolders(const std::string& folder)
{
    // The search starts at 1 to pass over the leading '/'. For "/a/b" the loop makes "/a" and
    // then, with slash at npos, the whole "/a/b" before it stops.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // mkdir also reports EEXIST when a plain file has the name, so only this check shows that the
    // path is a folder.
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes `session` the current session of `size` and commits the
// transaction: SQLITE_OK, or the code of the call that failed.
int MakeCurrentAndCommit(sqlite3* db, sqlite::Transaction& transaction, int size, int64_t session)
{
    // The size is the table's primary key, so REPLACE swaps the old choice for the new one and
    // leaves one row for the size.
    sqlite::Statement current(db, "INSERT OR REPLACE INTO current_sessions (size, session) VALUES (?, ?)");
    current.Bind(1, size).Bind(2, session);
    int result = current.Step();
    if (result == SQLITE_DONE)
        result = transaction.Commit();
    return result;
}

// Runs `statement` in the transaction and commits: SQLITE_OK, or the code of
// the call that failed. `changedOne` tells whether it changed exactly one row.
int StepAndCommit(sqlite3* db, sqlite::Transaction& transaction, sqlite::Statement& statement,
                  bool& changedOne)
{
    int result = transaction.Began() == SQLITE_OK ? statement.Step() : transaction.Began();
    // The result is tested first because sqlite3_changes keeps the count of an earlier statement
    // when this one did not complete.
    changedOne = result == SQLITE_DONE && sqlite3_changes(db) == 1;
    if (result == SQLITE_DONE)
        result = transaction.Commit();
    return result;
}

} // namespace

std::string SolveStore::StandardPath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    // The XDG rules allow only absolute paths here, so a relative value is ignored like a missing
    // one.
    if (data && data[0] == '/')
        base = data;
    else
        base = std::string(std::getenv("HOME") ? std::getenv("HOME") : "") + "/.local/share";
    return base + "/vantor/solves.sqlite";
}

SolveStore::SolveStore(const std::string& path) : path_(path) { Open(); }

SolveStore::~SolveStore()
{
    // db_ is null if opening failed or if Fail() closed the database. Solves still in pending_
    // exist only in memory and are not written here.
    if (db_)
        sqlite3_close(db_);
}

// Leaves either an open, migrated database in db_, or a null db_ with the reason in problem_. The
// public methods test db_ for this, so a store that failed to open can still be called.
void SolveStore::Open()
{
    const std::string cannot = "Solves cannot be kept: " + path_;
    const size_t slash = path_.rfind('/');
    // A bare file name has no folder to make, and a slash at 0 means the root folder, which is
    // already there.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path_.substr(0, slash))) {
        problem_ = cannot + ": its folder cannot be made (" + std::strerror(errno) + ")";
        return;
    }
    struct stat info;
    // A path that does not exist yet is fine, as SQLite will create the file. Something that
    // exists but is not a regular file, such as a folder, is refused here with a clearer message.
    if (stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        problem_ = cannot + " is not a file";
        return;
    }
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message, so it
        // is read first, and it must be closed all the same.
        problem_ = cannot + " cannot be opened (" + (db_ ? sqlite3_errmsg(db_) : "no memory") + ")";
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (!Migrate()) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// Checks that the file is ours and sound before changing anything in it, then sets the connection
// up and runs the missing steps. On false, problem_ is set and Open() closes the database.
bool SolveStore::Migrate()
{
    const std::string cannot = "Solves cannot be kept: " + path_;
    // Each query is done with before the next: an unfinished one would hold
    // a read transaction open.
    std::optional<int64_t> found = sqlite::QueryInt(db_, "PRAGMA user_version");
    // Opening does not read the file's content yet, so a file that is no database shows up at this
    // first query.
    if (!found) {
        const int code = sqlite3_extended_errcode(db_);
        problem_ = cannot + (code == SQLITE_NOTADB ? " is not a database"
                                                   : std::string(" cannot be read (") +
                                                         sqlite3_errmsg(db_) + ")");
        return false;
    }
    // A newer schema may have rules this program does not know, so the file is left alone.
    if (*found > kSchemaVersion) {
        problem_ = cannot + " was written by a newer version of this program";
        return false;
    }
    const std::optional<int64_t> tables = sqlite::QueryInt(db_, "SELECT count(*) FROM sqlite_schema");
    if (!tables) {
        problem_ = cannot + " cannot be read (" + sqlite3_errmsg(db_) + ")";
        return false;
    }
    // SQLite gives a new file version 0 and no tables. Version 0 with tables therefore points to a
    // database that this program did not make.
    if (*found == 0 && *tables > 0) {
        // Another program may have made this new file ours between the two
        // reads: its tables and version come in one transaction, so the
        // version read again tells.
        found = sqlite::QueryInt(db_, "PRAGMA user_version");
        if (!found || *found == 0) {
            problem_ = cannot + " holds another program's data";
            return false;
        }
        if (*found > kSchemaVersion) {
            problem_ = cannot + " was written by a newer version of this program";
            return false;
        }
    }
    // A file still at version 0 is empty at this point, so there is nothing to check.
    if (*found > 0) {
        sqlite::Statement check(db_, "PRAGMA quick_check(1)");
        const int result = check.Step();
        // quick_check returns the single row "ok" for a sound file, or else a description of the
        // trouble. Only the first line goes into the message.
        std::string verdict = result == SQLITE_ROW ? check.Text(0) : sqlite3_errmsg(db_);
        verdict = verdict.substr(0, verdict.find('\n'));
        if (verdict != "ok") {
            problem_ = cannot + " is damaged (" + verdict + ")";
            return false;
        }
    }

    // Changing the journal mode does not wait on the busy handler: while
    // another program opens or migrates the same new file, try again for as
    // long as a write would wait.
    std::optional<std::string> mode = sqlite::QueryText(db_, "PRAGMA journal_mode = WAL");
    // Only a busy database is worth another try; the mask reduces extended codes to the primary
    // one. At 10 ms a round this gives up after 500 tries.
    for (int waited = 0; mode != "wal" && (sqlite3_errcode(db_) & 0xff) == SQLITE_BUSY &&
                         waited < kBusyTimeoutMs;
         waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mode = sqlite::QueryText(db_, "PRAGMA journal_mode = WAL");
    }
    if (mode != "wal") {
        problem_ = cannot + " cannot be written (" + sqlite3_errmsg(db_) + ")";
        return false;
    }
    // SQLite has this setting per connection and ignores a change to it inside a transaction, so
    // it has to come before the migration's transaction begins.
    sqlite::Execute(db_, "PRAGMA foreign_keys = ON");
    if (*found == kSchemaVersion)
        return true;

    // Another program may be migrating the same file: look again inside the
    // transaction.
    sqlite::Transaction transaction(db_);
    // This read, not `found`, decides where the steps start. If another program has finished the
    // migration in the meantime, it gives 1 and the loop runs no step.
    const std::optional<int64_t> now =
        transaction.Began() == SQLITE_OK ? sqlite::QueryInt(db_, "PRAGMA user_version") : std::nullopt;
    if (!now) {
        problem_ = cannot + " cannot be written (" + sqlite3_errmsg(db_) + ")";
        return false;
    }
    for (int64_t v = *now; v < kSchemaVersion; ++v) {
        if (sqlite::Execute(db_, kMigrations[v]) != SQLITE_OK) {
            problem_ = cannot + " cannot be brought up to date (" + sqlite3_errmsg(db_) + ")";
            return false;
        }
    }
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    if (sqlite::Execute(db_, setVersion.c_str()) != SQLITE_OK ||
        transaction.Commit() != SQLITE_OK) {
        problem_ = cannot + " cannot be written (" + sqlite3_errmsg(db_) + ")";
        return false;
    }
    return true;
}

bool SolveStore::Wrote(int result)
{
    // Passes success through and records a failure: Fail() always returns false, so it can end the
    // expression. Both codes count as success because a step ends with SQLITE_DONE and a commit
    // with SQLITE_OK.
    return result == SQLITE_OK || result == SQLITE_DONE || Fail(result, "written");
}

bool SolveStore::Fail(int result, const std::string& doing)
{
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int primary = result & 0xff;
    problem_ = "Solves cannot be " + doing + ": " + path_ + ": " + sqlite3_errstr(result);
    // Damage ends the use of the database. With db_ null, the public methods return early and new
    // solves are only kept in pending_. After other errors the connection stays open, so a later
    // try can succeed.
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        problem_ = "Solves cannot be kept: " + path_ + " is damaged (" + sqlite3_errstr(result) + ")";
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return false;
}

// --- Sessions ---

std::vector<Session> SolveStore::Sessions(int size)
{
    std::vector<Session> sessions;
    if (!db_)
        return sessions;
    sqlite::Statement query(db_,
                            "SELECT s.id, s.name, (SELECT count(*) FROM solves WHERE session = s.id)"
                            " FROM sessions s WHERE s.size = ? ORDER BY s.id");
    query.Bind(1, size);
    int result;
    while ((result = query.Step()) == SQLITE_ROW)
        sessions.push_back({query.Int(0), size, query.Text(1), query.Int(2)});
    // The loop also ends on an error. The caller then gets the sessions read so far, and problem_
    // tells that the list may be short.
    if (result != SQLITE_DONE)
        Fail(result, "read");
    return sessions;
}

std::optional<Session> SolveStore::SessionNamed(int size, const std::string& name)
{
    sqlite::Statement query(db_, "SELECT id FROM sessions WHERE size = ? AND name = ?");
    query.Bind(1, size).Bind(2, name);
    if (query.Step() != SQLITE_ROW)
        return std::nullopt;
    // The solves are not counted here, so the last member is 0 whatever the session holds.
    // Sessions() is the method that counts them.
    return Session{query.Int(0), size, name, 0};
}

// Inside a transaction: the session of that name, made if missing.
std::optional<Session> SolveStore::MakeSession(int size, const std::string& name)
{
    if (auto existing = SessionNamed(size, name))
        return existing;
    sqlite::Statement insert(db_, "INSERT INTO sessions (size, name) VALUES (?, ?)");
    insert.Bind(1, size).Bind(2, name);
    const int result = insert.Step();
    if (result != SQLITE_DONE) {
        Fail(result, "written");
        return std::nullopt;
    }
    return Session{sqlite3_last_insert_rowid(db_), size, name, 0};
}

std::optional<Session> SolveStore::CurrentSession(int size)
{
    if (!db_)
        return std::nullopt;
    // Normally the answer is already stored and this read is enough. The write transaction below
    // is needed only the first time a size is used.
    sqlite::Statement query(db_, "SELECT s.id, s.name FROM current_sessions c"
                                 " JOIN sessions s ON s.id = c.session WHERE c.size = ?");
    query.Bind(1, size);
    const int found = query.Step();
    if (found == SQLITE_ROW)
        return Session{query.Int(0), size, query.Text(1), 0};
    if (found != SQLITE_DONE) {
        Fail(found, "read");
        return std::nullopt;
    }

    sqlite::Transaction transaction(db_);
    if (transaction.Began() != SQLITE_OK) {
        Fail(transaction.Began(), "written");
        return std::nullopt;
    }
    // The first session of the size, or a new one.
    std::vector<Session> all = Sessions(size);
    // Sessions() orders by id, so the front one is the oldest. A size without sessions gets
    // "Session 1".
    std::optional<Session> session = all.empty() ? MakeSession(size, "Session 1") : all.front();
    // The session and the choice of it are committed together, so a failure here does not leave a
    // committed session that is not current.
    if (!session || !Wrote(MakeCurrentAndCommit(db_, transaction, size, session->id)))
        return std::nullopt;
    return session;
}

std::optional<Session> SolveStore::NewSession(int size, const std::string& name)
{
    if (!db_ || name.empty())
        return std::nullopt;
    sqlite::Transaction transaction(db_);
    if (transaction.Began() != SQLITE_OK) {
        Fail(transaction.Began(), "written");
        return std::nullopt;
    }
    // MakeSession would quietly return an existing session of this name. This check makes a taken
    // name a refusal, which leaves problem_ unchanged.
    if (SessionNamed(size, name))
        return std::nullopt;
    std::optional<Session> session = MakeSession(size, name);
    if (!session || !Wrote(MakeCurrentAndCommit(db_, transaction, size, session->id)))
        return std::nullopt;
    return session;
}

bool SolveStore::RenameSession(int64_t session, const std::string& name)
{
    if (!db_ || name.empty())
        return false;
    sqlite::Transaction transaction(db_);
    // Names are unique within a size. OR IGNORE turns a clash into no change, so a taken name and
    // an unknown id both give false without an error in problem_.
    sqlite::Statement rename(db_, "UPDATE OR IGNORE sessions SET name = ? WHERE id = ?");
    rename.Bind(1, name).Bind(2, session);
    bool renamed = false;
    const int result = StepAndCommit(db_, transaction, rename, renamed);
    if (result != SQLITE_OK)
        return Fail(result, "written");
    return renamed;
}

bool SolveStore::SwitchSession(int size, int64_t session)
{
    if (!db_)
        return false;
    sqlite::Transaction transaction(db_);
    // The SELECT yields a row only if the session exists and belongs to this size. Otherwise
    // nothing is inserted, `switched` stays false and the current session remains.
    sqlite::Statement current(db_, "INSERT OR REPLACE INTO current_sessions (size, session)"
                                   " SELECT size, id FROM sessions WHERE id = ? AND size = ?");
    current.Bind(1, session).Bind(2, size);
    bool switched = false;
    const int result = StepAndCommit(db_, transaction, current, switched);
    if (result != SQLITE_OK)
        return Fail(result, "written");
    return switched;
}

// --- Solves ---

bool SolveStore::Insert(const SolveRecord& r, bool& added)
{
    // OR IGNORE skips a solve whose size and start are already in the table; that is a success
    // with `added` false. It does not cover foreign keys, so a session that does not exist still
    // fails.
    sqlite::Statement insert(db_, "INSERT OR IGNORE INTO solves (session, size, started, millis,"
                                  " penalty, moves, scramble, twists, comment)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, r.session).Bind(2, r.size).Bind(3, r.startedMillis).Bind(4, r.millis);
    insert.Bind(5, static_cast<int64_t>(r.penalty)).Bind(6, r.moves).Bind(7, r.scramble);
    insert.Bind(8, EncodeTwists(r.twists)).Bind(9, r.comment);
    const int result = insert.Step();
    if (result != SQLITE_DONE)
        return Fail(result, "written");
    added = sqlite3_changes(db_) == 1;
    return true;
}

// Writes every kept solve in one transaction; they stay kept on failure.
bool SolveStore::WritePending()
{
    if (!db_)
        return false;
    // Solves without a session get the current one of their size. This comes before the
    // transaction below because CurrentSession may begin one of its own. The session found stays
    // in the kept solve, so a later try uses the same one even if the user has switched since.
    for (SolveRecord& r : pending_) {
        if (r.session != 0)
            continue;
        const std::optional<Session> current = CurrentSession(r.size);
        if (!current)
            return false;
        r.session = current->id;
    }
    sqlite::Transaction transaction(db_);
    if (transaction.Began() != SQLITE_OK)
        return Fail(transaction.Began(), "written");
    for (const SolveRecord& r : pending_) {
        bool added = false;
        // Leaving before the commit keeps all solves in pending_ for the next try. A solve that is
        // already in the table is ignored and does not block the others.
        if (!Insert(r, added))
            return false;
    }
    const int result = transaction.Commit();
    if (result != SQLITE_OK)
        return Fail(result, "written");
    // The rows of the written solves are looked up when next read.
    pending_.clear();
    // Everything is stored now, so an earlier message about failed writing no longer holds.
    problem_.clear();
    return true;
}

bool SolveStore::Add(SolveRecord& record)
{
    // The solve is kept before the first attempt to write it, so on false it is not lost: it stays
    // in pending_ until a later Add or RetryPending succeeds. Each attempt also writes the solves
    // kept earlier.
    pending_.push_back(record);
    if (!WritePending())
        return false;
    // pending_ held a copy, so the caller's record has to learn its row and session from the
    // table. The lookup by size and start also finds the existing row when the insert was ignored
    // as a duplicate.
    sqlite::Statement row(db_, "SELECT id, session FROM solves WHERE size = ? AND started = ?");
    row.Bind(1, record.size).Bind(2, record.startedMillis);
    if (row.Step() == SQLITE_ROW) {
        record.id = row.Int(0);
        record.session = row.Int(1);
    }
    return true;
}

// With nothing waiting this is true even when the database is not open.
bool SolveStore::RetryPending() { return pending_.empty() || WritePending(); }

std::vector<SolveRecord> SolveStore::SessionSolves(int64_t session, bool withDetails)
{
    return SolvesWhere("session", session, withDetails);
}

std::vector<SolveRecord> SolveStore::SolvesOfSize(int size)
{
    return SolvesWhere("size", size, false);
}

// The solves whose `column` equals `key`, in the order they were done.
std::vector<SolveRecord> SolveStore::SolvesWhere(const char* column, int64_t key, bool withDetails)
{
    std::vector<SolveRecord> solves;
    if (!db_)
        return solves;
    // A column name cannot be a bound parameter, so it is joined into the text. `column` must
    // therefore be one of the fixed names passed by SessionSolves and SolvesOfSize, never outside
    // input; the key is bound.
    const std::string sql = std::string("SELECT ") + kSolveColumns + " FROM solves WHERE " + column +
                            " = ? ORDER BY started, id";
    sqlite::Statement query(db_, sql.c_str());
    query.Bind(1, key);
    int result;
    while ((result = query.Step()) == SQLITE_ROW)
        solves.push_back(ReadSolve(query, withDetails));
    if (result != SQLITE_DONE)
        Fail(result, "read");
    return solves;
}

std::optional<SolveRecord> SolveStore::Load(int64_t id)
{
    if (!db_)
        return std::nullopt;
    const std::string sql = std::string("SELECT ") + kSolveColumns + " FROM solves WHERE id = ?";
    sqlite::Statement query(db_, sql.c_str());
    query.Bind(1, id);
    const int result = query.Step();
    if (result == SQLITE_ROW)
        return ReadSolve(query, true);
    // SQLITE_DONE means that no solve has this id, which is not an error. The caller gets nullopt
    // in both cases, but only a failed read sets problem_.
    if (result != SQLITE_DONE)
        Fail(result, "read");
    return std::nullopt;
}

bool SolveStore::SetPenalty(const SolveRecord& solve, Penalty penalty)
{
    // A solve not written yet is changed in memory first, even without a database, so that a later
    // WritePending stores the new penalty. The return value is only about the database and is
    // false here if it is not open.
    for (SolveRecord& kept : pending_)
        if (SameSolve(kept, solve))
            kept.penalty = penalty;
    if (!db_)
        return false;
    sqlite::Transaction transaction(db_);
    sqlite::Statement update(db_, "UPDATE solves SET penalty = ? WHERE size = ? AND started = ?");
    update.Bind(1, static_cast<int64_t>(penalty)).Bind(2, solve.size).Bind(3, solve.startedMillis);
    int result = transaction.Began() == SQLITE_OK ? update.Step() : transaction.Began();
    if (result == SQLITE_DONE)
        result = transaction.Commit();
    // An update that matches no row is a success too, as for a solve that is still waiting in
    // pending_.
    return result == SQLITE_OK || Fail(result, "written");
}

bool SolveStore::SetComment(const SolveRecord& solve, const std::string& comment)
{
    // As in SetPenalty, the waiting copy must change as well, or a later write would bring back
    // the old comment.
    for (SolveRecord& kept : pending_)
        if (SameSolve(kept, solve))
            kept.comment = comment;
    if (!db_)
        return false;
    sqlite::Transaction transaction(db_);
    sqlite::Statement update(db_, "UPDATE solves SET comment = ? WHERE size = ? AND started = ?");
    update.Bind(1, comment).Bind(2, solve.size).Bind(3, solve.startedMillis);
    int result = transaction.Began() == SQLITE_OK ? update.Step() : transaction.Began();
    if (result == SQLITE_DONE)
        result = transaction.Commit();
    return result == SQLITE_OK || Fail(result, "written");
}

bool SolveStore::Delete(const SolveRecord& solve)
{
    // Without this, a solve deleted while it waits would be written by the next WritePending.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const SolveRecord& kept) { return SameSolve(kept, solve); }),
                   pending_.end());
    if (!db_)
        return false;
    sqlite::Transaction transaction(db_);
    sqlite::Statement remove(db_, "DELETE FROM solves WHERE size = ? AND started = ?");
    remove.Bind(1, solve.size).Bind(2, solve.startedMillis);
    int result = transaction.Began() == SQLITE_OK ? remove.Step() : transaction.Began();
    if (result == SQLITE_DONE)
        result = transaction.Commit();
    return result == SQLITE_OK || Fail(result, "written");
}

std::vector<int> SolveStore::SizesWithSolves()
{
    std::vector<int> sizes;
    if (!db_)
        return sizes;
    sqlite::Statement query(db_, "SELECT DISTINCT size FROM solves ORDER BY size");
    int result;
    while ((result = query.Step()) == SQLITE_ROW)
        sizes.push_back(static_cast<int>(query.Int(0)));
    if (result != SQLITE_DONE)
        Fail(result, "read");
    return sizes;
}

// --- Import ---

std::optional<ImportCount> SolveStore::Import(const std::vector<ImportedSolve>& solves)
{
    if (!db_)
        return std::nullopt;
    sqlite::Transaction transaction(db_);
    if (transaction.Began() != SQLITE_OK) {
        Fail(transaction.Began(), "written");
        return std::nullopt;
    }
    ImportCount count;
    std::optional<Session> session;
    for (const ImportedSolve& imported : solves) {
        // Solves of one session usually follow each other, so it is looked up again only when the
        // size or the name changes. The size matters because the same name can stand for a
        // different session of each size.
        if (!session || session->size != imported.record.size || session->name != imported.session)
            session = MakeSession(imported.record.size, imported.session);
        if (!session)
            return std::nullopt;
        SolveRecord record = imported.record;
        record.session = session->id;
        bool added = false;
        // Any failure returns before the commit, so the import is committed as a whole or not at
        // all.
        if (!Insert(record, added))
            return std::nullopt;
        // A solve with the size and start of one already stored counts as a duplicate, so
        // importing the same file twice adds nothing the second time.
        ++(added ? count.added : count.duplicates);
    }
    const int result = transaction.Commit();
    if (result != SQLITE_OK) {
        Fail(result, "written");
        return std::nullopt;
    }
    return count;
}

// --- Personal bests ---

std::vector<SizeBests> SolveStore::Bests()
{
    std::vector<SizeBests> bests;
    if (!db_)
        return bests;
    // DNFs are left out and a +2 adds 2000 ms, so 12000 with +2 loses to 13000. The literals must
    // agree with Penalty and kPlusTwoMillis. nullif turns an unknown count of 0 into NULL, which
    // min() skips; otherwise 0 moves would win. The two minima may come from different solves.
    sqlite::Statement query(
        db_, "SELECT size, min(millis), min(moves) FROM ("
             "  SELECT size, millis + (CASE penalty WHEN 1 THEN 2000 ELSE 0 END) AS millis,"
             "         nullif(moves, 0) AS moves FROM solves WHERE penalty <> 2"
             "  UNION ALL SELECT size, millis, moves FROM settings_bests)"
             " GROUP BY size ORDER BY size");
    int result;
    while ((result = query.Step()) == SQLITE_ROW) {
        SizeBests best;
        best.size = static_cast<int>(query.Int(0));
        // NULL means that no row of this size had a value, so the member is left unset.
        if (!query.IsNull(1))
            best.millis = query.Int(1);
        if (!query.IsNull(2))
            best.moves = static_cast<int>(query.Int(2));
        bests.push_back(best);
    }
    if (result != SQLITE_DONE)
        Fail(result, "read");
    return bests;
}

bool SolveStore::TakeSettingsBests(const std::vector<SizeBests>& bests)
{
    if (!db_)
        return false;
    sqlite::Transaction transaction(db_);
    if (transaction.Began() != SQLITE_OK)
        return Fail(transaction.Began(), "written");
    // This row marks the bests as taken and is committed together with them. On a later call the
    // insert is ignored, no row changes and the stored bests stay as they are. If a write fails
    // before the commit, the mark is not committed either and the call can be repeated.
    sqlite::Statement taken(db_, "INSERT OR IGNORE INTO facts (name, value) VALUES ('settings bests taken', '1')");
    int result = taken.Step();
    if (result != SQLITE_DONE)
        return Fail(result, "written");
    if (sqlite3_changes(db_) == 0)
        return false; // taken before
    for (const SizeBests& best : bests) {
        sqlite::Statement insert(db_, "INSERT OR REPLACE INTO settings_bests (size, millis, moves) VALUES (?, ?, ?)");
        insert.Bind(1, best.size);
        // A parameter that is never bound is NULL in SQLite, so a missing time or move count is
        // stored as NULL and Bests() skips it.
        if (best.millis)
            insert.Bind(2, *best.millis);
        if (best.moves)
            insert.Bind(3, static_cast<int64_t>(*best.moves));
        if ((result = insert.Step()) != SQLITE_DONE)
            return Fail(result, "written");
    }
    result = transaction.Commit();
    return result == SQLITE_OK || Fail(result, "written");
}
