// Finding the commutators that three-cycle one kind of piece and nothing
// else, by trying them on labelled stickers; and moving pieces home with
// them: several cycles at once where the state allows, single ones
// conjugated by setup twists where it does not.
#include "ThreeCycles.h"

#include "MergeTwists.h"
#include "ThreeByThree.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numeric>

namespace {

using Action = RubikCube::Action;

constexpr int kOrbitSize = 24;
constexpr int kTripleCount = kOrbitSize * kOrbitSize * kOrbitSize;

// The twists of every face, clockwise and counter-clockwise.
std::vector<Action> FaceQuarterTwists(int n)
{
    std::vector<Action> twists;
    for (int f = 0; f < kFaceCount; ++f)
        for (int quarter : { 1, 3 })
            twists.push_back(OuterTwists({ { static_cast<Face>(f), quarter } }, n)[0]);
    return twists;
}

// The three-cycle of slots a twist sequence makes, if that is all it does.
bool PureThreeCycle(const TwistTable& table, const SlotSet& set, const std::vector<Action>& sequence,
                    CommutatorFrame::Cycle& cycle)
{
    std::vector<Place> labels(static_cast<size_t>(table.PlaceCount()));
    std::iota(labels.begin(), labels.end(), Place{ 0 });
    for (const Action& a : sequence)
        table.Apply(labels, a);
    // to[s]: where the piece of slot s went.
    int moved = 0, start = -1;
    std::vector<int> to(set.slots.size(), -1);
    for (Place t = 0; t < labels.size(); ++t) {
        if (labels[t] == t)
            continue;
        ++moved;
        const int dest = set.slotOfPlace[t];
        if (dest < 0)
            continue;   // a second sticker: checked with its first
        const int from = set.slotOfPlace[labels[t]];
        if (from < 0 || labels[set.slots[dest].second] != set.slots[from].second)
            return false;
        to[from] = dest;
        start = from;
    }
    const int stickers = set.slots[0].first == set.slots[0].second ? 1 : 2;
    if (moved != 3 * stickers || start < 0)
        return false;
    cycle.slot[0] = start;
    cycle.slot[1] = to[start];
    cycle.slot[2] = cycle.slot[1] >= 0 ? to[cycle.slot[1]] : -1;
    return cycle.slot[2] >= 0 && to[cycle.slot[2]] == start;
}

void IndexTriples(PieceKind& kind)
{
    const SlotSet& set = kind.set;
    kind.cycleOfTriple.assign(static_cast<size_t>(set.OrbitCount()), std::vector<int>(kTripleCount, -1));
    for (size_t f = 0; f < kind.frames.size(); ++f)
        for (size_t c = 0; c < kind.frames[f].cycles.size(); ++c) {
            const int* s = kind.frames[f].cycles[c].slot;
            std::vector<int>& index = kind.cycleOfTriple[set.orbit[s[0]]];
            for (int r = 0; r < 3; ++r) {
                const int i = set.indexInOrbit[s[r]], j = set.indexInOrbit[s[(r + 1) % 3]],
                          k = set.indexInOrbit[s[(r + 2) % 3]];
                int& entry = index[(i * kOrbitSize + j) * kOrbitSize + k];
                if (entry < 0)
                    entry = static_cast<int>(f * 65536 + c);
            }
        }
}

// Centres: X slices and q slices, both across the face that p turns.
PieceKind BuildCentreKind(int n)
{
    const TwistTable& table = TwistTableFor(n);
    PieceKind kind;
    kind.set = CentreSlots(table);
    kind.chooseQLayers = true;
    for (const Action& p : FaceQuarterTwists(n))
        for (int xAxis = 1; xAxis <= 3; ++xAxis)
            for (int qAxis = 1; qAxis <= 3; ++qAxis)
                for (int xSign : { 1, -1 })
                    for (int qSign : { 1, -1 }) {
                        if (xAxis == std::abs(p.axis) || qAxis == std::abs(p.axis))
                            continue;
                        CommutatorFrame frame;
                        frame.xAxis = static_cast<int8_t>(xSign * xAxis);
                        frame.p = p;
                        frame.qAxis = static_cast<int8_t>(qSign * qAxis);
                        for (int a = 1; a < n - 1; ++a)
                            for (int b = 1; b < n - 1; ++b) {
                                CommutatorFrame::Cycle cycle;
                                cycle.a = static_cast<uint8_t>(a);
                                cycle.b = static_cast<uint8_t>(b);
                                const uint8_t x = static_cast<uint8_t>(1u << a), q = static_cast<uint8_t>(1u << b);
                                if ((xAxis != qAxis || a != b) &&
                                    PureThreeCycle(table, kind.set, frame.Twists(x, q), cycle))
                                    frame.cycles.push_back(cycle);
                            }
                        if (!frame.cycles.empty())
                            kind.frames.push_back(frame);
                    }
    IndexTriples(kind);
    return kind;
}

// Wings: X slices, q a face twist.
PieceKind BuildWingKind(int n)
{
    const TwistTable& table = TwistTableFor(n);
    PieceKind kind;
    kind.set = WingSlots(table);
    const std::vector<Action> faces = FaceQuarterTwists(n);
    for (int xAxis = 1; xAxis <= 3; ++xAxis)
        for (int xSign : { 1, -1 })
            for (const Action& p : faces)
                for (const Action& q : faces) {
                    CommutatorFrame frame;
                    frame.xAxis = static_cast<int8_t>(xSign * xAxis);
                    frame.p = p;
                    frame.qAxis = q.axis;
                    frame.qLayers = q.layers;
                    for (int a = 1; a < n - 1; ++a) {
                        CommutatorFrame::Cycle cycle;
                        cycle.a = static_cast<uint8_t>(a);
                        if (PureThreeCycle(table, kind.set, frame.Twists(static_cast<uint8_t>(1u << a), 0), cycle))
                            frame.cycles.push_back(cycle);
                    }
                    if (!frame.cycles.empty())
                        kind.frames.push_back(frame);
                }
    IndexTriples(kind);
    return kind;
}

template <PieceKind (*Build)(int)>
const PieceKind& KindFor(int n)
{
    assert(n >= 4 && n <= 8);
    static std::once_flag built[9];
    static std::unique_ptr<PieceKind> kinds[9];
    std::call_once(built[n], [n] { kinds[n] = std::make_unique<PieceKind>(Build(n)); });
    return *kinds[n];
}

// One step: a commutator on some layers, conjugated by `setup`.
struct Step {
    int gain = 0;
    int cost = 1;      // twists it adds
    int frame = -1;
    uint8_t xLayers = 0, qLayers = 0;
    std::vector<int> setup;   // layer twists done before, undone after

