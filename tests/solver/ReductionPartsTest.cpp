// The parts of the reduction checked on the model: sticker twist tables,
// commutators that must three-cycle and do nothing else, merged twists, and
// the edge parity algorithms of even cubes, and the search that pairs edges.
#include "solver/CubieState.h"
#include "solver/EdgePairing.h"
#include "solver/FaceTurns.h"
#include "solver/MergeTwists.h"
#include "solver/Permutation.h"
#include "solver/PieceSlots.h"
#include "solver/Reduction.h"
#include "solver/ThreeCycles.h"
#include "solver/TwistTable.h"

#include "StickerText.h"

#include "model/Stickers.h"
#include "support/Sanitizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <map>
#include <random>
#include <string>

namespace {

using Action = RubikCube::Action;

uint8_t AllLayersOf(int n) { return static_cast<uint8_t>((1u << n) - 1); }

// Any twist: one layer, a random set of layers, or the whole cube.
Action RandomTwist(int n, std::mt19937& random)
{
    const int8_t axis = static_cast<int8_t>((random() % 3 + 1) * (random() % 2 ? 1 : -1));
    switch (random() % 4) {
    case 0: return Action(AllLayersOf(n), axis);
    case 1: return Action(static_cast<uint8_t>(random() % AllLayersOf(n) + 1), axis);
    default: return Action(static_cast<uint8_t>(1u << (random() % n)), axis);
    }
}

void Apply(RubikCube& cube, const std::vector<Action>& twists)
{
    for (const Action& a : twists)
        cube.Twist(a);
}

RubikCube Scrambled(int n, unsigned seed, int twists = 60)
{
    std::mt19937 random(seed);
    RubikCube cube(n);
    for (int i = 0; i < twists; ++i)
        cube.Twist(RandomTwist(n, random));
    return cube;
}

TEST(TwistTable, TwistsStickersAsTheModelTwistsCubies)
{
    for (int n = 2; n <= 8; ++n) {
        const TwistTable& table = TwistTableFor(n);
        std::mt19937 random(static_cast<unsigned>(n));
        RubikCube cube(n);
        Stickers stickers = ReadStickers(cube);
        for (int i = 0; i < 80; ++i) {
            const Action a = RandomTwist(n, random);
            cube.Twist(a);
            table.Apply(stickers, a);
            ASSERT_EQ(stickers, ReadStickers(cube)) << "n " << n << " twist " << i;
        }
    }
}

// The stickers with every edge and corner sticker blanked out.
Stickers CentresOf(Stickers stickers)
{
    const int n = stickers.n;
    for (size_t p = 0; p < stickers.colour.size(); ++p) {
        const int row = static_cast<int>(p) / n % n, col = static_cast<int>(p) % n;
        if (row == 0 || row == n - 1 || col == 0 || col == n - 1)
            stickers.colour[p] = Face::U;
    }
    return stickers;
}

// Every commutator of the library, on the layers it may take together,
// moves exactly the stickers of its cycles (a frame with a block: exactly
// the centre stickers of its cycle; edges and corners may move), and each
// piece where its cycle says, on a scrambled cube read off the model.
TEST(ThreeCycles, CommutatorsMoveOnlyTheirCyclesOnTheModel)
{
    for (int n = 4; n <= 8; ++n)
        for (const PieceKind* kind : { &CentreKind(n), &WingKind(n) }) {
            std::mt19937 random(static_cast<unsigned>(100 + n));
            const RubikCube start = Scrambled(n, static_cast<unsigned>(n));
            const Stickers before = ReadStickers(start);
            for (int trial = 0; trial < 12; ++trial) {
                const CommutatorFrame& frame = kind->frames[random() % kind->frames.size()];
                // Layers for X and q: every pair among them must make a cycle.
                // A frame with a block takes one cycle at a time.
                uint8_t xs = 0, qs = 0;
                const bool block = frame.xBlock != CommutatorFrame::kSlices || frame.qBlock != CommutatorFrame::kSlices;
                if (block) {
                    const CommutatorFrame::Cycle& c = frame.cycles[random() % frame.cycles.size()];
                    xs = static_cast<uint8_t>(1u << c.a);
                    qs = static_cast<uint8_t>(1u << c.b);
                }
                for (const CommutatorFrame::Cycle& c : frame.cycles)
                    if (!block && random() % 2)
                        xs |= static_cast<uint8_t>(1u << c.a);
                std::vector<const CommutatorFrame::Cycle*> cycles;
                for (const CommutatorFrame::Cycle& c : frame.cycles)
                    if ((!block || frame.qTogether) && (xs >> c.a) & 1u && !((xs >> c.b) & 1u) &&
                        (!kind->chooseQLayers || random() % 2))
                        qs |= static_cast<uint8_t>(1u << c.b);
                bool complete = xs != 0;
                for (int a = 0; a < 8; ++a)
                    for (int b = 0; b < 8; ++b) {
                        if (!((xs >> a) & 1u) || (kind->chooseQLayers && !((qs >> b) & 1u)))
                            continue;
                        const CommutatorFrame::Cycle* found = nullptr;
                        for (const CommutatorFrame::Cycle& c : frame.cycles)
                            if (c.a == a && (!kind->chooseQLayers || c.b == b))
                                found = &c;
                        if (kind->chooseQLayers || b == 0) {
                            complete = complete && found;
                            if (found)
                                cycles.push_back(found);
                        }
                    }
                if (!complete || (kind->chooseQLayers && !qs))
                    continue;
                RubikCube cube = start;
                Apply(cube, frame.Twists(xs, qs));
                Stickers expected = before;
                for (const CommutatorFrame::Cycle* c : cycles)
                    for (int i = 0; i < 3; ++i) {
                        const Slot& from = kind->set.slots[c->slot[i]];
                        const Slot& to = kind->set.slots[c->slot[(i + 1) % 3]];
                        expected.colour[to.first] = before.colour[from.first];
                        expected.colour[to.second] = before.colour[from.second];
                    }
                EXPECT_EQ(block ? CentresOf(ReadStickers(cube)) : ReadStickers(cube),
                          block ? CentresOf(expected) : expected)
                    << "n " << n << " frame x " << int(frame.xAxis) << " layers " << int(xs) << "/" << int(qs);
            }
        }
}

// The centre commutators built on a block of layers from an outer face:
// every cycle, turned on a scrambled cube read off the model, moves exactly
// its three centre pieces where it says, and costs 8 block turns (X and q
// both blocks) or 10 (one of them), against 12 for the inner slices alone;
// a block X takes several q layers at once where the library says so.
TEST(ThreeCycles, BlockCommutatorsCycleTheirCentresAndCostLess)
{
    for (int n : { 5, 6, 8 }) {
        const PieceKind& kind = CentreKind(n);
        const RubikCube start = Scrambled(n, static_cast<unsigned>(40 + n));
        const Stickers before = CentresOf(ReadStickers(start));
        int blockCycles[3] = { 0, 0, 0 };   // by the count of blocks in the frame
        std::mt19937 random(static_cast<unsigned>(n));
        for (const CommutatorFrame& frame : kind.frames) {
            const int blocks = (frame.xBlock != CommutatorFrame::kSlices) + (frame.qBlock != CommutatorFrame::kSlices);
            blockCycles[blocks] += static_cast<int>(frame.cycles.size());
            if (blocks == 0)
                continue;
            for (const CommutatorFrame::Cycle& c : frame.cycles) {
                if (random() % 4 != 0)
                    continue;   // a quarter of them, at random: there are thousands
                const std::vector<Action> twists =
                    frame.Twists(static_cast<uint8_t>(1u << c.a), static_cast<uint8_t>(1u << c.b));
                EXPECT_EQ(BlockTurnCount(twists, n), 12 - 2 * blocks);
                RubikCube cube = start;
                Apply(cube, twists);
                Stickers expected = before;
                for (int i = 0; i < 3; ++i)
                    expected.colour[kind.set.slots[c.slot[(i + 1) % 3]].first] =
                        before.colour[kind.set.slots[c.slot[i]].first];
                ASSERT_EQ(CentresOf(ReadStickers(cube)), expected)
                    << "n " << n << " x " << int(frame.xAxis) << "/" << int(frame.xBlock) << " q " << int(frame.qAxis)
                    << "/" << int(frame.qBlock) << " layers " << int(c.a) << "/" << int(c.b);
            }
        }
        // Frames whose q layers go together: on one X layer, all their q
        // layers at once make all those cycles.
        int together = 0;
        for (const CommutatorFrame& frame : kind.frames) {
            if (!frame.qTogether || random() % 8 != 0)
                continue;
            ++together;
            const int a = frame.cycles[random() % frame.cycles.size()].a;
            uint8_t qs = 0;
            Stickers expected = before;
            for (const CommutatorFrame::Cycle& c : frame.cycles)
                if (c.a == a) {
                    qs |= static_cast<uint8_t>(1u << c.b);
                    for (int i = 0; i < 3; ++i)
                        expected.colour[kind.set.slots[c.slot[(i + 1) % 3]].first] =
                            before.colour[kind.set.slots[c.slot[i]].first];
                }
            RubikCube cube = start;
            Apply(cube, frame.Twists(static_cast<uint8_t>(1u << a), qs));
            ASSERT_EQ(CentresOf(ReadStickers(cube)), expected) << "n " << n << " layers " << a << "/" << int(qs);
        }
        EXPECT_GT(together, 0) << n;
        EXPECT_GT(blockCycles[1], 0) << n;
        EXPECT_GT(blockCycles[2], 0) << n;
    }
}

// Blocks of several inner layers make a cycle on each at once: every group
// of cycles a frame records for one X layer and one q layer is what its
// commutator does to the centres of a scrambled cube, all of it and
// nothing else, in 8 block turns (or 10 with inner slices on one side).
TEST(ThreeCycles, BlockCommutatorsMakeTheirGroupsOfCyclesAtOnce)
{
    for (int n : { 5, 6, 8 }) {
        const PieceKind& kind = CentreKind(n);
        ASSERT_FALSE(kind.groupFrames.empty()) << n;
        const RubikCube start = Scrambled(n, static_cast<unsigned>(90 + n));
        const Stickers before = CentresOf(ReadStickers(start));
        std::mt19937 random(static_cast<unsigned>(n));
        int tried = 0, mostCycles = 0;
        for (const CommutatorFrame& frame : kind.groupFrames) {
            if (random() % 32 != 0)
                continue;   // thousands of frames: a thirty-second of them
            const CommutatorFrame::Cycle& chosen = frame.cycles[random() % frame.cycles.size()];
            Stickers expected = before;
            int cycles = 0;
            for (const CommutatorFrame::Cycle& c : frame.cycles)
                if (c.a == chosen.a && c.b == chosen.b) {
                    ++cycles;
                    for (int i = 0; i < 3; ++i)
                        expected.colour[kind.set.slots[c.slot[(i + 1) % 3]].first] =
                            before.colour[kind.set.slots[c.slot[i]].first];
                }
            ASSERT_GE(cycles, 2);
            mostCycles = std::max(mostCycles, cycles);
            ++tried;
            const std::vector<Action> twists =
                frame.Twists(static_cast<uint8_t>(1u << chosen.a), static_cast<uint8_t>(1u << chosen.b));
            const int blocks = (frame.xBlock != CommutatorFrame::kSlices) + (frame.qBlock != CommutatorFrame::kSlices);
            EXPECT_EQ(BlockTurnCount(twists, n), 12 - 2 * blocks);
            RubikCube cube = start;
            Apply(cube, twists);
            ASSERT_EQ(CentresOf(ReadStickers(cube)), expected)
                << "n " << n << " x " << int(frame.xAxis) << "/" << int(frame.xBlock) << " q " << int(frame.qAxis)
                << "/" << int(frame.qBlock) << " layers " << int(chosen.a) << "/" << int(chosen.b);
        }
        EXPECT_GT(tried, 20) << n;
        EXPECT_GE(mostCycles, 3) << n;   // blocks of several layers both ways
    }
}

// Every centre commutator comes also run backwards, its twin beside it:
// the twin's twists undo the commutator's on a scrambled cube, every
// sticker of it, and its cycles are the same ones the other way round.
TEST(ThreeCycles, CentreCommutatorsComeRunBackwardsToo)
{
    for (int n : { 4, 6, 7 }) {
        const PieceKind& kind = CentreKind(n);
        const RubikCube start = Scrambled(n, static_cast<unsigned>(70 + n));
        std::mt19937 random(static_cast<unsigned>(n));
        int twins = 0;
        for (size_t f = 0; f < kind.frames.size(); ++f) {
            const CommutatorFrame& frame = kind.frames[f];
            if (frame.backwards)
                continue;
            ASSERT_LT(f + 1, kind.frames.size());
            const CommutatorFrame& twin = kind.frames[f + 1];
            ASSERT_TRUE(twin.backwards);
            ASSERT_EQ(twin.cycles.size(), frame.cycles.size());
            for (size_t c = 0; c < frame.cycles.size(); ++c) {
                const int* s = frame.cycles[c].slot;
                const int* t = twin.cycles[c].slot;
                EXPECT_EQ((std::vector<int>{ t[0], t[1], t[2] }), (std::vector<int>{ s[0], s[2], s[1] }));
            }
            if (random() % 16 != 0)
                continue;   // thousands of frames: the stickers of a sixteenth of them
            ++twins;
            const CommutatorFrame::Cycle& c = frame.cycles[random() % frame.cycles.size()];
            const uint8_t x = static_cast<uint8_t>(1u << c.a), q = static_cast<uint8_t>(1u << c.b);
            RubikCube cube = start;
            Apply(cube, frame.Twists(x, q));
            ASSERT_NE(ReadStickers(cube), ReadStickers(start));
            Apply(cube, twin.Twists(x, q));
            ASSERT_EQ(ReadStickers(cube), ReadStickers(start)) << "n " << n << " frame " << f;
        }
        EXPECT_GT(twins, 20) << n;
    }
}

// The three-cycles bring every centre of a scrambled cube home (the
// search keeping a few states at once): their twists, turned on the real
// cube after those before them, leave the stickers handed back. Cancelled
// before it starts, nothing is turned.
TEST(ThreeCycles, BringScrambledCentresHome)
{
    for (int n : LighterUnderSanitizers(std::vector<int>{ 5 }, std::vector<int>{ 5, 6, 7 })) {
        RubikCube cube = Scrambled(n, 90u + static_cast<unsigned>(n));
        const RubikCube start = cube;
        const std::vector<Action> before{ Action(1, 2), Action(static_cast<uint8_t>(1u << (n - 1)), -3) };
        Apply(cube, before);
        const Stickers scrambled = ReadStickers(cube);
        std::vector<Face> target(scrambled.colour.size());
        for (size_t p = 0; p < target.size(); ++p) {
            const Face face = static_cast<Face>(p / static_cast<size_t>(n * n));
            target[p] = n % 2 == 1 ? scrambled.At(face, n / 2, n / 2) : face;
        }

        SolveProgress cancelled;
        cancelled.cancel = true;
        Stickers state = scrambled;
        std::vector<Action> twists = before;
        EXPECT_EQ(SolveByThreeCycles(CentreKind(n), target, state, twists, cancelled), CycleResult::Cancelled) << n;
        EXPECT_EQ(state, scrambled) << n;
        EXPECT_TRUE(twists == before) << n;

        SolveProgress progress;
        ASSERT_EQ(SolveByThreeCycles(CentreKind(n), target, state, twists, progress), CycleResult::Done) << n;
        ASSERT_GE(twists.size(), before.size());
        EXPECT_TRUE(std::equal(before.begin(), before.end(), twists.begin())) << n;
        RubikCube turned = start;
        Apply(turned, twists);
        EXPECT_EQ(ReadStickers(turned), state) << n;
        for (const Slot& s : CentreKind(n).set.slots)
            EXPECT_EQ(state.colour[s.first], target[s.first]) << n << " place " << s.first;
        EXPECT_EQ(progress.permille.load(), 1000) << n;
    }
}

// Both kinds of piece form orbits of 24, as on the real puzzle: an n-cube
// has ⌊(n−2)²/4⌋ centre orbits that move and ⌊(n−2)/2⌋ wing orbits.
TEST(ThreeCycles, OrbitsOfTheRealPuzzle)
{
    for (int n = 4; n <= 8; ++n) {
        EXPECT_EQ(CentreKind(n).set.OrbitCount(), (n - 2) * (n - 2) / 4) << n;
        EXPECT_EQ(WingKind(n).set.OrbitCount(), (n - 2) / 2) << n;
        for (const PieceKind* kind : { &CentreKind(n), &WingKind(n) })
            for (const std::vector<int>& members : kind->set.members)
                EXPECT_EQ(members.size(), 24u) << n;
    }
}

TEST(MergeTwists, KnownMergesAndTheSameEffect)
{
    const Action u(8, -3), d(1, +3), r(8, -2), rInner(4, -2);
    struct Case {
        std::vector<Action> twists;
        size_t merged;
    };
    const Case cases[] = {
        { { u, u, u, u },                                0 },
        { { u, u, u },                                   1 },
        { { u, d, u.Inverse(), d.Inverse() },            0 },
        { { r, rInner },                                 1 },   // one twist of two layers
        { { r, u, u.Inverse(), r },                      2 },   // a half turn is two twists
        { { r, rInner, rInner, r.Inverse() },            2 },
        { { rInner, r, r, r.Inverse(), rInner.Inverse() }, 1 },
    };
    for (const Case& c : cases) {
        const std::vector<Action> merged = MergeTwists(c.twists);
        EXPECT_EQ(merged.size(), c.merged);
        RubikCube original(4), shortened(4);
        Apply(original, c.twists);
        Apply(shortened, merged);
        EXPECT_EQ(ReadStickers(shortened), ReadStickers(original));
    }
    for (int n : { 4, 7 }) {
        std::mt19937 random(static_cast<unsigned>(n));
        std::vector<Action> twists;
        for (int i = 0; i < 300; ++i) {
            // Few axes, so that runs about one axis are common.
            const Action a = RandomTwist(n, random);
            twists.push_back(Action(a.layers, static_cast<int8_t>(a.axis > 0 ? 1 : random() % 2 ? -1 : 2)));
        }
        const std::vector<Action> merged = MergeTwists(twists);
        EXPECT_LT(merged.size(), twists.size());
        RubikCube original(n), shortened(n);
        Apply(original, twists);
        Apply(shortened, merged);
        EXPECT_EQ(ReadStickers(shortened), ReadStickers(original)) << n;
    }
}

// The block-turn metric, as cubers count: an outer block (a face, a wide
// turn) is one, inner slices alone are two, half turns one, whole-cube turns
// nothing.
TEST(MergeTwists, BlockTurnMetric)
{
    const struct {
        int n;
        std::vector<Action> twists;
        int blocks;
        const char* what;
    } cases[] = {
        { 4, {},                                        0, "nothing" },
        { 4, { Action(8, -2) },                         1, "R" },
        { 4, { Action(8, -2), Action(8, -2) },          1, "R2" },
        { 4, { Action(4, -2) },                         2, "r, an inner slice" },
        { 4, { Action(12, -2), Action(12, -2) },        1, "Rw2" },
        { 4, { Action(15, -2) },                        0, "x" },
        { 4, { Action(15, -2), Action(8, +2) },         1, "x R', which is Lw" },
        { 4, { Action(8, -2), Action(1, +2) },          2, "R L'" },
        { 4, { Action(8, -2), Action(8, -3) },          2, "R U" },
        { 5, { Action(14, -2) },                        2, "three inner slices at once" },
        { 5, { Action(10, -2) },                        4, "two separate inner slices" },
        { 5, { Action(16, -2), Action(6, -2), Action(6, -2) }, 3, "R then 2-3R2" },
        { 3, { Action(4, -3), Action(4, -3), Action(1, +3), Action(4, -2) }, 3, "U2 D R" },
        { 8, { Action(0, -2), Action(128, 0) },         0, "no layers, no axis" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlockTurnCount(c.twists, c.n), c.blocks) << c.what;
}

// The edge swap of even cubes: up-front and up-back edges change places
// (the front's top edge stickers show the back's colour and the other way
// about), every other sticker stays, and twice is nothing.
TEST(EdgeParity, EdgeSwapAlgorithmSwapsTwoEdgesAndNothingElse)
{
    for (int n : { 4, 6, 8 }) {
        RubikCube cube(n);
        const std::vector<Action> swap = EdgeSwapParityTwists(n);
        Apply(cube, swap);
        Stickers expected = SolvedStickers(n);
        for (int c = 1; c < n - 1; ++c) {
            expected.colour[(static_cast<int>(Face::F) * n + 0) * n + c] = Face::B;
            expected.colour[(static_cast<int>(Face::B) * n + 0) * n + c] = Face::F;
        }
        EXPECT_EQ(ReadStickers(cube), expected) << n;
        Apply(cube, swap);
        EXPECT_EQ(ReadStickers(cube), SolvedStickers(n)) << n;
    }
}

// Edges whose stickers on each of their two faces are all one colour (the
// corners' stickers aside).
int PairedEdges(const Stickers& s)
{
    const int n = s.n;
    const TwistTable& table = TwistTableFor(n);
    // Per edge (the axis along it, and which end of each other axis) and face.
    int firstColour[12][kFaceCount];
    bool broken[12] = {};
    for (auto& colours : firstColour)
        std::fill(colours, colours + kFaceCount, -1);
    for (Place p = 0; p < table.PlaceCount(); ++p) {
        const TwistTable::Where& w = table.Locate(p);
        int along = -1, ends = 0, border = 0;
        for (int a = 0; a < 3; ++a) {
            if (w.grid[a] == 0 || w.grid[a] == n - 1) {
                ends = ends * 2 + (w.grid[a] != 0);
                ++border;
            } else {
                along = a;
            }
        }
        if (border != 2)
            continue;
        int& first = firstColour[along * 4 + ends][p / (n * n)];
        if (first < 0)
            first = static_cast<int>(s.colour[p]);
        else if (first != static_cast<int>(s.colour[p]))
            broken[along * 4 + ends] = true;
    }
    return static_cast<int>(std::count(broken, broken + 12, false));
}

// A cube whose centres are home and whose wings are scrambled, by moves
// s X Y X' s' (s an inner slice, X a face across its axis, Y a face about
// it) and face turns: every wing orbit stays even.
std::vector<Action> WingScrambleTwists(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Action> twists;
    auto twist = [&twists](const std::vector<Action>& more) { twists.insert(twists.end(), more.begin(), more.end()); };
    auto face = [n](int f, int q) { return OuterTwists({ { static_cast<Face>(f), q } }, n); };
    for (int i = 0; i < 30; ++i) {
        const int axisFace = static_cast<int>(random() % 3);   // U, R or F: its axis
        const Action slice(static_cast<uint8_t>(1u << (1 + random() % (n - 2))),
                           static_cast<int8_t>((random() % 2 ? 1 : -1) * (axisFace == 0 ? 3 : axisFace == 1 ? 2 : 1)));
        const int x = (axisFace + 1 + static_cast<int>(random() % 2)) % 3 + 3 * static_cast<int>(random() % 2);
        const int y = axisFace + 3 * static_cast<int>(random() % 2);
        const int qx = 1 + static_cast<int>(random() % 3), qy = 1 + static_cast<int>(random() % 3);
        twist({ slice });
        twist(face(x, qx));
        twist(face(y, qy));
        twist(face(x, 4 - qx));
        twist({ slice.Inverse() });
        twist(face(static_cast<int>(random() % 6), 1 + static_cast<int>(random() % 3)));
    }
    return twists;
}

Stickers WingsScrambled(int n, unsigned seed)
{
    Stickers state = SolvedStickers(n);
    for (const Action& a : WingScrambleTwists(n, seed))
        TwistTableFor(n).Apply(state, a);
    return state;
}

// The search's twists from `before` (kept in `twists` if given).
Stickers PairedBySearch(const Stickers& before, std::vector<Action>* twists = nullptr)
{
    std::vector<Action> searched;
    std::atomic<bool> cancel{ false };
    std::atomic<int> permille{ 0 };
    EXPECT_TRUE(PairEdgesBySearch(before, searched, cancel, permille));
    Stickers state = before;
    for (const Action& a : searched)
        TwistTableFor(before.n).Apply(state, a);
    if (twists)
        *twists = std::move(searched);
    return state;
}

// The search keeps every centre sticker where it is and pairs most edges.
TEST(EdgePairing, KeepsTheCentresAndPairsMostEdges)
{
    const unsigned seeds = LighterUnderSanitizers(1u, 2u);
    for (int n = 4; n <= 8; ++n)
        for (unsigned seed = 0; seed < seeds; ++seed) {
            const Stickers state = PairedBySearch(WingsScrambled(n, seed * 10 + static_cast<unsigned>(n)));
            const std::string where = "n " + std::to_string(n) + " seed " + std::to_string(seed);
            for (int f = 0; f < kFaceCount; ++f)
                for (int row = 1; row < n - 1; ++row)
                    for (int col = 1; col < n - 1; ++col)
                        ASSERT_EQ(state.At(static_cast<Face>(f), row, col), static_cast<Face>(f))
                            << where << " face " << f << " row " << row << " col " << col;
            EXPECT_GE(PairedEdges(state), n == 4 ? 10 : 6) << where << ::testing::PrintToString(state);
        }
}

// A cube as a 3×3×3: corners, the wing at `depth` along each edge (its
// first sticker's side), the centre at depth 1 on each face.
Stickers AsThreeByThree(const Stickers& s, int depth)
{
    Stickers view = SolvedStickers(3);
    const int n = s.n;
    for (int f = 0; f < kFaceCount; ++f)
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const int r = row == 0 ? 0 : row == 2 ? n - 1 : col == 1 ? 1 : depth;
                const int c = col == 0 ? 0 : col == 2 ? n - 1 : row == 1 ? 1 : depth;
                view.colour[(f * 3 + row) * 3 + col] = s.At(static_cast<Face>(f), r, c);
            }
    return view;
}

// The 4×4×4's search pairs all twelve edges of cubes whose centres are
// home, keeping them home, in some 27 block turns on these cubes (an edge
// swap that the ending needs counted in). Its long
// moves (B of five or six face turns) are weighed through the pairs they
// make: a fault there trips the search's check that each move gains what it
// was weighed to, or leaves edges unpaired.
TEST(EdgePairing, PairsEveryEdgeOfTheFourCubeInFewTurns)
{
    const unsigned seeds = LighterUnderSanitizers(2u, 8u);
    int turns = 0;
    for (unsigned seed = 0; seed < seeds; ++seed) {
        std::vector<Action> twists;
        const Stickers state = PairedBySearch(WingsScrambled(4, 200 + seed), &twists);
        EXPECT_EQ(PairedEdges(state), 12) << "seed " << seed << ::testing::PrintToString(state);
        for (int f = 0; f < kFaceCount; ++f)
            for (int row = 1; row < 3; ++row)
                for (int col = 1; col < 3; ++col)
                    ASSERT_EQ(state.At(static_cast<Face>(f), row, col), static_cast<Face>(f)) << "seed " << seed;
        // and the edge swap (8 block turns) where the edges' permutation parity is not the corners'
        const bool swap = !CubiesFromStickers(AsThreeByThree(state, 1)).has_value();
        turns += BlockTurnCount(MergeTwists(twists), 4) + (swap ? 8 : 0);
    }
    std::printf("4x4x4 edges paired in %.1f block turns on average, edge swaps counted\n",
                static_cast<double>(turns) / seeds);
    EXPECT_LE(turns, static_cast<int>(seeds) * 28);
}

// On the even cubes the search pairs the innermost orbit of wings (all of
// the 4×4×4's), and mostly so that the edges stand in the corners'
// permutation parity: the cube is then a 3×3×3 that twists can solve, with
// no edge swap. (Pairing blind to the parity leaves half needing one.)
TEST(EdgePairing, PairsEvenCubesInTheCornersParity)
{
    const unsigned seeds = LighterUnderSanitizers(3u, 16u);
    for (int n : { 4, 6 }) {
        unsigned solvable = 0;
        for (unsigned seed = 0; seed < seeds; ++seed) {
            const Stickers state = PairedBySearch(WingsScrambled(n, 100 + seed));
            const int inner = n / 2 - 1;
            const Stickers view = AsThreeByThree(state, inner);
            EXPECT_EQ(view, AsThreeByThree(state, n - 1 - inner)) << "n " << n << " seed " << seed << ": not paired";
            solvable += CubiesFromStickers(view).has_value();
        }
        EXPECT_GE(solvable, seeds * 3 / 4) << n;
    }
}

// Centre pieces showing their face's colour (the fixed middle ones aside).
int CentresHome(const Stickers& s)
{
    int home = 0;
    for (int f = 0; f < kFaceCount; ++f)
        for (int row = 1; row < s.n - 1; ++row)
            for (int col = 1; col < s.n - 1; ++col)
                home += s.At(static_cast<Face>(f), row, col) == static_cast<Face>(f) &&
                        !(s.n % 2 == 1 && row == s.n / 2 && col == s.n / 2);
    return home;
}

// Per wing orbit: whether its wings stand in an odd permutation of the
// places their colours name (the places of the orbit are told apart by the
// faces of their two stickers, and so are its wings by their colours).
std::vector<bool> OddWingOrbits(const Stickers& s)
{
    const int n = s.n;
    const SlotSet wings = WingSlots(TwistTableFor(n));
    std::vector<bool> odd;
    for (const std::vector<int>& members : wings.members) {
        std::map<std::pair<int, int>, int> memberOf;
        for (size_t i = 0; i < members.size(); ++i) {
            const Slot& at = wings.slots[members[i]];
            memberOf[{ at.first / (n * n), at.second / (n * n) }] = static_cast<int>(i);
        }
        std::vector<int> next;
        for (int m : members) {
            const Slot& at = wings.slots[m];
            const auto to = memberOf.find({ static_cast<int>(s.colour[at.first]), static_cast<int>(s.colour[at.second]) });
            next.push_back(to == memberOf.end() ? -1 : to->second);
        }
        EXPECT_EQ(std::count(next.begin(), next.end(), -1), 0) << "a wing of colours no wing has";
        odd.push_back(IsOddPermutation(next));
    }
    return odd;
}

// On real cubes of 5..8 whose centres are home and wings scrambled, the
// search's twists leave every centre home and every wing orbit as even as
// it was (which the commutators that finish need), and pair every edge on
// the odd sizes, whose wings all pair with the edge's middle piece; on the
// even ones, whose outer orbits pair with the innermost's pairs, nearly
// every edge.
TEST(EdgePairing, OnRealCubesKeepsCentresAndParityAndPairsTheEdges)
{
    const unsigned seeds = LighterUnderSanitizers(1u, 3u);
    for (int n = 5; n <= 8; ++n)
        for (unsigned seed = 0; seed < seeds; ++seed) {
            RubikCube cube(n);
            for (const Action& a : WingScrambleTwists(n, 700 + seed * 10 + static_cast<unsigned>(n)))
                cube.Twist(a);
            const Stickers before = ReadStickers(cube);
            std::vector<Action> twists;
            std::atomic<bool> cancel{ false };
            std::atomic<int> permille{ 0 };
            ASSERT_TRUE(PairEdgesBySearch(before, twists, cancel, permille));
            for (const Action& a : twists)
                cube.Twist(a);
            const Stickers after = ReadStickers(cube);
            const std::string where = "n " + std::to_string(n) + " seed " + std::to_string(seed);
            EXPECT_EQ(CentresHome(after), 6 * ((n - 2) * (n - 2) - n % 2)) << where;
            EXPECT_EQ(OddWingOrbits(after), OddWingOrbits(before)) << where;
            EXPECT_EQ(OddWingOrbits(before), std::vector<bool>(static_cast<size_t>((n - 2) / 2), false)) << where;
            EXPECT_GE(PairedEdges(after), n % 2 == 1 ? 12 : 10) << where;
        }
}

} // namespace
