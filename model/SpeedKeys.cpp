// The speed keys' default map, the move each key makes at each size and
// depth, and the map's text.
#include "SpeedKeys.h"

#include "Notation.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <sstream>

// The default places, by their US QWERTY labels: the layout speedcubers know.
const SpeedBinding kSpeedBindings[kSpeedKeyCount] = {
    //  key                         id               label    place (US label)
    { SpeedKey::R,             "R",             "R",     31 }, // I
    { SpeedKey::Ri,            "R'",            "R'",    45 }, // K
    { SpeedKey::L,             "L",             "L",     40 }, // D
    { SpeedKey::Li,            "L'",            "L'",    26 }, // E
    { SpeedKey::U,             "U",             "U",     44 }, // J
    { SpeedKey::Ui,            "U'",            "U'",    41 }, // F
    { SpeedKey::D,             "D",             "D",     39 }, // S
    { SpeedKey::Di,            "D'",            "D'",    46 }, // L
    { SpeedKey::F,             "F",             "F",     43 }, // H
    { SpeedKey::Fi,            "F'",            "F'",    42 }, // G
    { SpeedKey::B,             "B",             "B",     25 }, // W
    { SpeedKey::Bi,            "B'",            "B'",    32 }, // O
    { SpeedKey::Rw,            "Rw",            "Rw",    30 }, // U
    { SpeedKey::Rwi,           "Rw'",           "Rw'",   58 }, // M
    { SpeedKey::Lw,            "Lw",            "Lw",    55 }, // V
    { SpeedKey::Lwi,           "Lw'",           "Lw'",   27 }, // R
    { SpeedKey::Uw,            "Uw",            "Uw",    59 }, // ,
    { SpeedKey::Uwi,           "Uw'",           "Uw'",   54 }, // C
    { SpeedKey::Dw,            "Dw",            "Dw",    52 }, // Z
    { SpeedKey::Dwi,           "Dw'",           "Dw'",   61 }, // /
    { SpeedKey::RightSliceM_i, "M'-right",      "M'",    60 }, // .
    { SpeedKey::LeftSliceM_i,  "M'-left",       "M'",    53 }, // X
    { SpeedKey::LeftSliceM,    "M-left",        "M",     14 }, // 5
    { SpeedKey::RightSliceM,   "M-right",       "M",     15 }, // 6
    { SpeedKey::Si,            "S'",            "S'",    10 }, // 1
    { SpeedKey::S,             "S",             "S",     19 }, // 0
    { SpeedKey::E,             "E",             "E",     11 }, // 2
    { SpeedKey::Ei,            "E'",            "E'",    18 }, // 9
    { SpeedKey::X1,            "x-1",           "x",     28 }, // T
    { SpeedKey::X2,            "x-2",           "x",     29 }, // Y
    { SpeedKey::Xi1,           "x'-1",          "x'",    56 }, // B
    { SpeedKey::Xi2,           "x'-2",          "x'",    57 }, // N
    { SpeedKey::Y,             "y",             "y",     47 }, // ;
    { SpeedKey::Yi,            "y'",            "y'",    38 }, // A
    { SpeedKey::Z,             "z",             "z",     33 }, // P
    { SpeedKey::Zi,            "z'",            "z'",    24 }, // Q
    { SpeedKey::LeftThinner,   "left-thinner",  "L-1",   12 }, // 3
    { SpeedKey::LeftThicker,   "left-thicker",  "L+1",   13 }, // 4
    { SpeedKey::RightThinner,  "right-thinner", "R-1",   16 }, // 7
    { SpeedKey::RightThicker,  "right-thicker", "R+1",   17 }, // 8
    { SpeedKey::ResetDepths,   "depth-reset",   "1:1",   65 }, // Space
};

// The longest rows have 13 codes, so 14 columns leave room for the closing 0. Code 51 stands out
// of numeric order, at the end of the Q row.
const int kKeyboardRows[5][14] = {
    { 49, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 0 }, // ` 1 … 0 - =
    { 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 51, 0 }, // Q … P [ ] backslash
    { 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 0 },         // A … L ; '
    { 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 0 },             // Z … M , . /
    { 65, 0 },                                                 // Space
};

