// Building the two-phase tables from the face turns of the cubie model.
#include "TwoPhaseTables.h"

#include "BuiltOnce.h"
#include "CubieState.h"
#include "TableCache.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>

// Fills the lookup tables that let a search follow a cube as a few small numbers instead of
// cubies. BuildMoveTables comes first and tabulates each coordinate after each move;
// BuildDistanceTables and BuildNearGoals then read those tables and search breadth-first from each
// phase's goal for lower bounds on the moves left. LoadOrBuildTwoPhaseTables hands the three over
// as the way to build when the cache cannot supply the tables, and GetTwoPhaseTables keeps one
// shared copy. Positions in phase2Moves are the columns of the phase-2 tables, so its order is
// part of the cached data.
const int phase2Moves[kPhase2MoveCount] = {
    0, 1, 2,     // U U2 U'
    9, 10, 11,   // D D2 D'
    4,           // R2
    13,          // L2
    7,           // F2
    16,          // B2
};

namespace {

// The 18 moves as states: each face a quarter, half and three quarters.
std::array<CubieState, kMoveCount> MoveStates()
{
    std::array<CubieState, kMoveCount> moves;
    for (int f = 0; f < kFaceCount; ++f) {
        CubieState s;
        // The state carries over from pass to pass, so each adds a quarter turn: for R that makes
        // moves 3 (R), 4 (R2) and 5 (R').
        for (int q = 0; q < 3; ++q) {
            s = s.Then(FaceQuarterTurn(static_cast<Face>(f)));
            moves[f * 3 + q] = s;
        }
    }
    return moves;
}

// Move table of a coordinate of the corners (or the edges): `set` makes a
// state with a coordinate value, `get` reads it back after each of the moves.
template <bool Corners, class Set, class Get>
std::vector<uint16_t> MoveTable(int count, const int* moves, int moveCount, Set set, Get get)
{
    static const std::array<CubieState, kMoveCount> states = MoveStates();
    std::vector<uint16_t> table(static_cast<size_t>(count) * moveCount);
    for (int c = 0; c < count; ++c) {
        CubieState s;
        set(s, c);
        for (int i = 0; i < moveCount; ++i) {
            // Each move starts from a fresh copy of the state with value c, and only the half of
            // the cube that the coordinate describes is turned.
            CubieState moved = s;
            if (Corners)
                moved.CornersThen(states[moves[i]]);
            else
                moved.EdgesThen(states[moves[i]]);
            table[static_cast<size_t>(c) * moveCount + i] = static_cast<uint16_t>(get(moved));
        }
    }
    return table;
}

void BuildMoveTables(TwoPhaseTables& t)
{
    int all[kMoveCount];
    for (int m = 0; m < kMoveCount; ++m)
        all[m] = m;
    t.twistMove = MoveTable<true>(kTwistCount, all, kMoveCount, [](CubieState& s, int c) { s.SetTwist(c); },
                            [](const CubieState& s) { return s.Twist(); });
    t.flipMove = MoveTable<false>(kFlipCount, all, kMoveCount, [](CubieState& s, int c) { s.SetFlip(c); },
                           [](const CubieState& s) { return s.Flip(); });
    t.sliceSortedMove = MoveTable<false>(kSliceSortedCount, all, kMoveCount,
                                  [](CubieState& s, int c) { s.SetSliceSorted(c); },
                                  [](const CubieState& s) { return s.SliceSorted(); });
    t.cornerPermMove = MoveTable<true>(kPermCount, all, kMoveCount, [](CubieState& s, int c) { s.SetCornerPerm(c); },
                                 [](const CubieState& s) { return s.CornerPerm(); });
    t.cornerPhase2Move.resize(size_t{ kPermCount } * kPhase2MoveCount);
    for (int c = 0; c < kPermCount; ++c)
        for (int i = 0; i < kPhase2MoveCount; ++i)
            t.cornerPhase2Move[c * kPhase2MoveCount + i] = t.cornerPermMove[c * kMoveCount + phase2Moves[i]];
    // Tabulated for phase-2 moves only: a quarter turn of R, say, takes U and D edges into the
    // middle slice, where this coordinate has no value for them.
    t.udEdgePermMove = MoveTable<false>(kPermCount, phase2Moves, kPhase2MoveCount,
                                 [](CubieState& s, int c) { s.SetUdEdgePerm(c); },
                                 [](const CubieState& s) { return s.UdEdgePerm(); });
    t.sliceMove.resize(kSliceCount * kMoveCount);
    // c · 24 stands for slice places c with the edges in order 0. Where they go does not depend on
    // their order, so dividing by 24 drops it: a result of 77 means places 3, order 5. Needs
    // sliceSortedMove filled first.
    for (int c = 0; c < kSliceCount; ++c)
        for (int m = 0; m < kMoveCount; ++m)
            t.sliceMove[c * kMoveCount + m] = static_cast<uint16_t>(t.sliceSortedMove[c * 24 * kMoveCount + m] / 24);
    // In phase 2 the slice edges stay home, so their order alone is the
    // slice-sorted coordinate less its home offset.
    t.slicePermMove.resize(kSlicePermCount * kPhase2MoveCount);
    // Less the offset, the value lies in 0..23 and fits a byte.
    for (int p = 0; p < kSlicePermCount; ++p)
        for (int i = 0; i < kPhase2MoveCount; ++i)
            t.slicePermMove[p * kPhase2MoveCount + i] = static_cast<uint8_t>(
                t.sliceSortedMove[(kSliceHome * 24 + p) * kMoveCount + phase2Moves[i]] - kSliceHome * 24);
}

void BuildDistanceTables(TwoPhaseTables& t)
{
    const auto twist = [&](int c, int m) { return t.twistMove[c * kMoveCount + m]; };
    const auto flip = [&](int c, int m) { return t.flipMove[c * kMoveCount + m]; };
    const auto slice = [&](int c, int m) { return t.sliceMove[c * kMoveCount + m]; };
    // The phase-2 lookups take an index 0..9, not a move number; this one translates it because
    // cornerPermMove has all 18 columns.
    const auto corners = [&](int c, int i) { return t.cornerPermMove[c * kMoveCount + phase2Moves[i]]; };
    const auto edges = [&](int c, int i) { return t.udEdgePermMove[c * kPhase2MoveCount + i]; };
    const auto slicePerm = [&](int c, int i) { return t.slicePermMove[c * kPhase2MoveCount + i]; };
    // The goal has twist 0, so its index 0 · kSliceCount + kSliceHome is just kSliceHome. The
    // byte-per-pair result is dropped once packed to a quarter of its size.
    t.twistSliceDistance = PackedDistances::Pack(
        PairDistances(kTwistCount, kSliceCount, kMoveCount, kSliceHome, twist, slice), kSliceCount);
    t.flipSliceDistance = PackedDistances::Pack(
        PairDistances(kFlipCount, kSliceCount, kMoveCount, kSliceHome, flip, slice), kSliceCount);
    t.twistFlipDistance = PackedDistances::Pack(
        PairDistances(kTwistCount, kFlipCount, kMoveCount, 0, twist, flip), kFlipCount);
    // The ten moves meet PairDistances' need for inverses: U and U', D and D' undo each other, and
    // half turns undo themselves. The exact bytes are kept, since a packed table alone gives only
    // remainders.
    t.cornerSliceDistance = PairDistances(kPermCount, kSlicePermCount, kPhase2MoveCount, 0, corners, slicePerm);
    t.edgeSliceDistance = PairDistances(kPermCount, kSlicePermCount, kPhase2MoveCount, 0, edges, slicePerm);
    t.cornerSlicePacked = PackedDistances::Pack(t.cornerSliceDistance, kSlicePermCount);
    t.edgeSlicePacked = PackedDistances::Pack(t.edgeSliceDistance, kSlicePermCount);
}

void BuildNearGoals(TwoPhaseTables& t)
{
    struct Phase1State {
        uint16_t twist, flip, slice;
    };
    // States are coordinates, so a neighbour costs three lookups. Phase1Key gives each triple a
    // number of its own, which the search relies on to tell states apart.
    t.nearPhase2.Build(
        Phase1State{ 0, 0, kSliceHome }, kMoveCount,
        [&t](const Phase1State& s, int m) {
            return Phase1State{ t.twistMove[s.twist * kMoveCount + m], t.flipMove[s.flip * kMoveCount + m],
                                t.sliceMove[s.slice * kMoveCount + m] };
        },
        [](const Phase1State& s) { return Phase1Key(s.twist, s.flip, s.slice); });
    struct Phase2State {
        uint16_t corners, edges;
        uint8_t slicePerm;
    };
    // Here i is a phase-2 column, which all three tables share, not a move number.
    t.nearSolved.Build(
        Phase2State{ 0, 0, 0 }, kPhase2MoveCount,
        [&t](const Phase2State& s, int i) {
            return Phase2State{ t.cornerPhase2Move[s.corners * kPhase2MoveCount + i],
                                t.udEdgePermMove[s.edges * kPhase2MoveCount + i],
                                t.slicePermMove[s.slicePerm * kPhase2MoveCount + i] };
        },
        [](const Phase2State& s) { return Phase2Key(s.corners, s.edges, s.slicePerm); });
}

} // namespace

