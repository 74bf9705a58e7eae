// Putting a 2×2×2 or 3×3×3 together from its stickers: any scrambled cube's
// stickers give a cube showing them; stickers no cube shows give none.
#include "model/StickerCube.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <utility>

TEST(StickerCube, ScrambledCubesArePutTogetherFromTheirStickers)
{
    std::mt19937 random(3);
    for (int n = 2; n <= 3; ++n)
        for (int round = 0; round < 50; ++round) {
            RubikCube cube(n);
            for (int k = 0; k < 30; ++k) {
                // Outer layers only on a 3×3×3, so the centres stay home.
                const uint8_t layer = static_cast<uint8_t>(n == 3 ? (random() % 2 ? 1 : 4) : 1 + random() % 2);
                const int8_t axis = static_cast<int8_t>((1 + random() % 3) * (random() % 2 ? 1 : -1));
                cube.Twist({ layer, axis });
            }
            const Stickers s = ReadStickers(cube);
            const std::optional<RubikCube> built = CubeShowing(s);
            ASSERT_TRUE(built) << n << " round " << round;
            EXPECT_EQ(ReadStickers(*built), s);
            // The same cube, twisted alike, stays alike.
            RubikCube a = cube, b = *built;
            a.Twist({ 1, 2 });
            b.Twist({ 1, 2 });
            EXPECT_EQ(ReadStickers(a), ReadStickers(b));
        }
}

TEST(StickerCube, StickersNoCubeShowsAreRefused)
{
    for (int n = 2; n <= 3; ++n) {
        Stickers twoColours = SolvedStickers(n);
        twoColours.colour[0] = Face::D; // a U sticker made D: a corner with U and D
        EXPECT_FALSE(CubeShowing(twoColours)) << n;

        // Two stickers of a corner swapped: its mirror image.
        RubikCube cube(n);
        Stickers mirrored = ReadStickers(cube);
        const StickerPlace a = PlaceOf(+3, std::array<int, 3>{ n - 1, n - 1, n - 1 }.data(), n);
        const StickerPlace b = PlaceOf(+1, std::array<int, 3>{ n - 1, n - 1, n - 1 }.data(), n);
        std::swap(mirrored.colour[(static_cast<int>(a.face) * n + a.row) * n + a.col],
                  mirrored.colour[(static_cast<int>(b.face) * n + b.row) * n + b.col]);
        EXPECT_FALSE(CubeShowing(mirrored)) << n;
    }
    // A 3×3×3 turned as a whole has its centres off their faces.
    RubikCube turned(3);
    turned.Twist({ 7, 3 });
    EXPECT_FALSE(CubeShowing(ReadStickers(turned)));
    EXPECT_FALSE(CubeShowing(SolvedStickers(4)));
}
