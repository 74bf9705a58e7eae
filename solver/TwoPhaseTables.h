// The move and distance tables of the two-phase search, built once a run on
// first use. Moves are numbered face·3 + quarter turns − 1, faces U R F D L B.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <vector>

constexpr int kMoveCount = 18;
constexpr int kPhase2MoveCount = 10;
// The moves that keep a cube in phase 2's group: U and D any way, the others half.
extern const int phase2Moves[kPhase2MoveCount];

// The distance tables hold each distance modulo 3 in two bits, four to a
// byte (3 marks a pair out of reach): small enough to stay in the caches
// while the search runs. A search knows the exact distance of where it stands
// and every move changes it by at most one, so the remainder tells the next
// exact distance (StepDistance); the first is found by walking down to the
// goal (WalkDistance).
struct PackedDistances {
    std::vector<uint8_t> bits;   // entry i in bits 2·(i % 4) of byte i / 4
    int sizeB = 0;               // pairs (a, b) are entries a · sizeB + b

    int Remainder(size_t i) const { return (bits[i >> 2] >> ((i & 3) * 2)) & 3; }
    int Remainder(int a, int b) const { return Remainder(static_cast<size_t>(a) * sizeB + b); }
    // The exact distance of a pair next to one at distance `from` (below 32).
    static int Step(int from, int remainder) { return kStep[from * 4 + remainder]; }
    int StepDistance(int from, int a, int b) const { return Step(from, Remainder(a, b)); }

    // Exact distance of (a, b): a move that takes the remainder one down
    // takes the distance one down, until the goal. At most 31, beyond any
    // search (where tables are not what they should be).
    template <class MoveA, class MoveB>
    int WalkDistance(int a, int b, size_t goal, int moveCount, MoveA moveA, MoveB moveB) const
    {
        int distance = 0;
        while (static_cast<size_t>(a) * sizeB + b != goal && distance < 31) {
            const int down = (Remainder(a, b) + 2) % 3;
            for (int m = 0; m < moveCount; ++m) {
                const int a2 = moveA(a, m), b2 = moveB(b, m);
                if (Remainder(a2, b2) == down) {
                    a = a2, b = b2;
                    break;
                }
            }
            ++distance;
        }
        return distance;
    }

    static PackedDistances Pack(const std::vector<uint8_t>& distance, int sizeB);

private:
    // [from · 4 + remainder of the next]: the same, one more or one less
    // (for 3, far beyond any search).
    static const std::array<uint8_t, 128> kStep;
};

// A lower bound for the whole of a phase near its end, where the pair tables
// let through most states that are further than they seem. Every state
// within `reach` moves of the phase's goal is hashed (by a number `key` for
// it) to one of 2^bucketBits buckets, which keeps the least distance hashed
// to it, in two bits: 0 for up to reach − 2 moves, 1 for reach − 1, 2 for
// reach, 3 (no state that near) for more. A bucket shared by states never
// bounds one too high.
class NearGoal {
public:
    NearGoal(int bucketBits, int reach) : bucketBits_(bucketBits), reach_(reach) {}

    size_t Bytes() const { return (size_t{ 1 } << bucketBits_) / 4; }
    int Reach() const { return reach_; }

    // Fewest moves the state may need: 0, reach − 1, reach or reach + 1.
    int Bound(uint64_t key) const
    {
        const size_t b = Bucket(key);
        const int code = (bits[b >> 2] >> ((b & 3) * 2)) & 3;
        return code == 0 ? 0 : reach_ - 2 + code;
    }
    void Prefetch(uint64_t key) const { __builtin_prefetch(&bits[Bucket(key) >> 2]); }

    // Breadth-first from the goal: `neighbour(state, m)` is the state after
    // move m of `moveCount`, `keyOf(state)` its number.
    template <class State, class Neighbour, class KeyOf>
    void Build(const State& goal, int moveCount, Neighbour neighbour, KeyOf keyOf);

