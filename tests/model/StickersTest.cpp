// Reading the stickers off the cubies, checked against what a real cube shows.
#include "model/Stickers.h"
#include "model/CommandRules.h"

#include <gtest/gtest.h>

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

} // namespace
