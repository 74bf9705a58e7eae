// Moving pieces home with the commutator library's three-cycles: several
// cycles at once where the state allows, single ones conjugated by setup
// twists where it does not; for centres by a small beam over such steps.
#include "ThreeCycles.h"

#include "MergeTwists.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>

namespace {

using Action = RubikCube::Action;

// One step: a commutator on some layers, conjugated by setup twists.
struct Step {
    int gain = 0;
    int cost = 1;      // twists it adds
    int frame = -1;
    bool group = false;   // frame is one of the kind's groupFrames
    uint8_t xLayers = 0, qLayers = 0;
    std::vector<int> setup;   // layer twists done before, undone after

    bool BetterThan(const Step& o) const
    {
        const long mine = long(gain) * o.cost, theirs = long(o.gain) * cost;
        return mine > theirs || (mine == theirs && gain > o.gain);
    }
};

// How many of the best steps by their nominal length get their length
// measured once merged with the twists before them: more for centres, whose
// commutators run backwards may cancel into the one before (48 there left
// some 3 block turns more on 8×8×8).
constexpr size_t kMeasured = 48;
constexpr size_t kCentresMeasured = 150;

// Centres: from each of the few states kept, the few best steps; of the
// states they reach, those that promise least kept, by the block turns so
// far and 3.5 for each piece left (3 and 4 did as well). Against taking the
// best step alone, on 20 scrambles a size, 4 states of 4 steps each took
// 3.6, 6.7 and 12.8 block turns off the 6×6×6, 7×7×7 and 8×8×8 for 0.1,
// 0.3 and 1 s of CPU; 8 states gained nothing more on the 6×6×6 and 2.7
// more on the 7×7×7 for 0.6 s; 6 on the 8×8×8 gained 2.6 for 0.7 s, too
// near its time limit then; once the solver ran faster, 2.1 to 2.4 on 30
// scrambles for about 0.4 s (2.5 s a solve). Wings: the best step alone.
size_t CentreBeamWidth(int n) { return n == 7 ? 8 : n == 8 ? 6 : 4; }
constexpr size_t kCentreBeamBranch = 4;

// No frame has more cycles than this, each gaining at most three.
constexpr int kMostGain = 3 * 64;

int BlockCost(CommutatorFrame::Block block) { return block == CommutatorFrame::kSlices ? 2 : 1; }

// Block turns of one turn of `layers` on a cube of size n: 1 per run of
// neighbouring layers with an outer layer in it, 2 per run without.
int BlockTurnsOf(unsigned layers, int n)
{
    const unsigned outer = 1u | 1u << (n - 1);
    int turns = 0;
    while (layers) {
        const unsigned low = layers & (~layers + 1u);
        const unsigned run = ((layers + low) & ~layers) - low;   // the lowest run of set bits
        turns += (run & outer) ? 1 : 2;
        layers &= ~run;
    }
    return turns;
}

// Every cycle of every frame after every setup (none, or one layer twist):
// entry u·cycles + g holds the slots of cycle g conjugated by setup u, and
// each slot the entries whose cycle passes through it. Made once a call,
// shared by every state the search keeps.
struct CycleIndex {
    CycleIndex(const PieceKind& kind, const std::vector<Face>& target, int n)
        : kind(kind), set(kind.set), table(TwistTableFor(n)), n(n), setups(1 + LayerTwistCount(n)),
          frames(static_cast<int>(kind.frames.size())), wanted(set.slots.size())
    {
        for (size_t s = 0; s < set.slots.size(); ++s)
            wanted[s] = Colours(target, set.slots[s]);
        BuildCycles();
        BuildIndex();
        for (const CommutatorFrame& frame : kind.frames) {
            const int q = frame.qLayers ? BlockTurnsOf(frame.qLayers, n) : BlockCost(frame.qBlock);
            frameCost.push_back(4 + 2 * BlockCost(frame.xBlock) + 2 * q);
        }
    }

    // A slot's two colours as one number.
    static uint8_t Colours(const std::vector<Face>& colour, const Slot& s)
    {
        return static_cast<uint8_t>(static_cast<int>(colour[s.first]) * kFaceCount + static_cast<int>(colour[s.second]));
    }

