// The solve facade: reads the stickers, picks the solver for the size, checks the result.
#include "Solver.h"

#include "model/Stickers.h"

#include <cstdio>

namespace {

//                                            stage
const char* const stageNames[kStageCount] = { "starting",
                                              "building tables",
                                              "centres",
                                              "edges",
                                              "parity",
                                              "2x2x2 search",
                                              "3x3x3 search",
                                              "3x3x3 shortening",
                                              "checking" };

} // namespace

const char* StageName(int stage)
{
    return stage >= 0 && stage < kStageCount ? stageNames[stage] : "";
}

std::string DescribeProgress(const SolveProgress& progress)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d%%", StageName(progress.stage.load()), progress.permille.load() / 10);
    return text;
}

Solution Solve(const RubikCube&, SolveProgress&)
{
    Solution solution;
    solution.message = "not available";
    return solution;
}
