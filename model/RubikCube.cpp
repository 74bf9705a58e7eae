// The cube model: solved state, twists and the per-size drawing scale.
#include "RubikCube.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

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

//                           -    -    2    3    4     5     6    7     8
const double cubeScale[9] = { 0, 0, 1.5, 1.0, 0.82, 0.71, 0.6, 0.52, 0.46 };

RubikCube::RubikCube(int n)
    : size(n), cubies(new CubieTransform[n * n * n])
{
    assert(n >= 2 && n <= 8);
    Reset(cubies);
}

RubikCube::~RubikCube()
{
    delete[] cubies;
}

RubikCube::RubikCube(const RubikCube& other)
    : size(other.size), cubies(new CubieTransform[other.CubieCount()])
{
    std::copy(other.cubies, other.cubies + other.CubieCount(), cubies);
}

RubikCube& RubikCube::operator=(const RubikCube& other)
{
    if (this != &other) {
        CubieTransform* copy = new CubieTransform[other.CubieCount()];
        std::copy(other.cubies, other.cubies + other.CubieCount(), copy);
        delete[] cubies;
        cubies = copy;
        size = other.size;
    }
    return *this;
}

void RubikCube::Reset(CubieTransform* target) const
{
    const int n = size;
    for (int i = 0; i < n * n * n; ++i) {
        CubieTransform& t = target[i];
        std::fill(t.m, t.m + 16, 0.0);
        t[0] = t[5] = t[10] = t[15] = 1.0;
        t[12] = 2 * (i % n) - (n - 1);
        t[13] = 2 * ((i % (n * n)) / n) - (n - 1);
        t[14] = 2 * (i / (n * n)) - (n - 1);
    }
}

int LayerIndexAlong(const CubieTransform& t, int axis, int n)
{
    const double coordinate = t[11 + std::abs(axis)];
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

double RubikCube::GetScale() const
{
    return cubeScale[size];
}
