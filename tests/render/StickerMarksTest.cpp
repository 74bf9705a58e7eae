// The sticker marks' outlines, checked without drawing: they face outwards
// (back faces are culled), stay on the sticker, and no mark can pass for
// another however its cubie is turned.
#include "render/StickerMarks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kLetters[] = "URFDLB";

// The mark rasterised on a grid over the sticker (−1..1 both ways), with
// the grid turned a quarter turn `quarterTurns` times counter-clockwise.
constexpr int kGrid = 48;
using Mask = std::vector<bool>;

bool Inside(const MarkPoint* t, float x, float y)
{
    auto side = [](MarkPoint a, MarkPoint b, float px, float py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    return side(t[0], t[1], x, y) >= 0 && side(t[1], t[2], x, y) >= 0 && side(t[2], t[0], x, y) >= 0;
}

Mask Rasterise(const std::vector<MarkPoint>& triangles, int quarterTurns)
{
    Mask mask(kGrid * kGrid, false);
    for (int row = 0; row < kGrid; ++row)
        for (int col = 0; col < kGrid; ++col) {
            float x = -1 + (col + 0.5f) * 2 / kGrid, y = -1 + (row + 0.5f) * 2 / kGrid;
            for (int q = 0; q < quarterTurns; ++q) {
                const float turned = -y;
                y = x;
                x = turned;
            }
            for (size_t i = 0; i + 2 < triangles.size() && !mask[row * kGrid + col]; i += 3)
                mask[row * kGrid + col] = Inside(&triangles[i], x, y);
        }
    return mask;
}

int Count(const Mask& m)
{
    int n = 0;
    for (bool b : m)
        n += b;
    return n;
}

int Differing(const Mask& a, const Mask& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

} // namespace

TEST(StickerMarksTest, NoMarksDrawNothing)
{
    for (int f = 0; f < kFaceCount; ++f)
        EXPECT_TRUE(MarkTriangles(StickerMarks::None, static_cast<Face>(f)).empty());
}

TEST(StickerMarksTest, MarksFaceOutwardsAndStayOnTheSticker)
{
    for (StickerMarks marks : { StickerMarks::Letters, StickerMarks::Shapes })
        for (int f = 0; f < kFaceCount; ++f) {
            const auto& t = MarkTriangles(marks, static_cast<Face>(f));
            SCOPED_TRACE(std::string(MarksWord(marks)) + " " + kLetters[f]);
            ASSERT_EQ(t.size() % 3, 0u);
            for (size_t i = 0; i < t.size(); i += 3) {
                const float area = (t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                                   (t[i + 1].y - t[i].y) * (t[i + 2].x - t[i].x);
                EXPECT_GT(area, 0.0f) << "triangle " << i / 3 << " is clockwise or empty";
            }
            // Inside the octagonal sticker with a margin: |x|, |y| and
            // |x| + |y| bounded.
            for (const MarkPoint& p : t) {
                EXPECT_LE(std::abs(p.x), 0.8f);
                EXPECT_LE(std::abs(p.y), 0.8f);
                EXPECT_LE(std::abs(p.x) + std::abs(p.y), 1.3f);
            }
        }
}

// A cubie turns its stickers by quarter turns: a mark turned any number of
// them must still differ from every other face's mark in a good share of
// the sticker, and the letters must be big enough to read.
TEST(StickerMarksTest, NoMarkPassesForAnotherWhenTurned)
{
    for (StickerMarks marks : { StickerMarks::Letters, StickerMarks::Shapes }) {
        std::vector<Mask> upright;
        for (int f = 0; f < kFaceCount; ++f)
            upright.push_back(Rasterise(MarkTriangles(marks, static_cast<Face>(f)), 0));
        for (int f = 0; f < kFaceCount; ++f) {
            const int area = Count(upright[f]);
            if (marks == StickerMarks::Letters) {
                EXPECT_GT(area, kGrid * kGrid / 12) << kLetters[f] << " is too thin to read";
                EXPECT_LT(area, kGrid * kGrid / 3) << kLetters[f] << " is a blot";
            }
            for (int g = 0; g < kFaceCount; ++g) {
                if (g == f)
                    continue;
                for (int q = 0; q < 4; ++q) {
                    const Mask turned = Rasterise(MarkTriangles(marks, static_cast<Face>(g)), q);
                    EXPECT_GT(Differing(upright[f], turned), kGrid * kGrid / 25)
                        << MarksWord(marks) << ": " << kLetters[f] << " and " << kLetters[g]
                        << " turned " << q * 90 << " degrees";
                }
            }
        }
    }
}

// Strokes meet without gaps: each letter is one connected piece.
TEST(StickerMarksTest, LettersAreConnected)
{
    for (int f = 0; f < kFaceCount; ++f) {
        const Mask m = Rasterise(MarkTriangles(StickerMarks::Letters, static_cast<Face>(f)), 0);
        std::vector<bool> seen(m.size(), false);
        std::vector<int> stack;
        for (int i = 0; i < kGrid * kGrid && stack.empty(); ++i)
            if (m[i]) {
                stack.push_back(i);
                seen[i] = true;
            }
        int reached = 0;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++reached;
            const int row = i / kGrid, col = i % kGrid;
            const int next[4][2] = { { row + 1, col }, { row - 1, col }, { row, col + 1 }, { row, col - 1 } };
            for (const auto& n : next)
                if (n[0] >= 0 && n[0] < kGrid && n[1] >= 0 && n[1] < kGrid) {
                    const int j = n[0] * kGrid + n[1];
                    if (m[j] && !seen[j]) {
                        seen[j] = true;
                        stack.push_back(j);
                    }
                }
        }
        EXPECT_EQ(reached, Count(m)) << kLetters[f];
    }
}
