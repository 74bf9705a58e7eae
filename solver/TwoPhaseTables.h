// The move and distance tables of the two-phase search, built once a run on
// first use. Moves are numbered face·3 + quarter turns − 1, faces U R F D L B.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kMoveCount = 18;
constexpr int kPhase2MoveCount = 10;
// The moves that keep a cube in phase 2's group: U and D any way, the others half.
extern const int phase2Moves[kPhase2MoveCount];

struct TwoPhaseTables {
    // Coordinate after a move: [coordinate · 18 + move].
    std::vector<uint16_t> twistMove;        // 2187
    std::vector<uint16_t> flipMove;         // 2048
    std::vector<uint16_t> sliceSortedMove;  // 11880
    std::vector<uint16_t> cornerPermMove;   // 40320
    // Phase 2 only: [coordinate · 10 + index into phase2Moves].
    std::vector<uint16_t> udEdgePermMove;   // 40320
    std::vector<uint8_t> slicePermMove;     // 24

    // Fewest moves to the goal of a phase from a pair of coordinates; the
    // largest of a phase's tables is a lower bound for the whole of it.
    std::vector<uint8_t> twistSliceDistance;   // [twist · 495 + slice], phase 1
    std::vector<uint8_t> flipSliceDistance;    // [flip · 495 + slice], phase 1
    std::vector<uint8_t> twistFlipDistance;    // [twist · 2048 + flip], phase 1
    std::vector<uint8_t> cornerSliceDistance;  // [corner perm · 24 + slice perm], phase 2
    std::vector<uint8_t> edgeSliceDistance;    // [U and D edge perm · 24 + slice perm], phase 2

    double buildSeconds = 0;   // or loading them from the cache
    bool fromCache = false;
    size_t Bytes() const;
};

// The cache file of the tables, and the version of what they hold: a change
// to the coordinates, the move numbering or the tables' order makes the next
// version, so that files of the old one are rebuilt.
constexpr char kTwoPhaseTablesFile[] = "two-phase-tables.bin";
constexpr uint32_t kTwoPhaseTablesVersion = 1;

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
