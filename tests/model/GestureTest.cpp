// Mouse gestures in model space: the twist a drag on a face makes, and the
// whole-cube turn a click beside the cube makes.
#include "model/Gesture.h"

#include "CubeChecks.h"
#include "model/CommandRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace cubecheck;
using Action = RubikCube::Action;

namespace {

struct DragCase {
    const char* what;
    int n;
    Vec3 start, drag;
    uint8_t layers;
    int8_t axis;
};

void ExpectDrags(const std::vector<DragCase>& cases)
{
    for (const DragCase& c : cases) {
        const Action a = DragAction(c.start, c.drag, c.n);
        EXPECT_EQ(int(a.layers), int(c.layers)) << c.what;
        EXPECT_EQ(int(a.axis), int(c.axis)) << c.what;
    }
}

} // namespace

// On a 3×3×3 cube the start points below lie in layers: coordinate -1.5 is
// layer 1 (mask 1), 0.5 layer 2 (mask 2), 2.5 layer 3 (mask 4).
TEST(GestureTest, DragOnEachFaceAlongEachDirection)
{
    ExpectDrags({
        { "+x face, up",         3, { 3, 0.5, -1.5 },  { 0, 1, 0.2 },    1, +3 },
        { "+x face, down",       3, { 3, 0.5, -1.5 },  { 0, -1, 0.2 },   1, -3 },
        { "+x face, +z",         3, { 3, 0.5, -1.5 },  { 0, 0.2, 1 },    2, -2 },
        { "+x face, -z",         3, { 3, 0.5, -1.5 },  { 0, 0.2, -1 },   2, +2 },
        { "-x face, up",         3, { -3, 0.5, -1.5 }, { 0, 1, 0.2 },    1, -3 },
        { "-x face, down",       3, { -3, 0.5, -1.5 }, { 0, -1, 0.2 },   1, +3 },
        { "-x face, +z",         3, { -3, 0.5, -1.5 }, { 0, 0.2, 1 },    2, +2 },
        { "-x face, -z",         3, { -3, 0.5, -1.5 }, { 0, 0.2, -1 },   2, -2 },
        { "+y face, +z",         3, { -1.5, 3, 2.5 },  { 0.2, 0, 1 },    1, +1 },
        { "+y face, -z",         3, { -1.5, 3, 2.5 },  { 0.2, 0, -1 },   1, -1 },
        { "+y face, +x",         3, { -1.5, 3, 2.5 },  { 1, 0, 0.2 },    4, -3 },
        { "+y face, -x",         3, { -1.5, 3, 2.5 },  { -1, 0, 0.2 },   4, +3 },
        { "-y face, +z",         3, { -1.5, -3, 2.5 }, { 0.2, 0, 1 },    1, -1 },
        { "-y face, -z",         3, { -1.5, -3, 2.5 }, { 0.2, 0, -1 },   1, +1 },
        { "-y face, +x",         3, { -1.5, -3, 2.5 }, { 1, 0, 0.2 },    4, +3 },
        { "-y face, -x",         3, { -1.5, -3, 2.5 }, { -1, 0, 0.2 },   4, -3 },
        { "+z face, +x",         3, { 0.5, 2.5, 3 },   { 1, 0.2, 0 },    4, +2 },
        { "+z face, -x",         3, { 0.5, 2.5, 3 },   { -1, 0.2, 0 },   4, -2 },
        { "+z face, up",         3, { 0.5, 2.5, 3 },   { 0.2, 1, 0 },    2, -1 },
        { "+z face, down",       3, { 0.5, 2.5, 3 },   { 0.2, -1, 0 },   2, +1 },
        { "-z face, +x",         3, { 0.5, 2.5, -3 },  { 1, 0.2, 0 },    4, -2 },
        { "-z face, -x",         3, { 0.5, 2.5, -3 },  { -1, 0.2, 0 },   4, +2 },
        { "-z face, up",         3, { 0.5, 2.5, -3 },  { 0.2, 1, 0 },    2, +1 },
        { "-z face, down",       3, { 0.5, 2.5, -3 },  { 0.2, -1, 0 },   2, -1 },
        // The component along the face normal plays no part.
        { "+x face, up, big normal part",   3, { 3, 0.5, -1.5 }, { 50, 1, 0.2 },  1, +3 },
        { "+y face, -x, big normal part",   3, { -1.5, 3, 2.5 }, { -1, -9, 0.2 }, 4, +3 },
        { "-z face, down, big normal part", 3, { 0.5, 2.5, -3 }, { 0.2, -1, 7 },  2, -1 },
        // Within the face tolerance, not exactly on the plane.
        { "+x face, 0.09 outside",  3, { 3.09, 0.5, -1.5 },  { 0, 1, 0 }, 1, +3 },
        { "-y face, 0.09 inside",   3, { -1.5, -2.91, 2.5 }, { 1, 0, 0 }, 4, +3 },
        // Just beyond the negative rim the layer coordinate still truncates to layer 1.
        { "+x face, beyond -z rim", 3, { 3, 0.5, -3.05 },    { 0, 1, 0 }, 1, +3 },
        { "+x face, beyond -y rim", 8, { 8, -8.05, 0.5 },    { 0, 0, 1 }, 1, -2 },
    });
}

