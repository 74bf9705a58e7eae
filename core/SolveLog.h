// The program's book of solves: the solves database, and in memory the
// current session of one size with its figures, kept up to date solve by
// solve. Solves that cannot be written stay here for the rest of the run
// and are written when a later write succeeds.
#pragma once

#include "core/PersonalBests.h"
#include "store/SolveFiles.h"
#include "store/SolveStore.h"
#include "store/Statistics.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class SolveLog {
public:
    // Opens the database at `path` (SolveStore::StandardPath() in the
    // program); shows the current session of the 3x3x3.
    explicit SolveLog(const std::string& path);

    // What the user should be told, once: why solves cannot be kept, or
    // that a write failed and solves wait in memory. Empty when there is
    // nothing new to say.
    std::string TakeNotice();
    // Whether solves reach the database at all.
    bool Kept() const { return store_.Usable(); }
    const std::string& Path() const { return store_.Path(); }

    // --- The session shown ---
    int Size() const { return session_.size; }
    // Shows the current session of `size` (reading it if it is not shown).
    void ShowSize(int size);
    const Session& CurrentSession() const { return session_; }
    // Its solves, oldest first, without the scramble and twists (Details).
    const std::vector<SolveRecord>& Solves() const { return solves_; }
    const SessionStats& Stats() const { return stats_; }
    // "ao5 12.34  ao12 -": the current averages, for the solve clock's field.
    std::string FiguresText() const;
    // Grows by one with every change of the solves shown or their session.
    uint64_t Changes() const { return changes_; }

    // A solve that has just ended: written to the current session of its
    // size, and shown (its size's session becomes the one shown).
    void Record(SolveRecord solve);
    // A solve shown, with its scramble and reconstruction.
    std::optional<SolveRecord> Details(size_t index);
    bool SetPenalty(size_t index, Penalty penalty);
    bool SetComment(size_t index, const std::string& comment);
    bool Delete(size_t index);

    // --- Sessions of the size shown ---
    std::vector<Session> Sessions();
    bool NewSession(const std::string& name);
    bool RenameSession(int64_t session, const std::string& name);
    bool SwitchSession(int64_t session);

    // --- Files of other timers ---
    // Stores a read file's solves (one transaction) and shows the session
    // again; nullopt when the write failed (Problem says why).
    std::optional<ImportCount> Import(const SolvesFile& file);
    // The session shown as the web timer's CSV.
    void ExportCsv(std::ostream& out);
    const std::string& Problem() const { return store_.Problem(); }

    // The personal bests of every size: the fastest counted time and the
    // fewest moves of the kept solves, and the bests of the settings file,
    // which are taken into the database the first time.
    PersonalBests Bests(const PersonalBests& settingsBests);
    // `bests` with the better of each size's best time and move count kept
    // in the database now (another window may have set one).
    PersonalBests WithStoredBests(PersonalBests bests);

    // Tries again to write solves a failed write left in memory.
    void Retry();
    size_t Unwritten() const { return unwritten_.size(); }

private:
    void Load();
    void Refigure();
    void NoteProblem();

    SolveStore store_;
    Session session_;
    std::vector<SolveRecord> solves_;
    SessionStats stats_;
    // Solves of this run not (yet) in the database, whole.
    std::vector<SolveRecord> unwritten_;
    int64_t lastStarted_ = 0;
    uint64_t changes_ = 0;
    std::string notice_;
    std::string told_;
};
