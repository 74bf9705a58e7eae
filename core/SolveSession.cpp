// The solve command: the search thread and the job it shares with the
// simulator, the look-ins that report progress, and the solution handed to
// the simulator to play.
#include "SolveSession.h"

#include "Frontend.h"
#include "Simulator.h"
#include "model/Stickers.h"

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

SolveSession::SolveSession(Simulator& s, Frontend& f, Clock c)
    : sim(s), front(f), clock(std::move(c)), solveFunction(&Solve)
{
}

SolveSession::~SolveSession()
{
    Stop();
}

void SolveSession::Start()
{
    if (Solving())
        return;
    if (sim.Busy()) {
        Say("Stop the scramble, trace or playback before solving");
        return;
    }
    phase = Phase::Waiting;
    Say(kSolving);
    Poll();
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

void SolveSession::Poll()
{
    ReapFinishedThread();
    // The solve's note stays up for as long as the solve goes on.
    if (Solving())
        sim.Status().KeepNote(kNoteLasts);
    switch (phase) {
    case Phase::Idle:
        return;
    case Phase::Waiting:
        // A cancelled search may still be on its way out.
        if (!sim.Settled() || worker.joinable())
            return;
        if (sim.Busy()) {
            phase = Phase::Idle;
            Say("Stop the scramble, trace or playback before solving");
            return;
        }
        Launch();
        return;
    case Phase::Searching:
        if (!job->Done()) {
            const auto elapsed = clock() - started;
            Say(SolvingText(std::chrono::duration_cast<milliseconds>(elapsed), job->progress));
            return;
        }
        phase = Phase::Finishing;
        [[fallthrough]];
    case Phase::Finishing:
        if (!sim.Settled())
            return;
        phase = Phase::Idle;
        Finish(job->Result());
        return;
    }
}

void SolveSession::Launch()
{
    const RubikCube& cube = sim.Cube();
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

void SolveSession::Finish(const Solution& solution)
{
    switch (solution.status) {
    case SolveStatus::Cancelled:
        Say("Solving cancelled");
        return;
    case SolveStatus::Failed:
        Say("Not solved");
        front.ShowError("Cannot solve the " + SizeName(job->cube.size) + " cube: " + solution.message + ".",
                        "Cannot Solve");
        return;
    case SolveStatus::Solved:
        break;
    }
    if (solution.twists.empty()) {
        Say("The cube is already solved");
        return;
    }
    // The solution is for the cube as it was; the user may have twisted on.
    if (ReadStickers(sim.Cube()) != ReadStickers(job->cube)) {
        Say("The cube changed while solving: the solution was dropped (Ctrl-L solves again)");
        return;
    }
    if (sim.Busy()) {
        Say("Something else started while solving: the solution was dropped");
        return;
    }
    const size_t count = solution.twists.size();
    const std::string status =
        "Playing the solution: " + std::to_string(count) + (count == 1 ? " twist" : " twists");
    sim.Status().ClearNote();
    sim.PlayMoves(solution.twists, status);
    sim.Status().ShowMode(status);
}

void SolveSession::ReapFinishedThread()
{
    if (worker.joinable() && job->Done())
        worker.join();
}

void SolveSession::Say(const std::string& text)
{
    sim.Status().Note(text, kNoteLasts);
}
