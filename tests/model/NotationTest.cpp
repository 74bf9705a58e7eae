// Cube notation: what each written form twists, where errors are reported,
// what the writer writes, the round trip, and facts of the real puzzle played
// from notation.
#include "model/Notation.h"

#include "model/Stickers.h"
#include "CubeChecks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using cubecheck::Apply;
using cubecheck::SameBits;
using Action = RubikCube::Action;
using Twists = std::vector<Action>;

namespace {

// Twists written out by hand: bit k is layer k from the negative end; U is
// +z, F +x, R +y; a negative code turns clockwise seen from the positive end.
Twists Times(int k, const Action& a) { return Twists(static_cast<size_t>(k), a); }

// Concatenates lists in the order given, so an expected result can mix repeated and single twists:
// Join({ Times(2, R3), { R3 } }) gives R3 three times.
Twists Join(std::initializer_list<Twists> parts)
{
    Twists all;
    for (const Twists& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Renders each twist as its layer mask in decimal and its axis code, so R on a 3x3x3 appears as
// "{4,-2} ". It serves the failure messages, where the raw bytes would be hard to read.
std::string Show(const Twists& twists)
{
    std::string s;
    for (const Action& a : twists)
        s += "{" + std::to_string(a.layers) + "," + std::to_string(a.axis) + "} ";
    return s;
}

// Parses text that is meant to be valid. An error is recorded as a test failure but does not stop
// the caller, which then goes on with whatever twists came back.
Twists Parsed(const std::string& text, int n)
{
    const ParsedMoves parsed = ParseMoves(text, n);
    // The message is streamed when the check fails, which is exactly when the error holds a value.
    // Reading error->message on success would dereference an empty optional.
    EXPECT_FALSE(parsed.error) << "'" << text << "' on " << n << ": " << parsed.error->message;
    return parsed.twists;
}

// Starts from a new cube on each call, so two played texts can be compared without one affecting
// the other.
RubikCube Played(const std::string& text, int n)
{
    RubikCube cube(n);
    Apply(cube, Parsed(text, n));
    return cube;
}

// Repetitions of `text` until the cube shows one colour per face again.
int Order(const std::string& text, int n, int limit = 2000)
{
    // The text is parsed once and the same twists are applied in each round, which keeps long
    // orders cheap: 1260 rounds need one parse.
    const Twists twists = Parsed(text, n);
    RubikCube cube(n);
    // Counting starts at 1 and the check follows the turns, since the new cube is already solved
    // before any move. The limit has to exceed the largest order asked for, which is 1260 in the
    // table below.
    for (int k = 1; k <= limit; ++k) {
        Apply(cube, twists);
        if (IsSolved(cube))
            return k;
    }
    // Zero means the limit ran out. No expected order is 0, so a sequence that does not come back
    // in time fails its comparison instead of looping on.
    return 0;
}

// Relies on opposite faces standing three apart in the Face enum. With six faces, face 1 goes to
// 4, and 4 goes to 7 % 6 = 1, so applying it twice gives the face back.
Face Opposite(Face f) { return static_cast<Face>((static_cast<int>(f) + 3) % kFaceCount); }

void SetColour(Stickers& s, const StickerPlace& p, Face colour)
{
    // Stickers lie face by face, then row by row. On a 3x3x3, face 2, row 1, column 0 is at (2 * 3
    // + 1) * 3 + 0 = 21. Nothing is range checked here, so row and col must be below n.
    s.colour[(static_cast<int>(p.face) * s.n + p.row) * s.n + p.col] = colour;
}

// The sticker places of the edge cubie at `grid` (exactly one coordinate
// inside the cube) on a 3×3×3.
std::vector<StickerPlace> EdgePlaces(const int grid[3])
{
    // Each coordinate at an end of the cube exposes one sticker, on the side with the signed code
    // a + 1. For grid {2, 1, 0}, x gives +1, y is skipped as the inner coordinate, and z gives -3,
    // so two places result. The superflip test depends on getting exactly two.
    std::vector<StickerPlace> places;
    for (int a = 0; a < 3; ++a)
        if (grid[a] != 1)
            places.push_back(PlaceOf((a + 1) * (grid[a] == 2 ? 1 : -1), grid, 3));
    return places;
}

// Calls f once for each edge position of a 3x3x3. The array handed to f lives for that one call,
// so f must not keep a pointer to it.
template <typename F> void ForEachEdge(F&& f)
{
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 3; ++z) {
                const int grid[3] = { x, y, z };
                // Three comparisons are summed as 0 or 1. A sum of 0 is a corner, 1 an edge, 2 a
                // face centre and 3 the core. There are 3 choices for the inner coordinate and 2 *
                // 2 for the outer ones, hence 12 edges.
                if ((x == 1) + (y == 1) + (z == 1) == 1)
                    f(grid);
            }
}

} // namespace

// Compares the twist lists themselves and not the resulting cubes, so the order and number of
// quarter turns are fixed too. A half turn has to come out as two equal twists.
TEST(NotationTest, EachFormTwistsTheLayersItNames)
{
    struct Case { int n; const char* text; Twists twists; };
    // A clockwise face turn on the positive side has a negative code, and the prime form flips the
    // sign. The masks name the top layer of a 3x3x3, so these constants fit the size 3 rows alone.
    const Action R3(0b100, -2), U3(0b100, -3), Rp3(0b100, +2), Up3(0b100, +3);
    // D, B and L are looked at from the negative end, where clockwise is anticlockwise from the
    // positive end. Their plain forms therefore carry positive codes on layer 0.
    const Action D3(0b001, +3), F3(0b100, -1), B3(0b001, +1), L3(0b001, +2);
    // Layer numbers count inwards from the named face, so the mask depends on the size: 2-3Lw on a
    // 3x3x3 takes layers 2 and 3 from L, bits 1 and 2, 0b110, while 3Rw on a 4x4x4 takes the top
    // three bits, 0b1110. Counts on a single move reduce modulo 4, so R5 is one twist and R4 none.
    // A primed group reverses its order as well as each turn: (R U)' is U' R'.
    const Case cases[] = {
        // Faces and their turns.
        { 2, "R",            { { 0b10, -2 } } },
        { 2, "L'",           { { 0b01, -2 } } },
        { 2, "U D'",         { { 0b10, -3 }, { 0b01, -3 } } },
        { 2, "F B",          { { 0b10, -1 }, { 0b01, +1 } } },
        { 3, "R U F L D B",  { R3, U3, F3, L3, D3, B3 } },
        { 3, "R2",           Times(2, R3) },
        { 3, "R2'",          Times(2, Rp3) },
        { 3, "R'2",          Times(2, Rp3) },
        { 3, "R3",           Times(3, R3) },
        { 3, "R4",           {} },
        { 3, "R5",           { R3 } },
        { 3, "R0 U",         { U3 } },
        { 3, "R\xE2\x80\x99", { Rp3 } },                      // typographic apostrophe
        // Wide and numbered layers.
        { 2, "Rw",           { { 0b11, -2 } } },
        { 2, "r",            { { 0b11, -2 } } },
        { 2, "2R",           { { 0b01, -2 } } },
        { 2, "1Rw",          { { 0b10, -2 } } },
        { 3, "3Rw",          { { 0b111, -2 } } },
        { 3, "Lw l'",        { { 0b011, +2 }, { 0b011, -2 } } },
        { 3, "2U",           { { 0b010, -3 } } },
        { 3, "2-3Lw 2-3L",   { { 0b110, +2 }, { 0b110, +2 } } },
        { 3, "Rw2'",         Times(2, { 0b110, +2 }) },
        { 4, "Rw 2R 3R 4R",  { { 0b1100, -2 }, { 0b0100, -2 }, { 0b0010, -2 }, { 0b0001, -2 } } },
        { 4, "3Rw 4Rw 3r",   { { 0b1110, -2 }, { 0b1111, -2 }, { 0b1110, -2 } } },
        { 4, "2-3Rw 2-3r'",  { { 0b0110, -2 }, { 0b0110, +2 } } },
        { 4, "Uw 2D Fw' 3Bw", { { 0b1100, -3 }, { 0b0010, +3 }, { 0b1100, +1 }, { 0b0111, +1 } } },
        { 4, "2-3u",         { { 0b0110, -3 } } },
        { 5, "3R 2-4Lw 3Lw 5Rw", { { 0b00100, -2 }, { 0b01110, +2 }, { 0b00111, +2 }, { 0b11111, -2 } } },
        { 5, "2f",           { { 0b11000, -1 } } },
        { 8, "8L 4-5Rw 7r 8Rw", { { 0x80, +2 }, { 0b00011000, -2 }, { 0xFE, -2 }, { 0xFF, -2 } } },
        { 8, "3Uw' 5-8Dw",   { { 0b11100000, +3 }, { 0xF0, +3 } } },
        { 8, "2D2",          Times(2, { 0b10, +3 }) },
        // Slices and rotations.
        { 3, "M M' E S S'",  { { 0b010, +2 }, { 0b010, -2 }, { 0b010, +3 }, { 0b010, -1 }, { 0b010, +1 } } },
        { 3, "m e2 s'",      { { 0b010, +2 }, { 0b010, +3 }, { 0b010, +3 }, { 0b010, +1 } } },
        { 4, "m e' s",       { { 0b0110, +2 }, { 0b0110, -3 }, { 0b0110, -1 } } },
        { 5, "M E' S2",      { { 0b00100, +2 }, { 0b00100, -3 }, { 0b00100, -1 }, { 0b00100, -1 } } },
        { 5, "m",            { { 0b01110, +2 } } },
        { 8, "m",            { { 0b01111110, +2 } } },
        { 2, "x2",           Times(2, { 0b11, -2 }) },
        { 3, "y' z",         { { 0b111, +3 }, { 0b111, -1 } } },
        { 4, "x'",           { { 0b1111, +2 } } },
        { 8, "y",            { { 0xFF, -3 } } },
        // Separators, comments and touching moves.
        { 3, "RUR'U'",       { R3, U3, Rp3, Up3 } },
        { 3, "R2R",          Join({ Times(2, R3), { R3 } }) },
        { 3, "R,U ,, F",     { R3, U3, F3 } },
        { 3, "R // U\r\n\tD\n// F", { R3, D3 } },
        { 3, "\xEF\xBB\xBF" "R\xC2\xA0U", { R3, U3 } },        // byte-order mark, no-break space
        { 3, "",             {} },
        // Groups and brackets.
        { 3, "(R U)2",       { R3, U3, R3, U3 } },
        { 3, "(R U)'",       { Up3, Rp3 } },
        { 3, "(R U)2'",      { Up3, Rp3, Up3, Rp3 } },
        { 3, "(R U')0 F",    { F3 } },
        { 3, "((R)2 U)2",    { R3, R3, U3, R3, R3, U3 } },
        { 3, "(R, U)",       { R3, U3 } },
        { 3, "[R, U]",       { R3, U3, Rp3, Up3 } },
        { 3, "[R:U]",        { R3, U3, Rp3 } },
        { 3, "[R, U]'",      { U3, R3, Up3, Rp3 } },
        { 3, "[R, U]2",      { R3, U3, Rp3, Up3, R3, U3, Rp3, Up3 } },
        { 3, "[R U: [R, D]]", { R3, U3, R3, D3, Rp3, D3.Inverse(), Up3, Rp3 } },
        { 3, "[(R, U), F]",  { R3, U3, F3, Up3, Rp3, F3.Inverse() } },
        { 3, "[: R]",        { R3 } },
        { 8, "(3Rw U)2'",    { { 0x80, +3 }, { 0xE0, +2 }, { 0x80, +3 }, { 0xE0, +2 } } },
    };
    // The checks in this loop do not abort, so one broken form still lets the remaining rows
    // report.
    for (const Case& c : cases) {
        const ParsedMoves parsed = ParseMoves(c.text, c.n);
        EXPECT_FALSE(parsed.error) << "'" << c.text << "' on " << c.n << ": " << parsed.error->message;
        EXPECT_EQ(parsed.twists, c.twists)
            << "'" << c.text << "' on " << c.n << " gave " << Show(parsed.twists);
    }
}

TEST(NotationTest, ErrorsNameTheirPlaceAndWhatWasExpectedAndPlayNothing)
{
    struct Case { int n; std::string text; int line, column; const char* says; };
    // One bracket more than the nesting limit. The error is expected at column kMaxNesting + 1,
    // the first bracket that goes too far.
    const std::string deep(kMaxNesting + 1, '(');
    const std::string manyMoves = [] {
        std::string s;
        // The <= gives one move more than the limit. Each move takes two characters, so the
        // surplus one starts at column 2 * kMaxParsedTwists + 1, as the table expects.
        for (size_t k = 0; k <= kMaxParsedTwists; ++k)
            s += "R ";
        return s;
    }();
    // Lines and columns start at 1 and point at the item to blame, which need not be where reading
    // stopped: an unclosed bracket is reported where it opened, and in 2-5Rw the column is that of
    // the 5. In ((R)9999)9999 the inner group still fits with 9999 twists, and the outer one
    // crosses the limit, so column 1 is named. A tab counts as one column and \r\n as one line
    // break.
    const Case cases[] = {
        { 3, "5R",              1, 1, "no layer 5 on a 3x3x3 cube: expected a layer from 1 to 3" },
        { 3, "4Rw",             1, 1, "no layer 4" },
        { 3, "R U\n  4r",       2, 3, "no layer 4" },
        { 3, "0R",              1, 1, "no layer 0" },
        { 8, "9L",              1, 1, "no layer 9" },
        { 4, "3-2Rw",           1, 1, "backward layer range" },
        { 4, "2-5Rw",           1, 3, "no layer 5" },
        { 3, "R Q",             1, 3, "unknown move 'Q': expected a move" },
        { 3, "R w",             1, 3, "unknown move 'w'" },
        { 3, "xw",              1, 2, "unknown move 'w'" },
        { 3, "R / U",           1, 3, "unexpected '/'" },
        { 3, "R 'U",            1, 3, "unexpected '''" },
        { 3, "R U (R U",        1, 5, "this '(' is never closed: expected ')'" },
        { 3, "R\n[R, U",        2, 1, "this '[' is never closed: expected ']'" },
        { 3, "R)",              1, 2, "unexpected ')': no '(' is open" },
        { 3, "R]",              1, 2, "no '[' is open" },
        { 3, "(R]",             1, 3, "expected ')' to close the '(' at line 1, column 1" },
        { 3, "x\n [R )",        2, 5, "expected ']' to close the '[' at line 2, column 2" },
        { 3, "[R U]",           1, 5, "expected ',' (as in [A, B]) or ':'" },
        { 3, "[R, U, F]",       1, 6, "unexpected ',': brackets take one ',' or ':'" },
        { 3, "[R: U: F]",       1, 6, "unexpected ':': brackets take one" },
        { 3, "R : U",           1, 3, "unexpected ':'" },
        { 4, "R M",             1, 3, "M needs a middle layer, which a 4x4x4 cube does not have" },
        { 8, "E'",              1, 1, "E needs a middle layer" },
        { 2, "m",               1, 1, "inner layers, which a 2x2x2 cube does not have" },
        { 3, "2M",              1, 1, "M takes no layer number" },
        { 3, "R 2x",            1, 3, "x takes no layer number" },
        { 3, "R 2",             1, 4, "expected a face letter after the layer number" },
        { 3, "(R)999999999999", 1, 4, "count too large: expected at most 9999" },
        { 3, "R10000",          1, 2, "count too large" },
        { 3, "((R)9999)9999",   1, 1, "too many twists: expected at most 100000" },
        { 3, manyMoves,         1, 2 * int(kMaxParsedTwists) + 1, "too many twists" },
        { 3, deep + "R",        1, kMaxNesting + 1, "nested too deep: expected at most 64" },
        { 3, "R\xE2\x80\x99 Q", 1, 4, "unknown move 'Q'" },      // columns count characters
        { 3, "R \xC3\xA9",      1, 3, "unexpected '\xC3\xA9'" },
        { 3, "R \xff U",        1, 3, "unexpected '\\xff': expected a move" }, // shown escaped, never cut
        { 3, "R\n\xe9t",        2, 1, "unexpected '\\xe9': expected a move" },
        { 3, "R \xC3 U",        1, 3, "unexpected '\\xc3': expected a move" },
        { 3, "R\tQ",            1, 3, "unknown move" },
        { 3, "R\r\nQ",          2, 1, "unknown move" },
        { 3, "R // (\n)",       2, 1, "no '(' is open" },        // a comment hides its bracket
    };
    for (const Case& c : cases) {
        // The row with too many moves is over 200000 characters long, so the text is cut for the
        // failure messages. The parser still gets it whole.
        const std::string shown = c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text;
        const ParsedMoves parsed = ParseMoves(c.text, c.n);
        // Valid moves before the bad spot must not leak out: "R Q" has already read an R, yet
        // gives no twists.
        EXPECT_TRUE(parsed.twists.empty()) << shown;
        // This one stops the test on failure, because the lines after it dereference the error.
        ASSERT_TRUE(parsed.error) << shown;
        EXPECT_EQ(parsed.error->line, c.line) << shown << ": " << parsed.error->message;
        EXPECT_EQ(parsed.error->column, c.column) << shown << ": " << parsed.error->message;
        // Looks for a fragment anywhere in the message, so the table can quote the telling part
        // and leave out the rest.
        EXPECT_NE(parsed.error->message.find(c.says), std::string::npos)
            << shown << ": " << parsed.error->message;
    }
}

// Each level of [A, U] doubles what it holds: the limit must stop it before
// it is built, at the bracket that crosses it, and the limits themselves play.
TEST(NotationTest, LimitsStopExplodingTextsButAllowWhatTheyName)
{
    // Builds 17 nested commutators, each holding the one inside it and a U. A commutator A B A' B'
    // turns a length L into 2L + 2: the innermost has 4 twists, the next 10, then 22, and so on.
    std::string commutators(17, '[');
    commutators += "R, U]";
    for (int k = 0; k < 16; ++k)
        commutators += ", U]";
    const ParsedMoves exploding = ParseMoves(commutators, 3);
    ASSERT_TRUE(exploding.error);
    // The fifteenth level from the inside has 98302 twists and still fits. The sixteenth opens
    // with the second of the 17 brackets, hence column 2, and the outermost is not reached.
    EXPECT_EQ(exploding.error->column, 2); // the sixteenth level would hold 196606 twists
    EXPECT_TRUE(exploding.twists.empty());

    // Counts on groups are not reduced modulo 4 as those on single moves are: 2 * 9999 twists come
    // back in full.
    EXPECT_EQ(ParseMoves("(R U)9999", 3).twists.size(), 19998u);
    // Lands exactly on the limit: 10 * 9999 = 99990, plus 10 makes 100000. The next check adds a
    // single twist more and must be refused, so the pair fixes the boundary on both sides.
    EXPECT_EQ(ParseMoves("((R)10)9999 (R)10", 3).twists.size(), kMaxParsedTwists);
    EXPECT_TRUE(ParseMoves("((R)10)9999 (R)11", 3).error);
    // The deepest nesting that is still accepted. One more bracket is the nesting error tested
    // above.
    const std::string deepest = std::string(kMaxNesting, '(') + "R" + std::string(kMaxNesting, ')');
    EXPECT_EQ(ParseMoves(deepest, 3).twists, Twists{ Action(0b100, -2) });
}

// A megabyte of any form that builds twists and throws them away, repeats
// them level on level, inverts them or nests commutators is read or refused
// within a fixed budget of twists built, whatever it keeps.
TEST(NotationTest, AMegabyteOfAnyAmplifyingFormStaysWithinTheWorkBudget)
{
    struct Case {
        const char* form;
        std::string unit; // repeated to a megabyte
        bool refused;
    };
    // Each of the nested levels doubles its content, so a single R would grow to 2 to the power
    // kMaxNesting twists if nothing stopped it.
    const std::string nested = std::string(kMaxNesting, '(') + "R" + [] {
        std::string closing;
        for (int k = 0; k < kMaxNesting; ++k)
            closing += ")2";
        return closing;
    }();
    // The size of the result cannot decide these rows alone. (((R)9999)10)0 stays within the limit
    // at 99990 twists and then keeps none, so its repetition is refused for what was built on the
    // way. The row with count 1 would keep about 31000 twists, well below the limit, but hands
    // them up through each nesting level. R4 and ()9999 build next to nothing and pass at full
    // length.
    const Case cases[] = {
        { "flat",                    "R ",                                       true  },
        { "flat, all dropped",       "(R U F)0 ",                                false },
        { "flat, quarter turns",     "R4 ",                                      false },
        { "nothing repeated",        "()9999 ",                                  false },
        { "repeated, then dropped",  "(((R)9999)10)0 ",                          true  },
        { "nested to the limit",     "((((((R U)9999)9)9)9)9)0 ",                true  },
        { "nested deep",             nested + " ",                               true  },
        { "count 1, deep",           std::string(kMaxNesting, '(') + "R U F D" +
                                         std::string(kMaxNesting, ')') + " ",    true  },
        { "inverted",                "((R U F)9999)'0 ",                         true  },
        { "commutator",              "[[[R, U]9999, F], D]0 ",                   true  },
        { "conjugate, inverted",     "[(R U)9999: F]'4 ",                        true  },
    };
    constexpr size_t kMegabyte = 1 << 20;
    for (const Case& c : cases) {
        std::string text;
        // Adds whole units while they fit. A unit cut off at the end could leave a bracket open
        // and bring up an unrelated error.
        while (text.size() + c.unit.size() <= kMegabyte)
            text += c.unit;
        const ParsedMoves parsed = ParseMoves(text, 3);
        // The budget must hold for accepted and refused texts alike, so a refusal has to come
        // before the work is done and not after it.
        EXPECT_LE(parsed.built, kMaxBuiltTwists) << c.form;
        EXPECT_LE(parsed.twists.size(), kMaxParsedTwists) << c.form;
        EXPECT_EQ(parsed.error.has_value(), c.refused) << c.form;
        if (parsed.error) {
            // The prefix ties a refusal to an amount. An unknown move or an unclosed bracket in a
            // badly formed unit would also set the error, but fails here.
            EXPECT_TRUE(parsed.error->message.find("too m") == 0) << c.form << ": " << parsed.error->message;
        }
    }
}

// Fixes the exact text for given twists: how a mask splits into blocks of neighbouring layers, how
// equal blocks merge, and in which order they are named.
TEST(NotationTest, WriterNamesEachBlockOfLayers)
{
    struct Case { int n; Twists twists; const char* text; };
    const Action R3(0b100, -2), U3(0b100, -3);
    // A mask is cut into runs of set bits, named from the negative end up. On an 8x8x8, 0b10110101
    // about z with -3 has bit 0 as D', bit 2 as 6U (8 - 2), bits 4 and 5 as 3-4Uw, and bit 7 as U.
    // Equal blocks merge until a turn about another axis comes between: D' F D keeps its three
    // moves. A half turn gets no prime, since both directions end alike, and three quarter turns
    // become one the other way.
    const Case cases[] = {
        { 3, { R3 },                             "R" },
        { 3, { { 0b100, +2 } },                  "R'" },
        { 3, Times(2, R3),                       "R2" },
        { 3, Times(2, { 0b100, +2 }),            "R2" },
        { 3, Times(3, R3),                       "R'" },
        { 3, Times(4, R3),                       "" },
        { 3, Times(5, R3),                       "R" },
        { 3, { R3, U3, R3.Inverse() },           "R U R'" },
        { 3, { R3, R3.Inverse() },               "" },
        { 3, { R3, U3, U3.Inverse(), R3 },       "R2" },
        // Turns about one axis commute: equal layers combine across the others.
        { 3, { { 0b001, +2 }, { 0b010, -2 }, { 0b001, -2 } }, "M'" },
        { 3, { { 0b101, -1 }, { 0b101, -1 } },   "B2 F2" },
        { 3, { { 0b001, -1 }, { 0b100, -1 }, { 0b001, -1 }, { 0b010, -1 }, { 0b100, +1 } }, "B2 S" },
        { 3, { { 0b001, -3 }, { 0b100, -1 }, { 0b001, +3 }, { 0b001, -1 } }, "D' F D B'" },
        { 3, { { 0b010, +2 }, { 0b010, -3 }, { 0b010, -1 }, { 0b111, -2 }, { 0b010, +1 } }, "M E' S x S'" },
        { 3, { { 0b111, -2 }, { 0b111, +3 }, { 0b111, -1 }, { 0b111, -1 } }, "x y' z2" },
        { 3, { { 0b110, -2 }, { 0b011, +2 }, { 0b110, -2 }, { 0b011, -2 } }, "Rw2" },
        { 3, { { 0b101, -2 } },                  "L' R" },
        { 3, { { 0b101, -2 }, { 0b100, -2 } },   "L' R2" },
        { 3, { { 0b11100, -2 } },                "R" },       // layers above the cube select nothing
        { 3, { { 0b11000, -2 }, { 0b100, 0 }, { 0, -2 } }, "" },
        { 3, { R3, { 0b100, 0 }, R3 },           "R2" },
        { 2, { { 0b01, +2 }, { 0b10, -2 }, { 0b11, -2 }, { 0b11, +1 } }, "L R x z'" },
        { 4, { { 0b1100, -2 }, { 0b1110, -2 }, { 0b0111, +2 } }, "Rw 3Rw 3Lw" },
        { 4, { { 0b0110, +2 }, { 0b0100, -2 }, { 0b0010, -2 }, { 0b0110, -2 } }, "2R 3R" },
        { 4, { { 0b0010, -3 }, { 0b0110, -1 } }, "3U 2-3Fw" },
        { 4, { { 0b1001, -2 }, { 0b1011, -2 } }, "L' R2 Lw'" },
        { 5, { { 0b00100, -2 }, { 0b01110, +2 }, { 0b00010, -2 }, { 0b01000, -2 } }, "M' 2-4Rw' 4R 2R" },
        { 5, { { 0b01100, -2 }, { 0b00111, +2 } }, "2-3Rw 3Lw" },
        { 5, { { 0b11011, -3 } },                "Dw' Uw" },
        { 5, { { 0b10101, -1 } },                "B' S F" },
        { 7, { { 0b0001000, +3 }, { 0b0011100, +2 } }, "E 3-5Rw'" },
        { 8, { { 0b10110101, -3 } },             "D' 6U 3-4Uw U" },
        { 8, { { 0xFF, -3 }, { 0x7E, +2 }, { 0x10, -2 } }, "y 2-7Rw' 4R" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteMoves(c.twists, c.n), c.text) << "n " << c.n << " " << Show(c.twists);
}

// Any history, written and read back, plays to the same cube, writes to the
// same text, and undoes itself when played backwards as a group.
TEST(NotationTest, WrittenHistoriesReadBackToTheSameCube)
{
    // The seed is fixed, so a failing history comes back when the test is run again.
    std::mt19937 random(2024);
    for (int n = 2; n <= 8; ++n)
        for (int seed = 0; seed < 6; ++seed) {
            Twists history;
            const int length = 1 + static_cast<int>(random() % 40);
            // Masks take any of the 256 values and axes run from -3 to +3, so turns that do
            // nothing and layers outside the smaller cubes are mixed in.
            for (int k = 0; k < length; ++k) {
                // Runs of one twist now and then, so that merging is exercised.
                const Action a(static_cast<uint8_t>(random() & 0xFF),
                               static_cast<int8_t>(int(random() % 7) - 3));
                // About one draw in four is repeated 1 to 5 times. Four repeats cancel to nothing
                // and five leave one turn, which covers each outcome of merging.
                const int repeat = random() % 4 == 0 ? 1 + static_cast<int>(random() % 5) : 1;
                history.insert(history.end(), static_cast<size_t>(repeat), a);
            }
            RubikCube expected(n);
            Apply(expected, history);

            // The text may be much shorter than the history, since cancelled turns vanish. The
            // comparison below is therefore between cubes and not between twist lists.
            const std::string text = WriteMoves(history, n);
            const ParsedMoves parsed = ParseMoves(text, n);
            ASSERT_FALSE(parsed.error) << text << ": " << parsed.error->message;
            RubikCube played(n);
            Apply(played, parsed.twists);
            ASSERT_TRUE(SameBits(played, expected)) << "n " << n << ": " << text;
            // Writing must be a fixed point: R2 is read as two quarter turns, and these have to
            // merge into R2 again.
            EXPECT_EQ(WriteMoves(parsed.twists, n), text) << "n " << n;
            EXPECT_EQ(text.find("  "), std::string::npos) << text;
            // A history that cancels out gives an empty text, and front() and back() are undefined
            // on an empty string.
            if (!text.empty()) {
                EXPECT_NE(text.front(), ' ') << text;
                EXPECT_NE(text.back(), ' ') << text;
            }

            // The file form puts a size comment ahead of the moves. The parser skips it as a
            // comment, so the twists must equal those from the bare text, while ReadStatedSize
            // gets the size back from it.
            const ParsedMoves file = ParseMoves(MovesFile(history, n), n);
            ASSERT_FALSE(file.error);
            EXPECT_EQ(file.twists, parsed.twists);
            EXPECT_EQ(ReadStatedSize(MovesFile(history, n)).size, n);

            // The played cube still holds the history, so the inverted group on top must lead back
            // to the start. With an empty text this reads "()'", which has to parse as no moves.
            Apply(played, Parsed("(" + text + ")'", n));
            EXPECT_TRUE(SameBits(played, RubikCube(n))) << "n " << n << ": " << text;
        }
}

TEST(NotationTest, SizeCommentIsReadOnlyFromTheStartAndOnlySizesTwoToEightPass)
{
    // size: the size stated, 0 for none; column: where the error is, 0 for none.
    struct Case { const char* text; int size; int line, column; const char* says; };
    // The comment must come before any move, with blank space or a byte-order mark allowed in
    // front, and must begin with the size. Something that is not quite a size, such as 4x4 or
    // 4x4x4a, is an ordinary comment and no error. A complete size that is out of range or uneven
    // is an error, at the column of its first digit.
    const Case cases[] = {
        { "// 4x4x4\nR U",            4, 0, 0, "" },
        { "\n\n   // 5x5x5\n",        5, 0, 0, "" },
        { "\r\n\t//3x3x3",            3, 0, 0, "" },
        { "// 2X2X2 checkerboard",    2, 0, 0, "" },
        { "// 3\xC3\x97" "3\xC3\x97" "3", 3, 0, 0, "" },
        { "\xEF\xBB\xBF// 6x6x6",     6, 0, 0, "" },
        { "// 8x8x8",                 8, 0, 0, "" },
        { "// 9x9x9",                 0, 1, 4, "no 9x9x9 cube in this program: expected a size from 2x2x2 to 8x8x8" },
        { "// 1x1x1",                 0, 1, 4, "no 1x1x1 cube" },
        { "\n  // 0x0x0",             0, 2, 6, "no 0x0x0 cube" },
        { "// 100x100x100\nR",        0, 1, 4, "no 100x100x100 cube" },
        { "// 444x444x444",           0, 1, 4, "no 444x444x444 cube" },
        { "//4x4x5",                  0, 1, 3, "a size of 4x4x5 is no cube of NxNxN: expected a size from 2x2x2" },
        { "// 4x4x3",                 0, 1, 4, "a size of 4x4x3" },
        { "// 4x4x4x4",               0, 1, 4, "a size of 4x4x4x4" },
        { "R // 4x4x4",               0, 0, 0, "" },
        { "// 4x4",                   0, 0, 0, "" },
        { "// 4x4x",                  0, 0, 0, "" },
        { "// 4x4x4a",                0, 0, 0, "" },
        { "// a 4x4x4",               0, 0, 0, "" },
        { "# 4x4x4",                  0, 0, 0, "" },
        { "",                         0, 0, 0, "" },
    };
    for (const Case& c : cases) {
        const StatedSize stated = ReadStatedSize(c.text);
        EXPECT_EQ(stated.size, c.size) << c.text;
        // Columns start at 1, so 0 in the table can stand for no error. A mismatch stops the test
        // here, before the error is read.
        ASSERT_EQ(stated.error.has_value(), c.column != 0) << c.text;
        if (stated.error) {
            EXPECT_EQ(stated.error->line, c.line) << c.text;
            EXPECT_EQ(stated.error->column, c.column) << c.text;
            // Searching backwards from position 0 can match at the very start alone, so this asks
            // for a prefix, which is stricter than the fragment search used for the move errors.
            EXPECT_EQ(stated.error->message.rfind(c.says, 0), 0u) << c.text << ": " << stated.error->message;
            // A text with such a comment is refused whatever size reads it.
            for (bool follow : { true, false }) {
                // The size 3 passed in is valid by itself, so the refusal must come from the
                // comment, and with the same description for both values of the flag.
                const MovesText read = ReadMovesText(c.text, 3, follow);
                ASSERT_TRUE(read.error) << c.text;
                EXPECT_EQ(DescribeError(*read.error), DescribeError(*stated.error));
            }
        }
    }

    // On a 4x4x4, 0b1100 is the outer two layers on the R side and 0b1000 the U layer. The layout
    // is a size line, then the moves and a line feed, so an empty history leaves a blank second
    // line.
    const Twists twists = { { 0b1100, -2 }, { 0b1000, +3 } };
    EXPECT_EQ(MovesFile(twists, 4), "// 4x4x4\nRw U'\n");
    EXPECT_EQ(MovesFile({}, 7), "// 7x7x7\n\n");
}

// Orders of move sequences on the real puzzle. Sequences of outer face turns
// behave on every bigger cube as on the 3×3×3; a 2×2×2 only has its corners.
TEST(NotationTest, SequencesHaveTheirKnownOrders)
{
    struct Case { const char* text; int fromSize, toSize, order; };
    // R U has order 15 on a 2x2x2, where corners are all there is. On larger cubes the edges also
    // run in a cycle of 7, and both are back together after 15 * 7 = 105 rounds.
    const Case cases[] = {
        { "R U",            2, 2, 15 },
        { "R U",            3, 8, 105 },
        { "R U'",           3, 8, 63 },
        { "[R, U]",         3, 8, 6 },
        { "(R U R' U')",    3, 3, 6 },
        { "R2 U2",          3, 5, 6 },
        { "R U2 D' B D'",   3, 4, 1260 },
        { "M2 E2 S2",       3, 3, 2 },
        { "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 3, 3, 2 },
    };
    // Each row covers a range of sizes, both ends included. The 3x3x3 rows with slice moves stay
    // at one size, since M, E and S need a middle layer.
    for (const Case& c : cases)
        for (int n = c.fromSize; n <= c.toSize; ++n)
            EXPECT_EQ(Order(c.text, n), c.order) << c.text << " on " << n;
}

// The superflip turns every edge over in its place and leaves every corner
// and centre as it was.
TEST(NotationTest, SuperflipFlipsEveryEdgeAndNothingElse)
{
    const RubikCube cube = Played("U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 3);
    // The expectation starts from the solved cube and changes edge stickers alone, so comparing
    // the full set at the end also proves that corners and centres stayed put.
    Stickers expected = SolvedStickers(3);
    int edges = 0;
    ForEachEdge([&](const int grid[3]) {
        const std::vector<StickerPlace> places = EdgePlaces(grid);
        // On a solved cube a sticker has the colour of its own face, so giving each of the two
        // places the other's face swaps the pair, which is an edge flipped in place.
        SetColour(expected, places[0], places[1].face);
        SetColour(expected, places[1], places[0].face);
        ++edges;
    });
    // Guards the loop itself: if it skipped an edge, the expectation would be wrong in a way that
    // is harder to trace from the sticker comparison.
    EXPECT_EQ(edges, 12);
    EXPECT_EQ(ReadStickers(cube), expected);
}

// R2 L2 U2 D2 F2 B2 and M2 E2 S2 both give the checkerboard: every edge
// sticker shows the opposite face's colour, corners and centres their own.
// Outer half turns do the same along the edges of every bigger cube.
TEST(NotationTest, CheckerboardsShowTheOppositeColourOnEveryEdge)
{
    for (int n = 3; n <= 8; ++n) {
        Stickers expected = SolvedStickers(n);
        for (int f = 0; f < kFaceCount; ++f)
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    const bool rowEdge = r == 0 || r == n - 1, colEdge = c == 0 || c == n - 1;
                    // Exactly one of the two must hold: both together mean a corner, neither an
                    // inner sticker. That leaves 4 * (n - 2) stickers on a face, 4 on a 3x3x3 and
                    // 24 on an 8x8x8.
                    if (rowEdge != colEdge)
                        SetColour(expected, { static_cast<Face>(f), r, c }, Opposite(static_cast<Face>(f)));
                }
        EXPECT_EQ(ReadStickers(Played("R2 L2 U2 D2 F2 B2", n)), expected) << n;
        // Slice letters turn a single middle layer and do not exist on even sizes, so M2 E2 S2
        // matches the outer half turns on the 3x3x3 alone.
        if (n == 3) {
            EXPECT_EQ(ReadStickers(Played("M2 E2 S2", n)), expected);
        }
    }
}

// With white U, green F and red R, U brings red to F's top row, then R brings
// D's colour up F's right column: F shows red red blue over green green blue.
TEST(NotationTest, URShowsTheColoursOfARealCubeOnTheFront)
{
    for (int n = 2; n <= 8; ++n) {
        const Stickers s = ReadStickers(Played("U R", n));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // The right column is tested before the top row because R is played after U: it
                // replaces the sticker at their crossing, which therefore shows D and not R.
                const Face expected = c == n - 1 ? Face::D : r == 0 ? Face::R : Face::F;
                EXPECT_EQ(s.At(Face::F, r, c), expected) << "n " << n << " row " << r << " col " << c;
            }
        // R rolled F's right column over onto U: the red top sticker, at
        // the corner UFR, went on to UBR, the back of U's right column.
        EXPECT_EQ(s.At(Face::U, 0, n - 1), Face::R) << n;
        // The lowest sticker of F's right column arrives at the front of U's. U had not touched
        // it, so it still shows F.
        EXPECT_EQ(s.At(Face::U, n - 1, n - 1), Face::F) << n;
    }
}

// Identities of the real puzzle: a turn seen after a rotation is a turn of
// another face; rotations are the sum of their layers; wide and numbered
// moves are sums of single layers.
TEST(NotationTest, EquivalentSequencesMakeTheSameCube)
{
    struct Case { const char* a; const char* b; int fromSize, toSize; };
    // Each pair can be checked by adding turns layer by layer. For Rw = L x on a 3x3x3, L turns
    // layer 0 by +2 and x turns all three by -2, so layer 0 cancels and the upper two remain,
    // which is Rw. The size ranges matter: Rw and Lw' cover a 4x4x4 exactly, but leave the middle
    // layer out on a 5x5x5, where M' has to be added.
    const Case cases[] = {
        { "x U x'",     "F",           2, 8 },
        { "x' U x",     "B",           2, 8 },
        { "y R y'",     "B",           2, 8 },
        { "y' R y",     "F",           2, 8 },
        { "z U z'",     "L",           2, 8 },
        { "z' U z",     "R",           2, 8 },
        { "x Uw x'",    "Fw",          2, 8 },
        { "y 2R y'",    "2B",          2, 8 },
        { "x' 3Uw x",   "3Bw",         3, 8 },
        { "x",          "R M' L'",     3, 3 },
        { "x",          "R m' L'",     3, 8 },
        { "y",          "U e' D'",     3, 8 },
        { "z",          "F s B'",      3, 8 },
        { "z",          "F S B'",      3, 3 },
        { "x",          "Rw Lw'",      4, 4 },
        { "x",          "Rw M' Lw'",   5, 5 },
        { "x",          "3Rw 3Lw'",    6, 6 },
        { "y",          "3Uw E' 3Dw'", 7, 7 },
        { "Rw",         "L x",         3, 3 },
        { "r",          "R M'",        3, 3 },
        { "Uw",         "y D",         3, 3 },
        { "Rw",         "x Lw",        4, 4 },
        { "3Rw",        "x L",         4, 4 },
        { "M",          "2R'",         3, 3 },
        { "M",          "3L",          5, 5 },
        { "E S",        "2D 2F",       3, 3 },
        { "S",          "4F",          7, 7 },
        { "2R",         "Rw R'",       3, 8 },
        { "2-3Rw",      "3Rw R'",      4, 8 },
        { "m",          "2-4Lw",       5, 5 },
        { "(R U)3",     "R U R U R U", 2, 8 },
        { "[R: U]2",    "R U2 R'",     2, 8 },
    };
    // Both sides are played on new cubes and compared bit for bit, not by colours, so the match
    // has to hold for the full stored state.
    for (const Case& c : cases)
        for (int n = c.fromSize; n <= c.toSize; ++n)
            EXPECT_TRUE(SameBits(Played(c.a, n), Played(c.b, n))) << c.a << " / " << c.b << " on " << n;
}
