// The cube as its stickers: which colour shows at each place of each face,
// read from the cubie transforms, and whether the cube is solved.
//
// Faces and axes (model/Faces.h): U is the +z face (white), D −z (blue),
// F +x (green), B −x (yellow), R +y (red), L −y (orange). A colour is named
// by the face it belongs to on the solved cube.
//
// Each face is an n×n grid seen from outside the cube, as in the usual
// unfolded net: R, F, L and B with U above them, U with B above it, D with
// F above it. Row 0 is the top row, column 0 the left column.
#pragma once

#include "Faces.h"
#include "RubikCube.h"

#include <cstdint>
#include <vector>

struct Stickers {
    int n = 0;
    // Colour (a Face) of face f, row r, column c at f·n² + r·n + c.
    std::vector<Face> colour;

    Face At(Face f, int row, int col) const
    {
        return colour[(static_cast<int>(f) * n + row) * n + col];
    }
    bool operator==(const Stickers& o) const { return n == o.n && colour == o.colour; }
    bool operator!=(const Stickers& o) const { return !(*this == o); }
};

// The stickers of a solved cube of size n.
Stickers SolvedStickers(int n);

// The stickers the cube shows now. Visits the surface cubies only: O(n²).
Stickers ReadStickers(const RubikCube& cube);

// True when every face shows one colour, whatever way the whole cube is
// turned. On even sizes nothing else can tell orientations apart; on odd
// sizes a uniform face also means its centre is where it belongs.
bool IsSolved(const RubikCube& cube);

// Grid place on a face: which face a sticker with outward normal along
// `axis` (±1 x, ±2 y, ±3 z) lies on, and its row and column there, for a
// cubie whose grid position (0..n−1 on each axis) is `grid`.
struct StickerPlace {
    Face face;
    int row, col;
};
StickerPlace PlaceOf(int axis, const int grid[3], int n);
