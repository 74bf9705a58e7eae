// Helpers for the model tests: reading cubie transforms, comparing cubes, and
// the standard face-turn notation of the 3×3×3 puzzle written as Actions.
#pragma once

#include "model/RubikCube.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace cubecheck {

using Point = std::array<double, 3>;

inline Point Translation(const CubieTransform& t) { return { t[12], t[13], t[14] }; }

// Home grid position of cubie i, as cube coordinates.
inline Point HomeCentre(int i, int n)
{
    return { double(2 * (i % n) - (n - 1)),
             double(2 * ((i % (n * n)) / n) - (n - 1)),
             double(2 * (i / (n * n)) - (n - 1)) };
}

// The rotation part applied to a vector (column-major storage).
inline Point Rotate(const CubieTransform& t, const Point& v)
{
    Point r{};
    for (int row = 0; row < 3; ++row)
        r[row] = t[row] * v[0] + t[4 + row] * v[1] + t[8 + row] * v[2];
    return r;
}

// Same size and every transform identical bit for bit.
inline bool SameBits(const RubikCube& a, const RubikCube& b)
{
    return a.size == b.size &&
           std::memcmp(a.cubies.data(), b.cubies.data(), sizeof(CubieTransform) * a.CubieCount()) == 0;
}

// Index of the cubie whose centre currently lies at `p`, or -1.
inline int CubieAt(const RubikCube& cube, const Point& p)
{
    for (int i = 0; i < cube.CubieCount(); ++i)
        if (Translation(cube.cubies[i]) == p)
            return i;
    return -1;
}

// The outward normals of the stickers a cubie carries: one for each axis on
// which its home position lies on a face.
inline std::vector<Point> HomeStickerNormals(int i, int n)
{
    std::vector<Point> normals;
    const Point home = HomeCentre(i, n);
    for (int a = 0; a < 3; ++a)
        if (home[a] == n - 1 || home[a] == -(n - 1)) {
            Point e{};
            e[a] = home[a] > 0 ? 1 : -1;
            normals.push_back(e);
        }
    return normals;
}

// Same as seen from outside: every sticker sits at the same place facing the
// same way. A face centre of an odd cube turned about its own normal, or an
// inner cubie, looks the same whatever its rotation.
inline bool LookSame(const RubikCube& a, const RubikCube& b)
{
    if (a.size != b.size)
        return false;
    for (int i = 0; i < a.CubieCount(); ++i) {
        for (const Point& e : HomeStickerNormals(i, a.size)) {
            if (Translation(a.cubies[i]) != Translation(b.cubies[i]) ||
                Rotate(a.cubies[i], e) != Rotate(b.cubies[i], e))
                return false;
        }
    }
    return true;
}

// A move letter of the notation, written out for one frame of axes: which
// layers it turns and the axis code of its clockwise turn.
struct MoveLetter {
    enum Layers { Low, High, Middle, All };
    char letter;
    Layers layers; // the layer at the negative end, the positive end, the middle of an odd cube, or all
    int axis;
};

// Moves in face-turn notation read by a table of letters: each letter
// optionally followed by ' (inverse) or 2 (half turn).
inline std::vector<RubikCube::Action> MovesBy(const std::vector<MoveLetter>& letters,
                                              const std::string& notation, int n)
{
    const uint8_t masks[4] = { 1, static_cast<uint8_t>(1u << (n - 1)), static_cast<uint8_t>(1u << (n / 2)),
                               static_cast<uint8_t>((1u << n) - 1) };
    std::vector<RubikCube::Action> actions;
    std::istringstream in(notation);
    std::string token;
    while (in >> token) {
        const MoveLetter* found = nullptr;
        for (const MoveLetter& m : letters)
            if (m.letter == token[0])
                found = &m;
        if (!found) {
            ADD_FAILURE() << "unknown move " << token;
            return actions;
        }
        RubikCube::Action a(masks[found->layers], static_cast<int8_t>(found->axis));
        const std::string suffix = token.substr(1);
        if (suffix == "'")
            a = a.Inverse();
        actions.push_back(a);
        if (suffix == "2")
            actions.push_back(a);
    }
    return actions;
}

// Face-turn notation: R, L, U, D, F, B (outer layers), M, E, S (middle slice
// of a 3×3×3), each optionally followed by ' (inverse) or 2 (half turn).
// x points right, y up, z towards the viewer (the front face F). A plain
// letter turns its face clockwise as seen from outside that face: R is the
// x layer at the positive end turned clockwise seen from +x, which is the
// negative axis code. M turns like L, E like D, S like F.
inline std::vector<RubikCube::Action> Moves(const std::string& notation, int n)
{
    static const std::vector<MoveLetter> kLetters = {
        { 'R', MoveLetter::High,   -1 },
        { 'L', MoveLetter::Low,    +1 },
        { 'U', MoveLetter::High,   -2 },
        { 'D', MoveLetter::Low,    +2 },
        { 'F', MoveLetter::High,   -3 },
        { 'B', MoveLetter::Low,    +3 },
        { 'M', MoveLetter::Middle, +1 },
        { 'E', MoveLetter::Middle, +2 },
        { 'S', MoveLetter::Middle, -3 },
    };
    return MovesBy(kLetters, notation, n);
}

inline void Apply(RubikCube& cube, const std::vector<RubikCube::Action>& actions)
{
    for (const RubikCube::Action& a : actions)
        cube.Twist(a);
}

} // namespace cubecheck
