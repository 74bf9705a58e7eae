// Reading the stickers off the cubie transforms.
#include "Stickers.h"

#include <cassert>
#include <cstdlib>

namespace {

// Grid index of a cube coordinate −(n−1)..(n−1) in steps of 2.
int GridOf(double coordinate, int n)
{
    // coordinate + n − 1 is a whole number 0..2n−2: adding a half and
    // truncating rounds it without a library call.
    return static_cast<int>(coordinate + (n - 1) + 0.5) / 2;
}

} // namespace

StickerPlace PlaceOf(int axis, const int grid[3], int n)
{
    const int x = grid[0], y = grid[1], z = grid[2];
    const int last = n - 1;
    switch (axis) {
    case +3: return { Face::U, x, y };               // B at the top, L at the left
    case -3: return { Face::D, last - x, y };        // F at the top, L at the left
    case +1: return { Face::F, last - z, y };        // U at the top, L at the left
    case -1: return { Face::B, last - z, last - y }; // U at the top, R at the left
    case +2: return { Face::R, last - z, last - x }; // U at the top, F at the left
    case -2: return { Face::L, last - z, x };        // U at the top, B at the left
    }
    assert(false && "no such axis");
    return { Face::U, 0, 0 };
}

Stickers SolvedStickers(int n)
{
    Stickers s;
    s.n = n;
    s.colour.resize(static_cast<size_t>(kFaceCount) * n * n);
    for (int f = 0; f < kFaceCount; ++f)
        for (int i = 0; i < n * n; ++i)
            s.colour[static_cast<size_t>(f) * n * n + i] = static_cast<Face>(f);
    return s;
}

namespace {

// Calls visit(place, colour) for each sticker the cube shows, visiting the
// surface cubies only, until visit returns false. False when stopped early.
template <typename Visit>
bool VisitStickers(const RubikCube& cube, Visit visit)
{
    const int n = cube.size;
    for (int hz = 0; hz < n; ++hz)
        for (int hy = 0; hy < n; ++hy) {
            const bool inner = hz > 0 && hz < n - 1 && hy > 0 && hy < n - 1;
            for (int hx = 0; hx < n; hx += (inner && hx == 0) ? n - 1 : 1) {
                const int home[3] = { hx, hy, hz };
                const CubieTransform& t = cube.cubies[(hz * n + hy) * n + hx];
                const int grid[3] = { GridOf(t[12], n), GridOf(t[13], n), GridOf(t[14], n) };
                for (int a = 0; a < 3; ++a) {
                    if (home[a] != 0 && home[a] != n - 1)
                        continue;
                    const int sign = home[a] == 0 ? -1 : +1;
                    // The sticker's normal turned by the cubie's rotation:
                    // column a of the matrix, times the sign.
                    int axis = 0;
                    for (int row = 0; row < 3; ++row) {
                        const double v = sign * t[4 * a + row];
                        if (v > 0.5) axis = row + 1;
                        if (v < -0.5) axis = -(row + 1);
                    }
                    if (!visit(PlaceOf(axis, grid, n), FaceWithNormal(sign * (a + 1))))
                        return false;
                }
            }
        }
    return true;
}

} // namespace

Stickers ReadStickers(const RubikCube& cube)
{
    Stickers s = SolvedStickers(cube.size);
    const int n = s.n;
    VisitStickers(cube, [&](const StickerPlace& p, Face colour) {
        s.colour[(static_cast<size_t>(p.face) * n + p.row) * n + p.col] = colour;
        return true;
    });
    return s;
}

// Stops at the first sticker that differs from the first one read on its
// face, so a scrambled cube is told apart after a handful of cubies.
bool IsSolved(const RubikCube& cube)
{
    bool seen[kFaceCount] = {};
    Face colourOf[kFaceCount] = {};
    return VisitStickers(cube, [&](const StickerPlace& p, Face colour) {
        const int f = static_cast<int>(p.face);
        if (!seen[f]) {
            seen[f] = true;
            colourOf[f] = colour;
        }
        return colourOf[f] == colour;
    });
}