    const PieceKind& kind;
    const SlotSet& set;
    const TwistTable& table;
    const int n, setups, frames;
    const size_t measured = kind.chooseQLayers ? kCentresMeasured : kMeasured;
    std::vector<uint8_t> wanted;        // per slot: the colours wanted there
    int cycles = 0;
    std::vector<int> firstCycle;        // per frame, and the count at the end
    std::vector<int> frameOf;           // per cycle
    std::vector<uint16_t> conjugated;   // per entry: three slots
    std::vector<int> entriesStart, entries;   // per slot: the entries through it
    // Per frame: block turns at the least, before merging, with no setup:
    // its X and q on one block each, p and p' twice.
    std::vector<int> frameCost;

private:
    void BuildCycles()
    {
        firstCycle.push_back(0);
        for (const CommutatorFrame& frame : kind.frames) {
            assert(3 * static_cast<int>(frame.cycles.size()) <= kMostGain);
            firstCycle.push_back(firstCycle.back() + static_cast<int>(frame.cycles.size()));
        }
        cycles = firstCycle.back();
        for (int f = 0; f < frames; ++f)
            frameOf.insert(frameOf.end(), firstCycle[f + 1] - firstCycle[f], f);
        conjugated.resize(static_cast<size_t>(setups) * cycles * 3);
        for (int u = 0; u < setups; ++u) {
            const std::vector<int>* back = u == 0 ? nullptr : &set.image[InverseLayerTwist(u - 1)];
            for (int f = 0; f < frames; ++f)
                for (int g = firstCycle[f]; g < firstCycle[f + 1]; ++g) {
                    const int* slot = kind.frames[f].cycles[g - firstCycle[f]].slot;
                    for (int i = 0; i < 3; ++i)
                        conjugated[(static_cast<size_t>(u) * cycles + g) * 3 + i] =
                            static_cast<uint16_t>(back ? (*back)[slot[i]] : slot[i]);
                }
        }
    }

    void BuildIndex()
    {
        const size_t slots = set.slots.size();
        entriesStart.assign(slots + 1, 0);
        for (uint16_t s : conjugated)
            ++entriesStart[s + 1];
        for (size_t s = 0; s < slots; ++s)
            entriesStart[s + 1] += entriesStart[s];
        entries.resize(conjugated.size());
        std::vector<int> next(entriesStart.begin(), entriesStart.end() - 1);
        for (size_t i = 0; i < conjugated.size(); ++i)
            entries[next[conjugated[i]]++] = static_cast<int>(i / 3);
    }
};

// One state of the pieces with what every cycle of the index would gain
// there, kept up to date as pieces move: a step changes few slots, and only
// the cycles through them change. Steps are weighed best bound first, so
// most frames are never weighed at all. Copied freely: the index is shared.
class CycleSolver {
public:
    CycleSolver(const CycleIndex& index, Stickers state, std::vector<Action> twists)
        : x_(&index), state_(std::move(state)), twists_(std::move(twists)), ok_(x_->set.slots.size()),
          shown_(x_->set.slots.size())
    {
        Recount();
        most_.assign(static_cast<size_t>(x_->setups * x_->frames), 0);
        gain_.assign(static_cast<size_t>(x_->setups * x_->cycles), 0);
        for (int e = 0; e < x_->setups * x_->cycles; ++e)
            UpdateGain(e);
    }

    int InPlace() const { return inPlace_; }
    int Total() const { return static_cast<int>(x_->set.slots.size()); }
    // Block turns the steps taken added, each once merged with the twists before it.
    int Spent() const { return spent_; }
    const Stickers& State() const { return state_; }
    // Hands the stickers and all the twists to the caller; the solver is done with.
    void HandOver(Stickers& state, std::vector<Action>& twists)
    {
        state = std::move(state_);
        twists = std::move(twists_);
    }

    // The `most` best steps by gain per block turn once merged, best first;
    // when no commutator gains as the pieces lie, the one a search for
    // setup twists finds; none when that finds none either.
    std::vector<Step> BestSteps(size_t most) const
    {
        std::vector<Step> steps = MeasuredSteps();
        if (steps.empty()) {
            const Step found = SearchSetup();
            if (found.gain > 0)
                steps.push_back(found);
        }
        if (steps.size() > most)
            steps.resize(most);
        return steps;
    }

