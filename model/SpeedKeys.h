// Speed keys: one key per move, bound by the key's place on the keyboard
// (its X key code: the evdev scan code + 8, the same place on every layout),
// the depth rules of the big cubes, and the key map with its settings text.
#pragma once

#include "RubikCube.h"

#include <array>
#include <optional>
#include <string>

// What a binding does. Moves are written as on a 3×3×3; on bigger cubes the
// hands' blocks and the slices follow the depths (see SpeedMoveText).
enum class SpeedKey : uint8_t {
    R, Ri, L, Li, U, Ui, D, Di, F, Fi, B, Bi,
    Rw, Rwi, Lw, Lwi, Uw, Uwi, Dw, Dwi,
    RightSliceM_i, LeftSliceM_i, LeftSliceM, RightSliceM, // '.', X, 5, 6: the layer next to a hand's block
    Si, S, E, Ei,
    X1, X2, Xi1, Xi2, Y, Yi, Z, Zi,
    LeftThinner, LeftThicker, RightThinner, RightThicker, ResetDepths,
    Count
};
constexpr int kSpeedKeyCount = static_cast<int>(SpeedKey::Count);

struct SpeedBinding {
    SpeedKey key;
    const char* id;      // its name in the settings text
    const char* label;   // what it does, as on a 3×3×3 (or the depth rule)
    int defaultCode;     // X key code of its default place
};
// In SpeedKey order.
extern const SpeedBinding kSpeedBindings[kSpeedKeyCount];

// X key codes a key map may use (those of a PC keyboard's printing keys and
// a few more; 8 is the lowest code X gives).
constexpr int kMinKeyCode = 8;
constexpr int kMaxKeyCode = 255;

// The label of the place with this X key code on a US QWERTY keyboard
// ("I", ",", "Space"), or "" for a place not on the main block.
std::string KeyPlaceLabel(int code);

// The main block of a PC keyboard, row by row, as X key codes; 0 ends a row.
extern const int kKeyboardRows[5][14];

// How many layers each hand's block turns: the left hand's L, Lw and the
// slice next to it; the right hand's R, Rw and theirs. One on 2×2×2 and
// 3×3×3; up to n/2 on bigger cubes.
struct SpeedDepths {
    int left = 1;
    int right = 1;
    bool operator==(const SpeedDepths& o) const { return left == o.left && right == o.right; }
};

// The move a binding makes on a cube of size n with these depths, in
// standard notation (one twist), or "" when it makes none there (a depth
// key; a slice key on a 2×2×2).
std::string SpeedMoveText(SpeedKey key, int n, SpeedDepths depths);
// The twist of that move as the notation parser reads it; nullopt for none.
std::optional<RubikCube::Action> SpeedMoveTwist(SpeedKey key, int n, SpeedDepths depths);

// The depths after a depth key (unchanged for any other key and on cubes
// of size 3 and below, where every block is one layer).
SpeedDepths ApplyDepthKey(SpeedKey key, int n, SpeedDepths depths);

// "Depth: left 2, right 1" while either is not one, else "".
std::string DepthsText(SpeedDepths depths);

// Which key place holds each binding. Every binding has a place of its own.
class SpeedKeyMap {
public:
    SpeedKeyMap();  // the default map

    int CodeOf(SpeedKey key) const { return codes[static_cast<int>(key)]; }
    // The binding at this place, if any.
    std::optional<SpeedKey> At(int code) const;

    // Moves `key` to the place `code`. Refused (false) when another binding
    // holds it or the code is outside kMinKeyCode..kMaxKeyCode; `holder`
    // then gets the binding that holds it, if any.
    bool Rebind(SpeedKey key, int code, std::optional<SpeedKey>* holder = nullptr);

    // "R=31 R'=45 …": every binding's id and place, one entry per binding.
    std::string ToText() const;
    // Reads ToText's form. An entry that is damaged (no '=', an unknown
    // id, a code that is no number in range) leaves that binding at its
    // default place; a text that would bind one place twice gives the
    // default map. Never fails.
    static SpeedKeyMap FromText(const std::string& text);

    bool operator==(const SpeedKeyMap& o) const { return codes == o.codes; }
    bool operator!=(const SpeedKeyMap& o) const { return !(*this == o); }

private:
    bool AllPlacesDistinct() const;

    std::array<int, kSpeedKeyCount> codes;
};

// The speed-key keyboard while it is on: the map, the depths, and the keys
// held down (a held key sends KEY_DOWN again and again; it twists once).
class SpeedKeyboard {
public:
    struct Press {
        std::optional<RubikCube::Action> twist; // the move to make, if any
        bool depthsChanged = false;
    };

    // A key went down at this place on a cube of size n.
    Press KeyDown(int code, int n);
    void KeyUp(int code);
    // The window lost the keyboard: no key is held any more.
    void ReleaseAll() { held.fill(false); }
    // A new cube size: the depths go back to one layer.
    void ResetDepths() { depths = SpeedDepths(); }

    const SpeedKeyMap& Map() const { return map; }
    void SetMap(const SpeedKeyMap& m) { map = m; }
    SpeedDepths Depths() const { return depths; }

private:
    SpeedKeyMap map;
    SpeedDepths depths;
    std::array<bool, kMaxKeyCode + 1> held{};
};
