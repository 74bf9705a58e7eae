// Gathering a solve's scramble and reconstruction as it happens.
#include "SolveRecorder.h"

#include "model/Notation.h"

#include <chrono>
#include <utility>

// Follows one solve from scramble to finish. Armed stores the scramble, UserTwist sorts each twist
// into scramble or solve by the clock's phase before and after it, and Finished copies what was
// gathered into a record.
int64_t SolveRecorder::SystemMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// An empty function falls back to the system clock.
SolveRecorder::SolveRecorder(WallClock wall) : wall_(wall ? std::move(wall) : WallClock(SystemMillis)) {}

void SolveRecorder::Armed(std::vector<RubikCube::Action> scramble)
{
    scramble_ = std::move(scramble);
    twists_.clear();
}

void SolveRecorder::UserTwist(const RubikCube::Action& action, SolvePhase before, SolvePhase after,
                              int64_t elapsedMillis)
{
    if (before == SolvePhase::Armed && after == SolvePhase::Armed) {
        scramble_.push_back(action); // looking round before the start
        return;
    }
    if (before == SolvePhase::Armed) {
        twists_.clear();
        // Dated back by the time already on the clock: a wall time of 10000 with 15 elapsed gives
        // 9985.
        startedMillis_ = wall_() - elapsedMillis;
    } else if (before != SolvePhase::Running) {
        // Twists made while no solve is armed or running are not recorded.
        return;
    }
    twists_.push_back({action, elapsedMillis});
}

SolveRecord SolveRecorder::Finished(int size, int64_t millis, Penalty penalty, int moves) const
{
    SolveRecord solve;
    solve.size = size;
    solve.startedMillis = startedMillis_;
    solve.millis = millis;
    solve.penalty = penalty;
    solve.moves = moves;
    solve.scramble = WriteMoves(scramble_, size);
    solve.twists = twists_;
    return solve;
}