    bool BetterThan(const Step& o) const
    {
        const long mine = long(gain) * o.cost, theirs = long(o.gain) * cost;
        return mine > theirs || (mine == theirs && gain > o.gain);
    }
};

// How many of the best steps by their nominal length get their length
// measured once merged with the twists before them.
constexpr size_t kMeasured = 6;

class CycleSolver {
public:
    CycleSolver(const PieceKind& kind, const std::vector<Face>& target, Stickers& state,
                std::vector<Action>& twists)
        : kind_(kind), set_(kind.set), target_(target), state_(state), twists_(twists),
          table_(TwistTableFor(state.n)), ok_(set_.slots.size()), shown_(set_.slots.size()),
          wanted_(set_.slots.size())
    {
        for (size_t s = 0; s < set_.slots.size(); ++s)
            wanted_[s] = Colours(target_, set_.slots[s]);
        Recount();
        setups_.push_back(-1);
        for (int m = 0; m < LayerTwistCount(state.n); ++m)
            setups_.push_back(m);
    }

    int InPlace() const { return inPlace_; }
    int Total() const { return static_cast<int>(set_.slots.size()); }

    bool TakeStep()
    {
        std::vector<Step> candidates;
        for (int m : setups_)
            for (size_t f = 0; f < kind_.frames.size(); ++f)
                Consider(BestLayers(static_cast<int>(f), m, candidates), candidates);
        Step best;
        for (Step& step : candidates) {
            step.cost = MergedCost(step);
            if (step.BetterThan(best))
                best = step;
        }
        if (best.gain <= 0)
            best = SearchSetup();
        if (best.gain <= 0)
            return false;
        Apply(best);
        return true;
    }

private:
    // The piece now at slot `from` shows, at slot `to`, the colours wanted there.
    bool Fits(int from, int to) const { return shown_[from] == wanted_[to]; }

