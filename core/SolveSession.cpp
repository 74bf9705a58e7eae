// The solve command: the search thread and the job it shares with the
// simulator, the look-ins that report progress, and the solution handed to
// the simulator to play.
#include "SolveSession.h"

#include "Frontend.h"
#include "StatusLine.h"
#include "model/Stickers.h"

#include <cassert>
#include <exception>
#include <mutex>
#include <system_error>

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kQuietStart{ 500 };      // "Solving…" alone until then
constexpr std::chrono::seconds kNoteLasts{ 4 }; // an outcome stays readable this long

const char kSolving[] = "Solving\u2026";

// The search proper, on the worker thread. An exception must not end the
// program from a thread of its own: it becomes a failure to report.
Solution Search(const SolveSession::SolveFunction& solve, const RubikCube& cube,
                SolveProgress& progress)
{
    try {
        return solve(cube, progress);
    } catch (const std::exception& e) {
        Solution failed;
        failed.status = SolveStatus::Failed;
        failed.message = std::string("the search stopped: ") + e.what();
        return failed;
    }
}

} // namespace

std::string SolvingText(milliseconds elapsed, const SolveProgress& progress)
{
    if (elapsed < kQuietStart)
        return kSolving;
    return std::string(kSolving) + " " + DescribeProgress(progress);
}

// What the two threads share. The cube and the progress are written before
// the thread starts or are atomics; the result is handed over under the lock.
struct SolveSession::Job {
    explicit Job(const RubikCube& c) : cube(c) {}

    const RubikCube cube;
    SolveProgress progress;
    std::mutex mutex;
    bool done = false;  // under the lock
    Solution solution;  // under the lock, once done

    bool Done()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }
    Solution Result()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return solution;
    }
};

SolveSession::SolveSession(StatusLine& s, Frontend& f, Clock c)
    : status(s), front(f), clock(std::move(c)), solveFunction(&Solve)
{
}

SolveSession::~SolveSession()
{
    Stop();
}

void SolveSession::Start(const SolveScene& scene)
{
    if (Solving())
        return;
    if (scene.busy) {
        Say("Stop the scramble, trace or playback before solving");
        return;
    }
    phase = Phase::Waiting;
    Say(kSolving);
    // Waiting goes on to a search at most: nothing to play yet.
    const std::optional<SolutionToPlay> none = Poll(scene);
    assert(!none);
    (void)none;
}

bool SolveSession::Cancel()
{
    if (!Solving())
        return false;
    if (job)
        job->progress.cancel = true;
    phase = Phase::Idle;
    Say("Solving cancelled");
    return true;
}

void SolveSession::Stop()
{
    phase = Phase::Idle;
    if (job)
        job->progress.cancel = true;
    if (worker.joinable())
        worker.join();
}

std::optional<SolutionToPlay> SolveSession::Poll(const SolveScene& scene)
{
    ReapFinishedThread();
    // The solve's note stays up for as long as the solve goes on.
    if (Solving())
        status.KeepNote(kNoteLasts);
    switch (phase) {
    case Phase::Idle:
        return std::nullopt;
    case Phase::Waiting:
        // A cancelled search may still be on its way out.
        if (!scene.settled || worker.joinable())
            return std::nullopt;
        if (scene.busy) {
            phase = Phase::Idle;
            Say("Stop the scramble, trace or playback before solving");
            return std::nullopt;
        }
        Launch(scene.cube);
        return std::nullopt;
    case Phase::Searching:
        if (!job->Done()) {
            const auto elapsed = clock() - started;
            Say(SolvingText(std::chrono::duration_cast<milliseconds>(elapsed), job->progress));
            return std::nullopt;
        }
        phase = Phase::Finishing;
        [[fallthrough]];
    case Phase::Finishing:
        if (!scene.settled)
            return std::nullopt;
        phase = Phase::Idle;
        return Finish(job->Result(), scene);
    }
    return std::nullopt;
}

void SolveSession::Launch(const RubikCube& cube)
{
    if (IsSolved(cube)) {
        phase = Phase::Idle;
        Say("The cube is already solved");
        return;
    }
    job = std::make_shared<Job>(cube);
    started = clock();
    phase = Phase::Searching;
    // The thread shares the job and never sees the session or the simulator.
    try {
        worker = std::thread([job = job, solve = solveFunction] {
            Solution solution = Search(solve, job->cube, job->progress);
            std::lock_guard<std::mutex> lock(job->mutex);
            job->solution = std::move(solution);
            job->done = true;
        });
    } catch (const std::system_error& e) {
        phase = Phase::Idle;
        Say("Not solved");
        front.ShowError(std::string("Cannot start the search: ") + e.what() + ".", "Cannot Solve");
    }
}

std::optional<SolutionToPlay> SolveSession::Finish(const Solution& solution, const SolveScene& scene)
{
    switch (solution.status) {
    case SolveStatus::Cancelled:
        Say("Solving cancelled");
        return std::nullopt;
    case SolveStatus::Failed:
        Say("Not solved");
        front.ShowError("Cannot solve the " + SizeName(job->cube.size) + " cube: " + solution.message + ".",
                        "Cannot Solve");
        return std::nullopt;
    case SolveStatus::Solved:
        break;
    }
    if (solution.twists.empty()) {
        Say("The cube is already solved");
        return std::nullopt;
    }
    // The solution is for the cube as it was; the user may have twisted on.
    if (ReadStickers(scene.cube) != ReadStickers(job->cube)) {
        Say("The cube changed while solving: the solution was dropped (Ctrl-L solves again)");
        return std::nullopt;
    }
    if (scene.busy) {
        Say("Something else started while solving: the solution was dropped");
        return std::nullopt;
    }
    const size_t count = solution.twists.size();
    status.ClearNote();
    return SolutionToPlay{ solution.twists,
                           "Playing the solution: " + std::to_string(count) + (count == 1 ? " twist" : " twists") };
}

void SolveSession::ReapFinishedThread()
{
    if (worker.joinable() && job->Done())
        worker.join();
}

void SolveSession::Say(const std::string& text)
{
    status.Note(text, kNoteLasts);
}
