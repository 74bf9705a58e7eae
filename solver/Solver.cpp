// The solve facade: reads the stickers, picks the solver for the size, and
// replays the answer on a copy of the cube before handing it out.
#include "Solver.h"

#include "CubieState.h"
#include "FaceColours.h"
#include "Reduction.h"
#include "ReductionCandidates.h"
#include "ThreeByThree.h"
#include "TwoByTwo.h"

#include "model/Stickers.h"

#include <cstdio>

namespace {

//                                            SolveStage
const char* const stageNames[kStageCount] = { "starting",           // kStageStarting
                                              "building tables",    // kStageTables
                                              "centres",            // kStageCentres
                                              "edges",              // kStageEdges
                                              "parity",             // kStageParity
                                              "2x2x2 search",       // kStageTwoByTwo
                                              "3x3x3 search",       // kStageThreeByThree
                                              "3x3x3 shortening",   // kStageShortening
                                              "checking" };         // kStageChecking

// How long the 3×3×3 search may look for a solution of at most 20 face turns
// before it settles for the shortest found.
constexpr double kThreeByThreeSeconds = 1.0;
constexpr int kThreeByThreeTarget = 20;

// The message goes into the result as it is given, so callers word it for the user; twists and
// orientation stay empty.
Solution Failure(std::string message)
{
    Solution s;
    s.status = SolveStatus::Failed;
    s.message = std::move(message);
    return s;
}

Solution Cancelled()
{
    Solution s;
    s.status = SolveStatus::Cancelled;
    s.message = "cancelled";
    return s;
}

Solution Found(const std::vector<FaceTurn>& turns, int n)
{
    Solution s;
    s.status = SolveStatus::Solved;
    s.twists = OuterTwists(turns, n);
    return s;
}

// A 2x2x2 has no centres to name its colours by, so they are named after the down-left-back
// corner, which stays in place.
Solution SolveTwoByTwoCube(const Stickers& s, SolveProgress& progress)
{
    progress.stage = kStageTables;
    PrepareTwoByTwo();
    // The search below is not handed the cancel flag, so this is the last look at it here.
    if (progress.cancel)
        return Cancelled();
    progress.stage = kStageTwoByTwo;
    std::string why;
    // Run for its reason: an empty result from SolveTwoByTwo could not say what is wrong with the
    // stickers.
    if (!CornersFromStickers(RenameColours(s, ColoursKeepingDownLeftBack(s)), &why))
        return Failure("the stickers show no state a 2x2x2 can reach: " + why);
    const std::optional<std::vector<FaceTurn>> turns = SolveTwoByTwo(s);
    if (!turns)
        return Failure("the 2x2x2 search found no solution");
    Solution solution = Found(*turns, 2);
    solution.orientation = "down-left-back corner kept: " + DescribeOrientation(ColoursKeepingDownLeftBack(s));
    return solution;
}

Solution SolveThreeByThreeCube(const Stickers& s, SolveProgress& progress)
{
    // Only the colours' names change, not the stickers' places, so turns found for the renamed
    // cube fit the given one as they are.
    const Stickers named = RenameColours(s, ColoursOfCentres(s));
    std::string why;
    if (!CubiesFromStickers(named, &why))
        return Failure("the stickers show no state a 3x3x3 can reach: " + why);
    // The search sets the stages itself through progress, tables first, so none is set here.
    const std::optional<std::vector<FaceTurn>> turns =
        SolveThreeByThree(named, progress.cancel, kThreeByThreeSeconds, kThreeByThreeTarget, &progress);
    // An empty result can mean a cancel or no solution; the flag tells which.
    if (!turns)
        return progress.cancel ? Cancelled() : Failure("the 3x3x3 search found no solution");
    return Found(*turns, 3);
}

Solution SolveBySize(const Stickers& s, SolveProgress& progress)
{
    switch (s.n) {
    case 2: return SolveTwoByTwoCube(s, progress);
    case 3: return SolveThreeByThreeCube(s, progress);
    default: return SolveByReductionCandidates(s, progress);
    }
}

// Replays the twists on a copy: only a solution that solves goes out.
Solution Checked(const RubikCube& cube, Solution solution, SolveProgress& progress)
{
    // A cancelled or failed solve has no answer to replay and keeps its own message.
    if (solution.status != SolveStatus::Solved)
        return solution;
    progress.stage = kStageChecking;
    progress.permille = 0;
    RubikCube copy(cube);
    for (const RubikCube::Action& a : solution.twists)
        copy.Twist(a);
    // Failure makes a new Solution, so the wrong twists and their orientation text do not go out
    // with it.
    if (!IsSolved(copy))
        return Failure("the solver's moves do not solve this cube (a fault of the solver)");
    progress.permille = 1000;
    return solution;
}

} // namespace

const char* StageName(int stage)
{
    // kStageCount is a count, not a stage, so it gives the empty string, as a negative number
    // does.
    return stage >= 0 && stage < kStageCount ? stageNames[stage] : "";
}

std::string DescribeProgress(const SolveProgress& progress)
{
    char text[64];
    // Whole-number division drops the tenths: 405 permille shows as 40%. The longest stage name
    // with 100% takes 22 characters, which fits the buffer.
    std::snprintf(text, sizeof text, "%s, %d%%", StageName(progress.stage.load()), progress.permille.load() / 10);
    return text;
}

Solution Solve(const RubikCube& cube, SolveProgress& progress)
{
    // Clears what an earlier solve left behind. The cancel flag is read but not reset here, so a
    // caller that reuses the object must clear it first, or the solve ends at once as cancelled.
    progress.stage = kStageStarting;
    progress.permille = 0;
    if (progress.cancel)
        return Cancelled();
    // A solved cube is answered with an empty list of twists, before any tables or search are
    // needed.
    if (IsSolved(cube)) {
        Solution solution;
        solution.status = SolveStatus::Solved;
        if (cube.size % 2 == 0)
            solution.orientation = "solved as it is: " + DescribeOrientation(ColoursKeepingDownLeftBack(ReadStickers(cube)));
        return solution;
    }
    return Checked(cube, SolveBySize(ReadStickers(cube), progress), progress);
}
