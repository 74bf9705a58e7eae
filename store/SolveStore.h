// The solves database: every solve of the user's with its session, kept in
// an SQLite file ($XDG_DATA_HOME/vantor/solves.sqlite).
//
// The file is opened in WAL mode with a busy timeout, and every write is one
// transaction, so two programs writing at once both keep their solves. A file
// that is not a database of ours, is damaged, was written by a newer version
// or cannot be opened is left as it is: the store is then not usable and says
// why (Problem), and the program runs on without it. A write that fails (a
// full disk) keeps the solve in memory and writes it with the next write or
// RetryPending.
#pragma once

#include "store/SolveRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

struct Session {
    int64_t id = 0;
    int size = 3;
    std::string name;
    int64_t solves = 0;
};

struct ImportCount {
    size_t added = 0;
    size_t duplicates = 0; // already stored: same size and start time
};

// The best time (counted: +2 included, DNFs left out) and fewest moves of
// one size, over every session; also the bests from the settings file.
struct SizeBests {
    int size = 0;
    std::optional<int64_t> millis;
    std::optional<int> moves;
};

class SolveStore {
public:
    // $XDG_DATA_HOME/vantor/solves.sqlite, or ~/.local/share/vantor/… when
    // XDG_DATA_HOME is unset or not an absolute path.
    static std::string StandardPath();

    // Opens the database at `path`, creating it and its folder when missing.
    explicit SolveStore(const std::string& path);
    ~SolveStore();
    SolveStore(const SolveStore&) = delete;
    SolveStore& operator=(const SolveStore&) = delete;

    // False when the file could not be opened or is not ours to write.
    bool Usable() const { return db_ != nullptr; }
    // Why solves are not kept (not usable), or why the last write failed;
    // empty when all is well. One line, in the program's words.
    const std::string& Problem() const { return problem_; }
    const std::string& Path() const { return path_; }

    // --- Sessions (each belongs to one cube size) ---
    std::vector<Session> Sessions(int size);
    // The session new solves of this size go to; the first time, a new
    // "Session 1". Nullopt when the store is not usable.
    std::optional<Session> CurrentSession(int size);
    // A new session, made current. Nullopt when the name is empty or taken.
    std::optional<Session> NewSession(int size, const std::string& name);
    bool RenameSession(int64_t session, const std::string& name);
    bool SwitchSession(int size, int64_t session);

    // --- Solves ---
    // Stores a solve in its session (0: the current one of its size): true
    // when written, and `record` then has its row and session. When the
    // write fails the solve is kept to be written later.
    bool Add(SolveRecord& record);
    size_t PendingCount() const { return pending_.size(); }
    // Writes the solves kept from failed writes; true when none is left.
    bool RetryPending();
    // A session's solves, oldest first, with or without the scramble and
    // the reconstruction (the long parts).
    std::vector<SolveRecord> SessionSolves(int64_t session, bool withDetails);
    // Every solve of a size over all its sessions, oldest first, without the
    // long parts.
    std::vector<SolveRecord> SolvesOfSize(int size);
    // One solve with everything, by its row.
    std::optional<SolveRecord> Load(int64_t id);
    // Changes and deletion find the solve by its size and start time, stored
    // or still kept in memory.
    bool SetPenalty(const SolveRecord& solve, Penalty penalty);
    bool SetComment(const SolveRecord& solve, const std::string& comment);
    bool Delete(const SolveRecord& solve);
    // The sizes that have solves, smallest first.
    std::vector<int> SizesWithSolves();

    // --- Import ---
    // Stores the solves in one transaction, each in the session of its name
    // and size (made when missing), skipping those already there. Nullopt,
    // with nothing stored, when the write fails.
    std::optional<ImportCount> Import(const std::vector<ImportedSolve>& solves);

    // --- Personal bests ---
    // The bests of every size with solves or settings-file bests.
    std::vector<SizeBests> Bests();
    // Takes the bests of the settings file into the store, the first time
    // only: true when they were taken now.
    bool TakeSettingsBests(const std::vector<SizeBests>& bests);

private:
    void Open();
    bool Migrate();
    // Notes a failed SQLite call; a damaged file closes the store for good.
    bool Fail(int result, const std::string& doing);
    // True for a write that succeeded; else notes the failure and is false.
    bool Wrote(int result);
    std::vector<SolveRecord> SolvesWhere(const char* column, int64_t key, bool withDetails);
    bool Insert(const SolveRecord& record, bool& added);
    bool WritePending();
    std::optional<Session> SessionNamed(int size, const std::string& name);
    std::optional<Session> MakeSession(int size, const std::string& name);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::string problem_;
    std::vector<SolveRecord> pending_;
};
