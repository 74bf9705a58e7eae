// Cube model: solved state, twists and their conventions, and known facts of
// the real puzzle that the twist must reproduce.
#include "model/RubikCube.h"

#include "CubeChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace cubecheck;
using Action = RubikCube::Action;

namespace {

bool IsIdentityRotation(const CubieTransform& t)
{
    const double identity[12] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0 };
    for (int e = 0; e < 12; ++e)
        if (t[e] != identity[e])
            return false;
    return t[15] == 1;
}

// Indices of the cubies whose transform differs from the one in `before`.
std::vector<int> MovedCubies(const RubikCube& before, const RubikCube& after)
{
    std::vector<int> moved;
    for (int i = 0; i < before.CubieCount(); ++i)
        if (std::memcmp(&before.cubies[i], &after.cubies[i], sizeof(CubieTransform)) != 0)
            moved.push_back(i);
    return moved;
}

RubikCube Scrambled(int n, unsigned seed, int twists = 40)
{
    std::mt19937 random(seed);
    RubikCube cube(n);
    for (int k = 0; k < twists; ++k) {
        const uint8_t layers = static_cast<uint8_t>(random() & 0xff);
        const int8_t axis = static_cast<int8_t>(int(random() % 7) - 3);
        cube.Twist(Action(layers, axis));
    }
    return cube;
}

// How often the sequence must be applied to a solved cube until it looks
// solved again (0 if not within `limit`).
int Order(const std::string& notation, int n, int limit = 5000,
          bool (*same)(const RubikCube&, const RubikCube&) = LookSame)
{
    const RubikCube solved(n);
    RubikCube cube(n);
    const std::vector<Action> sequence = Moves(notation, n);
    for (int k = 1; k <= limit; ++k) {
        Apply(cube, sequence);
        if (same(cube, solved))
            return k;
    }
    return 0;
}

} // namespace

TEST(RubikCubeTest, SolvedCubiesSitAtTheirHomeCentresUnturned)
{
    struct Case { int n, index; double x, y, z; };
    const Case cases[] = {
        { 2, 0, -1, -1, -1 }, { 2, 1, 1, -1, -1 }, { 2, 2, -1, 1, -1 }, { 2, 3, 1, 1, -1 },
        { 2, 4, -1, -1, 1 },  { 2, 5, 1, -1, 1 },  { 2, 6, -1, 1, 1 },  { 2, 7, 1, 1, 1 },
        { 3, 0, -2, -2, -2 }, { 3, 1, 0, -2, -2 }, { 3, 3, -2, 0, -2 }, { 3, 9, -2, -2, 0 },
        { 3, 13, 0, 0, 0 },   { 3, 15, -2, 2, 0 }, { 3, 26, 2, 2, 2 },
        { 8, 0, -7, -7, -7 }, { 8, 511, 7, 7, 7 }, { 8, 8 + 64 * 7, -7, -5, 7 },
    };
    for (const Case& c : cases) {
        const RubikCube cube(c.n);
        const CubieTransform& t = cube.cubies[c.index];
        EXPECT_EQ(Translation(t), (Point{ c.x, c.y, c.z })) << "n " << c.n << " cubie " << c.index;
        EXPECT_TRUE(IsIdentityRotation(t)) << "n " << c.n << " cubie " << c.index;
    }
    for (int n = 2; n <= 8; ++n) {
        const RubikCube cube(n);
        EXPECT_EQ(cube.size, n);
        EXPECT_EQ(cube.CubieCount(), n * n * n);
        for (int i = 0; i < cube.CubieCount(); ++i) {
            ASSERT_EQ(Translation(cube.cubies[i]), HomeCentre(i, n)) << "n " << n << " cubie " << i;
            ASSERT_TRUE(IsIdentityRotation(cube.cubies[i])) << "n " << n << " cubie " << i;
        }
    }
}