TEST(GestureTest, TiesAndZeroProducts)
{
    ExpectDrags({
        // Equal in-plane components: z wins on an x face, x on a y face, y on a z face.
        { "x face tie, +z",    3, { 3, 0.5, -1.5 }, { 0, 1, 1 },     2, -2 },
        { "x face tie, -z",    3, { 3, 0.5, -1.5 }, { 0, 1, -1 },    2, +2 },
        { "y face tie, +x",    3, { -1.5, 3, 2.5 }, { 1, 0, 1 },     4, -3 },
        { "y face tie, -x",    3, { -1.5, 3, 2.5 }, { -1, 0, -1 },   4, +3 },
        { "z face tie, +y",    3, { 0.5, 2.5, 3 },  { -1, 1, 0 },    2, -1 },
        { "z face tie, -y",    3, { 0.5, 2.5, 3 },  { 1, -1, 0 },    2, +1 },
        // No in-plane movement: the product is 0 and gives the negative code.
        { "x face, along the normal", 3, { 3, 0.5, -1.5 },  { 1, 0, 0 },       2, -2 },
        { "x face, no drag",          3, { -3, 0.5, -1.5 }, { 0, 0, 0 },       2, -2 },
        { "x face, negative zeros",   3, { 3, 0.5, -1.5 },  { 1, -0.0, -0.0 }, 2, -2 },
        { "y face, along the normal", 3, { -1.5, 3, 2.5 },  { 0, -1, 0 },      4, -3 },
        { "y face, negative zeros",   3, { -1.5, -3, 2.5 }, { -0.0, 1, -0.0 }, 4, -3 },
        { "z face, along the normal", 3, { 0.5, 2.5, 3 },   { 0, 0, 1 },       2, -1 },
        { "z face, negative zeros",   3, { 0.5, 2.5, -3 },  { -0.0, -0.0, 1 }, 2, -1 },
    });
}

// Near an edge or corner a point can lie within 0.1 of two or three face
// planes; the x face is taken before y, and y before z. Each case below would
// give another twist on the other face.
TEST(GestureTest, FaceOrderNearEdgesAndCorners)
{
    ExpectDrags({
        { "x and y: x",       3, { 3, 2.95, 0.5 },     { 0, 0, 1 }, 4, -2 },
        { "x and z: x",       3, { -3.05, 0.5, 2.95 }, { 0, 1, 0 }, 4, -3 },
        { "y and z: y",       3, { 0.5, -3.05, 2.92 }, { 1, 0, 0 }, 4, +3 },
        { "x, y and z: x",    3, { -2.95, -3, 3.05 },  { 0, 0, 1 }, 1, +2 },
        { "8: x and y: x",    8, { 8, 7.95, 0.5 },     { 0, 0, -1 }, 128, +2 },
    });
}

