// Solving the cube from the Action menu: the search runs on a thread of its
// own with a copy of the cube, the window looks in on it a few times a
// second for the status bar, and plays the solution once it is found.
#pragma once

#include "model/RubikCube.h"
#include "solver/Solver.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <wx/timer.h>

class Simulator;
class wxKeyEvent;
class wxWindow;

// The status while the search runs: "Solving…" at first and, once it has
// taken longer than half a second, how far it has got.
std::string SolvingText(std::chrono::milliseconds elapsed, const SolveProgress& progress);

class SolveRunner {
public:
    using SolveFunction = std::function<Solution(const RubikCube&, SolveProgress&)>;

    // Listens to the window's keys for Escape and 'p', which cancel a
    // search, and says how the search goes in its frame's status bar.
    SolveRunner(wxWindow& window, Simulator& sim);
    // Cancels a search and waits for its thread, which never touches the
    // window: it only fills in the job it shares with this runner.
    ~SolveRunner();

    SolveRunner(const SolveRunner&) = delete;
    SolveRunner& operator=(const SolveRunner&) = delete;

    // Ctrl-L: solves the cube as it stands once the twist being shown and
    // the input waiting behind it are done. Refused while a scramble, a
    // trace, a script or a move playback runs; ignored while solving.
    void Start();
    // Escape or 'p': the search stops, its result is dropped and nothing
    // plays. False when there was no search to cancel.
    bool Cancel();
    // Cancels and waits for the thread: before the program ends.
    void Stop();
    // One look at the search: progress into the status bar; a finished
    // search's solution played, or why there is none said. Its timer calls
    // it; tests may call it too.
    void Poll();

    // From Ctrl-L until the solution starts playing or the attempt ends.
    bool Solving() const { return phase != Phase::Idle; }

    // Tests put a search of their own in the place of the solver's.
    void SetSolveFunction(SolveFunction solve) { solveFunction = std::move(solve); }

private:
    struct Job;
    enum class Phase {
        Idle,
        Waiting,   // for the twist being shown and the input behind it
        Searching, // the thread runs
        Finishing, // the result is in; waiting for the cube to settle
    };
    using TimePoint = std::chrono::steady_clock::time_point;

    class PollTimer : public wxTimer {
    public:
        explicit PollTimer(SolveRunner& r) : runner(r) {}
        void Notify() override { runner.Poll(); }

    private:
        SolveRunner& runner;
    };

    void OnChar(wxKeyEvent& event);
    void Launch();
    void Finish(const Solution& solution);
    void ReapFinishedThread();
    // Says `text` in the status bar, in place of the help text for as long
    // as the solve goes on, then a few seconds more.
    void Say(const std::string& text);

    wxWindow& window;
    Simulator& sim;
    SolveFunction solveFunction;
    Phase phase = Phase::Idle;
    std::shared_ptr<Job> job;   // the search running or last run
    std::thread worker;
    TimePoint started;
    PollTimer timer;
};
