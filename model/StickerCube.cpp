// Placing the cubies of a small cube where its stickers show their colours.
#include "StickerCube.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

// The outward axis code (±1 x, ±2 y, ±3 z) of each face, as on the solved
// cube, in Face order U R F D L B.
const int kAxisOfFace[kFaceCount] = { +3, +2, +1, -3, -2, -1 };

using Vec = std::array<int, 3>;

Vec Unit(int axis)
{
    Vec v{ 0, 0, 0 };
    v[std::abs(axis) - 1] = axis > 0 ? 1 : -1;
    return v;
}

Vec Cross(const Vec& a, const Vec& b)
{
    return { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
}

bool IsZero(const Vec& v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// Places the cubie now at grid place g: which cubie it is (by the colours
// it shows) and how it is turned. False when no cubie shows these colours.
bool PlaceCubie(const Stickers& s, const int g[3], RubikCube& cube, std::vector<bool>& used)
{
    const int n = s.n;
    int home[3] = { 1, 1, 1 }; // the middle of a 3×3×3 on axes with no sticker
    std::array<Vec, 3> column{};
    std::array<bool, 3> known{};
    int stickers = 0;
    for (int a = 0; a < 3; ++a) {
        if (g[a] != 0 && g[a] != n - 1)
            continue;
        ++stickers;
        const int normal = g[a] == 0 ? -(a + 1) : a + 1;
        const StickerPlace p = PlaceOf(normal, g, n);
        const int colourAxis = kAxisOfFace[static_cast<int>(s.At(p.face, p.row, p.col)) % kFaceCount];
        const int j = std::abs(colourAxis) - 1;
        if (known[j])
            return false; // two colours of one axis: no cubie has them
        known[j] = true;
        home[j] = colourAxis > 0 ? n - 1 : 0;
        // The sticker that faces along colourAxis at home now faces along normal.
        column[j] = Unit(colourAxis > 0 ? normal : -normal);
    }
    if (stickers == 1) {
        // A centre: it shows its own face and stays as it is.
        if (home[0] != g[0] || home[1] != g[1] || home[2] != g[2])
            return false;
    } else {
        for (int k = 0; k < 3; ++k)
            if (!known[k])
                column[k] = Cross(column[(k + 1) % 3], column[(k + 2) % 3]);
        if (IsZero(column[0]) || Cross(column[0], column[1]) != column[2])
            return false; // a mirror image, which no turn makes
    }
    if (n == 2 && stickers != 3)
        return false;
    const int index = (home[2] * n + home[1]) * n + home[0];
    if (used[index])
        return false;
    used[index] = true;
    CubieTransform& t = cube.cubies[index];
    for (int a = 0; a < 3; ++a) {
        for (int row = 0; row < 3; ++row)
            t[4 * a + row] = stickers == 1 ? (a == row) : column[a][row];
        t[12 + a] = 2 * g[a] - (n - 1);
    }
    return true;
}

} // namespace

std::optional<RubikCube> CubeShowing(const Stickers& s)
{
    if (s.n != 2 && s.n != 3)
        return std::nullopt;
    const int n = s.n;
    RubikCube cube(n);
    std::vector<bool> used(static_cast<size_t>(n) * n * n, false);
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const int g[3] = { x, y, z };
                if (x == 1 && y == 1 && z == 1 && n == 3) {
                    used[13] = true; // the core
                    continue;
                }
                if (!PlaceCubie(s, g, cube, used))
                    return std::nullopt;
            }
    if (ReadStickers(cube) != s)
        return std::nullopt;
    return cube;
}
