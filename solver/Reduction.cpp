// Reduction, stage by stage: a colour for each face, the X-centres searched
// orbit by orbit with one more orbit of each depth (on odd sizes the
// T-centres, which leaves every wing orbit an even permutation), the other
// centres three-cycled into place, the wings paired by search (see
// EdgePairing.h) and the few it leaves three-cycled, the edge parity of
// even sizes fixed, and what is left solved as a 3×3×3.
#include "Reduction.h"

#include "CentreSearch.h"
#include "CubieState.h"
#include "EdgePairing.h"
#include "FaceColours.h"
#include "MergeTwists.h"
#include "PieceSlots.h"
#include "ThreeByThree.h"
#include "ThreeCycles.h"
#include "TwistTable.h"

#include "model/Stickers.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

namespace {

using Action = RubikCube::Action;

Face FaceOfPlace(Place p, int n) { return static_cast<Face>(p / (n * n)); }

// The cube being reduced: its stickers, the twists so far, and the colour
// each face ends with.
struct Reduction {
    explicit Reduction(const Stickers& s) : n(s.n), table(TwistTableFor(s.n)), state(s) {}

    void Twist(const Action& a)
    {
        table.Apply(state, a);
        twists.push_back(a);
    }

    Face ColourOf(Face f) const { return colours.colourOf[static_cast<int>(f)]; }

