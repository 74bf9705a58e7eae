// The book of solves: the database, the session shown and its figures.
#include "SolveLog.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps the shown session's solves in step with the database while staying usable when a write
// fails. Load reads the store and merges in solves still waiting in unwritten_, and Refigure
// derives the averages from the result. Record and the edits go to the store first, then change
// the copies in memory, and NoteProblem turns the store's state into a notice told once. A waiting
// solve has no row id yet, so size and start time identify a solve throughout.
bool SameSolve(const SolveRecord& a, const SolveRecord& b)
{
    return a.size == b.size && a.startedMillis == b.startedMillis;
}

// Makes a change to a solve, and to its copy that waits to be written if
// there is one, so that the copy written later carries the change too.
template <typename Change>
void ChangeWithUnwrittenCopy(SolveRecord& solve, std::vector<SolveRecord>& unwritten, Change change)
{
    for (SolveRecord& kept : unwritten)
        if (SameSolve(kept, solve))
            change(kept);
    change(solve);
}

// Id 0 stands for a session with no row in the database: Load and ExportCsv then ask the store for
// no solves and use only the waiting ones.
Session MemorySession(int size) { return Session{0, size, "Session 1", 0}; }

} // namespace

SolveLog::SolveLog(const std::string& path) : store_(path)
{
    // Load takes the size to show from session_, so it is set first.
    session_.size = 3;
    Load();
}

// Tells a problem once. The same text again stays silent, even if more solves have come to wait
// meanwhile; a different text, or the same one after a spell without problems, gives a new notice.
void SolveLog::NoteProblem()
{
    const std::string& problem = store_.Problem();
    if (problem.empty())
        told_.clear(); // all is well again: a new failure is news
    if (!problem.empty() && problem != told_) {
        notice_ = problem;
        // The promise to write later is made only while the database can be used at all.
        if (store_.Usable() && !unwritten_.empty())
            notice_ += ". " + std::to_string(unwritten_.size()) +
                       (unwritten_.size() == 1 ? " solve waits" : " solves wait") +
                       " in memory and will be written when it can be.";
        told_ = problem;
    }
}

std::string SolveLog::TakeNotice() { return std::exchange(notice_, std::string()); }

void SolveLog::ShowSize(int size)
{
    if (size == session_.size)
        return;
    session_.size = size;
    Load();
}

void SolveLog::Load()
{
    // Kept apart because session_ is replaced on the next line.
    const int size = session_.size;
    session_ = store_.CurrentSession(size).value_or(MemorySession(size));
    solves_ = session_.id != 0 ? store_.SessionSolves(session_.id, false) : std::vector<SolveRecord>();
    for (const SolveRecord& kept : unwritten_)
        if (kept.size == size && kept.session == session_.id)
            solves_.push_back(kept);
    // Waiting solves were appended last, so sorting puts them in their place by start; equal
    // starts keep the order they had.
    std::stable_sort(solves_.begin(), solves_.end(), [](const SolveRecord& a, const SolveRecord& b) {
        return a.startedMillis < b.startedMillis;
    });
    NoteProblem();
    Refigure();
}

// Rebuilds the figures from all solves shown, since a penalty changed or a solve removed in the
// middle can alter averages that an append could not.
void SolveLog::Refigure()
{
    std::vector<SolveTime> times;
    times.reserve(solves_.size());
    for (const SolveRecord& s : solves_)
        times.push_back(CountedMillis(s.millis, s.penalty));
    stats_.Reset(times);
    ++changes_;
}

std::string SolveLog::FiguresText() const
{
    return "ao5 " + stats_.Current(Average::Ao5).Text(true) + "  ao12 " +
           stats_.Current(Average::Ao12).Text(true);
}

void SolveLog::Record(SolveRecord solve)
{
    // Two solves never share a start: the database tells them apart by it.
    solve.startedMillis = std::max(solve.startedMillis, lastStarted_ + 1);
    lastStarted_ = solve.startedMillis;
    // The session must be switched before its id is taken below. Loading here, before the solve
    // joins unwritten_, also keeps it from being shown twice.
    if (solve.size != session_.size) {
        session_.size = solve.size;
        Load();
    }
    solve.session = session_.id;
    solve.id = 0;
    if (store_.Add(solve)) {
        unwritten_.clear(); // written with it, if any waited
    } else {
        unwritten_.push_back(solve);
    }
    NoteProblem();
    solves_.push_back(solve);
    stats_.Add(CountedMillis(solve.millis, solve.penalty));
    ++changes_;
}

// Looks for the whole solve first among the waiting ones, then in the database by row id, and
// falls back to the light copy shown if neither has it.
std::optional<SolveRecord> SolveLog::Details(size_t index)
{
    if (index >= solves_.size())
        return std::nullopt;
    const SolveRecord& light = solves_[index];
    for (const SolveRecord& kept : unwritten_)
        if (SameSolve(kept, light))
            return kept;
    if (light.id != 0)
        if (std::optional<SolveRecord> stored = store_.Load(light.id))
            return stored;
    return light;
}

