// Neighbouring twists about one axis merged into the fewest that do the same.
#include "MergeTwists.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Action = RubikCube::Action;

// The fewest twists about `axis` that turn each layer by its net count of
// positive quarter turns: turn[c] holds the layers that turn c quarters.
std::vector<Action> TwistsForNetTurns(const uint8_t turn[4], int axis)
{
    // A half turn takes two quarter twists of one sign, and layers turning once that way can share
    // the first. So half turns cost nothing extra beside one direction, but a third twist beside
    // both. The result depends only on the net turns, in a fixed order, so merging a merged run
    // gives it back unchanged.
    const int8_t plus = static_cast<int8_t>(axis), minus = static_cast<int8_t>(-axis);
    std::vector<Action> run;
    if (!turn[2]) {
        if (turn[1]) run.emplace_back(turn[1], plus);
        if (turn[3]) run.emplace_back(turn[3], minus);
    } else if (!turn[3]) {
        // With turn[1] = 001 and turn[2] = 100 in binary this gives 101 and then 100: layer 0
        // turns once, layer 2 twice.
        run.emplace_back(static_cast<uint8_t>(turn[1] | turn[2]), plus);
        run.emplace_back(turn[2], plus);
    } else if (!turn[1]) {
        run.emplace_back(static_cast<uint8_t>(turn[3] | turn[2]), minus);
        run.emplace_back(turn[2], minus);
    } else {
        run.emplace_back(static_cast<uint8_t>(turn[1] | turn[2]), plus);
        run.emplace_back(turn[2], plus);
        run.emplace_back(turn[3], minus);
    }
    return run;
}

} // namespace

std::vector<Action> MergeTwists(const std::vector<Action>& twists)
{
    std::vector<Action> out;
    // An empty twist would break a run in two, so these go before the runs are gathered.
    for (const Action& a : twists)
        if (a.axis != 0 && a.layers != 0)
            out.push_back(a);
    // A run that cancels lets its neighbours meet: in R U U' R' the first pass removes the U
    // twists, and the second can then cancel R with R'. The loop ends with a pass that changes
    // nothing.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<Action> merged;
        for (size_t i = 0; i < out.size();) {
            const int axis = std::abs(out[i].axis);
            size_t end = i;
            int quarters[8] = {};
            // A negative quarter counts as three positive ones, so sums stay non-negative and % 4
            // gives the net turn. Layers that end unturned fall into turn[0], which nothing reads.
            for (; end < out.size() && std::abs(out[end].axis) == axis; ++end)
                for (int k = 0; k < 8; ++k)
                    if ((out[end].layers >> k) & 1u)
                        quarters[k] += out[end].axis > 0 ? 1 : 3;
            uint8_t turn[4] = {};
            for (int k = 0; k < 8; ++k)
                turn[quarters[k] % 4] |= static_cast<uint8_t>(1u << k);
            const std::vector<Action> run = TwistsForNetTurns(turn, axis);
            if (run.size() != end - i || !std::equal(run.begin(), run.end(), out.begin() + static_cast<long>(i)))
                changed = true;
            merged.insert(merged.end(), run.begin(), run.end());
            i = end;
        }
        out.swap(merged);
    }
    return out;
}

namespace {

// The blocks of a run's net turns (turn[k]: quarter turns of layer k, 0..3).
int BlocksOf(const int turn[8], int n)
{
    int count = 0;
    for (int k = 0; k < n;) {
        if (turn[k] == 0) {
            ++k;
            continue;
        }
        const int first = k;
        while (k < n && turn[k] == turn[first])
            ++k;
        // With n = 4, turns 1 1 0 0 count 1, while 0 1 1 0 count 2, as the block touches neither
        // end.
        count += first == 0 || k == n ? 1 : 2;
    }
    return count;
}

} // namespace

int BlockTurnCount(const std::vector<Action>& twists, int n)
{
    int count = 0;
    // Runs are not joined across one that cancels, so the count is lowest on twists already
    // merged.
    for (size_t i = 0; i < twists.size();) {
        const int axis = std::abs(twists[i].axis);
        if (axis == 0) {
            ++i;
            continue;
        }
        int quarters[8] = {};
        for (; i < twists.size() && std::abs(twists[i].axis) == axis; ++i)
            for (int k = 0; k < n; ++k)
                if ((twists[i].layers >> k) & 1u)
                    quarters[k] += twists[i].axis > 0 ? 1 : 3;
        int fewest = -1;
        // Tries taking each whole-cube turn out of the run. Net turns 1 1 2 1 cost 1 + 2 + 1 = 4
        // as they stand, but less one whole quarter they are 0 0 1 0, which cost 2.
        for (int whole = 0; whole < 4; ++whole) {
            int turn[8] = {};
            for (int k = 0; k < n; ++k)
                turn[k] = (quarters[k] + 4 - whole) % 4;
            const int blocks = BlocksOf(turn, n);
            fewest = fewest < 0 ? blocks : std::min(fewest, blocks);
        }
        count += fewest;
    }
    return count;
}