TEST(GestureTest, StartOffEveryFaceTurnsNothing)
{
    struct Case { int n; Vec3 start; };
    const Case cases[] = {
        { 3, { 0, 0, 0 } },
        { 3, { 2.8, 1, 1 } },
        { 3, { 3.1, 0, 0 } },     // just outside the tolerance
        { 3, { 0, -2.9, 0 } },    // just inside it, on the other side
        { 3, { 1, 1, 3.5 } },
        { 2, { 1, 1, 1 } },       // a cubie centre, not a face
        { 8, { 7, 7, 7 } },
        { 3, { 40, -55, 300 } },  // the far clipping plane behind the cube
    };
    for (const Case& c : cases)
        for (const Vec3& drag : { Vec3{ 1, 0, 0 }, Vec3{ 0, 1, 0 }, Vec3{ 0, 0, 1 }, Vec3{ -1, -1, -1 } }) {
            const Action a = DragAction(c.start, drag, c.n);
            EXPECT_EQ(a, Action(0, 0)) << "n " << c.n << " start " << c.start[0] << ", " << c.start[1] << ", " << c.start[2];
        }
}

// The layer under the start point: the layer coordinate c spans the layer
// p from 2p - n to 2p - n + 2.
TEST(GestureTest, LayerFromTheLayerCoordinateOnEverySize)
{
    for (int n = 2; n <= 8; ++n)
        for (int p = 0; p < n; ++p)
            for (double within : { 0.0, 0.05, 1.0, 1.95 }) {
                const double c = 2 * p - n + within;
                // +z face, drag along x: the layer is chosen along y. (Near
                // c = -n the point would lie on the -y face as well.)
                if (std::fabs(std::fabs(c) - n) >= kFaceTolerance) {
                    const Action a = DragAction({ 0.3, c, double(n) }, { 1, 0.1, 0 }, n);
                    EXPECT_EQ(int(a.layers), 1 << p) << "n " << n << " coordinate " << c;
                }
                // -x face, drag along y: the layer is chosen along z.
                const Action b = DragAction({ double(-n), 0.3, c }, { 0, -1, 0.1 }, n);
                EXPECT_EQ(int(b.layers), 1 << p) << "n " << n << " coordinate " << c;
            }
}

// A start point at the rim, with its layer coordinate on a face plane, has
// no layer of its own: it turns nothing (and on the largest cube reads no
// ninth table entry).
TEST(GestureTest, RimStartSelectsNoLayer)
{
    struct Case { int n; Vec3 start, drag; int8_t axis; };
    const Case cases[] = {
        { 8, { 8, 3, 8 },    { 0, 1, 0 },  +3 },
        { 8, { 1, 8, 8 },    { 1, 0, 0 },  -3 },
        { 8, { 8.05, 8, 2 }, { 0, 0, -1 }, +2 },
        { 8, { 3, 8, 8.05 }, { 1, 0, 0 },  -3 },
        { 3, { 3, 0, 3 },    { 0, 1, 0 },  +3 },
        { 3, { 0.5, 3, 3 },  { 1, 0, 0 },  -3 },
        { 5, { 5, 5, 0 },    { 0, 0, 1 },  -2 },
        { 2, { 1, 2, 2 },    { 1, 0, 0 },  -3 },
    };
    for (const Case& c : cases) {
        const Action a = DragAction(c.start, c.drag, c.n);
        EXPECT_EQ(a.layers & AllLayers(c.n), 0) << "n " << c.n << " layers " << int(a.layers);
        if (c.n == 8) {
            EXPECT_EQ(a.layers, 0);
        }
        EXPECT_EQ(a.axis, c.axis) << "n " << c.n;
        RubikCube cube(c.n);
        cube.Twist(a);
        EXPECT_TRUE(SameBits(cube, RubikCube(c.n))) << "n " << c.n;
    }
}