    std::vector<uint8_t> bits;   // bucket i in bits 2·(i % 4) of byte i / 4

private:
    size_t Bucket(uint64_t key) const
    {
        return static_cast<size_t>(((key + 1) * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits_));
    }
    void Mark(uint64_t key, int code)
    {
        const size_t b = Bucket(key);
        uint8_t& byte = bits[b >> 2];
        const int shift = static_cast<int>(b & 3) * 2;
        if (((byte >> shift) & 3) > code)
            byte = static_cast<uint8_t>((byte & ~(3 << shift)) | (code << shift));
    }

    int bucketBits_;
    int reach_;
};

// The numbers of phase-1 and phase-2 states for NearGoal.
inline uint64_t Phase1Key(int twist, int flip, int slice)
{
    return (static_cast<uint64_t>(twist) * 2048u + static_cast<uint64_t>(flip)) * 495u + static_cast<uint64_t>(slice);
}
inline uint64_t Phase2Key(int corners, int edges, int slicePerm)
{
    return (static_cast<uint64_t>(corners) * 40320u + static_cast<uint64_t>(edges)) * 24u +
           static_cast<uint64_t>(slicePerm);
}

template <class State, class Neighbour, class KeyOf>
void NearGoal::Build(const State& goal, int moveCount, Neighbour neighbour, KeyOf keyOf)
{
    bits.assign(Bytes(), 0xff);   // every bucket 3: no state that near
    // The states within reach − 1 moves, exactly, by layers, in an
    // open-addressed set of their numbers plus one (0 for an empty slot),
    // grown as it fills.
    std::vector<uint64_t> seen(size_t{ 1 } << 16, 0);
    size_t count = 0;
    const auto slotOf = [&seen](uint64_t key) {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (seen.size() - 1);
    };
    const auto insert = [&](uint64_t key) {
        ++key;
        for (size_t i = slotOf(key);; i = (i + 1) & (seen.size() - 1)) {
            if (seen[i] == key)
                return false;
            if (seen[i] == 0) {
                seen[i] = key;
                ++count;
                return true;
            }
        }
    };
    const auto grow = [&] {
        std::vector<uint64_t> old(seen.size() * 4, 0);
        old.swap(seen);
        for (uint64_t key : old)
            if (key != 0)
                for (size_t i = slotOf(key);; i = (i + 1) & (seen.size() - 1))
                    if (seen[i] == 0) {
                        seen[i] = key;
                        break;
                    }
    };
    std::vector<State> layer = { goal }, next;
    insert(keyOf(goal));
    for (int depth = 0; depth < reach_ - 1; ++depth) {
        for (const State& s : layer)
            Mark(keyOf(s), 0);
        next.clear();
        for (const State& s : layer)
            for (int m = 0; m < moveCount; ++m) {
                if (2 * (count + 1) > seen.size())
                    grow();
                const State n = neighbour(s, m);
                if (insert(keyOf(n)))
                    next.push_back(n);
            }
        layer.swap(next);
    }
    seen = std::vector<uint64_t>();
    // The last exact layer, and all its neighbours as one further: those
    // nearer keep their lower mark. The buckets of a few states ahead are
    // fetched while these are marked: the marks land all over the table.
    for (const State& s : layer)
        Mark(keyOf(s), 1);
    constexpr size_t kAhead = 8;
    std::vector<uint64_t> ring(kAhead * static_cast<size_t>(moveCount));
    const auto fetch = [&](size_t i) {
        for (int m = 0; m < moveCount; ++m) {
            const uint64_t key = keyOf(neighbour(layer[i], m));
            ring[(i % kAhead) * moveCount + m] = key;
            Prefetch(key);
        }
    };
    for (size_t i = 0; i < kAhead && i < layer.size(); ++i)
        fetch(i);
    for (size_t i = 0; i < layer.size(); ++i) {
        for (int m = 0; m < moveCount; ++m)
            Mark(ring[(i % kAhead) * moveCount + m], 2);
        if (i + kAhead < layer.size())
            fetch(i + kAhead);
    }
}

