// The six faces and the axes they lie on: the one table of which face is
// where. U is the +z face, D −z; F +x, B −x; R +y, L −y. An axis code is
// ±1 for x, ±2 for y, ±3 for z, and a face's code is that of its outward
// normal. A quarter twist with a positive axis code turns counter-clockwise
// as seen from the positive end of its axis, so a face turns clockwise (seen
// from outside it) with the code opposite to its normal's.
#pragma once

#include <cstdint>

enum class Face : uint8_t { U, R, F, D, L, B };

constexpr int kFaceCount = 6;

struct FaceRow {
    char letter; // the face's letter in the usual notation
    int normal;  // the axis code of its outward normal
};

// In Face order.
constexpr FaceRow kFaceRows[kFaceCount] = {
    // letter  normal
    { 'U',     +3 },
    { 'R',     +2 },
    { 'F',     +1 },
    { 'D',     -3 },
    { 'L',     -2 },
    { 'B',     -1 },
};

constexpr char LetterOf(Face face) { return kFaceRows[static_cast<int>(face)].letter; }
constexpr int NormalOf(Face face) { return kFaceRows[static_cast<int>(face)].normal; }

// The axis code of the face's clockwise quarter twist, seen from outside it.
constexpr int ClockwiseAxisOf(Face face) { return -NormalOf(face); }

// The face whose outward normal has axis code `normal` (±1..±3).
constexpr Face FaceWithNormal(int normal)
{
    for (int f = 0; f < kFaceCount; ++f)
        if (kFaceRows[f].normal == normal)
            return static_cast<Face>(f);
    return Face::U;
}

// The face named by `letter` (one of "URFDLB"); false for any other letter.
constexpr bool FaceNamed(char letter, Face& face)
{
    for (int f = 0; f < kFaceCount; ++f)
        if (kFaceRows[f].letter == letter) {
            face = static_cast<Face>(f);
            return true;
        }
    return false;
}
