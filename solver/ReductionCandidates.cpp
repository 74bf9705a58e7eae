// The reduction from several turns of the whole cube, each from a few ways
// of its centre search: each solution carried back to the cube as it lies, with a last whole-cube turn that puts
// the kept corner (even sizes) back where it was; the shortest in the
// block-turn metric wins, after its 3×3×3 stage is searched once more,
// longer.
#include "ReductionCandidates.h"

#include "FaceColours.h"
#include "MergeTwists.h"
#include "Reduction.h"
#include "TwistTable.h"

#include "model/CommandRules.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <optional>
#include <utility>

namespace {

using Action = RubikCube::Action;

// Turns of the whole cube tried per size, the first of WholeCubeTurns (1:
// the cube as it lies). No measure of the cube foretold which turn would
// do best, so the first few it is. A 4×4×4 candidate takes about 0.1 s:
// six are some 5 block turns shorter than one, on average (four, 4), eight
// some 0.7 shorter than six, twelve 0.5 shorter again. The 5×5×5's take
// about 0.35 s: two are 2.5 shorter. The 6×6×6's take about 0.7 s: two
// are 4.5 shorter than one, four some 3.5 shorter again (on 12 scrambles,
// 2.5 s a solve). The 7×7×7's take about 1.1 s: two are 6 shorter (282.4
// against 288.4 on 16, 2.5 s). The 8×8×8 takes too long for more than one.
constexpr int kCandidates[9] = { 0, 0, 0, 0, 8, 2, 4, 2, 1 };
// The ways of the centre search (see ReduceToThreeByThreeWays) each
// candidate is reduced and solved from, every one a candidate of its own:
// the edges pair in anything from 17 to 30 block turns from ways of the
// same length. Four a turn of the 4×4×4 make its solutions some 0.6 block
// turns shorter, for three times the time (2.5 s); two, 0.3 for 1.4 s. A
// wider beam for the edges on top gained nothing more.
constexpr size_t kCentreWays[9] = { 0, 0, 0, 0, 4, 1, 1, 1, 1 };
// The candidates whose 3×3×3 stage is searched again, longer: the reduced
// 3×3×3 takes some 19.8 face turns at first, 18.9 when the search goes on
// for a solution of 17 (or, after a while, 18). (Searching every
// candidate's for 18 first cost a quarter more time for no gain.) Per
// size: of the 4×4×4's 32 candidates the shortest few lie close, and three
// searched longer make it some 0.25 block turns shorter than one, for
// 0.25 s more.
constexpr int kLongerSearches[9] = { 0, 0, 0, 0, 3, 1, 1, 1, 1 };
constexpr ThreeByThreeEffort kLongerSearch{ 1.0, 17, 1000000 };

std::vector<Place> Labels(const TwistTable& table)
{
    std::vector<Place> labels(static_cast<size_t>(table.PlaceCount()));
    for (size_t p = 0; p < labels.size(); ++p)
        labels[p] = static_cast<Place>(p);
    return labels;
}

// The stickers of the solved cube with each face in the colour `colours` gives it.
Stickers SolvedIn(const FaceColours& colours, int n)
{
    Stickers s = SolvedStickers(n);
    for (Face& c : s.colour)
        c = colours.colourOf[static_cast<int>(c)];
    return s;
}

// The colours the solved cube ends with: the middle centres' (odd sizes) or
// those that keep the down-left-back corner (even).
FaceColours KeptColours(const Stickers& s)
{
    return s.n % 2 == 1 ? ColoursOfCentres(s) : ColoursKeepingDownLeftBack(s);
}

} // namespace

std::vector<std::vector<Action>> WholeCubeTurns(int n)
{
    const TwistTable& table = TwistTableFor(n);
    std::vector<std::vector<Action>> turns{ {} };
    std::map<std::vector<Place>, bool> seen{ { Labels(table), true } };
    for (size_t i = 0; i < turns.size(); ++i)
        for (int8_t axis : { 1, 2, 3, -1, -2, -3 }) {
            std::vector<Action> turn = turns[i];
            turn.emplace_back(AllLayers(n), axis);
            std::vector<Place> labels = Labels(table);
            for (const Action& a : turn)
                table.Apply(labels, a);
            if (seen.emplace(labels, true).second)
                turns.push_back(turn);
        }
    assert(turns.size() == 24);
    return turns;
}

