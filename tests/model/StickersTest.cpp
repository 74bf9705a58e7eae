// Reading the stickers off the cubies, checked against what a real cube shows.
#include "model/Stickers.h"
#include "model/CommandRules.h"
#include "CubeChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Action = RubikCube::Action;

// Standard face turns as twists: clockwise seen from the face.
Action U(int n) { return Action(static_cast<uint8_t>(1u << (n - 1)), -3); }
Action R(int n) { return Action(static_cast<uint8_t>(1u << (n - 1)), -2); }

TEST(StickersTest, SolvedCubeShowsEachFaceInItsColour)
{
    for (int n = 2; n <= 8; ++n) {
        const RubikCube cube(n);
        EXPECT_EQ(ReadStickers(cube), SolvedStickers(n)) << n;
        EXPECT_TRUE(IsSolved(cube)) << n;
    }
}

// U turns the top row of F to L and brings R's colour to F's top row; R
// brings F's colour up to U's right column and D's colour to F's.
TEST(StickersTest, FaceTurnsMoveStickersAsOnTheRealCube)
{
    for (int n = 2; n <= 8; ++n) {
        RubikCube cube(n);
        cube.Twist(U(n));
        Stickers s = ReadStickers(cube);
        for (int c = 0; c < n; ++c) {
            EXPECT_EQ(s.At(Face::F, 0, c), Face::R) << n;
            EXPECT_EQ(s.At(Face::L, 0, c), Face::F) << n;
            EXPECT_EQ(s.At(Face::B, 0, c), Face::L) << n;
            EXPECT_EQ(s.At(Face::R, 0, c), Face::B) << n;
            if (n > 2) {
                EXPECT_EQ(s.At(Face::F, 1, c), Face::F) << n;
            }
        }
        cube = RubikCube(n);
        cube.Twist(R(n));
        s = ReadStickers(cube);
        for (int r = 0; r < n; ++r) {
            EXPECT_EQ(s.At(Face::U, r, n - 1), Face::F) << n;
            EXPECT_EQ(s.At(Face::F, r, n - 1), Face::D) << n;
            EXPECT_EQ(s.At(Face::B, r, 0), Face::U) << n;
            EXPECT_EQ(s.At(Face::D, r, n - 1), Face::B) << n;
        }
    }
}

TEST(StickersTest, SolvedInAnyOrientationButNotAfterOneLayerTwist)
{
    for (int n = 2; n <= 8; ++n)
        for (int axis : { -3, -2, -1, 1, 2, 3 }) {
            RubikCube whole(n);
            whole.Twist(Action(AllLayers(n), static_cast<int8_t>(axis)));
            EXPECT_TRUE(IsSolved(whole)) << n << " " << axis;
            for (int k = 0; k < n; ++k) {
                RubikCube one(n);
                one.Twist(Action(static_cast<uint8_t>(1u << k), static_cast<int8_t>(axis)));
                EXPECT_FALSE(IsSolved(one)) << n << " axis " << axis << " layer " << k;
                one.Twist(Action(static_cast<uint8_t>(1u << k), static_cast<int8_t>(-axis)));
                EXPECT_TRUE(IsSolved(one)) << n << " axis " << axis << " layer " << k;
            }
        }
}

// Face-turn notation in this program's axes (U +z, F +x, R +y): R L U D F B
// turn outer layers, M E S the middle slice of an odd cube, x y z the whole
// cube; ' inverts, 2 doubles. A plain letter turns clockwise seen from its
// face; M turns like L, E like D, S like F; x like R, y like U, z like F.
std::vector<Action> Moves(const std::string& notation, int n)
{
    using L = cubecheck::MoveLetter;
    static const std::vector<L> kLetters = {
        { 'U', L::High,   -3 },
        { 'D', L::Low,    +3 },
        { 'F', L::High,   -1 },
        { 'B', L::Low,    +1 },
        { 'R', L::High,   -2 },
        { 'L', L::Low,    +2 },
        { 'M', L::Middle, +2 },
        { 'E', L::Middle, +3 },
        { 'S', L::Middle, -1 },
        { 'x', L::All,    -2 },
        { 'y', L::All,    -3 },
        { 'z', L::All,    -1 },
    };
    return cubecheck::MovesBy(kLetters, notation, n);
}

