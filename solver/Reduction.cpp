// Reduction: every wing orbit made an even permutation, a colour for each
// face chosen, centres and wings three-cycled into place, the edge parity of
// even sizes fixed, and what is left solved as a 3×3×3.
#include "Reduction.h"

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

namespace {

using Action = RubikCube::Action;

//                                       U        R      F        D       L         B
const char* const colourNames[kFaceCount] = { "white", "red", "green", "blue", "orange", "yellow" };

Face Opposite(Face f) { return static_cast<Face>((static_cast<int>(f) + 3) % kFaceCount); }

Face FaceOfPlace(Place p, int n) { return static_cast<Face>(p / (n * n)); }

// The cube being reduced: its stickers, the twists so far, and the colour
// each face ends with.
struct Reduction {
    explicit Reduction(const RubikCube& cube)
        : n(cube.size), table(TwistTableFor(cube.size)), state(ReadStickers(cube)) {}

    void Twist(const Action& a)
    {
        table.Apply(state, a);
        twists.push_back(a);
    }

    int n;
    const TwistTable& table;
    Stickers state;
    std::vector<Action> twists;
    Face scheme[kFaceCount] = { Face::U, Face::R, Face::F, Face::D, Face::L, Face::B };
};

// Three-cycles keep the permutation of each wing orbit even, and the
// reduced cube needs it even (a wing on each side of every edge's middle);
// a quarter turn of one slice of the orbit makes it so. Done first, while
// the centres it disturbs are still to be solved.
void MakeWingOrbitsEven(Reduction& r)
{
    const SlotSet& wings = WingKind(r.n).set;
    uint8_t slices = 0;
    for (const std::vector<int>& members : wings.members) {
        // Each wing is known by its two colours in slot order; its home is
        // the slot of the orbit with those faces.
        std::map<int, int> home;
        for (int s : members)
            home[static_cast<int>(FaceOfPlace(wings.slots[s].first, r.n)) * kFaceCount +
                 static_cast<int>(FaceOfPlace(wings.slots[s].second, r.n))] = s;
        std::map<int, int> next;
        for (int s : members)
            next[s] = home.at(static_cast<int>(r.state.colour[wings.slots[s].first]) * kFaceCount +
                              static_cast<int>(r.state.colour[wings.slots[s].second]));
        int cycles = 0;
        std::map<int, bool> seen;
        for (int s : members) {
            if (seen[s])
                continue;
            ++cycles;
            for (int t = s; !seen[t]; t = next[t])
                seen[t] = true;
        }
        if ((members.size() - cycles) % 2 == 1) {
            const TwistTable::Where& w = r.table.Locate(wings.slots[members[0]].first);
            for (int a = 0; a < 3; ++a)
                if (w.grid[a] != 0 && w.grid[a] != r.n - 1)
                    slices |= static_cast<uint8_t>(1u << std::min(w.grid[a], r.n - 1 - w.grid[a]));
        }
    }
    if (slices)
        r.Twist(Action(slices, +1));
}

// Odd sizes: the middle centres say. Even sizes: the down-left-back corner
// cubie stays, so its colours give down, left and back, and their opposites
// the other faces; the scheme is then a turn of the solved one, as the
// corners need. Returns the orientation in words ("" for odd sizes).
std::string ChooseColours(Reduction& r)
{
    const int n = r.n;
    if (n % 2 == 1) {
        for (int f = 0; f < kFaceCount; ++f)
            r.scheme[f] = r.state.At(static_cast<Face>(f), n / 2, n / 2);
        return "";
    }
    const int corner[3] = { 0, 0, 0 };
    const Face faces[3] = { Face::B, Face::L, Face::D };
    const int axes[3] = { -1, -2, -3 };
    for (int i = 0; i < 3; ++i) {
        const StickerPlace p = PlaceOf(axes[i], corner, n);
        const Face colour = r.state.At(p.face, p.row, p.col);
        r.scheme[static_cast<int>(faces[i])] = colour;
        r.scheme[static_cast<int>(Opposite(faces[i]))] = Opposite(colour);
    }
    return std::string("down-left-back corner kept in place: ") + colourNames[static_cast<int>(r.scheme[0])] +
           " up, " + colourNames[static_cast<int>(r.scheme[static_cast<int>(Face::F)])] + " front";
}

CycleResult SolveCentres(Reduction& r, SolveProgress& progress)
{
    progress.stage = kStageCentres;
    std::vector<Face> target(r.state.colour.size());
    for (Place p = 0; p < target.size(); ++p)
        target[p] = r.scheme[static_cast<int>(FaceOfPlace(p, r.n))];
    return SolveByThreeCycles(CentreKind(r.n), target, r.state, r.twists, progress);
}

// Each wing goes to the side of an edge where its colours match the edge's
// middle piece (odd sizes) or the faces' colours (even sizes).
CycleResult PairEdges(Reduction& r, SolveProgress& progress)
{
    progress.stage = kStageEdges;
    const int n = r.n, middle = n / 2;
    std::vector<Face> target(r.state.colour.size());
    for (const Slot& s : WingKind(n).set.slots)
        for (Place p : { s.first, s.second }) {
            const Face f = FaceOfPlace(p, n);
            const int row = p / n % n, col = p % n;
            const bool onRow = row == 0 || row == n - 1;
            target[p] = n % 2 == 1 ? r.state.At(f, onRow ? row : middle, onRow ? middle : col)
                                   : r.scheme[static_cast<int>(f)];
        }
    return SolveByThreeCycles(WingKind(n), target, r.state, r.twists, progress);
}

// The reduced cube as a 3×3×3 whose centres show their own colours: corners,
// one sticker of each edge, one of each centre, recoloured by the scheme.
Stickers ThreeByThreeView(const Reduction& r)
{
    const int n = r.n;
    const int line[3] = { 0, n / 2, n - 1 };
    Face faceOfColour[kFaceCount];
    for (int f = 0; f < kFaceCount; ++f)
        faceOfColour[static_cast<int>(r.scheme[f])] = static_cast<Face>(f);
    Stickers view = SolvedStickers(3);
    for (int f = 0; f < kFaceCount; ++f)
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                view.colour[(f * 3 + row) * 3 + col] =
                    faceOfColour[static_cast<int>(r.state.At(static_cast<Face>(f), line[row], line[col]))];
    return view;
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
    std::vector<bool> seen(cubies.size());
    int cycles = 0;
    for (size_t i = 0; i < cubies.size(); ++i) {
        if (seen[i])
            continue;
        ++cycles;
        for (size_t j = i; !seen[j]; j = static_cast<size_t>(homeOfFaces.at(colours[j])))
            seen[j] = true;
    }
    return (cubies.size() - cycles) % 2 == 1;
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

SolveStatus SolveAsThreeByThree(Reduction& r, SolveProgress& progress, std::string& message)
{
    const Stickers view = ThreeByThreeView(r);
    if (view == SolvedStickers(3))
        return SolveStatus::Solved;
    progress.stage = kStageThreeByThree;
    progress.permille = 0;
    const std::optional<std::vector<FaceTurn>> turns = SolveThreeByThree(view, progress.cancel, 0.3, 22, &progress);
    if (progress.cancel.load())
        return SolveStatus::Cancelled;
    if (!turns) {
        message = "the reduced cube is no 3x3x3 position";
        return SolveStatus::Failed;
    }
    for (const Action& a : OuterTwists(*turns, r.n))
        r.Twist(a);
    return SolveStatus::Solved;
}

Solution Finish(SolveStatus status, std::string message)
{
    Solution s;
    s.status = status;
    s.message = std::move(message);
    return s;
}

} // namespace

Solution SolveByReduction(const RubikCube& cube, SolveProgress& progress)
{
    assert(cube.size >= 4 && cube.size <= 8);
    Reduction r(cube);
    progress.stage = kStageTables;
    CentreKind(r.n);
    WingKind(r.n);
    MakeWingOrbitsEven(r);
    Solution solution;
    solution.orientation = ChooseColours(r);

    for (CycleResult (*stage)(Reduction&, SolveProgress&) : { SolveCentres, PairEdges }) {
        const CycleResult result = stage(r, progress);
        if (result == CycleResult::Cancelled)
            return Finish(SolveStatus::Cancelled, "cancelled");
        if (result == CycleResult::Stuck)
            return Finish(SolveStatus::Failed, "the reduction found no way on");
    }
    FixEdgeSwapParity(r, progress);
    std::string message;
    solution.status = SolveAsThreeByThree(r, progress, message);
    if (solution.status != SolveStatus::Solved)
        return Finish(solution.status, message);
    solution.twists = MergeTwists(r.twists);
    return solution;
}

std::vector<Action> EdgeSwapParityTwists(int n)
{
    assert(n % 2 == 0);
    uint8_t inner = 0;   // the inner layers of the positive half
    for (int k = n / 2; k < n - 1; ++k)
        inner |= static_cast<uint8_t>(1u << k);
    const uint8_t outer = static_cast<uint8_t>(1u << (n - 1));
    const Action r(inner, -2), u(inner, -3), uOuter(outer, -3), uWide(static_cast<uint8_t>(inner | outer), -3);
    return { r, r, uOuter, uOuter, r, r, uWide, uWide, r, r, u, u };
}
