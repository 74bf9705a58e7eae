// Face turns against facts of the real puzzle, through their twists.
#include "solver/ThreeByThree.h"

#include "model/Stickers.h"

#include <gtest/gtest.h>

namespace {

// How many times a sequence must be applied before the cube is back solved.
int OrderOf(const std::vector<FaceTurn>& sequence, int n)
{
    RubikCube cube(n);
    const std::vector<RubikCube::Action> twists = OuterTwists(sequence, n);
    for (int order = 1; order <= 2000; ++order) {
        for (const RubikCube::Action& a : twists)
            cube.Twist(a);
        if (IsSolved(cube))
            return order;
    }
    return -1;
}

TEST(FaceTurns, OrdersOfKnownSequences)
{
    struct Case {
        std::vector<FaceTurn> sequence;
        int order;
    };
    const Case cases[] = {
        { { { Face::R, 1 } },                                         4 },
        { { { Face::R, 2 } },                                         2 },
        { { { Face::R, 1 }, { Face::U, 1 } },                       105 },
        { { { Face::R, 1 }, { Face::U, 3 } },                        63 },
        { { { Face::R, 2 }, { Face::U, 2 } },                         6 },
        { { { Face::R, 1 }, { Face::L, 1 } },                         4 },
        { { { Face::R, 1 }, { Face::U, 1 }, { Face::R, 3 }, { Face::U, 3 } }, 6 },
        { { { Face::F, 1 }, { Face::B, 3 } },                         4 },
        { { { Face::R, 1 }, { Face::U, 1 }, { Face::F, 1 } },        80 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderOf(c.sequence, 3), c.order) << FaceTurnText(c.sequence);
}

// Which way each face turns: a clockwise quarter turn, seen from the face,
// carries a known neighbour's stickers onto a known row or column.
TEST(FaceTurns, ClockwiseCarriesTheRightNeighbour)
{
    struct Case {
        Face turned;
        Face lookAt;
        bool row;       // a row (else a column) of lookAt
        bool last;      // the last one (else the first)
        Face expected;  // the colour it shows afterwards
    };
    const Case cases[] = {
        { Face::U, Face::F, true,  false, Face::R },  // U: front top row comes from the right
        { Face::D, Face::R, true,  true,  Face::F },  // D: right bottom row comes from the front
        { Face::R, Face::U, false, true,  Face::F },  // R: up right column comes from the front
        { Face::L, Face::F, false, false, Face::U },  // L: front left column comes from up
        { Face::F, Face::U, true,  true,  Face::L },  // F: up bottom row comes from the left
        { Face::B, Face::U, true,  false, Face::R },  // B: up top row comes from the right
    };
    for (int n : { 2, 3, 5 })
        for (const Case& c : cases) {
            RubikCube cube(n);
            for (const RubikCube::Action& a : OuterTwists({ { c.turned, 1 } }, n))
                cube.Twist(a);
            const Stickers s = ReadStickers(cube);
            const int line = c.last ? n - 1 : 0;
            for (int i = 0; i < n; ++i) {
                const Face shown = c.row ? s.At(c.lookAt, line, i) : s.At(c.lookAt, i, line);
                EXPECT_EQ(shown, c.expected) << "n " << n << " turn " << FaceTurnText({ { c.turned, 1 } });
            }
        }
}

} // namespace