RubikCube After(const std::string& notation, int n)
{
    RubikCube cube(n);
    for (const Action& a : Moves(notation, n))
        cube.Twist(a);
    return cube;
}

// Every orientation of a solved cube of size n, reached by whole-cube turns.
std::vector<RubikCube> AllOrientations(int n)
{
    std::vector<RubikCube> found{ RubikCube(n) };
    std::vector<Stickers> seen{ SolvedStickers(n) };
    for (size_t i = 0; i < found.size(); ++i)
        for (const char* turn : { "x", "y", "z" }) {
            RubikCube next = found[i];
            for (const Action& a : Moves(turn, n))
                next.Twist(a);
            const Stickers s = ReadStickers(next);
            if (std::find(seen.begin(), seen.end(), s) == seen.end()) {
                found.push_back(next);
                seen.push_back(s);
            }
        }
    return found;
}

// What a whole-cube turn brings to each face: x rolls F up to U, y brings
// R round to F, z rolls U over to R.
TEST(StickersTest, WholeCubeTurnsCarryFacesAsOnTheRealCube)
{
    struct Case {
        const char* turn;
        Face shows[kFaceCount]; // colour seen on U, R, F, D, L, B
    };
    const Case cases[] = {
        //         U        R        F        D        L        B
        { "x",  { Face::F, Face::R, Face::D, Face::B, Face::L, Face::U } },
        { "y",  { Face::U, Face::B, Face::R, Face::D, Face::F, Face::L } },
        { "z",  { Face::L, Face::U, Face::F, Face::R, Face::D, Face::B } },
        { "x'", { Face::B, Face::R, Face::U, Face::F, Face::L, Face::D } },
        { "y2", { Face::U, Face::L, Face::B, Face::D, Face::R, Face::F } },
    };
    for (int n = 2; n <= 8; ++n)
        for (const Case& c : cases) {
            const RubikCube cube = After(c.turn, n);
            EXPECT_TRUE(IsSolved(cube)) << n << " " << c.turn;
            const Stickers s = ReadStickers(cube);
            for (int f = 0; f < kFaceCount; ++f)
                EXPECT_EQ(s.At(static_cast<Face>(f), n / 2, n - 1), c.shows[f])
                    << n << " " << c.turn << " face " << f;
        }
}

// A cube has 24 orientations; every one of them counts as solved, and one
// layer turned away from any of them does not.
TEST(StickersTest, SolvedInEachOfTheTwentyFourOrientationsOnly)
{
    for (int n = 2; n <= 8; ++n) {
        const std::vector<RubikCube> orientations = AllOrientations(n);
        EXPECT_EQ(orientations.size(), 24u) << n;
        const int axes[3] = { -3, 2, -1 };
        for (size_t o = 0; o < orientations.size(); ++o) {
            const RubikCube& turned = orientations[o];
            EXPECT_TRUE(IsSolved(turned)) << n;
            // Every layer, along an axis that changes from one orientation
            // to the next, so that each axis meets each layer.
            for (int k = 0; k < n; ++k) {
                const Action twist(static_cast<uint8_t>(1u << k), static_cast<int8_t>(axes[(o + k) % 3]));
                RubikCube one = turned;
                one.Twist(twist);
                EXPECT_FALSE(IsSolved(one)) << n << " axis " << int(twist.axis) << " layer " << k;
                one.Twist(twist);
                EXPECT_FALSE(IsSolved(one)) << n << " half turn, axis " << int(twist.axis) << " layer " << k;
            }
        }
    }
}

// Turning every layer of an axis, one after another, is a whole-cube turn:
// solved only once the last layer has gone round, on even cubes too, where
// the inner layers carry no centre to tell.
TEST(StickersTest, LayersTurnedOneByOneAreSolvedOnlyWhenAllHaveTurned)
{
    for (int n = 2; n <= 8; ++n)
        for (int axis : { -3, -2, -1, 1, 2, 3 })
            for (bool upwards : { true, false }) {
                RubikCube cube(n);
                for (int i = 0; i < n; ++i) {
                    const int k = upwards ? i : n - 1 - i;
                    cube.Twist(Action(static_cast<uint8_t>(1u << k), static_cast<int8_t>(axis)));
                    EXPECT_EQ(IsSolved(cube), i == n - 1)
                        << n << " axis " << axis << " after " << i + 1 << " layers";
                }
                RubikCube whole(n);
                whole.Twist(Action(AllLayers(n), static_cast<int8_t>(axis)));
                EXPECT_EQ(ReadStickers(cube), ReadStickers(whole)) << n << " axis " << axis;
            }
}