// Each matrix must carry a point the way the axis code says, and a twist of
// the whole cube must carry every cubie centre the same way.
TEST(RubikCubeTest, RotationMatricesAndTwistsFollowTheAxisCodes)
{
    struct Case { int axis; Point image; }; // image of the point (x, y, z) = (1, 2, 3)
    const Case cases[] = {
        { +1, { 1, -3, 2 } },  // (x, -z, y)
        { -1, { 1, 3, -2 } },  // (x, z, -y)
        { +2, { 3, 2, -1 } },  // (z, y, -x)
        { -2, { -3, 2, 1 } },  // (-z, y, x)
        { +3, { -2, 1, 3 } },  // (-y, x, z)
        { -3, { 2, -1, 3 } },  // (y, -x, z)
        { 0, { 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        const CubieTransform& r = rotationMatrices[c.axis + 3];
        EXPECT_EQ(Rotate(r, { 1, 2, 3 }), c.image) << "axis " << c.axis;
        EXPECT_EQ(Translation(r), (Point{ 0, 0, 0 })) << "axis " << c.axis;
        EXPECT_EQ(r[3], 0); EXPECT_EQ(r[7], 0); EXPECT_EQ(r[11], 0); EXPECT_EQ(r[15], 1);

        // A positive code turns counter-clockwise seen from the positive end:
        // the right-hand rule, so the first in-plane axis goes to the second.
        if (c.axis > 0) {
            const int a = c.axis - 1, u = (a + 1) % 3, v = (a + 2) % 3;
            Point eu{}, ev{};
            eu[u] = 1;
            ev[v] = 1;
            EXPECT_EQ(Rotate(r, eu), ev) << "axis " << c.axis;
        }

        for (int n = 2; n <= 4; ++n) {
            RubikCube cube(n);
            cube.Twist(Action(255, static_cast<int8_t>(c.axis)));
            for (int i = 0; i < cube.CubieCount(); ++i) {
                const Point home = HomeCentre(i, n);
                const Point expected = Rotate(r, home);
                ASSERT_EQ(Translation(cube.cubies[i]), expected) << "axis " << c.axis << " n " << n << " cubie " << i;
                for (int e = 0; e < 12; ++e)
                    ASSERT_EQ(cube.cubies[i][e], r[e]) << "axis " << c.axis << " cubie " << i << " element " << e;
            }
        }
    }
}

TEST(RubikCubeTest, LayerOneAboutPlusXTurnsTheNineCubiesAtTheNegativeXEnd)
{
    const RubikCube solved(3);
    RubikCube cube(3);
    cube.Twist(Action(1, +1));

    const std::vector<int> moved = MovedCubies(solved, cube);
    std::vector<int> atNegativeX;
    for (int i = 0; i < 27; ++i)
        if (HomeCentre(i, 3)[0] == -2) // the face centre among them turns in place
            atNegativeX.push_back(i);
    EXPECT_EQ(moved, atNegativeX);
    EXPECT_EQ(moved.size(), 9u);
    for (int i : moved)
        EXPECT_EQ(cube.cubies[i][12], -2) << "cubie " << i;

    const int i = CubieAt(solved, { -2, 2, 0 });
    ASSERT_EQ(i, 15);
    EXPECT_EQ(Translation(cube.cubies[i]), (Point{ -2, 0, 2 }));
    for (int e = 0; e < 12; ++e)
        EXPECT_EQ(cube.cubies[i][e], rotationMatrices[1 + 3][e]) << "element " << e;
    EXPECT_EQ(cube.cubies[i][15], 1);
}

TEST(RubikCubeTest, TwistsThatSelectNothingChangeNothing)
{
    struct Case { int n; uint8_t layers; int8_t axis; };
    const Case cases[] = {
        { 3, 0, +1 }, { 3, 0, -3 }, { 3, 7, 0 }, { 3, 255, 0 }, { 3, 2, 0 },
        { 3, 8, +2 }, { 3, 8, -1 }, { 3, 248, +3 }, { 2, 252, -2 }, { 7, 128, +1 },
        { 8, 0, +3 }, { 8, 255, 0 },
    };
    for (const Case& c : cases) {
        RubikCube cube = Scrambled(c.n, 7);
        const RubikCube before = cube;
        cube.Twist(Action(c.layers, c.axis));
        EXPECT_TRUE(SameBits(cube, before)) << "n " << c.n << " layers " << int(c.layers) << " axis " << int(c.axis);
    }
}

TEST(RubikCubeTest, LayerBitKTurnsExactlyTheCubiesAtCoordinateTwoKMinusNPlusOne)
{
    for (int n = 2; n <= 8; ++n)
        for (int axis : { -3, -2, -1, 1, 2, 3 })
            for (int k = 0; k < 8; ++k) {
                const RubikCube before = Scrambled(n, 100 + n);
                RubikCube cube = before;
                cube.Twist(Action(static_cast<uint8_t>(1u << k), static_cast<int8_t>(axis)));
                std::vector<int> expected;
                for (int i = 0; i < cube.CubieCount(); ++i)
                    if (k < n && before.cubies[i][11 + std::abs(axis)] == 2 * k - (n - 1))
                        expected.push_back(i);
                ASSERT_EQ(MovedCubies(before, cube), expected) << "n " << n << " axis " << axis << " bit " << k;
            }

    // The top bit on the largest cube is the layer at +7.
    RubikCube cube(8);
    const RubikCube solved(8);
    cube.Twist(Action(128, -2));
    const std::vector<int> moved = MovedCubies(solved, cube);
    EXPECT_EQ(moved.size(), 64u);
    for (int i : moved)
        EXPECT_EQ(HomeCentre(i, 8)[1], 7) << "cubie " << i;
}

TEST(RubikCubeTest, AllBitsTurnTheWholeCube)
{
    for (int n = 2; n <= 8; ++n) {
        const RubikCube solved(n);
        RubikCube cube(n);
        cube.Twist(Action(255, +3));
        EXPECT_EQ(MovedCubies(solved, cube).size(), size_t(n * n * n)) << "n " << n;
    }
}

TEST(RubikCubeTest, FourEqualTwistsOrATwistAndItsInverseRestoreEveryBit)
{
    for (int n = 2; n <= 8; ++n)
        for (int axis = -3; axis <= 3; ++axis)
            for (uint8_t layers : { 1, 2, 5, 6, 128, 255, 0x5a }) {
                const RubikCube before = Scrambled(n, 300 + n * 7 + axis);
                const Action a(layers, static_cast<int8_t>(axis));

                RubikCube cube = before;
                cube.Twist(a);
                cube.Twist(a.Inverse());
                EXPECT_TRUE(SameBits(cube, before)) << "inverse, n " << n << " axis " << axis << " layers " << int(layers);

                for (int k = 0; k < 4; ++k)
                    cube.Twist(a);
                EXPECT_TRUE(SameBits(cube, before)) << "four times, n " << n << " axis " << axis << " layers " << int(layers);
            }
}

TEST(RubikCubeTest, ResetRestoresTheSolvedCubeAndWritesEveryElement)
{
    for (int n = 2; n <= 8; ++n) {
        RubikCube cube = Scrambled(n, 11, 100);
        ASSERT_FALSE(SameBits(cube, RubikCube(n)));
        cube.Reset(cube.cubies.data());
        EXPECT_EQ(cube.size, n);
        EXPECT_TRUE(SameBits(cube, RubikCube(n))) << "n " << n;

        // Reset into an array holding rubbish: all sixteen elements written.
        std::vector<CubieTransform> target(n * n * n);
        for (CubieTransform& t : target)
            std::fill(t.m, t.m + 16, std::numeric_limits<double>::quiet_NaN());
        cube.Reset(target.data());
        EXPECT_EQ(std::memcmp(target.data(), RubikCube(n).cubies.data(), sizeof(CubieTransform) * n * n * n), 0) << "n " << n;
    }
}

TEST(RubikCubeTest, CopiesAreIndependent)
{
    RubikCube original(4);
    RubikCube copy = original;
    copy.Twist(Action(1, +1));
    EXPECT_TRUE(SameBits(original, RubikCube(4)));

    RubikCube assigned(2);
    assigned = copy;
    EXPECT_TRUE(SameBits(assigned, copy));
    assigned.Twist(Action(1, -1));
    EXPECT_TRUE(SameBits(assigned, RubikCube(4)));
    EXPECT_FALSE(SameBits(copy, RubikCube(4)));
}

// Known orders of move sequences on the real puzzle. The orders count until
// the cube looks solved: the orientation of a face centre cannot be seen.
TEST(RubikCubeTest, MoveSequencesHaveTheOrdersKnownFromThePuzzle)
{
    struct Case { const char* name; const char* moves; int n; int order; };
    const Case cases[] = {
        { "quarter face turn",       "R",                                       3, 4 },
        { "half face turn",          "U2",                                      3, 2 },
        { "quarter slice turn",      "M",                                       3, 4 },
        { "sexy move",               "R U R' U'",                               3, 6 },
        { "R U",                     "R U",                                     3, 105 },
        { "R U'",                    "R U'",                                    3, 63 },
        { "sune",                    "R U R' U R U2 R'",                        3, 6 },
        { "T permutation",           "R U R' U' R' F R2 U' R' U' R U R' F'",   3, 2 },
        { "checkerboard",            "M2 E2 S2",                                3, 2 },
        { "pons asinorum",           "R2 L2 U2 D2 F2 B2",                       3, 2 },
        { "longest order",           "R U2 D' B D'",                            3, 1260 },
        { "superflip",               "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 3, 2 },
        { "R U on the pocket cube",  "R U",                                     2, 15 },
        { "opposite faces commute",  "R L' R' L",                               3, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Order(c.moves, c.n), c.order) << c.name << ": " << c.moves;

    // Counting the turned face centres too: R U turns the R and U centres a
    // quarter each time, so 105 repetitions leave them turned.
    EXPECT_EQ(Order("R U", 3, 5000, SameBits), 420);
}

TEST(RubikCubeTest, SuperflipFlipsEveryEdgeInPlace)
{
    RubikCube cube(3);
    Apply(cube, Moves("U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 3));
    for (int i = 0; i < 27; ++i) {
        const std::vector<Point> stickers = HomeStickerNormals(i, 3);
        if (stickers.empty())
            continue;
        EXPECT_EQ(Translation(cube.cubies[i]), HomeCentre(i, 3)) << "cubie " << i;
        if (stickers.size() == 2) {
            EXPECT_EQ(Rotate(cube.cubies[i], stickers[0]), stickers[1]) << "edge " << i;
            EXPECT_EQ(Rotate(cube.cubies[i], stickers[1]), stickers[0]) << "edge " << i;
        } else {
            for (const Point& e : stickers)
                EXPECT_EQ(Rotate(cube.cubies[i], e), e) << "cubie " << i;
        }
    }
}

// Turning a face clockwise as seen from outside it: R carries the front
// right edge up to the top (the sticker facing front ends up facing up).
TEST(RubikCubeTest, ClockwiseFaceTurnsMoveStickersTheWayThePuzzleDoes)
{
    struct Case { const char* move; Point from, to, faceBefore, faceAfter; };
    const Case cases[] = {
        { "R", { 2, 0, 2 },  { 2, 2, 0 },  { 0, 0, 1 },  { 0, 1, 0 } },  // front to top
        { "U", { 0, 2, 2 },  { -2, 2, 0 }, { 0, 0, 1 },  { -1, 0, 0 } }, // front to left
        { "F", { 0, 2, 2 },  { 2, 0, 2 },  { 0, 1, 0 },  { 1, 0, 0 } },  // top to right
        { "L", { -2, 2, 0 }, { -2, 0, 2 }, { 0, 1, 0 },  { 0, 0, 1 } },  // top to front
        { "D", { 0, -2, 2 }, { 2, -2, 0 }, { 0, 0, 1 },  { 1, 0, 0 } },  // front to right
        { "B", { 0, 2, -2 }, { -2, 0, -2 }, { 0, 1, 0 }, { -1, 0, 0 } }, // top to left
    };
    for (const Case& c : cases) {
        RubikCube cube(3);
        const int i = CubieAt(cube, c.from);
        Apply(cube, Moves(c.move, 3));
        EXPECT_EQ(Translation(cube.cubies[i]), c.to) << c.move;
        EXPECT_EQ(Rotate(cube.cubies[i], c.faceBefore), c.faceAfter) << c.move;
    }
}