const std::array<uint8_t, 128> PackedDistances::kStep = [] {
    std::array<uint8_t, 128> step{};
    for (int from = 0; from < 32; ++from)
        for (int remainder = 0; remainder < 4; ++remainder) {
            // A neighbour is at most one move nearer or further, so the remainder settles which.
            // From 7 (remainder 1), a remainder of 1 gives 7, 2 gives 8 and 0 gives 6. From 0, a
            // remainder of 2 cannot come up in true tables, as nothing is nearer than the goal.
            const int ahead = (remainder - from % 3 + 3) % 3;   // 0 same, 1 one more, 2 one less
            step[from * 4 + remainder] =
                static_cast<uint8_t>(remainder == 3 ? 99 : ahead == 0 ? from : ahead == 1 ? from + 1 : from - 1);
        }
    return step;
}();

PackedDistances PackedDistances::Pack(const std::vector<uint8_t>& distance, int sizeB)
{
    PackedDistances packed;
    packed.sizeB = sizeB;
    // Rounded up, so 5 entries take 2 bytes. The bytes must start at 0 because the loop only ORs
    // bits in.
    packed.bits.assign((distance.size() + 3) / 4, 0);
    // 255 needs its own case: 255 % 3 is 0, which would pass an unreachable pair off as a distance
    // divisible by 3. Entry 5 lands in byte 1, bits 2 and 3.
    for (size_t i = 0; i < distance.size(); ++i)
        packed.bits[i >> 2] |= static_cast<uint8_t>((distance[i] == 255 ? 3 : distance[i] % 3) << ((i & 3) * 2));
    return packed;
}

