// The cube model: solved state, twists and the per-size drawing scale.
#include "RubikCube.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

// Copies the values in memory order, so each group of four in the table below is a column, not a
// row. The list must give all 16 values, as an element it leaves out is not cleared.
CubieTransform MakeTransform(std::initializer_list<double> values)
{
    CubieTransform t;
    std::copy(values.begin(), values.end(), t.m);
    return t;
}

} // namespace

const CubieTransform rotationMatrices[7] = {
    MakeTransform({ 0, -1,  0, 0,   1, 0,  0, 0,   0, 0, 1, 0,   0, 0, 0, 1 }), // -3
    MakeTransform({ 0,  0,  1, 0,   0, 1,  0, 0,  -1, 0, 0, 0,   0, 0, 0, 1 }), // -2
    MakeTransform({ 1,  0,  0, 0,   0, 0, -1, 0,   0, 1, 0, 0,   0, 0, 0, 1 }), // -1
    MakeTransform({ 1,  0,  0, 0,   0, 1,  0, 0,   0, 0, 1, 0,   0, 0, 0, 1 }), //  0
    MakeTransform({ 1,  0,  0, 0,   0, 0,  1, 0,   0,-1, 0, 0,   0, 0, 0, 1 }), // +1
    MakeTransform({ 0,  0, -1, 0,   0, 1,  0, 0,   1, 0, 0, 0,   0, 0, 0, 1 }), // +2
    MakeTransform({ 0,  1,  0, 0,  -1, 0,  0, 0,   0, 0, 1, 0,   0, 0, 0, 1 }), // +3
};

RubikCube::RubikCube(int n)
    : size(n), cubies(static_cast<size_t>(n) * n * n)
{
    assert(n >= 2 && n <= 8);
    Reset(cubies.data());
}

void RubikCube::Reset(CubieTransform* target) const
{
    const int n = size;
    for (int i = 0; i < n * n * n; ++i) {
        CubieTransform& t = target[i];
        // The constructor sets just the diagonal, so the other elements have to be cleared here.
        std::fill(t.m, t.m + 16, 0.0);
        t[0] = t[5] = t[10] = t[15] = 1.0;
        // With n = 3, i = 5 has home position x = 2, y = 1, z = 0, which puts the centre at (2, 0,
        // −2).
        t[12] = 2 * (i % n) - (n - 1);
        t[13] = 2 * ((i % (n * n)) / n) - (n - 1);
        t[14] = 2 * (i / (n * n)) - (n - 1);
    }
}

int LayerIndexAlong(const CubieTransform& t, int axis, int n)
{
    const double coordinate = t[11 + std::abs(axis)];
    // Centres lie 2 apart: with n = 4, coordinate 1 gives (3 + 1) / 2 = layer 2.
    return static_cast<int>((n - 1) + coordinate) / 2;
}

void RubikCube::Twist(const Action& action)
{
    const int axis = action.axis;
    assert(axis >= -3 && axis <= 3);
    const CubieTransform& r = rotationMatrices[axis + 3];
    for (int i = 0; i < CubieCount(); ++i) {
        CubieTransform& m = cubies[i];
        const int k = LayerIndexAlong(m, axis, size);
        if (k < 0 || k > 7 || !((action.layers >> k) & 1u))
            continue;
        // Built apart from m, because each row still needs the old column. With r on the left the
        // cubie turns about the cube's axis, and its translation moves along.
        CubieTransform product;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                double sum = 0.0;
                for (int j = 0; j < 4; ++j)
                    sum += r[4 * j + row] * m[4 * c + j];
                product[4 * c + row] = sum;
            }
        m = product;
    }
}