    void Apply(const Step& step)
    {
        for (const Action& a : TwistsOf(step)) {
            x_->table.Apply(state_, a);
            twists_.push_back(a);
        }
        spent_ += step.cost;
        const int before = inPlace_;
        // The entries of a slot lie far apart in a table of megabytes:
        // each is asked for from memory some way ahead of its use.
        constexpr int kAhead = 16;
        const int* entry = x_->entries.data();
        const uint16_t* conjugated = x_->conjugated.data();
        for (int slot : Recount()) {
            const int end = x_->entriesStart[slot + 1];
            for (int i = x_->entriesStart[slot]; i < end; ++i) {
                if (i + kAhead < end) {
                    __builtin_prefetch(conjugated + static_cast<size_t>(entry[i + kAhead]) * 3);
                    __builtin_prefetch(gain_.data() + entry[i + kAhead]);
                }
                UpdateGain(entry[i]);
            }
        }
        assert(inPlace_ == before + step.gain && "a commutator did other than its cycles");
        (void)before;
    }

private:
    // Block turns of frame and setup p (setup·frames + frame) at the least,
    // before merging: a setup twist and its inverse add 2.
    int NominalCost(int p) const { return x_->frameCost[p % x_->frames] + (p < x_->frames ? 0 : 2); }

    int BlockTurns(unsigned layers) const { return BlockTurnsOf(layers, state_.n); }

    // Block turns of a centre frame on the layers chosen.
    int CentreCost(const CommutatorFrame& frame, unsigned x, unsigned q) const
    {
        const int xc = frame.xBlock == CommutatorFrame::kSlices ? BlockTurns(x) : 1;
        const int qc = frame.qBlock == CommutatorFrame::kSlices ? BlockTurns(q) : 1;
        return 4 + 2 * xc + 2 * qc;
    }

    // Most gain per block turn of setup and frame p, in 120ths (nominal
    // costs are at least 8).
    int Bound(int p) const { return most_[p] == 0 ? 0 : most_[p] * 120 / NominalCost(p); }

    // Every setup and frame (setup·frames + frame) that gains, best bound
    // first: by most gain per twist.
    std::vector<int> ByBound() const
    {
        std::vector<int> count(kMostGain * 15 + 2, 0), order, bound(most_.size());
        for (size_t p = 0; p < most_.size(); ++p) {
            bound[p] = Bound(static_cast<int>(p));
            ++count[bound[p] + 1];
        }
        for (size_t k = 1; k < count.size(); ++k)
            count[k] += count[k - 1];
        order.resize(most_.size());
        for (size_t p = 0; p < most_.size(); ++p)
            order[order.size() - 1 - count[bound[p]]++] = static_cast<int>(p);
        while (!order.empty() && most_[order.back()] <= 0)
            order.pop_back();
        return order;
    }

    // The few best steps by nominal length, measured once merged, best first.
    std::vector<Step> MeasuredSteps() const
    {
        std::vector<Step> kept;
        for (int p : ByBound()) {
            Step bound;
            bound.gain = most_[p];
            bound.cost = NominalCost(p);
            if (kept.size() >= x_->measured && !bound.BetterThan(kept.back()))
                break;
            Consider(BestLayers(p / x_->frames, p % x_->frames), kept);
        }
        ConsiderGroups(kept);
        for (Step& step : kept)
            step.cost = MergedCost(step);
        std::stable_sort(kept.begin(), kept.end(), [](const Step& a, const Step& b) { return a.BetterThan(b); });
        return kept;
    }

    // Each group frame's layers that gain most together, weighed afresh:
    // there are few enough steps.
    void ConsiderGroups(std::vector<Step>& kept) const
    {
        for (size_t f = 0; f < x_->kind.groupFrames.size(); ++f) {
            const CommutatorFrame& frame = x_->kind.groupFrames[f];
            int gain[8][8] = {};
            for (const CommutatorFrame::Cycle& c : frame.cycles)
                gain[c.a][c.b] += Gain(c.slot);
            Step step;
            step.frame = static_cast<int>(f);
            step.group = true;
            for (int a = 0; a < 8; ++a)
                for (int b = 0; b < 8; ++b) {
                    if (gain[a][b] <= 0)
                        continue;
                    Step tried;
                    tried.gain = gain[a][b];
                    tried.cost = CentreCost(frame, 1u << a, 1u << b);
                    if (step.gain <= 0 || tried.BetterThan(step)) {
                        step.gain = tried.gain;
                        step.cost = tried.cost;
                        step.xLayers = static_cast<uint8_t>(1u << a);
                        step.qLayers = static_cast<uint8_t>(1u << b);
                    }
                }
            Consider(step, kept);
        }
    }

