// A search that takes as long as the test wants, in the place of the
// solver's: it reports progress until it is cancelled or let go, then
// answers `answer`. What it saw stays readable after whatever started it
// has gone.
#pragma once

#include "core/SolveSession.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

struct ControlledSearch {
    struct State {
        RubikCube cube{ 2 }; // the cube it was given, once started
        std::atomic<bool> started{ false };
        std::atomic<bool> release{ false };
        std::atomic<bool> sawCancel{ false };
        std::atomic<bool> returned{ false };
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    Solution answer;

    SolveSession::SolveFunction Function() const
    {
        return [state = state, answer = answer](const RubikCube& cube, SolveProgress& progress) {
            state->cube = cube;
            state->started = true;
            progress.stage = kStageThreeByThree;
            progress.permille = 400;
            while (!progress.cancel && !state->release)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            state->sawCancel = progress.cancel.load();
            Solution solution = answer;
            if (progress.cancel)
                solution.status = SolveStatus::Cancelled;
            state->returned = true;
            return solution;
        };
    }

    // Waits (a few seconds at most) until the search has started / returned.
    bool WaitStarted() const { return WaitFor(state->started); }
    bool WaitReturned() const { return WaitFor(state->returned); }

private:
    static bool WaitFor(const std::atomic<bool>& flag)
    {
        for (int i = 0; i < 5000 && !flag; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return flag;
    }
};
