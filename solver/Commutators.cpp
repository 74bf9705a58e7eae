// Finding the commutators that three-cycle one kind of piece and nothing
// else, by trying them on labelled stickers, once per size (the centres'
// tried only where the cache says they make cycles).
#include "Commutators.h"

#include "BuiltOnce.h"
#include "FaceTurns.h"
#include "TableCache.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>

namespace {

using Action = RubikCube::Action;

// The twists of every face, clockwise and counter-clockwise.
std::vector<Action> FaceQuarterTwists(int n)
{
    std::vector<Action> twists;
    for (int f = 0; f < kFaceCount; ++f)
        for (int quarter : { 1, 3 })
            twists.push_back(OuterTwists({ { static_cast<Face>(f), quarter } }, n)[0]);
    return twists;
}

// The face quarter twists, and each with the layer next to it too (a wide
// turn, one block turn all the same).
std::vector<Action> FaceAndWideQuarterTwists(int n)
{
    std::vector<Action> twists = FaceQuarterTwists(n);
    for (size_t i = 0, count = twists.size(); i < count; ++i) {
        const unsigned face = twists[i].layers;
        const unsigned wide = face | (face == 1u ? 2u : face >> 1);
        twists.push_back(Action(static_cast<uint8_t>(wide), twists[i].axis));
    }
    return twists;
}

// A try of the centres' commutators: the frame (counted in the order
// tried, from 1), its X layer a and its q layer b.
uint64_t CentreTryKey(uint64_t frame, int a, int b)
{
    return frame << 16 | static_cast<uint64_t>(a) << 8 | static_cast<uint64_t>(b);
}
// Frames tried: 3·3 kinds of block for X and q, 24 turns p, 2·2 axes for X
// and q, 3 turns of X, 2 of q; each on at most n·n layers.
constexpr uint64_t kCentreFrameTries = 3 * 3 * 24 * 2 * 2 * 3 * 2;
constexpr size_t kMostCentreTries = kCentreFrameTries * 8 * 8;
// A change to the frames tried or their order makes the next one.
constexpr uint32_t kCentreCommutatorsVersion = 1;

// Tries twist sequences on labelled stickers, with buffers kept from one
// try to the next: building the library tries some thousands.
class CycleProbe {
public:
    CycleProbe(const TwistTable& table, const SlotSet& set)
        : table_(table), set_(set), labels_(static_cast<size_t>(table.PlaceCount())), to_(set.slots.size(), -1),
          onEdge_(labels_.size())
    {
        std::iota(labels_.begin(), labels_.end(), Place{ 0 });
        for (size_t t = 0; t < onEdge_.size(); ++t)
            onEdge_[t] = !table.IsCentrePlace(static_cast<Place>(t));
    }

    // The three-cycle of slots the sequence makes, if that is all it does;
    // with `centresOnly`, if that is all it does to centre pieces (edges and
    // corners may move: the edges are paired and the 3×3×3 solved after).
    bool PureThreeCycle(const std::vector<Action>& sequence, CommutatorFrame::Cycle& cycle, bool centresOnly = false)
    {
        for (const Action& a : sequence)
            table_.Apply(labels_, a);
        int moved = 0, start = -1;
        bool pure = true;
        Place* label = labels_.data();
        const Place count = static_cast<Place>(labels_.size());
        for (Place t = 0; t < count; ++t) {
            if (label[t] == t || (centresOnly && onEdge_[t]))
                continue;
            ++moved;
            const int dest = set_.slotOfPlace[t];
            const int from = set_.slotOfPlace[label[t]];
            if (dest < 0)
                continue;   // a second sticker: checked with its first
            if (from < 0 || label[set_.slots[dest].second] != set_.slots[from].second)
                pure = false;
            else
                to_[from] = dest;
            start = from;
        }
        for (Place t = 0; t < count; ++t)
            label[t] = t;
        const int stickers = set_.slots[0].first == set_.slots[0].second ? 1 : 2;
        if (pure && moved == 3 * stickers && start >= 0) {
            cycle.slot[0] = start;
            cycle.slot[1] = to_[start];
            cycle.slot[2] = cycle.slot[1] >= 0 ? to_[cycle.slot[1]] : -1;
            pure = cycle.slot[2] >= 0 && to_[cycle.slot[2]] == start;
        } else {
            pure = false;
        }
        for (int& t : to_)
            t = -1;
        return pure;
    }