    int n;
    const TwistTable& table;
    Stickers state;
    std::vector<Action> twists;
    FaceColours colours;
};

// Odd sizes: the middle centres say. Even sizes: the down-left-back corner
// cubie stays, so its colours give down, left and back, and their opposites
// the other faces; the scheme is then a turn of the solved one, as the
// corners need. Returns the orientation in words ("" for odd sizes).
std::string ChooseColours(Reduction& r)
{
    if (r.n % 2 == 1) {
        r.colours = ColoursOfCentres(r.state);
        return "";
    }
    r.colours = ColoursKeepingDownLeftBack(r.state);
    return "down-left-back corner kept: " + DescribeOrientation(r.colours);
}

// Centres a turn of layer k (`quarters` quarter twists of axis code
// `code`) brings home, less those it takes away.
int CentreGain(const Reduction& r, const Stickers& state, int code, int k, int quarters,
               const std::vector<std::vector<Place>>& centresOfLayer)
{
    int gain = 0;
    for (Place p : centresOfLayer[(std::abs(code) - 1) * r.n + k]) {
        Place to = p;
        for (int q = 0; q < quarters; ++q)
            to = r.table.Image(to, code, k);
        gain += (state.colour[p] == r.ColourOf(FaceOfPlace(to, r.n))) -
                (state.colour[p] == r.ColourOf(FaceOfPlace(p, r.n)));
    }
    return gain;
}

// The centre places of each layer, at axis·n + layer (axis 0..2).
std::vector<std::vector<Place>> CentresOfLayers(const Reduction& r)
{
    std::vector<std::vector<Place>> centres(static_cast<size_t>(3 * r.n));
    for (const Slot& s : CentreKind(r.n).set.slots)
        for (int a = 0; a < 3; ++a)
            centres[a * r.n + r.table.Locate(s.first).grid[a]].push_back(s.first);
    return centres;
}

// Where each wing of an orbit goes: the index in `members` of the slot that
// wants the wing's colours (in slot order), or −1 where none does.
std::vector<int> Destinations(const SlotSet& wings, const std::vector<int>& members, const std::vector<Face>& shown,
                              const std::vector<Face>& wanted)
{
    auto key = [&wings](const std::vector<Face>& colour, int slot) {
        const Slot& s = wings.slots[slot];
        return static_cast<int>(colour[s.first]) * kFaceCount + static_cast<int>(colour[s.second]);
    };
    int wanting[kFaceCount * kFaceCount];
    std::fill(wanting, wanting + kFaceCount * kFaceCount, -1);
    for (size_t i = 0; i < members.size(); ++i)
        wanting[key(wanted, members[i])] = static_cast<int>(i);
    std::vector<int> next(members.size());
    for (size_t i = 0; i < members.size(); ++i)
        next[i] = wanting[key(shown, members[i])];
    return next;
}

// How far a wing lies from the nearer corner of its edge, less one: the
// depth of its orbit.
int WingDepth(const Reduction& r, int slot)
{
    const TwistTable::Where& w = r.table.Locate(WingKind(r.n).set.slots[slot].first);
    for (int a = 0; a < 3; ++a)
        if (w.grid[a] != 0 && w.grid[a] != r.n - 1)
            return std::min(w.grid[a], r.n - 1 - w.grid[a]);
    assert(false && "a wing lies on an edge");
    return 0;
}

// Three-cycles keep the permutation of each wing orbit even, and the
// reduced cube needs it even (a wing on each side of every edge's middle);
// a quarter turn of one slice of the orbit makes it so. Done before the
// commutators, while centres may still move; of the twists that would do,
// takes the one that brings most centres home. Returns false if some wing
// shows colours no wing has.
bool MakeWingOrbitsEven(Reduction& r)
{
    const SlotSet& wings = WingKind(r.n).set;
    const Stickers solved = SolvedStickers(r.n);
    std::vector<int> oddOrbits;   // by the lower of their two layers
    for (const std::vector<int>& members : wings.members) {
        const std::vector<int> next = Destinations(wings, members, r.state.colour, solved.colour);
        if (std::find(next.begin(), next.end(), -1) != next.end())
            return false;
        if (IsOddPermutation(next))
            oddOrbits.push_back(WingDepth(r, members[0]));
    }
    if (oddOrbits.empty())
        return true;
    const std::vector<std::vector<Place>> centresOfLayer = CentresOfLayers(r);
    int bestGain = 0;
    Action best;
    for (int code : { 1, -1, 2, -2, 3, -3 }) {
        int gain = 0;
        uint8_t layers = 0;
        for (int k : oddOrbits) {
            const int low = CentreGain(r, r.state, code, k, 1, centresOfLayer);
            const int high = CentreGain(r, r.state, code, r.n - 1 - k, 1, centresOfLayer);
            gain += std::max(low, high);
            layers |= static_cast<uint8_t>(1u << (low >= high ? k : r.n - 1 - k));
        }
        if (best.layers == 0 || gain > bestGain) {
            bestGain = gain;
            best = Action(layers, static_cast<int8_t>(code));
        }
    }
    r.Twist(best);
    return true;
}

// The X-centres (and on odd sizes the T-centres) by search (see
// CentreSearch.h), from the middle of each face out, each orbit's turns
// keeping those searched before: every wing orbit is then even too. The
// last orbit's search gives up to `ways` ways, each a reduction of its own,
// the shortest first. Stuck if some wing or centre shows colours that
// cannot be.
CycleResult SearchCentres(Reduction& r, size_t ways, SolveProgress& progress, std::vector<Reduction>& done)
{
    const SlotSet& wings = WingKind(r.n).set;
    for (int k = InnermostCrossDepth(r.n); k >= 1; --k) {
        bool odd = false;
        for (const std::vector<int>& members : wings.members) {
            const std::vector<int> next = Destinations(wings, members, r.state.colour, SolvedStickers(r.n).colour);
            if (std::find(next.begin(), next.end(), -1) != next.end())
                return CycleResult::Stuck;
            if (WingDepth(r, members[0]) == k)
                odd = IsOddPermutation(next);
        }
        std::vector<std::vector<Action>> twists;
        switch (SearchCrossCentresWays(r.state, k, r.colours, odd, k == 1 ? ways : 1, progress.cancel, twists)) {
        case CentreSearchResult::Done: break;
        case CentreSearchResult::Cancelled: return CycleResult::Cancelled;
        case CentreSearchResult::Impossible: return CycleResult::Stuck;
        }
        if (k > 1) {
            for (const Action& a : twists.front())
                r.Twist(a);
            continue;
        }
        for (const std::vector<Action>& way : twists) {
            done.push_back(r);
            for (const Action& a : way)
                done.back().Twist(a);
        }
    }
    return CycleResult::Done;
}

// The centres the search leaves (the oblique orbits), by three-cycles.
// (Bars first, by a beam search over moves s B s⁻¹, were tried here: after
// the search they never shortened a solve.)
CycleResult SolveCentres(Reduction& r, SolveProgress& progress)
{
    progress.stage = kStageCentres;
    std::vector<Face> target(r.state.colour.size());
    for (Place p = 0; p < target.size(); ++p)
        target[p] = r.ColourOf(FaceOfPlace(p, r.n));
    return SolveByThreeCycles(CentreKind(r.n), target, r.state, r.twists, progress);
}

// Odd sizes: every wing takes the colours of its edge's middle piece.
std::vector<Face> ColoursOfMiddleEdges(const Reduction& r)
{
    const int n = r.n, middle = n / 2;
    std::vector<Face> target(r.state.colour.size());
    for (const Slot& s : WingKind(n).set.slots)
        for (Place p : { s.first, s.second }) {
            const int row = p / n % n, col = p % n;
            const bool onRow = row == 0 || row == n - 1;
            target[p] = r.state.At(FaceOfPlace(p, n), onRow ? row : middle, onRow ? middle : col);
        }
    return target;
}

// An edge by its two faces, f·6 + g with f < g; the colours it shows as
// c·6 + d, c on face f and d on face g.
constexpr int kEdgeKeys = kFaceCount * kFaceCount;

struct WingOnEdge {
    int edge;
    Place lower, higher;   // the wing's stickers on faces f and g
};

WingOnEdge EdgeOf(const Slot& s, int n)
{
    const int a = s.first / (n * n), b = s.second / (n * n);
    return a < b ? WingOnEdge{ a * kFaceCount + b, s.first, s.second } : WingOnEdge{ b * kFaceCount + a, s.second, s.first };
}

int Turned(int colours) { return colours % kFaceCount * kFaceCount + colours / kFaceCount; }

// Colours c and d can meet on an edge: neither the same nor opposite.
bool Adjacent(int colours) { return colours / kFaceCount % 3 != colours % kFaceCount % 3; }

bool IsEdge(int edge) { return edge / kFaceCount < edge % kFaceCount && Adjacent(edge); }

// Each edge the colours most of its wings show, each pair of colours once;
// the edges no wing decides take the pairs left over.
std::vector<int> EdgeColoursMostShown(const std::vector<std::vector<int>>& shown)
{
    std::vector<std::tuple<int, int, int>> offers;   // wings, edge, colours
    for (int edge = 0; edge < kEdgeKeys; ++edge)
        for (int colours = 0; colours < kEdgeKeys; ++colours)
            if (shown[edge][colours] > 0 && Adjacent(colours))
                offers.emplace_back(shown[edge][colours], edge, colours);
    std::sort(offers.rbegin(), offers.rend());
    std::vector<int> chosen(kEdgeKeys, -1);
    std::vector<bool> taken(kEdgeKeys);   // by colours, either way round
    auto take = [&](int edge, int colours) {
        chosen[edge] = colours;
        taken[colours] = taken[Turned(colours)] = true;
    };
    for (const auto& [wings, edge, colours] : offers)
        if (chosen[edge] < 0 && !taken[colours])
            take(edge, colours);
    for (int edge = 0; edge < kEdgeKeys; ++edge)
        for (int colours = 0; colours < kEdgeKeys && chosen[edge] < 0 && IsEdge(edge); ++colours)
            if (Adjacent(colours) && !taken[colours])
                take(edge, colours);
    return chosen;
}

// Even sizes: which colours each edge ends with is free until the 3×3×3
// stage moves the edges about, so each edge takes the colours most of its
// wings already show. The wings must then stand in an even permutation of
// where they go, as they do from home; else one edge takes its colours the
// other way round, where that costs least.
std::vector<Face> ChooseEdgeColours(const Reduction& r)
{
    const SlotSet& wings = WingKind(r.n).set;
    std::vector<std::vector<int>> shown(kEdgeKeys, std::vector<int>(kEdgeKeys, 0));
    for (const Slot& s : wings.slots) {
        const WingOnEdge w = EdgeOf(s, r.n);
        ++shown[w.edge][static_cast<int>(r.state.colour[w.lower]) * kFaceCount + static_cast<int>(r.state.colour[w.higher])];
    }
    std::vector<int> chosen = EdgeColoursMostShown(shown);
    auto targetOf = [&](const std::vector<int>& colours) {
        std::vector<Face> target(r.state.colour.size());
        for (const Slot& s : wings.slots) {
            const WingOnEdge w = EdgeOf(s, r.n);
            target[w.lower] = static_cast<Face>(colours[w.edge] / kFaceCount);
            target[w.higher] = static_cast<Face>(colours[w.edge] % kFaceCount);
        }
        return target;
    };
    if (!IsOddPermutation(Destinations(wings, wings.members[0], r.state.colour, targetOf(chosen))))
        return targetOf(chosen);
    int cheapest = -1;
    auto loss = [&](int edge) { return shown[edge][chosen[edge]] - shown[edge][Turned(chosen[edge])]; };
    for (int edge = 0; edge < kEdgeKeys; ++edge)
        if (chosen[edge] >= 0 && (cheapest < 0 || loss(edge) < loss(cheapest)))
            cheapest = edge;
    chosen[cheapest] = Turned(chosen[cheapest]);
    return targetOf(chosen);
}

// The search pairs most wings, keeping the centres home and each wing
// orbit even; the commutators pair the rest.
CycleResult PairEdges(Reduction& r, SolveProgress& progress)
{
    progress.stage = kStageEdges;
    std::vector<Action> searched;
    const bool done = PairEdgesBySearch(r.state, searched, progress.cancel, progress.permille);
    for (const Action& a : searched)
        r.Twist(a);
    if (!done)
        return CycleResult::Cancelled;
    const std::vector<Face> target = r.n % 2 == 1 ? ColoursOfMiddleEdges(r) : ChooseEdgeColours(r);
    return SolveByThreeCycles(WingKind(r.n), target, r.state, r.twists, progress);
}

// The reduced cube as a 3×3×3 whose centres show their own colours:
// corners, one sticker of each edge and of each centre, renamed by the
// colour scheme.
Stickers ThreeByThreeView(const Reduction& r)
{
    const int line[3] = { 0, r.n / 2, r.n - 1 };
    Stickers view = SolvedStickers(3);
    for (int f = 0; f < kFaceCount; ++f)
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                view.colour[(f * 3 + row) * 3 + col] = r.state.At(static_cast<Face>(f), line[row], line[col]);
    return RenameColours(view, r.colours);
}

// Parity of the permutation of the cubies with `stickers` stickers (3:
// corners, 2: edges) of a 3×3×3 whose centres show their own colours.
bool OddPermutation(const Stickers& view, int stickers)
{
    std::vector<int> cubies, colours;   // per cubie: grid index and colour set
    std::map<int, int> homeOfFaces;
    int grid[3];
    for (grid[2] = 0; grid[2] < 3; ++grid[2])
        for (grid[1] = 0; grid[1] < 3; ++grid[1])
            for (grid[0] = 0; grid[0] < 3; ++grid[0]) {
                int faces = 0, colourSet = 0, count = 0;
                for (int a = 0; a < 3; ++a) {
                    if (grid[a] == 1)
                        continue;
                    const StickerPlace p = PlaceOf(grid[a] == 0 ? -(a + 1) : a + 1, grid, 3);
                    faces |= 1 << static_cast<int>(p.face);
                    colourSet |= 1 << static_cast<int>(view.At(p.face, p.row, p.col));
                    ++count;
                }
                if (count != stickers)
                    continue;
                homeOfFaces[faces] = static_cast<int>(cubies.size());
                cubies.push_back(faces);
                colours.push_back(colourSet);
            }
    std::vector<int> next(cubies.size());
    for (size_t i = 0; i < cubies.size(); ++i)
        next[i] = homeOfFaces.at(colours[i]);
    return IsOddPermutation(next);
}

// Even sizes: paired edges can stand in an odd permutation while the corners
// do not (or the other way), which no 3×3×3 turn mends; swap two edges.
void FixEdgeSwapParity(Reduction& r, SolveProgress& progress)
{
    if (r.n % 2 == 1)
        return;
    const Stickers view = ThreeByThreeView(r);
    if (OddPermutation(view, 2) == OddPermutation(view, 3))
        return;
    progress.stage = kStageParity;
    for (const Action& a : EdgeSwapParityTwists(r.n))
        r.Twist(a);
}

SolveStatus SolveAsThreeByThree(Reduction& r, SolveProgress& progress, const ThreeByThreeEffort& effort,
                                std::string& message)
{
    const Stickers view = ThreeByThreeView(r);
    if (view == SolvedStickers(3))
        return SolveStatus::Solved;
    progress.stage = kStageThreeByThree;
    progress.permille = 0;
    const std::optional<std::vector<FaceTurn>> turns =
        SolveThreeByThree(view, progress.cancel, effort.seconds, effort.targetLength, &progress, effort.nodes);
    if (progress.cancel.load())
        return SolveStatus::Cancelled;
    if (!turns) {
        std::string why = "the 3x3x3 search found no solution";
        CubiesFromStickers(view, &why);
        message = "the stickers show no state twists can make: " + why;
        return SolveStatus::Failed;
    }
    for (const Action& a : OuterTwists(*turns, r.n))
        r.Twist(a);
    return SolveStatus::Solved;
}

ReducedCube NotReduced(SolveStatus status, std::string message)
{
    ReducedCube r;
    r.status = status;
    r.message = std::move(message);
    return r;
}

Solution Finish(SolveStatus status, std::string message)
{
    Solution s;
    s.status = status;
    s.message = std::move(message);
    return s;
}

} // namespace

