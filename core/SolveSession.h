// Action › Solve: the search runs on a thread of its own with a copy of the
// cube; the simulator's tick looks in on it for the status line and, once it
// is found, plays the solution, if the cube is still the one it solves. The
// session knows the simulator only as it is shown at each look (a
// SolveScene) and hands back the solution for it to play.
#pragma once

#include "model/RubikCube.h"
#include "solver/Solver.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <thread>
#include <vector>

class Frontend;
class StatusLine;

// The simulator as a solve sees it at one look.
struct SolveScene {
    const RubikCube& cube;
    bool busy = false;    // a scramble, trace, script or move playback runs
    bool settled = false; // no twist is shown and no input waits behind one
};

// A solution for the simulator to play, and the status it plays under.
struct SolutionToPlay {
    std::vector<RubikCube::Action> twists;
    std::string status;
};

// The status while the search runs: "Solving…" at first and, once it has
// taken longer than half a second, how far it has got.
std::string SolvingText(std::chrono::milliseconds elapsed, const SolveProgress& progress);

class SolveSession {
public:
    using SolveFunction = std::function<Solution(const RubikCube&, SolveProgress&)>;
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    // Says how the solve goes in `status` and tells errors through
    // `front`; `clock` times the search for the status.
    SolveSession(StatusLine& status, Frontend& front, Clock clock);
    // Cancels a search and waits for its thread, which never touches the
    // simulator: it only fills in the job it shares with this session.
    ~SolveSession();

    SolveSession(const SolveSession&) = delete;
    SolveSession& operator=(const SolveSession&) = delete;

    // Solves the cube as it stands once the twist being shown and the input
    // waiting behind it are done. Refused while a scramble, a trace, a
    // script or a move playback runs; ignored while solving.
    void Start(const SolveScene& scene);
    // The search stops, its result is dropped and nothing plays. False when
    // there was no search to cancel.
    bool Cancel();
    // Cancels and waits for the thread: before the program ends.
    void Stop();
    // One look at the search, from the tick: progress into the status line;
    // a finished search's solution to play, once the cube has settled and
    // is still the one solved, or why there is none said.
    std::optional<SolutionToPlay> Poll(const SolveScene& scene);

    // From Start until the solution starts playing or the attempt ends.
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

    void Launch(const RubikCube& cube);
    std::optional<SolutionToPlay> Finish(const Solution& solution, const SolveScene& scene);
    void ReapFinishedThread();
    // Says `text` in the status line, in place of the help text for as long
    // as the solve goes on, then a few seconds more.
    void Say(const std::string& text);

    StatusLine& status;
    Frontend& front;
    Clock clock;
    SolveFunction solveFunction;
    Phase phase = Phase::Idle;
    std::shared_ptr<Job> job; // the search running or last run
    std::thread worker;
    TimePoint started;
};
