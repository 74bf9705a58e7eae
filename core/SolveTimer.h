// The solve clock of the status bar: armed when a scramble ends, started by
// the first twist of the user's own, stopped when the cube is solved, with
// the moves counted and the personal bests kept per size.
#pragma once

#include "core/Inspection.h"
#include "core/PersonalBests.h"
#include "model/RubikCube.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

enum class SolvePhase {
    Idle,    // no solve: the field is empty
    Armed,   // scrambled, waiting for the first twist
    Running, // the clock runs
    Solved,  // stopped; the result stays until the next scramble
};

class SolveTimer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Tests pass a clock of their own; the program the monotonic one.
    explicit SolveTimer(Clock clock = std::chrono::steady_clock::now);
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // A scramble begins: whatever solve was going is dropped.
    void ScrambleStarted();
    // A scramble ended on a cube of this size (the counted scramble ran
    // out, or an endless one was stopped): armed, nothing counted yet.
    // With inspection on, the countdown starts. `scrambleText` is kept
    // with the solve, for whoever stores it.
    void ScrambleEnded(int size, std::string scrambleText = std::string());

    // Inspection before each solve (off at first). Turning it off ends a
    // countdown that runs.
    void SetInspection(bool on);
    bool InspectionOn() const { return inspectionOn_; }

    // A twist the user made (key, mouse, menu, undo or redo), and whether
    // the cube is solved after it. The first twist of a layer starts the
    // clock and counts as the first move. Whole-cube turns only change the
    // view: they neither start the clock nor count. Returns what a counted
    // solve that ends here improved, so the caller knows to save the bests.
    BestsImprovement UserTwist(bool wholeCube, bool solvedAfter);
    // A twist made by a script, macro, trace, notation or the solver: the
    // solve is no longer counted, no move is counted and the clock is not
    // started, but a twist that solves the cube ends the solve.
    void PlaybackTwist(bool solvedAfter);
    // A new cube, a reset, or the start of a playback: the solve goes on
    // but is not counted.
    void MarkNotCounted();

    SolvePhase Phase() const { return phase_; }
    // While true the field changes by itself: refresh it at least 10 times
    // a second.
    bool Running() const { return phase_ == SolvePhase::Running; }
    // The field changes by itself: the clock runs or the inspection counts down.
    bool FieldTicking() const { return Running() || Inspecting(); }
    bool Inspecting() const { return phase_ == SolvePhase::Armed && inspection_.Active(); }
    bool Counted() const { return counted_; }
    int Moves() const { return moves_; }
    // Time on the clock: running, stopped, or 0 before the start.
    int64_t ElapsedMillis() const;
    // The solve's penalty from its inspection (None without one).
    Penalty GetPenalty() const { return penalty_; }
    // The time that counts: the clock's, with two seconds for a +2.
    int64_t ResultMillis() const;
    // The scramble the solve started from, as ScrambleEnded was told it.
    const std::string& ScrambleText() const { return scrambleText_; }

    // The status-bar field: "" when idle, "Ready" when armed,
    // "12 moves  0:08.4" while running, "Solved  0:41.2  57 moves" with
    // "  (best 0:38.9, 52 moves)", "  (new best)", "  (new best time)",
    // "  (new best move count)" or "  (not counted)" after it. During an
    // inspection its countdown (Inspection::FieldText); a solve with a
    // penalty shows its time with two seconds added and " (+2)" after it,
    // or "DNF (0:41.2)", which is never a best.
    std::string FieldText() const;

    const PersonalBests& Bests() const { return bests_; }
    void SetBests(const PersonalBests& bests) { bests_ = bests; }

private:
    BestsImprovement Stop();
    std::string BestsNote() const;

    Clock clock_;
    SolvePhase phase_ = SolvePhase::Idle;
    int size_ = 0;
    bool counted_ = true;
    int moves_ = 0;
    std::chrono::steady_clock::time_point start_;
    int64_t stoppedMillis_ = 0;
    bool inspectionOn_ = false;
    Inspection inspection_;
    Penalty penalty_ = Penalty::None;
    std::string scrambleText_;
    PersonalBests bests_;
    // The bests as they stood when this solve ended, and what it improved.
    PersonalBests bestsBefore_;
    BestsImprovement improved_;
};

// A solve time as m:ss.t, or h:mm:ss.t from an hour on; tenths are cut,
// not rounded, as a stopwatch shows them. Negative times show as 0:00.0.
std::string FormatSolveTime(int64_t millis);

// Whether a twist turns the whole cube of size n: every layer selected
// (bits at or above n select nothing and do not matter).
bool IsWholeCubeTurn(RubikCube::Action action, int n);
