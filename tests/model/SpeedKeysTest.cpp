// Speed keys: every key's move on sizes 2 to 5 with the hands' depths,
// compared with the notation parser's reading; the depth keys; rebinding and
// the key map's text.
#include "model/SpeedKeys.h"

#include "model/Notation.h"
#include "model/Stickers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The X key code of a place by its US QWERTY label.
int CodeOfLabel(const std::string& label)
{
    for (int code = kMinKeyCode; code <= kMaxKeyCode; ++code)
        if (KeyPlaceLabel(code) == label)
            return code;
    ADD_FAILURE() << "no place labelled " << label;
    return 0;
}

// One key's move, written by hand from the speedcubers' layout: on sizes
// 2, 3, 4 and 5 with one-layer blocks, on a 5×5×5 with both hands' blocks
// two layers deep, and on a 4×4×4 with the right hand's block two deep.
struct KeyRow {
    const char* label;
    const char* moves[6];
};

const KeyRow kKeyTable[] = {
    // key    2x2    3x3    4x4    5x5    5x5 2|2  4x4 1|2
    { "I", { "R",   "R",   "R",   "R",   "2Rw",   "2Rw"  } },
    { "K", { "R'",  "R'",  "R'",  "R'",  "2Rw'",  "2Rw'" } },
    { "D", { "L",   "L",   "L",   "L",   "2Lw",   "L"    } },
    { "E", { "L'",  "L'",  "L'",  "L'",  "2Lw'",  "L'"   } },
    { "J", { "U",   "U",   "U",   "U",   "U",     "U"    } },
    { "F", { "U'",  "U'",  "U'",  "U'",  "U'",    "U'"   } },
    { "S", { "D",   "D",   "D",   "D",   "D",     "D"    } },
    { "L", { "D'",  "D'",  "D'",  "D'",  "D'",    "D'"   } },
    { "H", { "F",   "F",   "F",   "F",   "F",     "F"    } },
    { "G", { "F'",  "F'",  "F'",  "F'",  "F'",    "F'"   } },
    { "W", { "B",   "B",   "B",   "B",   "B",     "B"    } },
    { "O", { "B'",  "B'",  "B'",  "B'",  "B'",    "B'"   } },
    { "U", { "Rw",  "Rw",  "Rw",  "Rw",  "3Rw",   "3Rw"  } },
    { "M", { "Rw'", "Rw'", "Rw'", "Rw'", "3Rw'",  "3Rw'" } },
    { "V", { "Lw",  "Lw",  "Lw",  "Lw",  "3Lw",   "Lw"   } },
    { "R", { "Lw'", "Lw'", "Lw'", "Lw'", "3Lw'",  "Lw'"  } },
    { ",", { "Uw",  "Uw",  "Uw",  "Uw",  "Uw",    "Uw"   } },
    { "C", { "Uw'", "Uw'", "Uw'", "Uw'", "Uw'",   "Uw'"  } },
    { "Z", { "Dw",  "Dw",  "Dw",  "Dw",  "Dw",    "Dw"   } },
    { "/", { "Dw'", "Dw'", "Dw'", "Dw'", "Dw'",   "Dw'"  } },
    // Slices: M' turns as R. On big cubes the layer next to a hand's block.
    { ".", { "",    "M'",  "2R",  "2R",  "3R",    "3R"   } },
    { "X", { "",    "M'",  "2L'", "2L'", "3L'",   "2L'"  } },
    { "5", { "",    "M",   "2L",  "2L",  "3L",    "2L"   } },
    { "6", { "",    "M",   "2R'", "2R'", "3R'",   "3R'"  } },
    { "1", { "",    "S'",  "s'",  "s'",  "s'",    "s'"   } },
    { "0", { "",    "S",   "s",   "s",   "s",     "s"    } },
    { "2", { "",    "E",   "e",   "e",   "e",     "e"    } },
    { "9", { "",    "E'",  "e'",  "e'",  "e'",    "e'"   } },
    { "T", { "x",   "x",   "x",   "x",   "x",     "x"    } },
    { "Y", { "x",   "x",   "x",   "x",   "x",     "x"    } },
    { "B", { "x'",  "x'",  "x'",  "x'",  "x'",    "x'"   } },
    { "N", { "x'",  "x'",  "x'",  "x'",  "x'",    "x'"   } },
    { ";", { "y",   "y",   "y",   "y",   "y",     "y"    } },
    { "A", { "y'",  "y'",  "y'",  "y'",  "y'",    "y'"   } },
    { "P", { "z",   "z",   "z",   "z",   "z",     "z"    } },
    { "Q", { "z'",  "z'",  "z'",  "z'",  "z'",    "z'"   } },
    // The depth keys make no move.
    { "3",     { "", "", "", "", "", "" } },
    { "4",     { "", "", "", "", "", "" } },
    { "7",     { "", "", "", "", "", "" } },
    { "8",     { "", "", "", "", "", "" } },
    { "Space", { "", "", "", "", "", "" } },
};