    // Centres: the three-cycles of slots the sequence makes, if it moves
    // centre pieces in three-cycles only (some disjoint ones at once; edges
    // and corners may move). Empty if it does anything else to them.
    std::vector<CommutatorFrame::Cycle> PureThreeCycles(const std::vector<Action>& sequence)
    {
        for (const Action& a : sequence)
            table_.Apply(labels_, a);
        std::vector<int> moved;
        bool pure = true;
        Place* label = labels_.data();
        const Place count = static_cast<Place>(labels_.size());
        for (Place t = 0; t < count; ++t) {
            if (label[t] == t || onEdge_[t])
                continue;
            const int dest = set_.slotOfPlace[t], from = set_.slotOfPlace[label[t]];
            if (dest < 0 || from < 0)
                pure = false;
            else {
                to_[from] = dest;
                moved.push_back(from);
            }
        }
        for (Place t = 0; t < count; ++t)
            label[t] = t;
        std::vector<CommutatorFrame::Cycle> cycles;
        for (int start : moved) {
            const int second = to_[start], third = second >= 0 ? to_[second] : -1;
            if (third < 0 || to_[third] != start || start == second) {
                pure = false;
                break;
            }
            if (start < second && start < third) {   // each cycle once, from its least slot
                CommutatorFrame::Cycle c;
                c.slot[0] = start;
                c.slot[1] = second;
                c.slot[2] = third;
                cycles.push_back(c);
            }
        }
        for (int t : moved)
            to_[t] = -1;
        if (!pure || 3 * cycles.size() != moved.size())
            cycles.clear();
        return cycles;
    }

private:
    const TwistTable& table_;
    const SlotSet& set_;
    std::vector<Place> labels_;
    std::vector<int> to_;   // per slot: where its piece went, or −1
    std::vector<uint8_t> onEdge_;   // per place: on a face's outer rows or columns (no centre)
};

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

// Whether p q p' on each cycle's q layer leaves the centres of every other
// cycle on the same X layer where they are.
bool QLayersTogether(const TwistTable& table, const SlotSet& set, const CommutatorFrame& frame)
{
    for (const CommutatorFrame::Cycle& mover : frame.cycles)
        for (const CommutatorFrame::Cycle& other : frame.cycles) {
            if (other.a != mover.a || other.b == mover.b)
                continue;
            const Action q(static_cast<uint8_t>(1u << mover.b), frame.qAxis);
            for (int s : other.slot) {
                const Place place = set.slots[s].first;
                if (table.Image(table.Image(table.Image(place, frame.p), q), frame.p.Inverse()) != place)
                    return false;
            }
        }
    return true;
}

// Whether the cycle's layers make it and no other (a block of several inner
// layers makes a cycle on each of them at once).
bool IsAlone(const std::vector<CommutatorFrame::Cycle>& cycles, const CommutatorFrame::Cycle& cycle)
{
    return std::count_if(cycles.begin(), cycles.end(),
                         [&](const CommutatorFrame::Cycle& c) { return c.a == cycle.a && c.b == cycle.b; }) == 1;
}

// The same commutator run backwards: each cycle the other way round.
CommutatorFrame Backwards(CommutatorFrame frame)
{
    frame.backwards = !frame.backwards;
    for (CommutatorFrame::Cycle& c : frame.cycles)
        std::swap(c.slot[1], c.slot[2]);
    return frame;
}

// The layers a frame may choose: inner slices; a block runs from its outer
// layer in to the one chosen, and may be that face alone.
int FirstLayer(CommutatorFrame::Block block) { return block == CommutatorFrame::kFromFirst ? 0 : 1; }
int LastLayer(CommutatorFrame::Block block, int n) { return block == CommutatorFrame::kFromLast ? n - 1 : n - 2; }

// Centres: X and q across the face that p turns, each slices or a block
// from an outer layer. Few of the layers tried make cycles: which do is
// listed in `found` (per try, a number that grows in the order tried), or,
// where the cache's list of them is `known`, only those are tried; then the
// kind is sound when each makes cycles and the list holds nothing else.
bool BuildCentreKind(int n, PieceKind& kind, const std::vector<uint64_t>* known, std::vector<uint64_t>& found)
{
    using Block = CommutatorFrame::Block;
    const TwistTable& table = TwistTableFor(n);
    kind = PieceKind();
    kind.set = CentreSlots(table);
    bool sound = true;
    size_t next = 0;      // into `known`
    uint64_t tried = 0;   // frames
    kind.chooseQLayers = true;
    CycleProbe probe(table, kind.set);
    for (Block xBlock : { Block::kSlices, Block::kFromFirst, Block::kFromLast })
        for (Block qBlock : { Block::kSlices, Block::kFromFirst, Block::kFromLast })
            for (const Action& p : FaceAndWideQuarterTwists(n))
                for (int xAxis = 1; xAxis <= 3; ++xAxis)
                    for (int qAxis = 1; qAxis <= 3; ++qAxis)
                        for (int xTurn : { 1, -1, 2 })
                            for (int qSign : { 1, -1 }) {
                                if (xAxis == std::abs(p.axis) || qAxis == std::abs(p.axis))
                                    continue;
                                ++tried;
                                CommutatorFrame frame;
                                frame.xAxis = static_cast<int8_t>(xTurn < 0 ? -xAxis : xAxis);
                                frame.xQuarters = std::abs(xTurn);
                                frame.p = p;
                                frame.qAxis = static_cast<int8_t>(qSign * qAxis);
                                frame.xBlock = xBlock;
                                frame.qBlock = qBlock;
                                frame.size = static_cast<int8_t>(n);
                                for (int a = FirstLayer(xBlock); a <= LastLayer(xBlock, n); ++a)
                                    for (int b = FirstLayer(qBlock); b <= LastLayer(qBlock, n); ++b) {
                                        CommutatorFrame::Cycle cycle;
                                        cycle.a = static_cast<uint8_t>(a);
                                        cycle.b = static_cast<uint8_t>(b);
                                        const uint8_t x = static_cast<uint8_t>(1u << a), q = static_cast<uint8_t>(1u << b);
                                        if (xAxis == qAxis && a == b)
                                            continue;
                                        const uint64_t at = CentreTryKey(tried, a, b);
                                        if (known && (next == known->size() || (*known)[next] != at))
                                            continue;
                                        next += known != nullptr;
                                        const std::vector<CommutatorFrame::Cycle> cycles =
                                            probe.PureThreeCycles(frame.Twists(x, q));
                                        if (known)
                                            sound = sound && !cycles.empty();
                                        else if (!cycles.empty())
                                            found.push_back(at);
                                        for (const CommutatorFrame::Cycle& c : cycles) {
                                            cycle.slot[0] = c.slot[0];
                                            cycle.slot[1] = c.slot[1];
                                            cycle.slot[2] = c.slot[2];
                                            frame.cycles.push_back(cycle);
                                        }
                                    }
                                CommutatorFrame group = frame;
                                group.cycles.clear();
                                std::vector<CommutatorFrame::Cycle> all;
                                all.swap(frame.cycles);
                                for (const CommutatorFrame::Cycle& c : all) {
                                    CommutatorFrame& into = IsAlone(all, c) ? frame : group;
                                    into.cycles.push_back(c);
                                }
                                if (!group.cycles.empty()) {
                                    kind.groupFrames.push_back(group);
                                    kind.groupFrames.push_back(Backwards(group));
                                }
                                if (frame.cycles.empty())
                                    continue;
                                frame.qTogether = xBlock != Block::kSlices && qBlock == Block::kSlices &&
                                                  QLayersTogether(table, kind.set, frame);
                                kind.frames.push_back(frame);
                                kind.frames.push_back(Backwards(frame));
                            }
    sound = sound && (!known || next == known->size());
    if (sound)
        IndexTriples(kind);
    return sound;
}

// The centres' commutators, from the cache when it lists which layers make
// cycles (and each does, see BuildCentreKind), else found and listed there.
// Each cycle kept is one the probe saw, so a file that passes its checksum
// but lists other layers gives no wrong commutator: one that makes no
// cycles is refused; one left out is a commutator fewer.
PieceKind LoadOrBuildCentreKind(int n)
{
    PieceKind kind;
    std::vector<uint64_t> found;
    TableFile file;
    file.AddList(found, kMostCentreTries, [n](uint64_t at) {
        return at >> 16 <= kCentreFrameTries && (at >> 8 & 0xffu) < static_cast<unsigned>(n) &&
               (at & 0xffu) < static_cast<unsigned>(n);
    });
    const std::string name = "centre-commutators-" + std::to_string(n) + ".bin";
    LoadOrBuild(
        file, name, kCentreCommutatorsVersion,
        [&] {
            found.clear();
            BuildCentreKind(n, kind, nullptr, found);
        },
        [&] { return BuildCentreKind(n, kind, &found, found); });
    return kind;
}

// Wings: X slices, q a face twist.
PieceKind BuildWingKind(int n)
{
    const TwistTable& table = TwistTableFor(n);
    PieceKind kind;
    kind.set = WingSlots(table);
    CycleProbe probe(table, kind.set);
    const std::vector<Action> faces = FaceQuarterTwists(n);
    for (int xAxis = 1; xAxis <= 3; ++xAxis)
        for (int xTurn : { 1, -1, 2 })
            for (const Action& p : faces)
                for (const Action& q : faces) {
                    CommutatorFrame frame;
                    frame.xAxis = static_cast<int8_t>(xTurn < 0 ? -xAxis : xAxis);
                    frame.xQuarters = std::abs(xTurn);
                    frame.p = p;
                    frame.qAxis = q.axis;
                    frame.qLayers = q.layers;
                    for (int a = 1; a < n - 1; ++a) {
                        CommutatorFrame::Cycle cycle;
                        cycle.a = static_cast<uint8_t>(a);
                        if (probe.PureThreeCycle(frame.Twists(static_cast<uint8_t>(1u << a), 0), cycle))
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
    static BuiltOnce<PieceKind> kinds[9];
    return kinds[n].Get([n] { return std::make_unique<PieceKind>(Build(n)); });
}

} // namespace

// The layers a block turns: those chosen, or from an outer layer in to the
// one chosen.
static uint8_t BlockLayers(CommutatorFrame::Block block, uint8_t chosen, int n)
{
    if (block == CommutatorFrame::kSlices)
        return chosen;
    assert(chosen != 0 && (chosen & (chosen - 1)) == 0 && "a block frame takes one layer");
    const unsigned below = (chosen << 1) - 1u;   // layers 0 to the chosen one
    const unsigned all = (1u << n) - 1u;
    return static_cast<uint8_t>(block == CommutatorFrame::kFromFirst ? below : (all & ~below) | chosen);
}

std::vector<Action> CommutatorFrame::Twists(uint8_t xLayers, uint8_t qLayersChosen) const
{
    const Action x(BlockLayers(xBlock, xLayers, size), xAxis);
    const Action q(qLayers ? qLayers : BlockLayers(qBlock, qLayersChosen, size), qAxis);
    std::vector<Action> twists(static_cast<size_t>(xQuarters), x);
    for (const Action& a : { p, q, p.Inverse() })
        twists.push_back(a);
    twists.insert(twists.end(), static_cast<size_t>(xQuarters), x.Inverse());
    for (const Action& a : { p, q.Inverse(), p.Inverse() })
        twists.push_back(a);
    if (backwards) {
        std::reverse(twists.begin(), twists.end());
        for (Action& a : twists)
            a = a.Inverse();
    }
    return twists;
}

size_t PieceKind::Bytes() const
{
    size_t bytes = set.slots.size() * (sizeof(Slot) + 2 * sizeof(int)) + set.slotOfPlace.size() * sizeof(int);
    for (const std::vector<int>& image : set.image)
        bytes += image.size() * sizeof(int);
    for (const std::vector<CommutatorFrame>* list : { &frames, &groupFrames })
        for (const CommutatorFrame& frame : *list)
            bytes += sizeof frame + frame.cycles.size() * sizeof(CommutatorFrame::Cycle);
    for (const std::vector<int>& index : cycleOfTriple)
        bytes += index.size() * sizeof(int);
    return bytes;
}

const PieceKind& CentreKind(int n) { return KindFor<LoadOrBuildCentreKind>(n); }
const PieceKind& WingKind(int n) { return KindFor<BuildWingKind>(n); }
