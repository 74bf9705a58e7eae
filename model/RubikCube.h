// The puzzle's state: N³ cubies, each placed by an exact 4×4 transform, and
// the quarter-turn twist. Cube coordinates: centred on the origin, cubies are
// 2 units wide, so centres sit at 2p − (N−1) and the faces at ±N.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sizes of cube this program has: 2×2×2 to 8×8×8.
constexpr int kSmallestCube = 2;
constexpr int kLargestCube = 8;
inline bool IsCubeSize(int n) { return n >= kSmallestCube && n <= kLargestCube; }
// "4x4x4": how the program names a size in texts and files.
inline std::string SizeName(int n)
{
    const std::string k = std::to_string(n);
    return k + "x" + k + "x" + k;
}

// Column-major 4×4 matrix (as glMultMatrixd takes it); translation in 12..14.
// The rotation part is always a signed permutation and the translation exact
// integers, so no rounding can creep in however many twists are applied.
struct CubieTransform {
    double m[16];

    CubieTransform() { m[0] = m[5] = m[10] = m[15] = 1.0; }
    double& operator[](int i) { return m[i]; }
    double operator[](int i) const { return m[i]; }
};

// The quarter-turn matrices indexed by axis code −3..+3 (use axis + 3).
extern const CubieTransform rotationMatrices[7];

class RubikCube {
public:
    // One twist. Bit k of `layers` turns layer k along the axis, counted
    // from the negative end; bits at or above N select nothing. `axis` is
    // ±1 (x), ±2 (y), ±3 (z) or 0; a positive code turns counter-clockwise
    // seen from the positive end of the axis.
    struct Action {
        uint8_t layers = 0;
        int8_t axis = 0;

        Action() = default;
        Action(uint8_t layers_, int8_t axis_) : layers(layers_), axis(axis_) {}
        Action Inverse() const { return Action(layers, static_cast<int8_t>(-axis)); }
        bool operator==(const Action& o) const { return layers == o.layers && axis == o.axis; }
        bool operator!=(const Action& o) const { return !(*this == o); }
    };

    explicit RubikCube(int n);

    // Writes the solved state of a cube of this size into `target`.
    void Reset(CubieTransform* target) const;
    void Twist(const Action& action);

    int CubieCount() const { return size * size * size; }

    int size;
    std::vector<CubieTransform> cubies; // indexed by home position x + N·y + N²·z
};

// Layer index of a cubie along |axis|, from its translation: element 11+|axis|
// (element 11, always 0, for axis 0), truncated as the twist does it.
int LayerIndexAlong(const CubieTransform& t, int axis, int n);