struct TwoPhaseTables {
    // Coordinate after a move: [coordinate · 18 + move].
    std::vector<uint16_t> twistMove;        // 2187
    std::vector<uint16_t> flipMove;         // 2048
    std::vector<uint16_t> sliceMove;        // 495 (the slice edges' places only)
    std::vector<uint16_t> sliceSortedMove;  // 11880
    std::vector<uint16_t> cornerPermMove;   // 40320
    // Phase 2 only: [coordinate · 10 + index into phase2Moves].
    std::vector<uint16_t> cornerPhase2Move; // 40320 (cornerPermMove's phase-2 columns)
    std::vector<uint16_t> udEdgePermMove;   // 40320
    std::vector<uint8_t> slicePermMove;     // 24

    // Fewest moves to the goal of a phase from a pair of coordinates; the
    // largest of a phase's tables is a lower bound for the whole of it.
    PackedDistances twistSliceDistance;        // (twist, slice), phase 1
    PackedDistances flipSliceDistance;         // (flip, slice), phase 1
    PackedDistances twistFlipDistance;         // (twist, flip), phase 1
    std::vector<uint8_t> cornerSliceDistance;  // [corner perm · 24 + slice perm], phase 2
    std::vector<uint8_t> edgeSliceDistance;    // [U and D edge perm · 24 + slice perm], phase 2
    // The same two, packed for the phase-2 search (the above give its start).
    PackedDistances cornerSlicePacked;
    PackedDistances edgeSlicePacked;
    NearGoal nearPhase2{ 26, 7 };   // phase 1's last 7 moves (16 MB)
    NearGoal nearSolved{ 24, 8 };   // phase 2's last 8 moves (4 MB)

    double buildSeconds = 0;   // or loading them from the cache
    bool fromCache = false;
    size_t Bytes() const;
};

// The cache file of the tables, and the version of what it holds: a change
// to the coordinates, the move numbering or the tables' order or layout
// makes the next version, so that files of an old one are rebuilt.
constexpr char kTwoPhaseTablesFile[] = "two-phase-tables.bin";
constexpr uint32_t kTwoPhaseTablesVersion = 5;

// Fills the tables from the cache, or builds them and writes the cache.
// Returns true when they came from the cache.
bool LoadOrBuildTwoPhaseTables(TwoPhaseTables& tables);

// The tables, loaded or built by the first caller (thread-safe); later calls return at once.
const TwoPhaseTables& GetTwoPhaseTables();

// Fewest moves to `goal` from each pair of coordinates (a, b), stored at
// a · sizeB + b, by breadth-first search over `moveCount` moves that
// `moveA(a, m)` and `moveB(b, m)` make; 255 for pairs out of reach. The move
// set must hold each move's inverse: once fewer pairs are left than the last
// layer reached, a layer is found backwards, from the pairs not yet reached,
// which then takes fewer lookups.
template <class MoveA, class MoveB>
std::vector<uint8_t> PairDistances(int sizeA, int sizeB, int moveCount, size_t goal, MoveA moveA, MoveB moveB)
{
    const size_t size = static_cast<size_t>(sizeA) * sizeB;
    std::vector<uint8_t> distance(size, 255);
    distance[goal] = 0;
    size_t reached = 1, lastLayer = 1;
    for (uint8_t depth = 0; depth < 254; ++depth) {
        const size_t before = reached;
        const bool backwards = size - reached < lastLayer;
        for (int a = 0; a < sizeA; ++a)
            for (int b = 0; b < sizeB; ++b) {
                uint8_t& d = distance[static_cast<size_t>(a) * sizeB + b];
                if (d != (backwards ? 255 : depth))
                    continue;
                for (int m = 0; m < moveCount; ++m) {
                    uint8_t& next = distance[static_cast<size_t>(moveA(a, m)) * sizeB + moveB(b, m)];
                    if (backwards && next == depth) {
                        d = static_cast<uint8_t>(depth + 1);
                        ++reached;
                        break;
                    }
                    if (!backwards && next == 255) {
                        next = static_cast<uint8_t>(depth + 1);
                        ++reached;
                    }
                }
            }
        if (reached == before)
            break;
        lastLayer = reached - before;
    }
    return distance;
}