// Sequences known on the real 3×3×3 puzzle: the slice identities x = R M' L',
// y = U E' D', z = F S B'; R U R' U' has order 6; the checkerboard
// M2 E2 S2 and the superflip undo themselves.
TEST(StickersTest, KnownSequencesOnTheThreeCube)
{
    struct Case {
        const char* sequence;
        int repeats;        // times the sequence is applied
        bool solved;        // after all repeats
        const char* sameAs; // whole-cube turn it equals, or nullptr
    };
    const Case cases[] = {
        { "R",                     1, false, nullptr },
        { "R M'",                  1, false, nullptr },
        { "R M' L'",               1, true,  "x"     },
        { "R L' M'",               1, true,  "x"     },
        { "U E' D'",               1, true,  "y"     },
        { "F S B'",                1, true,  "z"     },
        { "L' M' R",               1, true,  "x"     },
        { "R U R' U'",             1, false, nullptr },
        { "R U R' U'",             3, false, nullptr },
        { "R U R' U'",             5, false, nullptr },
        { "R U R' U'",             6, true,  nullptr },
        { "M2 E2 S2",              1, false, nullptr },
        { "M2 E2 S2",              2, true,  nullptr },
        { "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 1, false, nullptr },
        { "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 2, true,  nullptr },
    };
    for (const Case& c : cases) {
        RubikCube cube(3);
        for (int r = 0; r < c.repeats; ++r)
            for (const Action& a : Moves(c.sequence, 3))
                cube.Twist(a);
        EXPECT_EQ(IsSolved(cube), c.solved) << c.sequence << " ×" << c.repeats;
        if (c.sameAs) {
            EXPECT_EQ(ReadStickers(cube), ReadStickers(After(c.sameAs, 3))) << c.sequence;
        }
    }
}

// Near-solved patterns: centres and corners at home, only the edges wrong.
// The checkerboard shows the opposite colour on every edge, the superflip
// the colour of the neighbouring face across that edge.
TEST(StickersTest, PatternsWithOnlyTheEdgesWrongAreNotSolved)
{
    const Face opposite[kFaceCount] = { Face::D, Face::L, Face::B, Face::U, Face::R, Face::F };
    // Neighbour across the top, left, right and bottom edge of each face in
    // the net (U has B above it, D has F above it, the side faces U above).
    const Face across[kFaceCount][4] = {
        //  top      left     right    bottom
        { Face::B, Face::L, Face::R, Face::F }, // U
        { Face::U, Face::F, Face::B, Face::D }, // R
        { Face::U, Face::L, Face::R, Face::D }, // F
        { Face::F, Face::L, Face::R, Face::B }, // D
        { Face::U, Face::B, Face::F, Face::D }, // L
        { Face::U, Face::R, Face::L, Face::D }, // B
    };
    const int edgeRow[4] = { 0, 1, 1, 2 };
    const int edgeCol[4] = { 1, 0, 2, 1 };
    const Stickers checkerboard = ReadStickers(After("M2 E2 S2", 3));
    const Stickers superflip =
        ReadStickers(After("U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 3));
    for (int f = 0; f < kFaceCount; ++f) {
        const Face face = static_cast<Face>(f);
        for (const Stickers* s : { &checkerboard, &superflip }) {
            EXPECT_EQ(s->At(face, 1, 1), face) << f;
            for (int corner = 0; corner < 4; ++corner)
                EXPECT_EQ(s->At(face, corner / 2 * 2, corner % 2 * 2), face) << f;
        }
        for (int e = 0; e < 4; ++e) {
            EXPECT_EQ(checkerboard.At(face, edgeRow[e], edgeCol[e]), opposite[f]) << f << " " << e;
            EXPECT_EQ(superflip.At(face, edgeRow[e], edgeCol[e]), across[f][e]) << f << " " << e;
        }
    }
}

} // namespace