struct Column {
    int n;
    SpeedDepths depths;
};
const Column kColumns[6] = { { 2, { 1, 1 } }, { 3, { 1, 1 } }, { 4, { 1, 1 } },
                             { 5, { 1, 1 } }, { 5, { 2, 2 } }, { 4, { 1, 2 } } };

std::string Show(const RubikCube::Action& a)
{
    return "{" + std::to_string(a.layers) + "," + std::to_string(a.axis) + "}";
}

} // namespace

TEST(SpeedKeys, EveryKeyMakesTheMoveOfTheTableAsTheParserReadsIt)
{
    const SpeedKeyMap map;
    std::set<int> bound;
    for (const KeyRow& row : kKeyTable) {
        const int code = CodeOfLabel(row.label);
        const std::optional<SpeedKey> key = map.At(code);
        ASSERT_TRUE(key) << "nothing on " << row.label;
        bound.insert(code);
        for (int c = 0; c < 6; ++c) {
            const Column& col = kColumns[c];
            const std::string expected = row.moves[c];
            SCOPED_TRACE(std::string("key ") + row.label + " on " + std::to_string(col.n) + ", depths " +
                         std::to_string(col.depths.left) + "|" + std::to_string(col.depths.right));
            EXPECT_EQ(SpeedMoveText(*key, col.n, col.depths), expected);
            const std::optional<RubikCube::Action> twist = SpeedMoveTwist(*key, col.n, col.depths);
            if (expected.empty()) {
                EXPECT_FALSE(twist);
                continue;
            }
            const ParsedMoves parsed = ParseMoves(expected, col.n);
            ASSERT_FALSE(parsed.error);
            ASSERT_EQ(parsed.twists.size(), 1u);
            ASSERT_TRUE(twist);
            EXPECT_EQ(*twist, parsed.twists[0]) << Show(*twist) << " vs " << Show(parsed.twists[0]);
        }
    }
    // The table covers every binding, and nothing else is bound.
    EXPECT_EQ(bound.size(), static_cast<size_t>(kSpeedKeyCount));
}

// The places are the X key codes of a PC keyboard as wxGTK reports them.
TEST(SpeedKeys, DefaultPlacesAreTheXKeyCodesOfTheirLabels)
{
    const SpeedKeyMap map;
    EXPECT_EQ(map.CodeOf(SpeedKey::R), 31);             // I
    EXPECT_EQ(map.CodeOf(SpeedKey::Ri), 45);            // K
    EXPECT_EQ(map.CodeOf(SpeedKey::X2), 29);            // Y
    EXPECT_EQ(map.CodeOf(SpeedKey::Dw), 52);            // Z
    EXPECT_EQ(map.CodeOf(SpeedKey::ResetDepths), 65);   // Space
    EXPECT_EQ(KeyPlaceLabel(10), "1");
    EXPECT_EQ(KeyPlaceLabel(19), "0");
}

// Facts of the real puzzle: on a 3×3×3 both M' keys turn the middle layer
// as R does, so M' then R L' x' (which is M) leaves the cube solved; on a
// 4×4×4 the inner-layer keys turn both inner layers.
TEST(SpeedKeys, SliceKeysTurnTheLayersOfTheRealPuzzle)
{
    for (SpeedKey key : { SpeedKey::RightSliceM_i, SpeedKey::LeftSliceM_i }) {
        RubikCube cube(3);
        cube.Twist(*SpeedMoveTwist(key, 3, {}));
        EXPECT_FALSE(IsSolved(cube));
        for (const RubikCube::Action& a : ParseMoves("R L' x'", 3).twists)
            cube.Twist(a);
        EXPECT_TRUE(IsSolved(cube));
    }
    const RubikCube::Action s = *SpeedMoveTwist(SpeedKey::S, 4, {});
    EXPECT_EQ(s.layers, 0b0110);
    EXPECT_EQ(std::abs(s.axis), 1); // F is +x
}