size_t TwoPhaseTables::Bytes() const
{
    // Doubled because these tables have 16-bit entries; the others count in bytes.
    return 2 * (twistMove.size() + flipMove.size() + sliceMove.size() + sliceSortedMove.size() +
                cornerPermMove.size() + cornerPhase2Move.size() + udEdgePermMove.size()) +
           slicePermMove.size() + twistSliceDistance.bits.size() + flipSliceDistance.bits.size() +
           twistFlipDistance.bits.size() + cornerSliceDistance.size() + edgeSliceDistance.size() +
           cornerSlicePacked.bits.size() + edgeSlicePacked.bits.size() + nearPhase2.bits.size() +
           nearSolved.bits.size();
}

bool LoadOrBuildTwoPhaseTables(TwoPhaseTables& t)
{
    constexpr size_t kAll = kMoveCount, kPhase2 = kPhase2MoveCount;
    // Packed bytes can take any value, and 255 is a valid entry for a pair out of reach, so
    // neither kind can have a limit below 256.
    constexpr unsigned kAnyDistance = 256, kAnyBits = 256;
    const auto packedBytes = [](size_t entries) { return (entries + 3) / 4; };
    // Set here because only the bits are added to the file: after a load Pack has not run, and
    // with sizeB left at 0 every pair (a, b) would read entry b.
    t.twistSliceDistance.sizeB = kSliceCount;
    t.flipSliceDistance.sizeB = kSliceCount;
    t.twistFlipDistance.sizeB = kFlipCount;
    t.cornerSlicePacked.sizeB = kSlicePermCount;
    t.edgeSlicePacked.sizeB = kSlicePermCount;
    TableFile file;
    // The tables are still empty here, so each is added with the entry count it must have and a
    // limit above its values. The counts must agree with what the build functions produce,
    // including the rounding in Pack.
    file.Add(t.twistMove, kTwistCount * kAll, kTwistCount);
    file.Add(t.flipMove, kFlipCount * kAll, kFlipCount);
    file.Add(t.sliceMove, kSliceCount * kAll, kSliceCount);
    file.Add(t.sliceSortedMove, kSliceSortedCount * kAll, kSliceSortedCount);
    file.Add(t.cornerPermMove, kPermCount * kAll, kPermCount);
    file.Add(t.cornerPhase2Move, kPermCount * kPhase2, kPermCount);
    file.Add(t.udEdgePermMove, kPermCount * kPhase2, kPermCount);
    file.Add(t.slicePermMove, kSlicePermCount * kPhase2, kSlicePermCount);
    file.Add(t.twistSliceDistance.bits, packedBytes(size_t{ kTwistCount } * kSliceCount), kAnyBits);
    file.Add(t.flipSliceDistance.bits, packedBytes(size_t{ kFlipCount } * kSliceCount), kAnyBits);
    file.Add(t.twistFlipDistance.bits, packedBytes(size_t{ kTwistCount } * kFlipCount), kAnyBits);
    file.Add(t.cornerSliceDistance, size_t{ kPermCount } * kSlicePermCount, kAnyDistance);
    file.Add(t.edgeSliceDistance, size_t{ kPermCount } * kSlicePermCount, kAnyDistance);
    file.Add(t.cornerSlicePacked.bits, packedBytes(size_t{ kPermCount } * kSlicePermCount), kAnyBits);
    file.Add(t.edgeSlicePacked.bits, packedBytes(size_t{ kPermCount } * kSlicePermCount), kAnyBits);
    file.Add(t.nearPhase2.bits, t.nearPhase2.Bytes(), kAnyBits);
    file.Add(t.nearSolved.bits, t.nearSolved.Bytes(), kAnyBits);
    return LoadOrBuild(file, kTwoPhaseTablesFile, kTwoPhaseTablesVersion, [&t] {
        BuildMoveTables(t);
        BuildDistanceTables(t);
        BuildNearGoals(t);
    });
}

const TwoPhaseTables& GetTwoPhaseTables()
{
    static BuiltOnce<TwoPhaseTables> tables;
    return tables.Get([] {
        auto t = std::make_unique<TwoPhaseTables>();
        t->fromCache = LoadOrBuildTwoPhaseTables(*t);
        return t;
    });
}