    // Setup u: none (0) or layer twist u − 1.
    std::vector<int> SetupTwists(int u) const
    {
        return u == 0 ? std::vector<int>{} : std::vector<int>{ u - 1 };
    }

    // Plain pointers: this runs some ten thousand times a step.
    void UpdateGain(int e)
    {
        const uint16_t* c = x_->conjugated.data() + static_cast<size_t>(e) * 3;
        const uint8_t* shown = shown_.data();
        const uint8_t* wanted = x_->wanted.data();
        const char* ok = ok_.data();
        const int g = (shown[c[0]] == wanted[c[1]]) + (shown[c[1]] == wanted[c[2]]) + (shown[c[2]] == wanted[c[0]]) -
                      ok[c[0]] - ok[c[1]] - ok[c[2]];
        int8_t& cached = gain_.data()[e];
        const int p = e / x_->cycles * x_->frames + x_->frameOf.data()[e % x_->cycles];
        most_.data()[p] += (g > 0 ? g : 0) - (cached > 0 ? cached : 0);
        cached = static_cast<int8_t>(g);
    }

    // The piece now at slot `from` shows, at slot `to`, the colours wanted there.
    bool Fits(int from, int to) const { return shown_[from] == x_->wanted[to]; }

    int Gain(const int s[3]) const
    {
        return Fits(s[0], s[1]) + Fits(s[1], s[2]) + Fits(s[2], s[0]) - ok_[s[0]] - ok_[s[1]] - ok_[s[2]];
    }

    // Reads every slot afresh; returns the slots whose colours changed.
    std::vector<int> Recount()
    {
        std::vector<int> changed;
        inPlace_ = 0;
        for (size_t s = 0; s < ok_.size(); ++s) {
            const uint8_t shown = CycleIndex::Colours(state_.colour, x_->set.slots[s]);
            if (shown != shown_[s])
                changed.push_back(static_cast<int>(s));
            shown_[s] = shown;
            ok_[s] = Fits(static_cast<int>(s), static_cast<int>(s));
            inPlace_ += ok_[s];
        }
        return changed;
    }

    // Keeps the few best steps by nominal length.
    void Consider(const Step& step, std::vector<Step>& best) const
    {
        if (step.gain <= 0)
            return;
        auto at = std::find_if(best.begin(), best.end(), [&](const Step& s) { return step.BetterThan(s); });
        if (at == best.end() && best.size() >= x_->measured)
            return;
        best.insert(at, step);
        if (best.size() > x_->measured)
            best.pop_back();
    }

    // Frame f after setup u on the layers that together gain most.
    Step BestLayers(int u, int f) const
    {
        const CommutatorFrame& frame = x_->kind.frames[f];
        int gain[8][8] = {};   // summed over the cycles the two layers make
        unsigned noCycle[8];   // per q layer: the X layers it makes no cycle with
        std::fill(noCycle, noCycle + 8, 0xffu);
        unsigned worthX = 0, worthQ = 0;
        int most = 0;
        for (const CommutatorFrame::Cycle& c : frame.cycles) {
            const int g = gain_[static_cast<size_t>(u) * x_->cycles + x_->firstCycle[f] + (&c - frame.cycles.data())];
            gain[c.a][c.b] += g;
            noCycle[c.b] &= ~(1u << c.a);
            if (g > 0) {
                worthX |= 1u << c.a;
                worthQ |= 1u << c.b;
                most += g;
            }
        }
        Step step;
        step.frame = f;
        step.setup = SetupTwists(u);
        step.cost = NominalCost(u * x_->frames + f);
        if (!x_->kind.chooseQLayers) {
            step.gain = most;
            step.xLayers = static_cast<uint8_t>(worthX);
            return step;
        }
        // For fixed X layers each q layer adds on its own, so take those
        // that add; try every worthwhile set of X layers, keeping the most
        // gain per block turn. A frame with a block takes one X layer, and
        // the one q layer that adds most unless its q layers go together.
        const bool oneX = frame.xBlock != CommutatorFrame::kSlices || frame.qBlock != CommutatorFrame::kSlices;
        const bool oneQ = oneX && !frame.qTogether;
        const int setupCost = u == 0 ? 0 : 2;
        step.gain = 0;
        Step tried;   // no setup: copying one per try would allocate
        for (unsigned x = worthX; x; x = (x - 1) & worthX) {
            if (oneX && (x & (x - 1)))
                continue;
            int total = 0, bestSum = 0;
            unsigned qs = 0;
            for (unsigned bs = worthQ & ~x; bs; bs &= bs - 1) {
                const int b = __builtin_ctz(bs);
                if (x & noCycle[b])
                    continue;
                int sum = 0;
                for (unsigned as = x; as; as &= as - 1)
                    sum += gain[__builtin_ctz(as)][b];
                if (oneQ) {
                    if (sum > bestSum) {
                        bestSum = total = sum;
                        qs = 1u << b;
                    }
                } else if (sum > 0) {
                    total += sum;
                    qs |= 1u << b;
                }
            }
            tried.gain = total;
            tried.cost = CentreCost(frame, x, qs) + setupCost;
            if (total > 0 && (step.gain <= 0 || tried.BetterThan(step))) {
                step.gain = tried.gain;
                step.cost = tried.cost;
                step.xLayers = static_cast<uint8_t>(x);
                step.qLayers = static_cast<uint8_t>(qs);
            }
        }
        return step;
    }