// The change is made in memory whatever the store answers, so false means either that the index is
// out of range or that the database did not report the change as written.
bool SolveLog::SetPenalty(size_t index, Penalty penalty)
{
    if (index >= solves_.size())
        return false;
    SolveRecord& solve = solves_[index];
    const bool written = store_.SetPenalty(solve, penalty);
    ChangeWithUnwrittenCopy(solve, unwritten_, [penalty](SolveRecord& s) { s.penalty = penalty; });
    NoteProblem();
    Refigure();
    return written;
}

bool SolveLog::SetComment(size_t index, const std::string& comment)
{
    if (index >= solves_.size())
        return false;
    SolveRecord& solve = solves_[index];
    const bool written = store_.SetComment(solve, comment);
    ChangeWithUnwrittenCopy(solve, unwritten_, [&comment](SolveRecord& s) { s.comment = comment; });
    NoteProblem();
    // A comment affects no average, so the change count grows without a Refigure.
    ++changes_;
    return written;
}

bool SolveLog::Delete(size_t index)
{
    if (index >= solves_.size())
        return false;
    const SolveRecord solve = solves_[index];
    const bool written = store_.Delete(solve);
    // The waiting copy goes too; otherwise a later write would bring the deleted solve back.
    unwritten_.erase(std::remove_if(unwritten_.begin(), unwritten_.end(),
                                    [&](const SolveRecord& kept) { return SameSolve(kept, solve); }),
                     unwritten_.end());
    solves_.erase(solves_.begin() + static_cast<std::ptrdiff_t>(index));
    NoteProblem();
    Refigure();
    return written;
}

std::vector<Session> SolveLog::Sessions()
{
    std::vector<Session> sessions = store_.Sessions(session_.size);
    // With nothing listed by the store, the session shown stands in, so the list is never empty.
    if (sessions.empty())
        sessions.push_back(session_);
    return sessions;
}

bool SolveLog::NewSession(const std::string& name)
{
    if (!store_.NewSession(session_.size, name))
        return false;
    Load();
    return true;
}

bool SolveLog::RenameSession(int64_t session, const std::string& name)
{
    if (!store_.RenameSession(session, name))
        return false;
    // session_ is a copy of what the store holds, so its name is changed here rather than by
    // reading everything again.
    if (session == session_.id)
        session_.name = name;
    ++changes_;
    return true;
}

bool SolveLog::SwitchSession(int64_t session)
{
    if (!store_.SwitchSession(session_.size, session))
        return false;
    Load();
    return true;
}

std::optional<ImportCount> SolveLog::Import(const SolvesFile& file)
{
    const std::optional<ImportCount> count = store_.Import(file.solves);
    // Reloads even when the import failed; that also passes any problem on to the notice.
    Load();
    return count;
}

void SolveLog::ExportCsv(std::ostream& out)
{
    std::vector<SolveRecord> whole;
    whole.reserve(solves_.size());
    // Reads the solves again with true for their full contents, because solves_ holds them without
    // scramble and twists.
    if (session_.id != 0)
        whole = store_.SessionSolves(session_.id, true);
    for (const SolveRecord& kept : unwritten_)
        if (kept.size == session_.size && kept.session == session_.id)
            whole.push_back(kept);
    std::stable_sort(whole.begin(), whole.end(), [](const SolveRecord& a, const SolveRecord& b) {
        return a.startedMillis < b.startedMillis;
    });
    WriteCsv(out, whole);
}

PersonalBests SolveLog::Bests(const PersonalBests& settingsBests)
{
    if (!store_.Usable())
        return settingsBests;
    std::vector<SizeBests> fromSettings;
    // Both ends of the range are included, and a size with neither a time nor a move count is left
    // out.
    for (int size = PersonalBests::kMinSize; size <= PersonalBests::kMaxSize; ++size)
        if (settingsBests.BestMillis(size) || settingsBests.BestMoves(size))
            fromSettings.push_back({size, settingsBests.BestMillis(size), settingsBests.BestMoves(size)});
    store_.TakeSettingsBests(fromSettings);
    // The settings file's own bests count as ever, whether taken now or before.
    return WithStoredBests(settingsBests);
}

PersonalBests SolveLog::WithStoredBests(PersonalBests bests)
{
    if (!store_.Usable())
        return bests;
    // An imported solve has no move count: only its time counts.
    for (const SizeBests& best : store_.Bests()) {
        if (best.millis && best.moves)
            bests.Record(best.size, *best.millis, *best.moves);
        else if (best.millis)
            bests.RecordTime(best.size, *best.millis);
    }
    // Comes after the store's bests were read, so a problem met while reading them is noticed.
    NoteProblem();
    return bests;
}

void SolveLog::Retry()
{
    if (unwritten_.empty() || !store_.Usable())
        return;
    if (store_.RetryPending()) {
        // Cleared before Load, which would otherwise show each solve twice: from the database and
        // from memory.
        unwritten_.clear();
        Load(); // the rows they were given
    }
    NoteProblem();
}
