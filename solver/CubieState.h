// The 3×3×3 as cubies: which corner and edge sits at each place and how it is
// turned, read from and written to stickers, and the coordinates that the
// two-phase search turns into table indices.
#pragma once

#include "Permutation.h"

#include "model/Stickers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Places and pieces are numbered alike, as in Kociemba's description:
//   corners URF UFL ULB UBR DFR DLF DBL DRB        (0..7)
//   edges   UR UF UL UB DR DF DL DB FR FL BL BR    (0..11; FR..BR are the slice between U and D)
// Corner orientation is which of the place's stickers, counted clockwise from
// its U or D one, shows the piece's U or D colour; edge orientation is 1 when the piece's
// reference sticker (U or D, or F or B for the slice) is off the place's one.
// So U, D, R and L keep edges unflipped, and U and D keep corners untwisted.
struct CubieState {
    std::array<uint8_t, 8> cp{ 0, 1, 2, 3, 4, 5, 6, 7 };
    std::array<uint8_t, 8> co{};
    std::array<uint8_t, 12> ep{ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
    std::array<uint8_t, 12> eo{};

    // This state followed by `move` (a state read as a move: what it does to
    // the solved cube).
    CubieState Then(const CubieState& move) const;
    // The same for the corners or the edges alone (the other part unchanged).
    void CornersThen(const CubieState& move);
    void EdgesThen(const CubieState& move);
    CubieState Inverse() const;

    bool operator==(const CubieState& o) const { return cp == o.cp && co == o.co && ep == o.ep && eo == o.eo; }
    bool operator!=(const CubieState& o) const { return !(*this == o); }

    // Phase 1: corner twists 0..2186, edge flips 0..2047, and the places and
    // order of the four slice edges 0..11879 (divided by 24: their places only).
    int Twist() const;
    int Flip() const;
    int SliceSorted() const;
    void SetTwist(int twist);
    void SetFlip(int flip);
    void SetSliceSorted(int sliceSorted);

    // Phase 2 (and the corners in phase 1): corner order 0..40319, the order of
    // the eight U and D edges 0..40319 (they must be in the U and D layers).
    int CornerPerm() const;
    int UdEdgePerm() const;
    void SetCornerPerm(int perm);
    void SetUdEdgePerm(int perm);
};

// On a reachable cube the corners' and the edges' orderings are both odd or
// both even (IsOddPermutation, Permutation.h).

// SliceSorted() / 24 when the slice edges are in the slice: the goal of phase 1.
constexpr int kSliceHome = 494;
constexpr int kTwistCount = 2187, kFlipCount = 2048, kSliceCount = 495, kSliceSortedCount = 11880;
constexpr int kPermCount = 40320, kSlicePermCount = 24;

// The cubies the stickers of a 3×3×3 show, whose centres must show their own
// faces' colours. On failure, `whyNot` gets the reason in words for a user.
std::optional<CubieState> CubiesFromStickers(const Stickers& s, std::string* whyNot = nullptr);

// The stickers of the corners alone, on a cube of any size (edges and centres
// are ignored). Fails, saying why, on colours no corner has or a corner twisted
// in place; corner parity is not checked.
std::optional<CubieState> CornersFromStickers(const Stickers& s, std::string* whyNot = nullptr);

// The stickers of a 3×3×3 in this state.
Stickers StickersOf(const CubieState& state);

// The quarter turn of a face, clockwise seen from it, as a state.
const CubieState& FaceQuarterTurn(Face face);
