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

// "line L, column C: message", as every error of a text of moves is shown.
std::string DescribeError(const NotationError& error);

// What a leading comment such as "// 4x4x4" says (blank lines and blanks
// before it allowed; "x", "X" or "×" between the numbers). Three or more
// numbers so joined state a size; the text then is for that cube, which must
// be NxNxN with N from 2 to 8: any other (0x0x0, 1x1x1, 9x9x9, 100x100x100,
// 4x4x5, 4x4x4x4) is an error at the first number. The one rule for size
// comments, wherever a text of moves comes from.
struct StatedSize {
    int size = 0; // 0: the text states no size
    std::optional<NotationError> error;
};
StatedSize ReadStatedSize(std::string_view text);

// A text of moves read for the cube it will be played on.
struct MovesText {
    int size = 0;            // the size it was read for
    bool sizeStated = false; // that size is the one its comment states
    std::vector<RubikCube::Action> twists;
    std::optional<NotationError> error; // when set, `twists` is empty
};
// Reads `text` for a cube of size `size`, or, when `followStated`, of the size
// its comment states, if any. A comment stating a size the program does not
// have is an error either way.
MovesText ReadMovesText(std::string_view text, int size, bool followStated);

// A notation file: "// NxNxN", then the moves on one line.
std::string MovesFile(const std::vector<RubikCube::Action>& twists, int n);
