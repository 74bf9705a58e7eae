// The commutator library: pure three-cycles of centre pieces or of edge
// wings, as commutators [X, p q p'] of slice and face twists, found once per
// size by trying them on labelled stickers. Which of the centres' tries make
// cycles is kept in the cache (centre-commutators-N.bin), so a run tries
// only those, and takes the file only when each of them does.
#pragma once

#include "PieceSlots.h"

#include <cstdint>
#include <vector>

// The pieces of one orbit of centres or of wings.
constexpr int kOrbitSize = 24;
constexpr int kTripleCount = kOrbitSize * kOrbitSize * kOrbitSize;

// X is `xAxis` on the layers chosen per use, turned a quarter or a half; p a
// face twist (centres: or a wide one of two layers); q is `qAxis` on
// `qLayers` when fixed (wings: a face twist) or on layers chosen per use
// (centres: slices disjoint from X's, or a block, as below). Each cycle
// records the layers it takes: one X layer `a` (and one q layer `b`); X and
// q on several such layers at once make all those cycles in the same
// eight (or ten) twists.
struct CommutatorFrame {
    struct Cycle {
        uint8_t a = 0, b = 0;
        int slot[3] = { 0, 0, 0 };   // slot[0]'s piece goes to slot[1], slot[1]'s to slot[2], slot[2]'s to slot[0]
    };
    int8_t xAxis = 0;
    int xQuarters = 1;
    RubikCube::Action p;
    int8_t qAxis = 0;
    uint8_t qLayers = 0;
    // Centres: X (and q) either turn just the inner layers chosen (kSlices)
    // or a block from an outer layer in to the one layer chosen (the face
    // alone if that is the one chosen), which counts one block turn where an
    // inner slice counts two. A block frame takes one chosen X layer at a
    // time. Such commutators may move edges and corners.
    enum Block : uint8_t { kSlices, kFromFirst, kFromLast };
    Block xBlock = kSlices, qBlock = kSlices;
    // A block X with q slices: several q layers at once make each one's
    // cycle (p q p' on one q layer leaves the centres of the others' cycles
    // alone, so the commutator on them all is the product of the cycles).
    bool qTogether = false;
    // Centres: the commutator run backwards, p q p' X p q' p' X', which
    // makes each cycle the other way round; it may cancel into the twists
    // before it where the forward one does not.
    bool backwards = false;
    int8_t size = 0;
    std::vector<Cycle> cycles;

    std::vector<RubikCube::Action> Twists(uint8_t xLayers, uint8_t qLayersChosen) const;
    int Length() const { return 6 + 2 * xQuarters; }
};

// One kind of piece with its commutators, built once per size.
struct PieceKind {
    SlotSet set;
    std::vector<CommutatorFrame> frames;
    // Centres: commutators whose blocks take several inner layers, so that
    // one X layer and one q layer chosen make several disjoint cycles at once
    // (those cycles share their a and b); taken only whole, never set up.
    std::vector<CommutatorFrame> groupFrames;
    bool chooseQLayers = false;
    // Per orbit: the cycle (frame·65536 + cycle) that sends the orbit's
    // pieces i → j → k, at index (i·24 + j)·24 + k, or −1.
    std::vector<std::vector<int>> cycleOfTriple;
    double buildSeconds = 0;

    size_t Bytes() const;   // roughly, what the library holds
};

const PieceKind& CentreKind(int n);
const PieceKind& WingKind(int n);