std::vector<Action> UnturnedTwists(const std::vector<Action>& turn, const std::vector<Action>& twists, int n)
{
    const TwistTable& table = TwistTableFor(n);
    // Per axis (1..3) and layer: the single-layer twist with the positive
    // code that turn, twist and the turn undone make.
    Action single[4][8];
    for (int axis = 1; axis <= 3; ++axis)
        for (int k = 0; k < n; ++k) {
            std::vector<Place> labels = Labels(table);
            for (const Action& a : turn)
                table.Apply(labels, a);
            table.Apply(labels, Action(static_cast<uint8_t>(1u << k), static_cast<int8_t>(axis)));
            for (auto it = turn.rbegin(); it != turn.rend(); ++it)
                table.Apply(labels, it->Inverse());
            bool found = false;
            for (int8_t code : { 1, -1, 2, -2, 3, -3 })
                for (int layer = 0; layer < n && !found; ++layer) {
                    std::vector<Place> one = Labels(table);
                    const Action a(static_cast<uint8_t>(1u << layer), code);
                    table.Apply(one, a);
                    if (one == labels) {
                        single[axis][k] = a;
                        found = true;
                    }
                }
            assert(found && "a turned twist is a twist");
        }
    std::vector<Action> unturned;
    for (const Action& t : twists) {
        const int axis = t.axis < 0 ? -t.axis : t.axis;
        if (axis == 0 || (t.layers & AllLayers(n)) == 0)
            continue;   // turns nothing
        Action a(0, 0);
        for (int k = 0; k < n; ++k)
            if ((t.layers >> k) & 1u) {
                a.layers = static_cast<uint8_t>(a.layers | single[axis][k].layers);
                a.axis = static_cast<int8_t>(t.axis < 0 ? -single[axis][k].axis : single[axis][k].axis);
            }
        unturned.push_back(a);
    }
    return unturned;
}

Solution SolveByReductionCandidates(const Stickers& stickers, SolveProgress& progress)
{
    const int n = stickers.n;
    const int count = kCandidates[n];
    if (count <= 1)
        return SolveByReduction(stickers, progress);
    const TwistTable& table = TwistTableFor(n);
    const std::vector<std::vector<Action>> turns = WholeCubeTurns(n);
    const Stickers goal = SolvedIn(KeptColours(stickers), n);

    // A candidate's solution carried back to the cube as it lies, with the
    // whole-cube turn that puts the kept pieces back; nothing if it does
    // not solve (the facade's check would refuse it).
    auto unturned = [&](const Solution& solution, const std::vector<Action>& turn) -> std::optional<std::vector<Action>> {
        std::vector<Action> twists = UnturnedTwists(turn, solution.twists, n);
        Stickers after = stickers;
        for (const Action& a : twists)
            table.Apply(after, a);
        for (const std::vector<Action>& back : turns) {
            Stickers turnedBack = after;
            for (const Action& a : back)
                table.Apply(turnedBack, a);
            if (turnedBack == goal) {
                twists.insert(twists.end(), back.begin(), back.end());
                return MergeTwists(twists);
            }
        }
        return std::nullopt;
    };

    Solution best;
    int bestLength = -1;
    std::vector<std::pair<ReducedCube, int>> reduced;   // each reduction, with its turn
    std::vector<std::pair<int, size_t>> ranked;   // length, reduction
    for (int c = 0; c < count; ++c) {
        const std::vector<Action>& turn = turns[static_cast<size_t>(c)];
        Stickers turned = stickers;
        for (const Action& a : turn)
            table.Apply(turned, a);
        for (ReducedCube& way : ReduceToThreeByThreeWays(turned, kCentreWays[n], progress)) {
            Solution solution = SolveReduced(way, progress);
            if (solution.status == SolveStatus::Cancelled)
                return solution;
            if (solution.status == SolveStatus::Failed) {
                if (bestLength < 0)
                    return solution;   // the stickers, not the turn: every turn fails alike
                continue;
            }
            std::optional<std::vector<Action>> twists = unturned(solution, turn);
            if (!twists)
                continue;
            const int length = BlockTurnCount(*twists, n);
            ranked.emplace_back(length, reduced.size());
            reduced.emplace_back(std::move(way), c);
            if (bestLength < 0 || length < bestLength) {
                best = std::move(solution);
                best.twists = std::move(*twists);
                bestLength = length;
            }
        }
    }
    // The shortest few again, their 3×3×3 stage searched longer.
    std::sort(ranked.begin(), ranked.end());
    for (size_t i = 0; i < ranked.size() && i < static_cast<size_t>(kLongerSearches[n]); ++i) {
        const auto& [way, c] = reduced[ranked[i].second];
        Solution solution = SolveReduced(way, progress, kLongerSearch);
        if (solution.status == SolveStatus::Cancelled)
            return solution;
        if (solution.status != SolveStatus::Solved)
            continue;
        std::optional<std::vector<Action>> twists = unturned(solution, turns[static_cast<size_t>(c)]);
        if (!twists)
            continue;
        const int length = BlockTurnCount(*twists, n);
        if (length < bestLength) {
            best = std::move(solution);
            best.twists = std::move(*twists);
            bestLength = length;
        }
    }
    if (bestLength < 0) {
        best.status = SolveStatus::Failed;
        best.message = "no candidate solved the cube (a fault of the solver)";
        return best;
    }
    if (n % 2 == 0)
        best.orientation = "down-left-back corner kept: " + DescribeOrientation(KeptColours(stickers));
    return best;
}
