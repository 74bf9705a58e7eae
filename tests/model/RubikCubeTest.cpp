// Cube model: solved state, twists and their conventions.
#include "model/RubikCube.h"

#include <gtest/gtest.h>

TEST(RubikCubeTest, SolvedTwoByTwoHasCornersAtUnitPositions)
{
    RubikCube cube(2);
    EXPECT_EQ(cube.cubies[0][12], -1);
    EXPECT_EQ(cube.cubies[7][14], 1);
}
