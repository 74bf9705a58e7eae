// Cubies read off stickers: the face turns against the published cubie-level
// definitions, round trips, coordinates, and sticker states no twist can make.
#include "solver/CubieState.h"
#include "solver/Permutation.h"

#include "solver/ThreeByThree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

using Corners = std::array<uint8_t, 8>;
using Edges = std::array<uint8_t, 12>;

// The six clockwise quarter turns as Kociemba's description defines them:
// which piece comes to each place, and how it is turned there.
TEST(CubieState, FaceTurnsMatchThePublishedDefinitions)
{
    struct Case {
        Face face;
        Corners cp, co;
        Edges ep, eo;
    };
    const Case cases[] = {
        { Face::U, { 3, 0, 1, 2, 4, 5, 6, 7 }, { 0, 0, 0, 0, 0, 0, 0, 0 },
          { 3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11 }, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { Face::R, { 4, 1, 2, 0, 7, 5, 6, 3 }, { 2, 0, 0, 1, 1, 0, 0, 2 },
          { 8, 1, 2, 3, 11, 5, 6, 7, 4, 9, 10, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { Face::F, { 1, 5, 2, 3, 0, 4, 6, 7 }, { 1, 2, 0, 0, 2, 1, 0, 0 },
          { 0, 9, 2, 3, 4, 8, 6, 7, 1, 5, 10, 11 }, { 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0 } },
        { Face::D, { 0, 1, 2, 3, 5, 6, 7, 4 }, { 0, 0, 0, 0, 0, 0, 0, 0 },
          { 0, 1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 11 }, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { Face::L, { 0, 2, 6, 3, 4, 1, 5, 7 }, { 0, 1, 2, 0, 0, 2, 1, 0 },
          { 0, 1, 10, 3, 4, 5, 9, 7, 8, 2, 6, 11 }, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { Face::B, { 0, 1, 3, 7, 4, 5, 2, 6 }, { 0, 0, 1, 2, 0, 0, 2, 1 },
          { 0, 1, 2, 11, 4, 5, 6, 10, 8, 9, 3, 7 }, { 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1 } },
    };
    for (const Case& c : cases) {
        const CubieState& turn = FaceQuarterTurn(c.face);
        SCOPED_TRACE(FaceTurnText({ { c.face, 1 } }));
        EXPECT_EQ(turn.cp, c.cp);
        EXPECT_EQ(turn.co, c.co);
        EXPECT_EQ(turn.ep, c.ep);
        EXPECT_EQ(turn.eo, c.eo);
    }
}

// Twists on the model and products of cubie states agree, turn after turn.
TEST(CubieState, ProductsFollowTheModel)
{
    std::mt19937 random(7);
    RubikCube cube(3);
    CubieState state;
    for (int i = 0; i < 200; ++i) {
        const FaceTurn turn{ static_cast<Face>(random() % kFaceCount), static_cast<int>(random() % 3) + 1 };
        for (const RubikCube::Action& a : OuterTwists({ turn }, 3))
            cube.Twist(a);
        for (int q = 0; q < turn.quarterTurns; ++q)
            state = state.Then(FaceQuarterTurn(turn.face));
        const std::optional<CubieState> read = CubiesFromStickers(ReadStickers(cube));
        ASSERT_TRUE(read) << "after " << i + 1 << " turns";
        ASSERT_EQ(*read, state) << "after " << i + 1 << " turns";
        ASSERT_EQ(StickersOf(state), ReadStickers(cube));
        ASSERT_EQ(state.Then(state.Inverse()), CubieState());
    }
}

TEST(CubieState, CoordinatesRoundTrip)
{
    for (int c = 0; c < kPermCount; ++c) {
        CubieState s;
        s.SetCornerPerm(c);
        s.SetUdEdgePerm(c);
        ASSERT_EQ(s.CornerPerm(), c);
        ASSERT_EQ(s.UdEdgePerm(), c);
    }
    for (int c = 0; c < kSliceSortedCount; ++c) {
        CubieState s;
        s.SetSliceSorted(c);
        ASSERT_EQ(s.SliceSorted(), c);
    }
    for (int c = 0; c < kTwistCount; ++c) {
        CubieState s;
        s.SetTwist(c);
        ASSERT_EQ(s.Twist(), c);
    }
    for (int c = 0; c < kFlipCount; ++c) {
        CubieState s;
        s.SetFlip(c);
        ASSERT_EQ(s.Flip(), c);
    }
    EXPECT_EQ(CubieState().SliceSorted(), kSliceHome * 24);
}

// One change a real cube cannot show, each refused with its reason.
TEST(CubieState, UnreachableStickersAreRefused)
{
    const Stickers solved = SolvedStickers(3);
    std::string why;

    Stickers twisted = solved;   // URF turned in place: U9 R1 F3 → F3 U9 R1
    twisted.colour[8] = Face::F, twisted.colour[9] = Face::U, twisted.colour[20] = Face::R;
    EXPECT_FALSE(CubiesFromStickers(twisted, &why));
    EXPECT_EQ(why, "a corner is twisted in its place");

    Stickers flipped = solved;   // UF turned over: U8 F2
    std::swap(flipped.colour[7], flipped.colour[19]);
    EXPECT_FALSE(CubiesFromStickers(flipped, &why));
    EXPECT_EQ(why, "an edge is flipped in its place");

    Stickers swapped = solved;   // UR and UF exchanged
    swapped.colour[5] = Face::U, swapped.colour[10] = Face::F;
    swapped.colour[7] = Face::U, swapped.colour[19] = Face::R;
    EXPECT_FALSE(CubiesFromStickers(swapped, &why));
    EXPECT_EQ(why, "two pieces are swapped");

    Stickers recoloured = solved;
    recoloured.colour[4] = Face::R;   // the U centre
    EXPECT_FALSE(CubiesFromStickers(recoloured, &why));
    EXPECT_EQ(why, "each colour must show on nine stickers");

    Stickers centresSwapped = solved;
    std::swap(centresSwapped.colour[4], centresSwapped.colour[13]);
    std::swap(centresSwapped.colour[0], centresSwapped.colour[12]);
    EXPECT_FALSE(CubiesFromStickers(centresSwapped, &why));
    EXPECT_EQ(why, "a centre does not show its own face's colour");
}

// A swap is odd, a three-cycle even, the parities add; the two forms agree:
// the ordering perm (piece at each place) and where each piece goes.
TEST(Permutation, ParityOfAnOrderingAndOfWhereEachPieceGoes)
{
    struct Case {
        std::vector<int> next;
        bool odd;
    };
    const Case cases[] = {
        {{}, false},
        {{0}, false},
        {{1, 0}, true},
        {{1, 2, 0}, false},
        {{1, 0, 3, 2}, false},
        {{1, 2, 3, 0}, true},
        {{0, 2, 1, 4, 3, 5}, false},
        {{1, 0, -1}, false}, // a piece with nowhere to go: no permutation
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOddPermutation(c.next), c.odd) << ::testing::PrintToString(c.next);

    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::array<uint8_t, 8> order{};
        for (uint8_t i = 0; i < 8; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        std::vector<int> goesTo(8);
        for (int place = 0; place < 8; ++place)
            goesTo[order[static_cast<size_t>(place)]] = place;
        EXPECT_EQ(IsOddPermutation(order), IsOddPermutation(goesTo));
    }
}

} // namespace