std::vector<ReducedCube> ReduceToThreeByThreeWays(const Stickers& stickers, size_t ways, SolveProgress& progress)
{
    assert(stickers.n >= 4 && stickers.n <= 8 && ways >= 1);
    progress.stage = kStageTables;
    CentreKind(stickers.n);
    WingKind(stickers.n);
    PrepareCrossCentres(stickers.n);
    PrepareEdgePairing(stickers.n);
    if (progress.cancel)
        return { NotReduced(SolveStatus::Cancelled, "cancelled") };
    Reduction r(stickers);
    const std::string orientation = ChooseColours(r);
    std::string why;
    if (!CornersFromStickers(RenameColours(r.state, r.colours), &why))
        return { NotReduced(SolveStatus::Failed, "the stickers show no state twists can make: " + why) };
    progress.stage = kStageCentres;
    std::vector<Reduction> searchedWays;
    const CycleResult searched = SearchCentres(r, ways, progress, searchedWays);
    if (searched == CycleResult::Cancelled)
        return { NotReduced(SolveStatus::Cancelled, "cancelled") };
    if (searched == CycleResult::Stuck)
        return { NotReduced(SolveStatus::Failed, "the stickers show no state twists can make") };

    // Each way the centre search gave, reduced in full.
    std::vector<std::pair<int, ReducedCube>> reduced;   // block turns, reduction
    for (Reduction& way : searchedWays) {
        if (!MakeWingOrbitsEven(way))
            return { NotReduced(SolveStatus::Failed, "the stickers show no state twists can make") };
        CycleResult result = SolveCentres(way, progress);
        if (result == CycleResult::Done)
            result = PairEdges(way, progress);
        if (result == CycleResult::Cancelled)
            return { NotReduced(SolveStatus::Cancelled, "cancelled") };
        if (result == CycleResult::Stuck)
            return { NotReduced(SolveStatus::Failed, "the stickers show no state twists can make") };
        FixEdgeSwapParity(way, progress);
        const std::vector<Action> twists = MergeTwists(way.twists);
        ReducedCube cube;
        cube.status = SolveStatus::Solved;
        cube.orientation = orientation;
        cube.state = std::move(way.state);
        cube.twists = twists;
        cube.colours = r.colours;
        reduced.emplace_back(BlockTurnCount(twists, r.n), std::move(cube));
    }
    std::stable_sort(reduced.begin(), reduced.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<ReducedCube> shortestFirst;
    for (auto& [length, cube] : reduced)
        shortestFirst.push_back(std::move(cube));
    return shortestFirst;
}

ReducedCube ReduceToThreeByThree(const Stickers& stickers, SolveProgress& progress)
{
    return ReduceToThreeByThreeWays(stickers, 1, progress).front();
}

Solution SolveReduced(const ReducedCube& reduced, SolveProgress& progress, const ThreeByThreeEffort& effort)
{
    if (reduced.status != SolveStatus::Solved)
        return Finish(reduced.status, reduced.message);
    Reduction r(reduced.state);
    r.twists = reduced.twists;
    r.colours = reduced.colours;
    std::string why;
    const SolveStatus status = SolveAsThreeByThree(r, progress, effort, why);
    if (status != SolveStatus::Solved)
        return Finish(status, why);
    Solution solution;
    solution.status = status;
    solution.orientation = reduced.orientation;
    solution.twists = MergeTwists(r.twists);
    return solution;
}

Solution SolveByReduction(const Stickers& stickers, SolveProgress& progress)
{
    return SolveReduced(ReduceToThreeByThree(stickers, progress), progress);
}

SolverTables PrepareReduction(int n)
{
    SolverTables tables = PrepareThreeByThree();
    const SolverTables centres = PrepareCrossCentres(n);
    tables.bytes += centres.bytes;
    tables.buildSeconds += centres.buildSeconds;
    for (const PieceKind* kind : { &CentreKind(n), &WingKind(n) }) {
        tables.bytes += kind->Bytes();
        tables.buildSeconds += kind->buildSeconds;
    }
    const SolverTables moves = PrepareEdgePairing(n);
    tables.bytes += moves.bytes;
    tables.buildSeconds += moves.buildSeconds;
    return tables;
}

std::vector<Action> EdgeSwapParityTwists(int n)
{
    assert(n % 2 == 0);
    uint8_t inner = 0;   // the inner layers of the positive half
    for (int k = n / 2; k < n - 1; ++k)
        inner |= static_cast<uint8_t>(1u << k);
    const uint8_t outer = static_cast<uint8_t>(1u << (n - 1));
    const Action r(inner, -2), rWide(static_cast<uint8_t>(inner | outer), -2);
    const Action f = OuterTwists({ { Face::F, 1 } }, n)[0], u = OuterTwists({ { Face::U, 1 } }, n)[0];
    return { rWide, rWide, f, f, u, u, r, r, u, u, f, f, rWide, rWide };
}
