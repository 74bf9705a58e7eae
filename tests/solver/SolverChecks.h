// Helpers for the solver tests: random twists and random cubie states,
// replaying twists, and counting face turns in a list of twists.
#pragma once

#include "model/RubikCube.h"
#include "model/Stickers.h"
#include "solver/CubieState.h"
#include "solver/ThreeByThree.h"
#include "support/Sanitizers.h"

#include <algorithm>
#include <random>
#include <vector>

namespace solvercheck {

// Fewer seeds under the sanitizers, which run the searches many times slower.
constexpr int kSeeds = LighterUnderSanitizers(3, 25);

// Any twist of an n-cube: any non-empty set of layers (all of them turns the
// whole cube), any axis, either way.
inline RubikCube::Action RandomTwist(std::mt19937& random, int n)
{
    const uint8_t layers = static_cast<uint8_t>(1 + random() % ((1u << n) - 1));
    const int8_t axis = static_cast<int8_t>((1 + random() % 3) * (random() % 2 ? 1 : -1));
    return { layers, axis };
}

inline RubikCube Scrambled(int n, int twists, unsigned seed)
{
    std::mt19937 random(seed);
    RubikCube cube(n);
    for (int i = 0; i < twists; ++i)
        cube.Twist(RandomTwist(random, n));
    return cube;
}

inline void Apply(RubikCube& cube, const std::vector<RubikCube::Action>& twists)
{
    for (const RubikCube::Action& a : twists)
        cube.Twist(a);
}

inline RubikCube Turned(int n, const std::vector<FaceTurn>& turns)
{
    RubikCube cube(n);
    Apply(cube, OuterTwists(turns, n));
    return cube;
}

// Face turns in twists: a half turn is two equal twists in a row.
inline int FaceTurnCount(const std::vector<RubikCube::Action>& twists)
{
    int count = 0;
    for (size_t i = 0; i < twists.size(); ++i, ++count)
        if (i + 1 < twists.size() && twists[i + 1] == twists[i])
            ++i;
    return count;
}

// A state drawn evenly from all the 3×3×3 can reach.
inline CubieState RandomCubies(std::mt19937& random)
{
    CubieState s;
    std::shuffle(s.cp.begin(), s.cp.end(), random);
    std::shuffle(s.ep.begin(), s.ep.end(), random);
    int inversions = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j)
            inversions += s.cp[j] < s.cp[i];
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            inversions += s.ep[j] < s.ep[i];
    if (inversions % 2)
        std::swap(s.ep[10], s.ep[11]);
    s.SetTwist(static_cast<int>(random() % kTwistCount));
    s.SetFlip(static_cast<int>(random() % kFlipCount));
    return s;
}

inline CubieState AfterTurns(CubieState s, const std::vector<FaceTurn>& turns)
{
    for (const FaceTurn& t : turns)
        for (int q = 0; q < t.quarterTurns; ++q)
            s = s.Then(FaceQuarterTurn(t.face));
    return s;
}

} // namespace solvercheck