// Each row of keys has consecutive codes, so the label is found at the code minus the row's first
// code: 31 − 24 = 7 gives "I". The range tests must match the array lengths, or the index runs
// past the end.
std::string KeyPlaceLabel(int code)
{
    static const char* const kDigitRow[] = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=" };
    static const char* const kTopRow[] = { "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]" };
    static const char* const kHomeRow[] = { "A", "S", "D", "F", "G", "H", "J", "K", "L", ";", "'" };
    static const char* const kBottomRow[] = { "Z", "X", "C", "V", "B", "N", "M", ",", ".", "/" };
    if (code >= 10 && code <= 21) return kDigitRow[code - 10];
    if (code >= 24 && code <= 35) return kTopRow[code - 24];
    if (code >= 38 && code <= 48) return kHomeRow[code - 38];
    if (code >= 52 && code <= 61) return kBottomRow[code - 52];
    // Places whose codes lie outside the four consecutive runs.
    switch (code) {
    case 49: return "`";
    case 51: return "\\";
    case 65: return "Space";
    }
    return "";
}

namespace {

// A block of k outer layers from a face: "R" for one, "3Rw" for three.
std::string Block(char face, int k)
{
    // Depth 2 gives "2Rw", with the number written out, where Wide would give "Rw".
    return k == 1 ? std::string(1, face) : std::to_string(k) + face + "w";
}

// A block of k outer layers from a face as a wide move: one layer more
// than the hand's block ("Rw" for two, "3Rw" for three).
std::string Wide(char face, int k)
{
    return k == 2 ? std::string(1, face) + "w" : std::to_string(k) + face + "w";
}

// The layer next to a hand's block of `depth` layers, turning as the face
// (`asFace`) or back.
std::string NextLayer(char face, int depth, bool asFace)
{
    // Layers are counted from the face, so depth 1 names layer 2: "2R" or "2R'". From size 4 up
    // the depth is at most n / 2, so this layer is an inner one and never the opposite face.
    return std::to_string(depth + 1) + face + (asFace ? "" : "'");
}

// Keys whose move turns counter-clockwise seen from their face.
bool Inverted(SpeedKey key)
{
    // The four M slice keys are left out on purpose: MoveOnly already writes their direction, and
    // listing them here would add a second prime.
    switch (key) {
    case SpeedKey::Ri: case SpeedKey::Li: case SpeedKey::Ui: case SpeedKey::Di:
    case SpeedKey::Fi: case SpeedKey::Bi: case SpeedKey::Rwi: case SpeedKey::Lwi:
    case SpeedKey::Uwi: case SpeedKey::Dwi: case SpeedKey::Si: case SpeedKey::Ei:
    case SpeedKey::Xi1: case SpeedKey::Xi2: case SpeedKey::Yi: case SpeedKey::Zi:
        return true;
    default:
        return false;
    }
}

// The move before SpeedMoveText adds the prime for inverted keys, which is why both keys of a pair
// share a case. The M slices are the exception and come back with their direction in place.
// Expects depths already cut to the cube's size.
std::string MoveOnly(SpeedKey key, int n, SpeedDepths d)
{
    switch (key) {
    case SpeedKey::R: case SpeedKey::Ri: return Block('R', d.right);
    case SpeedKey::L: case SpeedKey::Li: return Block('L', d.left);
    case SpeedKey::U: case SpeedKey::Ui: return "U";
    case SpeedKey::D: case SpeedKey::Di: return "D";
    case SpeedKey::F: case SpeedKey::Fi: return "F";
    case SpeedKey::B: case SpeedKey::Bi: return "B";
    // The wide key takes one layer more than the plain key of the same hand: at depth 1 R gives
    // "R" and Rw gives "Rw", at depth 2 they give "2Rw" and "3Rw".
    case SpeedKey::Rw: case SpeedKey::Rwi: return Wide('R', d.right + 1);
    case SpeedKey::Lw: case SpeedKey::Lwi: return Wide('L', d.left + 1);
    case SpeedKey::Uw: case SpeedKey::Uwi: return "Uw";
    case SpeedKey::Dw: case SpeedKey::Dwi: return "Dw";
    // M turns as L: M' as R.
    case SpeedKey::RightSliceM_i: return n == 3 ? "M'" : NextLayer('R', d.right, true);
    case SpeedKey::RightSliceM:   return n == 3 ? "M" : NextLayer('R', d.right, false);
    // Seen from the left, M goes with the L face, so M' is the primed form: "2L'" at depth 1. From
    // the right it is the other way round, and M' is "2R".
    case SpeedKey::LeftSliceM_i:  return n == 3 ? "M'" : NextLayer('L', d.left, false);
    case SpeedKey::LeftSliceM:    return n == 3 ? "M" : NextLayer('L', d.left, true);
    // Every inner layer: one on a 3×3×3, 2..N−1 on bigger cubes.
    case SpeedKey::Si: case SpeedKey::S: return n == 3 ? "S" : "s";
    case SpeedKey::E: case SpeedKey::Ei: return n == 3 ? "E" : "e";
    case SpeedKey::X1: case SpeedKey::X2: case SpeedKey::Xi1: case SpeedKey::Xi2: return "x";
    case SpeedKey::Y: case SpeedKey::Yi: return "y";
    case SpeedKey::Z: case SpeedKey::Zi: return "z";
    // Depth keys turn nothing. The empty text tells SpeedMoveText to add no prime and report no
    // move.
    default: return "";
    }
}

bool IsSlice(SpeedKey key)
{
    switch (key) {
    case SpeedKey::RightSliceM_i: case SpeedKey::RightSliceM: case SpeedKey::LeftSliceM_i:
    case SpeedKey::LeftSliceM: case SpeedKey::Si: case SpeedKey::S: case SpeedKey::E: case SpeedKey::Ei:
        return true;
    default:
        return false;
    }
}

// The deepest block a hand may have: 1 up to size 3, then 2 for sizes 4 and 5, 3 for 6 and 7, and
// 4 for 8.
int MaxDepth(int n) { return n > 3 ? n / 2 : 1; }

} // namespace

