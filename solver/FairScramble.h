// Scrambles for timed solves: on 2×2×2 and 3×3×3 a state drawn evenly from
// all the reachable ones, reached by the inverse of the solver's solution;
// on bigger cubes random moves, as many as competitions use.
#pragma once

#include "CubieState.h"

#include "model/RubikCube.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

struct FairScramble {
    std::string text;                        // standard notation
    std::vector<RubikCube::Action> twists;   // what the text twists
};

// A 3×3×3 state drawn evenly from all those twists reach: any order of the
// corners and of the edges with equal parities, any twists and flips that
// sum to none.
CubieState RandomReachableState(std::mt19937& random);
// A 2×2×2 state as the corners of a 3×3×3 state (its edges stay home):
// any order of the corners, any twists that sum to none.
CubieState RandomCornerState(std::mt19937& random);

// The twists that take a solved cube of size n (2 or 3) to `state` (on a
// 2×2×2 its corners, up to a turn of the whole cube): the solver's solution
// of it, inverted. nullopt if the state is no reachable one.
std::optional<std::vector<RubikCube::Action>> TwistsReaching(const CubieState& state, int n);

// How many moves a random-move scramble of size n has: 40 on 4×4×4, then
// 20 more a size up to 120 on 8×8×8 (0 below 4).
int RandomMoveCount(int n);
// Random moves of outer blocks (R, Rw, 3Rw … up to n/2 layers, any face),
// each a quarter turn either way or a half turn, in standard notation. A
// move never follows a move of the same block on its axis with only moves
// of that axis between them, so nothing cancels.
std::string RandomMoves(int n, int count, std::mt19937& random);

// A fair scramble of a cube of size n (2..8).
FairScramble MakeFairScramble(int n, std::mt19937& random);
