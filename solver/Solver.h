// Solving a cube of any size from its stickers: the one call the window makes
// from its worker thread, and the progress the two threads share.
#pragma once

#include "model/RubikCube.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

// What a solve is busy with, for SolveProgress::stage; StageName gives the words.
enum SolveStage : int {
    kStageStarting,
    kStageTables,        // building the search tables, once a run
    kStageCentres,
    kStageEdges,
    kStageParity,
    kStageTwoByTwo,      // 2x2x2 search
    kStageThreeByThree,  // 3x3x3 search, until the first solution
    kStageShortening,    // 3x3x3 search for a shorter solution
    kStageChecking,      // replaying the solution on a copy of the cube
    kStageCount
};

// Shared between the solving thread and the window: cancel flag and progress, all atomics.
struct SolveProgress {
    std::atomic<bool> cancel{false};
    std::atomic<int> stage{0};      // a SolveStage
    std::atomic<int> permille{0};   // how far the stage has got, 0..1000, best effort
};

// "3x3x3 search" for kStageThreeByThree; "" for an unknown stage.
const char* StageName(int stage);

// e.g. "3x3x3 search, 40%" (short, for a status bar).
std::string DescribeProgress(const SolveProgress& progress);

// The search tables of a solver: built once a run, by the first solve or
// ahead of it by the solver's Prepare function.
struct SolverTables {
    double buildSeconds = 0;   // how long building them took (whoever built them)
    size_t bytes = 0;
};

enum class SolveStatus { Solved, Cancelled, Failed };

struct Solution {
    SolveStatus status = SolveStatus::Failed;
    std::vector<RubikCube::Action> twists;  // quarter turns; a half turn is two equal twists
    std::string message;                    // why it failed, in words for a user
    std::string orientation;                // for even sizes: which orientation was chosen (one line)
};

// Solves the state the stickers show (not any history). Odd sizes keep the
// centres where they are; even sizes keep the down-left-back corner cubie in
// place and say so in `orientation`. The twists are always replayed on a copy
// and checked: a solution that does not solve is reported as Failed.
Solution Solve(const RubikCube& cube, SolveProgress& progress);