std::string SpeedMoveText(SpeedKey key, int n, SpeedDepths depths)
{
    // A 2×2×2 has no layer between its faces, so there is nothing for a slice to turn.
    if (n <= 2 && IsSlice(key))
        return "";
    // Depths kept from a bigger cube are cut to what this one allows.
    depths.left = std::min(depths.left, MaxDepth(n));
    // Works on the parameter's copy, so the caller keeps its depths. On a 5×5×5 a right depth of 4
    // is cut to 2, and Ri then gives "2Rw'".
    depths.right = std::min(depths.right, MaxDepth(n));
    const std::string move = MoveOnly(key, n, depths);
    if (move.empty())
        return "";
    return Inverted(key) ? move + "'" : move;
}

// Goes through the notation text rather than a table of its own, so the twist made and the move
// shown for a key cannot differ.
std::optional<RubikCube::Action> SpeedMoveTwist(SpeedKey key, int n, SpeedDepths depths)
{
    const std::string text = SpeedMoveText(key, n, depths);
    if (text.empty())
        return std::nullopt;
    const ParsedMoves parsed = ParseMoves(text, n);
    // Whatever MoveOnly can return for a size must be read by ParseMoves as exactly one twist.
    // Keep to this when adding a key or changing a move's text.
    assert(!parsed.error && parsed.twists.size() == 1);
    return parsed.twists.front();
}

SpeedDepths ApplyDepthKey(SpeedKey key, int n, SpeedDepths d)
{
    const int most = MaxDepth(n);
    auto thinner = [](int k) { return k > 1 ? k - 1 : 1; };
    // Also brings a depth above the limit down to it: on a 6×6×6, where the limit is 3, depth 2
    // becomes 3, and both 3 and 5 give 3.
    auto thicker = [most](int k) { return k < most ? k + 1 : most; };
    switch (key) {
    case SpeedKey::LeftThinner:  d.left = thinner(d.left); break;
    case SpeedKey::LeftThicker:  d.left = thicker(d.left); break;
    case SpeedKey::RightThinner: d.right = thinner(d.right); break;
    case SpeedKey::RightThicker: d.right = thicker(d.right); break;
    case SpeedKey::ResetDepths:  d = SpeedDepths(); break;
    default: break;
    }
    return d;
}

std::string DepthsText(SpeedDepths d)
{
    if (d == SpeedDepths())
        return "";
    return "Depth: left " + std::to_string(d.left) + ", right " + std::to_string(d.right);
}

SpeedKeyMap::SpeedKeyMap()
{
    for (int i = 0; i < kSpeedKeyCount; ++i) {
        // The codes are indexed by SpeedKey while the table is indexed by row, so a row out of
        // order would give a key another key's place.
        assert(static_cast<int>(kSpeedBindings[i].key) == i);
        codes[i] = kSpeedBindings[i].defaultCode;
    }
}

