// Standard cube notation read into twists and written from them: face, wide,
// numbered-layer, slice and rotation moves, with repeats and brackets.
//
// Faces and the twists they make (N = cube size, layers counted from the face):
//   R L U D F B   the outer layer; `kR` only layer k; `a-bR` layers a to b
//   Rw or r       the two outer layers; `kRw`/`kr` the k outer layers;
//                 `a-bRw`/`a-br` layers a to b (k, a, b from 1 to N)
//   M E S         the middle layer of an odd cube, turning as L, D, F
//   m e s         the inner layers 2..N−1, turning as L, D, F
//   x y z         the whole cube, turning as R, U, F
// A move turns clockwise as seen looking at its face; `'` turns it back; a
// count c after a move makes c mod 4 quarter turns (`R2'` two turns back),
// each one twist. `( … )c` repeats a group, `( … )'` plays it backwards, each
// move inverted; `[A, B]` is A B A' B', `[A: B]` is A B A'; brackets nest and
// take a count or `'` too. Blanks, line ends and commas (except the one that
// splits `[A, B]`) separate moves; `//` comments out the rest of the line.
// Moves may also touch (`RUR'U'`, as pasted text often has them); digits
// right after a move or bracket are its count, so a numbered layer after a
// move needs a blank: `R2R` is R2 R, `R 2R` is R then layer 2.
#pragma once

#include "RubikCube.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Bounds that keep a short text from asking for unbounded work.
constexpr int kMaxMoveCount = 9999;             // largest count after a move or bracket
constexpr std::size_t kMaxParsedTwists = 100000; // most twists one text may expand to
constexpr int kMaxNesting = 64;                  // deepest nesting of brackets
// Most twists the reading of one text may build, counting every copy made on
// the way: those a count of 0 or 4 drops, those each level of brackets copies
// and inverts. It bounds the work of any text, however its brackets amplify
// (`(((R)9999)10)0` builds 110 000 twists and keeps none), to well under a
// second; a text within kMaxParsedTwists that is not absurdly nested stays
// far below it.
constexpr std::size_t kMaxBuiltTwists = 20 * kMaxParsedTwists;

struct NotationError {
    int line = 0;          // 1-based
    int column = 0;        // 1-based, in characters
    std::string message;   // what is wrong and what was expected
};

struct ParsedMoves {
    std::vector<RubikCube::Action> twists;
    std::optional<NotationError> error; // when set, `twists` is empty
    std::size_t built = 0;              // the work done, as counted against kMaxBuiltTwists
};

// The twists that `text` asks for on a cube of size n (2..8), or the first
// error in it; nothing is returned to play when there is an error.
ParsedMoves ParseMoves(std::string_view text, int n);

// The twists as notation for a cube of size n, moves separated by single
// spaces. A twist of several separate blocks of layers is written as one move
// per block. Neighbouring moves of the same layers on the same axis are
// combined by their quarter turns mod 4 (R R is R2, R R R is R', R R' and four
// R vanish), so that parsing the text and writing it again gives the same text.
// Layers at or above n and axis 0 write nothing.
std::string WriteMoves(const std::vector<RubikCube::Action>& twists, int n);

// The size that a leading comment such as "// 4x4x4" states (blank lines and
// spaces before it allowed), or nullopt. Any size 1..99 is returned; whether
// this program has it is the caller's decision.
std::optional<int> SizeComment(std::string_view text);

// A notation file: "// NxNxN", then the moves on one line.
std::string MovesFile(const std::vector<RubikCube::Action>& twists, int n);