// The real test of the drag table: press on a sticker, drag along one axis
// of its face, apply the twist, and the sticker must have moved that way
// (and not at all along the face's other axis), on every face of every
// size, for every sticker.
TEST(GestureTest, DraggedStickerMovesTheWayThePointerMoved)
{
    for (int n : { 2, 3, 4, 5, 8 })
        for (int face = 0; face < 3; ++face)
            for (int side : { +1, -1 })
                for (int along : { (face + 1) % 3, (face + 2) % 3 })
                    for (int sense : { +1, -1 })
                        for (int p = 0; p < n; ++p)
                            for (int q = 0; q < n; ++q) {
                                const int other = 3 - face - along;
                                Point centre{};
                                centre[face] = side * (n - 1);
                                centre[along] = 2 * p - (n - 1);
                                centre[other] = 2 * q - (n - 1);
                                Vec3 start{}, drag{};
                                start[face] = side * n;
                                start[along] = centre[along] + 0.3;
                                start[other] = centre[other] - 0.4;
                                drag[along] = sense * 1.0;
                                drag[other] = 0.35 * sense;
                                drag[face] = 0.5;

                                RubikCube cube(n);
                                const int i = CubieAt(cube, centre);
                                ASSERT_GE(i, 0);
                                Point normal{};
                                normal[face] = side;
                                Point before = centre;
                                before[face] += side;

                                const Action a = DragAction(start, drag, n);
                                ASSERT_NE(a.axis, 0);
                                cube.Twist(a);
                                const Point turned = Rotate(cube.cubies[i], normal);
                                const Point moved = Translation(cube.cubies[i]);
                                const Point after = { moved[0] + turned[0], moved[1] + turned[1], moved[2] + turned[2] };

                                const std::string where = "n " + std::to_string(n) + " face " + std::to_string(side * (face + 1)) +
                                                          " drag along " + std::to_string(sense * (along + 1)) +
                                                          " sticker " + std::to_string(p) + "," + std::to_string(q);
                                ASSERT_GT(sense * (after[along] - before[along]), 0) << where;
                                ASSERT_EQ(after[other], before[other]) << where;

                                // The whole layer under the press turned, nothing else.
                                int turnedCubies = 0;
                                const RubikCube solved(n);
                                for (int k = 0; k < cube.CubieCount(); ++k)
                                    turnedCubies += std::memcmp(&cube.cubies[k], &solved.cubies[k], sizeof(CubieTransform)) != 0;
                                ASSERT_EQ(turnedCubies, n * n) << where;
                            }
}

TEST(GestureTest, WholeCubeSectors)
{
    struct Case { double angle; int8_t axis; };
    const Case cases[] = {
        { -180, -3 }, { -150, -3 },
        { -140, +2 }, { std::nextafter(-140.0, -200.0), -3 },
        { -90, +2 },
        { -80, -1 },  { std::nextafter(-80.0, -200.0), +2 },
        { -45, -1 },
        { -30, +3 },  { std::nextafter(-30.0, -200.0), -1 },
        { 0, +3 },
        { 40, -2 },   { std::nextafter(40.0, -200.0), +3 },
        { 90, -2 },
        { 100, +1 },  { std::nextafter(100.0, -200.0), -2 },
        { 135, +1 },
        { 150, -3 },  { std::nextafter(150.0, -200.0), +1 },
        { 180, -3 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(WholeCubeAxis(c.angle)), int(c.axis)) << "angle " << c.angle;
}

// Window y grows downward; the angle is measured from the viewport centre
// (halved by integer division) with 0 to the right and +90 up.
TEST(GestureTest, ClickAngleAroundTheCentre)
{
    struct Case { int x, y, w, h; double angle; int8_t axis; };
    const Case cases[] = {
        { 150, 50, 200, 100, 0, +3 },      // right
        { 100, 0, 200, 100, 90, -2 },      // up
        { 50, 50, 200, 100, 180, -3 },     // left
        { 100, 100, 200, 100, -90, +2 },   // down
        { 150, 0, 200, 100, 45, -2 },      // upper right
        { 50, 0, 200, 100, 135, +1 },      // upper left
        { 150, 100, 200, 100, -45, -1 },   // lower right
        { 50, 100, 200, 100, -135, +2 },   // lower left
        { 300, 50, 201, 101, 0, +3 },      // odd sizes: the centre is (100, 50)
        { 100, 10, 201, 101, 90, -2 },
    };
    for (const Case& c : cases) {
        const double angle = ClickAngle(c.x, c.y, c.w, c.h);
        EXPECT_NEAR(angle, c.angle, 1e-9) << "click at " << c.x << ", " << c.y;
        EXPECT_EQ(int(WholeCubeAxis(angle)), int(c.axis)) << "click at " << c.x << ", " << c.y;
    }
}

TEST(GestureTest, LengthsInModelSpace)
{
    EXPECT_EQ(SquaredLength({ 1, -2, 2 }), 9);
    EXPECT_EQ(Distance({ 1, 1, 1 }, { 2, 3, -1 }), 3);
    EXPECT_EQ(Distance({ 0, 0, 0 }, { 0, 0, 0 }), 0);
}
