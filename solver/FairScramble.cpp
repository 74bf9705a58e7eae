// Drawing fair scrambles: random cubie states and random moves.
#include "FairScramble.h"

#include "Solver.h"

#include "model/Notation.h"
#include "model/StickerCube.h"
#include "model/Stickers.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

namespace {

int Draw(std::mt19937& random, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

// The stickers of a 2×2×2 whose corners are those of a 3×3×3 state.
Stickers CornerStickers(const CubieState& state)
{
    const Stickers big = StickersOf(state);
    Stickers s = SolvedStickers(2);
    for (int f = 0; f < kFaceCount; ++f)
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                s.colour[(f * 2 + r) * 2 + c] = big.At(static_cast<Face>(f), 2 * r, 2 * c);
    return s;
}

// A move of a block of `width` outer layers from one face.
struct BlockMove {
    char face;
    int width;
};

// The axis (1 x, 2 y, 3 z) that a face letter's layers turn about.
int AxisOf(char letter)
{
    Face face = Face::U;
    const bool named = FaceNamed(letter, face);
    assert(named);
    (void)named;
    return std::abs(NormalOf(face));
}

std::string BlockText(const BlockMove& m)
{
    if (m.width == 1)
        return std::string(1, m.face);
    return (m.width > 2 ? std::to_string(m.width) : std::string()) + m.face + "w";
}

} // namespace

CubieState RandomReachableState(std::mt19937& random)
{
    CubieState s;
    std::shuffle(s.cp.begin(), s.cp.end(), random);
    std::shuffle(s.ep.begin(), s.ep.end(), random);
    // Half the draws have unequal parities; swapping two edges pairs them
    // one to one with the draws that have equal ones.
    if (IsOddPermutation(s.cp) != IsOddPermutation(s.ep))
        std::swap(s.ep[10], s.ep[11]);
    s.SetTwist(Draw(random, kTwistCount));
    s.SetFlip(Draw(random, kFlipCount));
    return s;
}

CubieState RandomCornerState(std::mt19937& random)
{
    CubieState s;
    std::shuffle(s.cp.begin(), s.cp.end(), random);
    s.SetTwist(Draw(random, kTwistCount));
    return s;
}

std::optional<std::vector<RubikCube::Action>> TwistsReaching(const CubieState& state, int n)
{
    assert(n == 2 || n == 3);
    const std::optional<RubikCube> cube = CubeShowing(n == 2 ? CornerStickers(state) : StickersOf(state));
    if (!cube)
        return std::nullopt;
    SolveProgress progress;
    const Solution solution = Solve(*cube, progress);
    if (solution.status != SolveStatus::Solved)
        return std::nullopt;
    std::vector<RubikCube::Action> twists;
    for (auto it = solution.twists.rbegin(); it != solution.twists.rend(); ++it)
        twists.push_back(it->Inverse());
    return twists;
}

int RandomMoveCount(int n)
{
    return n >= 4 ? 40 + 20 * (n - 4) : 0;
}

std::string RandomMoves(int n, int count, std::mt19937& random)
{
    static const char kFaces[] = { 'R', 'L', 'U', 'D', 'F', 'B' };
    static const char* const kTurns[] = { "", "'", "2" };
    const int widths = std::max(1, n / 2);
    std::string text;
    int axis = 0;
    std::vector<std::pair<char, int>> sameAxis; // blocks moved since the axis changed
    for (int i = 0; i < count;) {
        const BlockMove m{ kFaces[Draw(random, 6)], 1 + Draw(random, widths) };
        if (AxisOf(m.face) == axis &&
            std::find(sameAxis.begin(), sameAxis.end(), std::make_pair(m.face, m.width)) != sameAxis.end())
            continue;
        if (AxisOf(m.face) != axis) {
            axis = AxisOf(m.face);
            sameAxis.clear();
        }
        sameAxis.emplace_back(m.face, m.width);
        text += (i ? " " : "") + BlockText(m) + kTurns[Draw(random, 3)];
        ++i;
    }
    return text;
}

FairScramble MakeFairScramble(int n, std::mt19937& random)
{
    FairScramble scramble;
    if (n <= 3) {
        // A solved state (one draw in millions) is drawn again.
        while (scramble.twists.empty()) {
            const CubieState state = n == 2 ? RandomCornerState(random) : RandomReachableState(random);
            std::optional<std::vector<RubikCube::Action>> twists = TwistsReaching(state, n);
            assert(twists);
            scramble.twists = std::move(*twists);
        }
        // The text writes a half turn as R2, which reads as two turns the
        // one way: the twists are those the text reads as.
        scramble.text = WriteMoves(scramble.twists, n);
    } else {
        scramble.text = RandomMoves(n, RandomMoveCount(n), random);
    }
    ParsedMoves parsed = ParseMoves(scramble.text, n);
    assert(!parsed.error);
    scramble.twists = std::move(parsed.twists);
    return scramble;
}