// No two bindings share a place, so the first match is the only one. The index found is itself the
// SpeedKey value.
std::optional<SpeedKey> SpeedKeyMap::At(int code) const
{
    for (int i = 0; i < kSpeedKeyCount; ++i)
        if (codes[i] == code)
            return static_cast<SpeedKey>(i);
    return std::nullopt;
}

// On success the old place becomes free. Moving a key to the place it already has succeeds and
// changes nothing.
bool SpeedKeyMap::Rebind(SpeedKey key, int code, std::optional<SpeedKey>* holder)
{
    const std::optional<SpeedKey> there = At(code);
    // Written before the refusal below, so that the caller learns who is in the way: asking for R
    // at 45 in the default map returns false with Ri as the holder. The key itself is not reported
    // as its own holder.
    if (holder)
        *holder = there != key ? there : std::nullopt;
    if (code < kMinKeyCode || code > kMaxKeyCode || (there && *there != key))
        return false;
    codes[static_cast<int>(key)] = code;
    return true;
}

std::string SpeedKeyMap::ToText() const
{
    std::string text;
    // FromText splits at spaces and at the first '=', so an id must contain neither.
    for (int i = 0; i < kSpeedKeyCount; ++i)
        text += (i ? " " : "") + std::string(kSpeedBindings[i].id) + "=" + std::to_string(codes[i]);
    return text;
}

namespace {

// A key code written in decimal, in range; nullopt for anything else.
std::optional<int> ReadCode(const std::string& text)
{
    // Three digits are enough for 255 and keep the sum below from overflowing.
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int code = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Shifts the digits read so far by one decimal place: "45" goes 0, 4, 45.
        code = code * 10 + (c - '0');
    }
    if (code < kMinKeyCode || code > kMaxKeyCode)
        return std::nullopt;
    return code;
}

} // namespace

SpeedKeyMap SpeedKeyMap::FromText(const std::string& text)
{
    // Starts from the default map, so a binding the text leaves out or damages keeps its default
    // place.
    SpeedKeyMap map;
    std::istringstream in(text);
    std::string entry;
    while (in >> entry) {
        const size_t eq = entry.find('=');
        if (eq == std::string::npos)
            continue;
        const std::optional<int> code = ReadCode(entry.substr(eq + 1));
        if (!code)
            continue;
        const std::string id = entry.substr(0, eq);
        // An unknown id matches no row and is dropped. If an id comes twice, the later entry wins.
        for (int i = 0; i < kSpeedKeyCount; ++i)
            if (id == kSpeedBindings[i].id)
                map.codes[i] = *code;
    }
    // Tested after the last entry, not one by one, because a swap such as "R=45 R'=31" clashes
    // halfway through. "R=45" alone still clashes with the default place of R', so it gives the
    // default map.
    return map.AllPlacesDistinct() ? map : SpeedKeyMap();
}

bool SpeedKeyMap::AllPlacesDistinct() const
{
    // Compares each pair once. At and Rebind rely on this rule to find a single holder for a
    // place.
    for (int i = 0; i < kSpeedKeyCount; ++i)
        for (int j = i + 1; j < kSpeedKeyCount; ++j)
            if (codes[i] == codes[j])
                return false;
    return true;
}

SpeedKeyboard::Press SpeedKeyboard::KeyDown(int code, int n)
{
    Press press;
    // The range test must come before held[code], which has entries for 0..255. A key already held
    // is a repeat and gives an empty press.
    if (code < 0 || code > kMaxKeyCode || held[code])
        return press;
    // Marked before the lookup, so a key with no binding counts as held too.
    held[code] = true;
    const std::optional<SpeedKey> key = map.At(code);
    if (!key)
        return press;
    const SpeedDepths before = depths;
    // The depths change first and the twist is then read with the new ones. One press does not do
    // both, since a depth key has no move and other keys leave the depths alone.
    depths = ApplyDepthKey(*key, n, depths);
    // Compares values, so a depth key that is already at its limit reports no change.
    press.depthsChanged = !(depths == before);
    press.twist = SpeedMoveTwist(*key, n, depths);
    return press;
}

void SpeedKeyboard::KeyUp(int code)
{
    // Same bounds as in KeyDown. Until the mark is cleared here or by ReleaseAll, further presses
    // of this key do nothing.
    if (code >= 0 && code <= kMaxKeyCode)
        held[code] = false;
}