    std::vector<Action> TwistsOf(const Step& step) const
    {
        const int n = state_.n;
        std::vector<Action> sequence;
        for (int m : step.setup)
            sequence.push_back(LayerTwist(m, n));
        const CommutatorFrame& frame = (step.group ? x_->kind.groupFrames : x_->kind.frames)[step.frame];
        for (const Action& a : frame.Twists(step.xLayers, x_->kind.chooseQLayers ? step.qLayers : 0))
            sequence.push_back(a);
        for (auto m = step.setup.rbegin(); m != step.setup.rend(); ++m)
            sequence.push_back(LayerTwist(InverseLayerTwist(*m), n));
        return sequence;
    }

    // Block turns the step adds once merged with the last few twists before it.
    int MergedCost(const Step& step) const
    {
        const size_t keep = std::min<size_t>(twists_.size(), 4);
        std::vector<Action> tail(twists_.end() - static_cast<long>(keep), twists_.end());
        const int before = BlockTurnCount(tail, state_.n);
        for (const Action& a : TwistsOf(step))
            tail.push_back(a);
        return std::max(1, BlockTurnCount(tail, state_.n) - before);
    }

    // Breadth-first over setup twists from every gaining triple of an orbit
    // to the nearest triple some commutator cycles.
    Step SearchSetup() const
    {
        Step best;
        for (int o = 0; o < x_->set.OrbitCount() && best.gain <= 0; ++o)
            best = SearchSetup(o);
        return best;
    }

    Step SearchSetup(int o) const
    {
        const std::vector<int>& members = x_->set.members[o];
        assert(members.size() == kOrbitSize);
        std::vector<int> gainFrom(kTripleCount, 0);
        std::vector<int> parent(kTripleCount, -1), move(kTripleCount, -1);
        std::vector<int> frontier;
        for (int i = 0; i < kOrbitSize; ++i)
            for (int j = 0; j < kOrbitSize; ++j)
                for (int k = 0; k < kOrbitSize; ++k) {
                    if (i == j || j == k || i == k)
                        continue;
                    const int s[3] = { members[i], members[j], members[k] };
                    const int g = Gain(s);
                    if (g > 0) {
                        const int t = (i * kOrbitSize + j) * kOrbitSize + k;
                        gainFrom[t] = g;
                        parent[t] = t;
                        frontier.push_back(t);
                    }
                }
        const std::vector<int>& cycleOf = x_->kind.cycleOfTriple[o];
        const int twistCount = LayerTwistCount(state_.n);
        while (!frontier.empty()) {
            int found = -1;
            for (int t : frontier)
                if (cycleOf[t] >= 0 && (found < 0 || gainFrom[t] > gainFrom[found]))
                    found = t;
            if (found >= 0)
                return StepFromSearch(o, found, gainFrom[found], parent, move);
            std::vector<int> next;
            for (int t : frontier)
                for (int m = 0; m < twistCount; ++m) {
                    const std::vector<int>& image = x_->set.image[m];
                    const int i = x_->set.indexInOrbit[image[members[t / (kOrbitSize * kOrbitSize)]]];
                    const int j = x_->set.indexInOrbit[image[members[t / kOrbitSize % kOrbitSize]]];
                    const int k = x_->set.indexInOrbit[image[members[t % kOrbitSize]]];
                    const int u = (i * kOrbitSize + j) * kOrbitSize + k;
                    if (parent[u] >= 0)
                        continue;
                    parent[u] = t;
                    move[u] = m;
                    gainFrom[u] = gainFrom[t];
                    next.push_back(u);
                }
            frontier.swap(next);
        }
        return Step();
    }