    int Gain(const int s[3]) const
    {
        return Fits(s[0], s[1]) + Fits(s[1], s[2]) + Fits(s[2], s[0]) - ok_[s[0]] - ok_[s[1]] - ok_[s[2]];
    }

    // A slot's two colours as one number.
    static uint8_t Colours(const std::vector<Face>& colour, const Slot& s)
    {
        return static_cast<uint8_t>(static_cast<int>(colour[s.first]) * kFaceCount + static_cast<int>(colour[s.second]));
    }

    void Recount()
    {
        inPlace_ = 0;
        for (size_t s = 0; s < ok_.size(); ++s) {
            shown_[s] = Colours(state_.colour, set_.slots[s]);
            ok_[s] = Fits(static_cast<int>(s), static_cast<int>(s));
            inPlace_ += ok_[s];
        }
    }

    // Keeps the few best steps by nominal length.
    static void Consider(const Step& step, std::vector<Step>& best)
    {
        if (step.gain <= 0)
            return;
        auto at = std::find_if(best.begin(), best.end(), [&](const Step& s) { return step.BetterThan(s); });
        if (at == best.end() && best.size() >= kMeasured)
            return;
        best.insert(at, step);
        if (best.size() > kMeasured)
            best.pop_back();
    }

    // Frame f after setup twist m (−1: none) on the layers that together
    // gain most.
    Step BestLayers(int f, int m, const std::vector<Step>& kept) const
    {
        const CommutatorFrame& frame = kind_.frames[f];
        const std::vector<int>* back = m < 0 ? nullptr : &set_.image[InverseLayerTwist(m)];
        int gain[8][8];
        unsigned noCycle[8];   // per q layer: the X layers it makes no cycle with
        std::fill(noCycle, noCycle + 8, 0xffu);
        unsigned worthX = 0, worthQ = 0;
        int most = 0;   // no choice of layers gains more
        for (const CommutatorFrame::Cycle& c : frame.cycles) {
            int s[3] = { c.slot[0], c.slot[1], c.slot[2] };
            if (back)
                for (int& slot : s)
                    slot = (*back)[slot];
            const int g = Gain(s);
            gain[c.a][c.b] = g;
            noCycle[c.b] &= ~(1u << c.a);
            if (g > 0) {
                worthX |= 1u << c.a;
                worthQ |= 1u << c.b;
                most += g;
            }
        }
        Step step;
        step.cost = m < 0 ? 8 : 10;
        step.gain = most;
        if (!worthX || (kept.size() >= kMeasured && !step.BetterThan(kept.back())))
            return Step();
        step.gain = 0;
        step.frame = f;
        if (m >= 0)
            step.setup = { m };
        if (!kind_.chooseQLayers) {
            step.gain = most;
            step.xLayers = static_cast<uint8_t>(worthX);
            return step;
        }
        // For fixed X layers each q layer adds on its own, so take those
        // that add; try every worthwhile set of X layers.
        for (unsigned x = worthX; x; x = (x - 1) & worthX) {
            int total = 0;
            unsigned qs = 0;
            for (unsigned bs = worthQ & ~x; bs; bs &= bs - 1) {
                const int b = __builtin_ctz(bs);
                if (x & noCycle[b])
                    continue;
                int sum = 0;
                for (unsigned as = x; as; as &= as - 1)
                    sum += gain[__builtin_ctz(as)][b];
                if (sum > 0) {
                    total += sum;
                    qs |= 1u << b;
                }
            }
            if (total > step.gain) {
                step.gain = total;
                step.xLayers = static_cast<uint8_t>(x);
                step.qLayers = static_cast<uint8_t>(qs);
            }
        }
        return step;
    }

