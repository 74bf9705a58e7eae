// The solve cycle: scramble, first twist, moves, solved; and its field text.
#include "SolveTimer.h"

#include "model/CommandRules.h"

#include <cstdio>
#include <optional>
#include <utility>

// Runs the clock of a solve as a cycle of phases: ScrambleEnded arms it, the user's first layer
// twist starts it, and the twist that solves the cube stops it and may record bests. Twists played
// back by the program make the solve not counted. FieldText shows the current phase, and a new
// scramble starts the cycle again.
SolveTimer::SolveTimer(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(std::chrono::steady_clock::now))
{
}

void SolveTimer::ScrambleStarted()
{
    phase_ = SolvePhase::Idle;
    inspection_.Stop();
}

void SolveTimer::ScrambleEnded(int size, std::string scrambleText)
{
    phase_ = SolvePhase::Armed;
    size_ = size;
    counted_ = true;
    moves_ = 0;
    stoppedMillis_ = 0;
    improved_ = BestsImprovement();
    penalty_ = Penalty::None;
    scrambleText_ = std::move(scrambleText);
    if (inspectionOn_)
        inspection_.Start(clock_());
    else
        inspection_.Stop();
}

void SolveTimer::SetInspection(bool on)
{
    // Turning inspection on starts nothing for a cube already armed; it takes effect when the next
    // scramble ends.
    inspectionOn_ = on;
    if (!on)
        inspection_.Stop();
}

BestsImprovement SolveTimer::UserTwist(bool wholeCube, bool solvedAfter)
{
    // Turning the whole cube to look round neither starts the clock nor ends inspection. While
    // running it passes on, but adds no move.
    if (wholeCube && phase_ != SolvePhase::Running)
        return BestsImprovement();
    if (phase_ == SolvePhase::Armed) {
        phase_ = SolvePhase::Running;
        start_ = clock_();
        // Inspection settles the penalty from the same instant the clock starts.
        penalty_ = inspection_.SolveStarted(start_);
    }
    if (phase_ != SolvePhase::Running)
        return BestsImprovement();
    if (!wholeCube)
        ++moves_;
    // The first twist may also be the last, so an armed cube can start and stop within one call.
    return solvedAfter ? Stop() : BestsImprovement();
}

void SolveTimer::PlaybackTwist(bool solvedAfter)
{
    // Must come before Stop: once the phase is Solved the mark has no effect, and the bests would
    // already be recorded.
    MarkNotCounted();
    // An armed cube solved by playback starts and stops at once; a playback twist that does not
    // solve it leaves it armed, but not counted.
    if (phase_ == SolvePhase::Armed && solvedAfter) {
        phase_ = SolvePhase::Running;
        start_ = clock_();
        inspection_.Stop();
    }
    if (phase_ == SolvePhase::Running && solvedAfter)
        Stop();
}

void SolveTimer::MarkNotCounted()
{
    if (phase_ == SolvePhase::Armed || phase_ == SolvePhase::Running)
        counted_ = false;
}

BestsImprovement SolveTimer::Stop()
{
    // Read while still Running, since in Solved ElapsedMillis returns this stored value itself.
    stoppedMillis_ = ElapsedMillis();
    phase_ = SolvePhase::Solved;
    // Kept from before recording, so that BestsNote can show the bests this solve did not reach.
    bestsBefore_ = bests_;
    improved_ = counted_ && penalty_ != Penalty::Dnf ? bests_.Record(size_, ResultMillis(), moves_)
                                                     : BestsImprovement();
    return improved_;
}

int64_t SolveTimer::ResultMillis() const
{
    // The two seconds are added on top of the clock: 43200 with PlusTwo counts as 45200, while
    // stoppedMillis_ stays 43200.
    return ElapsedMillis() + (penalty_ == Penalty::PlusTwo ? 2000 : 0);
}

int64_t SolveTimer::ElapsedMillis() const
{
    switch (phase_) {
    case SolvePhase::Running: {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock_() - start_);
        // Never below zero, even if the clock passed in goes backwards.
        return elapsed.count() > 0 ? elapsed.count() : 0;
    }
    case SolvePhase::Solved: return stoppedMillis_;
    default: return 0;
    }
}

namespace {

std::string MovesText(int moves)
{
    return std::to_string(moves) + (moves == 1 ? " move" : " moves");
}

// The time with its penalty: "0:43.2", "0:45.2 (+2)" or "DNF (0:41.2)".
std::string TimeText(int64_t clockMillis, Penalty penalty)
{
    switch (penalty) {
    case Penalty::None: return FormatSolveTime(clockMillis);
    case Penalty::PlusTwo: return FormatSolveTime(clockMillis + 2000) + PenaltyText(penalty);
    case Penalty::Dnf: return "DNF (" + FormatSolveTime(clockMillis) + ")";
    }
    return "";
}

} // namespace

std::string SolveTimer::FieldText() const
{
    const std::string notCounted = counted_ ? "" : "  (not counted)";
    switch (phase_) {
    case SolvePhase::Idle: return "";
    case SolvePhase::Armed:
        return (inspection_.Active() ? inspection_.FieldText(clock_()) : "Ready") + notCounted;
    case SolvePhase::Running:
        return MovesText(moves_) + "  " + TimeText(ElapsedMillis(), penalty_) + notCounted;
    case SolvePhase::Solved:
        return "Solved  " + TimeText(stoppedMillis_, penalty_) + "  " + MovesText(moves_) +
               (counted_ ? BestsNote() : notCounted);
    }
    return "";
}

// After a counted solve: what it improved, or else the bests it did not
// reach (none when the solve was beyond what is recorded and no best exists).
std::string SolveTimer::BestsNote() const
{
    if (improved_.time && improved_.moves)
        return "  (new best)";
    if (improved_.time)
        return "  (new best time)";
    if (improved_.moves)
        return "  (new best move count)";
    const std::optional<int64_t> millis = bestsBefore_.BestMillis(size_);
    const std::optional<int> moves = bestsBefore_.BestMoves(size_);
    // Both bests are needed for the note; with either missing it stays empty.
    if (!millis || !moves)
        return "";
    return "  (best " + FormatSolveTime(*millis) + ", " + MovesText(*moves) + ")";
}

std::string FormatSolveTime(int64_t millis)
{
    // Cuts to tenths instead of rounding: 43290 ms is 432 tenths, shown as 0:43.2. Negative times
    // show as zero.
    const int64_t tenths = millis > 0 ? millis / 100 : 0;
    const int64_t seconds = tenths / 10;
    char text[48];
    // Hours appear only from 3600 seconds on: 3725400 ms gives 1:02:05.4.
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%d:%02d.%d", static_cast<int>(seconds / 60),
                      static_cast<int>(seconds % 60), static_cast<int>(tenths % 10));
    else
        std::snprintf(text, sizeof text, "%lld:%02d:%02d.%d", static_cast<long long>(seconds / 3600),
                      static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                      static_cast<int>(tenths % 10));
    return text;
}

bool IsWholeCubeTurn(RubikCube::Action action, int n)
{
    const uint8_t all = AllLayers(n);
    // Bits outside the cube's n layers are ignored, and an action with axis 0 is no turn at all.
    return action.axis != 0 && (action.layers & all) == all;
}