TEST(SpeedKeys, DepthKeysThinAndThickenEachHandWithinItsHalf)
{
    struct Case {
        int n;
        SpeedDepths from;
        SpeedKey key;
        SpeedDepths to;
    };
    const Case cases[] = {
        { 5, { 1, 1 }, SpeedKey::LeftThicker,  { 2, 1 } },
        { 5, { 2, 1 }, SpeedKey::LeftThicker,  { 2, 1 } }, // 5/2 = 2 at most
        { 8, { 3, 1 }, SpeedKey::LeftThicker,  { 4, 1 } },
        { 8, { 4, 1 }, SpeedKey::LeftThicker,  { 4, 1 } },
        { 5, { 2, 2 }, SpeedKey::LeftThinner,  { 1, 2 } },
        { 5, { 1, 2 }, SpeedKey::LeftThinner,  { 1, 2 } },
        { 6, { 1, 1 }, SpeedKey::RightThicker, { 1, 2 } },
        { 6, { 1, 3 }, SpeedKey::RightThinner, { 1, 2 } },
        { 7, { 3, 2 }, SpeedKey::ResetDepths,  { 1, 1 } },
        { 3, { 1, 1 }, SpeedKey::RightThicker, { 1, 1 } }, // blocks are one layer on 3×3×3
        { 2, { 1, 1 }, SpeedKey::LeftThicker,  { 1, 1 } },
        { 5, { 2, 2 }, SpeedKey::R,            { 2, 2 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyDepthKey(c.key, c.n, c.from), c.to)
            << kSpeedBindings[static_cast<int>(c.key)].id << " on " << c.n;
    EXPECT_EQ(DepthsText({ 1, 1 }), "");
    EXPECT_EQ(DepthsText({ 2, 1 }), "Depth: left 2, right 1");
    // Depths from an 8×8×8 are cut to a 4×4×4's two layers.
    EXPECT_EQ(SpeedMoveText(SpeedKey::Rw, 4, { 4, 4 }), "3Rw");
}

TEST(SpeedKeys, ARepeatedKeyDownTwistsOnceAndDepthKeysChangeTheMoves)
{
    SpeedKeyboard keys;
    EXPECT_TRUE(keys.KeyDown(31, 3).twist);      // I: R
    EXPECT_FALSE(keys.KeyDown(31, 3).twist);     // held: repeats do nothing
    keys.KeyUp(31);
    EXPECT_TRUE(keys.KeyDown(31, 3).twist);
    EXPECT_FALSE(keys.KeyDown(20, 3).twist);     // '-': nothing bound
    EXPECT_FALSE(keys.KeyDown(400, 3).twist);    // no such place
    const SpeedKeyboard::Press thicker = keys.KeyDown(17, 5); // 8: right hand thicker
    EXPECT_TRUE(thicker.depthsChanged);
    EXPECT_FALSE(thicker.twist);
    keys.KeyUp(45);
    EXPECT_EQ(*keys.KeyDown(45, 5).twist, ParseMoves("2Rw'", 5).twists[0]);
    keys.ReleaseAll();
    EXPECT_TRUE(keys.KeyDown(45, 5).twist);
    keys.ResetDepths();
    EXPECT_EQ(keys.Depths(), SpeedDepths());
}

TEST(SpeedKeyMap, RebindingRefusesAPlaceAlreadyBound)
{
    SpeedKeyMap map;
    std::optional<SpeedKey> holder;
    EXPECT_FALSE(map.Rebind(SpeedKey::R, 45, &holder)); // K holds R'
    ASSERT_TRUE(holder);
    EXPECT_EQ(*holder, SpeedKey::Ri);
    EXPECT_EQ(map, SpeedKeyMap());
    EXPECT_FALSE(map.Rebind(SpeedKey::R, 300, &holder));
    EXPECT_FALSE(map.Rebind(SpeedKey::R, 3, &holder));
    EXPECT_TRUE(map.Rebind(SpeedKey::R, 31, &holder));  // its own place
    EXPECT_TRUE(map.Rebind(SpeedKey::R, 34, &holder));  // '[' is free
    EXPECT_FALSE(holder);
    EXPECT_EQ(map.At(34), SpeedKey::R);
    EXPECT_FALSE(map.At(31));
    EXPECT_TRUE(map.Rebind(SpeedKey::Ri, 31));          // now free
}

TEST(SpeedKeyMap, TextRoundTripsAndDamageGivesDefaults)
{
    SpeedKeyMap moved;
    ASSERT_TRUE(moved.Rebind(SpeedKey::R, 34));
    ASSERT_TRUE(moved.Rebind(SpeedKey::Ri, 31));
    ASSERT_TRUE(moved.Rebind(SpeedKey::ResetDepths, 20));
    EXPECT_EQ(SpeedKeyMap::FromText(moved.ToText()), moved);
    EXPECT_EQ(SpeedKeyMap::FromText(SpeedKeyMap().ToText()), SpeedKeyMap());
    EXPECT_EQ(SpeedKeyMap().ToText().substr(0, 17), "R=31 R'=45 L=40 L");

    struct Case {
        const char* text;
        int rCode;   // where R ends up
        int riCode;  // and R'
    };
    const Case cases[] = {
        { "", 31, 45 },
        { "R=34", 34, 45 },
        { "R=34 R'=31", 34, 31 },          // a swap, given whole
        { "R=45 R'=31", 45, 31 },
        { "R=abc R'=34", 31, 34 },         // a damaged entry: that key's default
        { "R=7 R'=34", 31, 34 },           // below the lowest X key code
        { "R=256 R'=34", 31, 34 },
        { "R=-34 R'=34", 31, 34 },
        { "R= R'=34", 31, 34 },
        { "R34 R'=34", 31, 34 },
        { "Q=34 R'=34", 31, 34 },          // no such binding
        { "R=45", 31, 45 },                // binds K twice: the whole default map
        { "R=34 L=34", 31, 45 },
        { "\xff\x01=== ==R=9", 31, 45 },
    };
    for (const Case& c : cases) {
        const SpeedKeyMap map = SpeedKeyMap::FromText(c.text);
        EXPECT_EQ(map.CodeOf(SpeedKey::R), c.rCode) << c.text;
        EXPECT_EQ(map.CodeOf(SpeedKey::Ri), c.riCode) << c.text;
        EXPECT_EQ(map.CodeOf(SpeedKey::L), 40) << c.text;
    }
}