    Step StepFromSearch(int o, int found, int gain, const std::vector<int>& parent,
                        const std::vector<int>& move) const
    {
        Step step;
        step.gain = gain;
        for (int t = found; parent[t] != t; t = parent[t])
            step.setup.insert(step.setup.begin(), move[t]);
        const int code = x_->kind.cycleOfTriple[o][found];
        step.frame = code / 65536;
        const CommutatorFrame::Cycle& c = x_->kind.frames[step.frame].cycles[code % 65536];
        step.xLayers = static_cast<uint8_t>(1u << c.a);
        step.qLayers = static_cast<uint8_t>(1u << c.b);
        step.cost = NominalCost(step.frame) + 2 * static_cast<int>(step.setup.size());
        return step;
    }

    const CycleIndex* x_;
    Stickers state_;
    std::vector<Action> twists_;
    std::vector<char> ok_;
    std::vector<uint8_t> shown_;   // per slot: the colours shown
    int inPlace_ = 0;
    int spent_ = 0;
    std::vector<int8_t> gain_;   // per entry
    std::vector<int> most_;      // per setup and frame: the sum of its gains above zero
};

} // namespace

CycleResult SolveByThreeCycles(const PieceKind& kind, const std::vector<Face>& target, Stickers& state,
                               std::vector<Action>& twists, SolveProgress& progress)
{
    const CycleIndex index(kind, target, state.n);
    const bool centres = kind.chooseQLayers;
    const size_t width = centres ? CentreBeamWidth(state.n) : 1, branch = centres ? kCentreBeamBranch : 1;
    std::vector<CycleSolver> beam;
    beam.emplace_back(index, state, twists);
    const int total = beam.front().Total();
    std::optional<CycleSolver> best;   // the cheapest with every piece home
    auto take = [&](CycleSolver& s) { s.HandOver(state, twists); };
    struct Choice {
        size_t from;
        Step step;
        int promise;   // in half block turns
    };
    while (!beam.empty()) {
        if (progress.cancel.load()) {
            take(beam.front());
            return CycleResult::Cancelled;
        }
        std::vector<Choice> choices;
        int most = 0;
        for (size_t i = 0; i < beam.size(); ++i) {
            most = std::max(most, beam[i].InPlace());
            for (const Step& step : beam[i].BestSteps(branch)) {
                const int left = total - beam[i].InPlace() - step.gain;
                choices.push_back({ i, step, 2 * (beam[i].Spent() + step.cost) + kHalfTurnsPerCentreLeft * left });
            }
        }
        progress.permille = 1000 * most / total;
        std::stable_sort(choices.begin(), choices.end(),
                         [](const Choice& a, const Choice& b) { return a.promise < b.promise; });
        std::vector<CycleSolver> next;
        for (const Choice& c : choices) {
            if (next.size() == width)
                break;
            if (best && beam[c.from].Spent() + c.step.cost >= best->Spent())
                continue;   // cannot come out cheaper
            CycleSolver child = beam[c.from];
            child.Apply(c.step);
            if (child.InPlace() == total) {
                best = std::move(child);
                continue;
            }
            if (std::none_of(next.begin(), next.end(), [&](const CycleSolver& o) { return o.State() == child.State(); }))
                next.push_back(std::move(child));
        }
        if (next.empty() && !best) {
            take(beam.front());
            return beam.front().InPlace() == total ? CycleResult::Done : CycleResult::Stuck;
        }
        beam = std::move(next);
    }
    take(*best);
    progress.permille = 1000;
    return CycleResult::Done;
}