    std::vector<Action> Twists(const Step& step) const
    {
        const int n = state_.n;
        std::vector<Action> sequence;
        for (int m : step.setup)
            sequence.push_back(LayerTwist(m, n));
        const CommutatorFrame& frame = kind_.frames[step.frame];
        for (const Action& a : frame.Twists(step.xLayers, kind_.chooseQLayers ? step.qLayers : 0))
            sequence.push_back(a);
        for (auto m = step.setup.rbegin(); m != step.setup.rend(); ++m)
            sequence.push_back(LayerTwist(InverseLayerTwist(*m), n));
        return sequence;
    }

    // Twists the step adds once merged with the last few before it.
    int MergedCost(const Step& step) const
    {
        const size_t keep = std::min<size_t>(twists_.size(), 4);
        std::vector<Action> tail(twists_.end() - static_cast<long>(keep), twists_.end());
        const size_t before = MergeTwists(tail).size();
        for (const Action& a : Twists(step))
            tail.push_back(a);
        return std::max(1, static_cast<int>(MergeTwists(tail).size() - before));
    }

    // Breadth-first over setup twists from every gaining triple of an orbit
    // to the nearest triple some commutator cycles.
    Step SearchSetup() const
    {
        Step best;
        for (int o = 0; o < set_.OrbitCount() && best.gain <= 0; ++o)
            best = SearchSetup(o);
        return best;
    }

    Step SearchSetup(int o) const
    {
        const std::vector<int>& members = set_.members[o];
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
        const std::vector<int>& cycleOf = kind_.cycleOfTriple[o];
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
                    const std::vector<int>& image = set_.image[m];
                    const int i = set_.indexInOrbit[image[members[t / (kOrbitSize * kOrbitSize)]]];
                    const int j = set_.indexInOrbit[image[members[t / kOrbitSize % kOrbitSize]]];
                    const int k = set_.indexInOrbit[image[members[t % kOrbitSize]]];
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
        const int code = kind_.cycleOfTriple[o][found];
        step.frame = code / 65536;
        const CommutatorFrame::Cycle& c = kind_.frames[step.frame].cycles[code % 65536];
        step.xLayers = static_cast<uint8_t>(1u << c.a);
        step.qLayers = static_cast<uint8_t>(1u << c.b);
        step.cost = 8 + 2 * static_cast<int>(step.setup.size());
        return step;
    }

    void Apply(const Step& step)
    {
        for (const Action& a : Twists(step)) {
            table_.Apply(state_, a);
            twists_.push_back(a);
        }
        const int before = inPlace_;
        Recount();
        assert(inPlace_ == before + step.gain && "a commutator did other than its cycles");
        (void)before;
    }

    const PieceKind& kind_;
    const SlotSet& set_;
    const std::vector<Face>& target_;
    Stickers& state_;
    std::vector<Action>& twists_;
    const TwistTable& table_;
    std::vector<char> ok_;
    std::vector<uint8_t> shown_, wanted_;   // per slot: colours shown, colours wanted
    std::vector<int> setups_;   // −1 for none
    int inPlace_ = 0;
};

} // namespace

std::vector<Action> CommutatorFrame::Twists(uint8_t xLayers, uint8_t qLayersChosen) const
{
    const Action x(xLayers, xAxis);
    const Action q(qLayers ? qLayers : qLayersChosen, qAxis);
    return { x, p, q, p.Inverse(), x.Inverse(), p, q.Inverse(), p.Inverse() };
}

const PieceKind& CentreKind(int n) { return KindFor<BuildCentreKind>(n); }
const PieceKind& WingKind(int n) { return KindFor<BuildWingKind>(n); }

CycleResult SolveByThreeCycles(const PieceKind& kind, const std::vector<Face>& target, Stickers& state,
                               std::vector<Action>& twists, SolveProgress& progress)
{
    CycleSolver solver(kind, target, state, twists);
    while (solver.InPlace() < solver.Total()) {
        if (progress.cancel.load())
            return CycleResult::Cancelled;
        progress.permille = 1000 * solver.InPlace() / solver.Total();
        if (!solver.TakeStep())
            return CycleResult::Stuck;
    }
    progress.permille = 1000;
    return CycleResult::Done;
}
