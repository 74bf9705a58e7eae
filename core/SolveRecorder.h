// What a solve is kept with, gathered while it happens: the twists that made
// the scrambled cube, when the solve started, and each twist of the solve
// with its time on the clock.
#pragma once

#include "core/SolveTimer.h"
#include "model/RubikCube.h"
#include "store/SolveRecord.h"

#include <cstdint>
#include <functional>
#include <vector>

class SolveRecorder {
public:
    // Unix time in ms: the system clock in the program.
    using WallClock = std::function<int64_t()>;
    static int64_t SystemMillis();

    explicit SolveRecorder(WallClock wall = SystemMillis);

    // A scramble ended: these twists, applied to a solved cube, made the cube.
    void Armed(std::vector<RubikCube::Action> scramble);
    // The user's twist `action` was applied; the clock was in `before` and is
    // now in `after`, showing `elapsedMillis`. Whole-cube turns before the
    // start belong to the scramble; from the first twist of the solve on,
    // every twist is the solve's.
    void UserTwist(const RubikCube::Action& action, SolvePhase before, SolvePhase after,
                   int64_t elapsedMillis);

    // The solve that has just ended on a cube of `size`: its scramble in
    // standard notation, its start and twists, with the given time, penalty
    // and move count. The session is left to whoever stores it.
    SolveRecord Finished(int size, int64_t millis, Penalty penalty, int moves) const;

private:
    WallClock wall_;
    std::vector<RubikCube::Action> scramble_;
    std::vector<TimedTwist> twists_;
    int64_t startedMillis_ = 0;
};
