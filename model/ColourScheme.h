// The sticker colours of each colour scheme and the marks stickers may carry,
// as plain data, and how they are written in the settings file.
//
// Colours are sRGB values 0..1, as the screen shows them (what a colour
// picker gives). A scheme sets a sticker's ambient and diffuse colours
// only: lighting, specular colour and shininess are the same for all.
#pragma once

#include "Stickers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Rgb {
    float red, green, blue;

    bool operator==(const Rgb& o) const { return red == o.red && green == o.green && blue == o.blue; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// What a scheme puts into a sticker's material.
struct StickerColour {
    Rgb ambient;
    Rgb diffuse;
};

enum class ColourScheme : uint8_t { Classic, Standard, Universal, Custom };
enum class StickerMarks : uint8_t { None, Letters, Shapes };

// One colour for each face, indexed by Face (U R F D L B).
using FaceColours = std::array<Rgb, kFaceCount>;

// The colours a scheme shows, one per home face. Classic gives its diffuse
// colours; Custom has no colours of its own and gives Classic's.
FaceColours SchemeColours(ColourScheme scheme);

// The custom colours before any are chosen: Classic's, to the nearest
// colour a settings value (#rrggbb) can hold.
FaceColours DefaultCustomColours();

// The material colours of a sticker that shows `shown`: the colour itself
// as diffuse, a quarter of it as ambient.
StickerColour MaterialColour(Rgb shown);

// Each face's sticker material under `scheme`; `custom` is used for Custom
// only. Classic gives the program's original materials exactly.
std::array<StickerColour, kFaceCount> SchemeMaterials(ColourScheme scheme, const FaceColours& custom);

// True when a mark on a sticker of colour `c` reads better in a dark colour
// than in a light one (the higher contrast ratio, as WCAG 2 computes it).
bool WantsDarkMark(Rgb c);

// Relative luminance Y of an sRGB colour (0 black .. 1 white).
double RelativeLuminance(Rgb c);

// What the View menu chooses, as kept in the settings file.
struct ViewChoice {
    ColourScheme scheme = ColourScheme::Classic;
    StickerMarks marks = StickerMarks::None;
    FaceColours custom = DefaultCustomColours();

    bool operator==(const ViewChoice& o) const
    {
        return scheme == o.scheme && marks == o.marks && custom == o.custom;
    }
};

// Settings values: "classic", "standard", "universal", "custom"; "none",
// "letters", "shapes"; colours as "#rrggbb". Exact, lower-case words; hex
// digits in either case.
const char* SchemeWord(ColourScheme scheme);
const char* MarksWord(StickerMarks marks);
std::optional<ColourScheme> ParseSchemeWord(const std::string& word);
std::optional<StickerMarks> ParseMarksWord(const std::string& word);
std::string HexColour(Rgb c);
std::optional<Rgb> ParseHexColour(const std::string& text);

// The settings keys and their values for `choice`, in the order written:
// /View/ColourScheme, /View/StickerMarks, /View/Custom/U … /View/Custom/B.
std::vector<std::pair<std::string, std::string>> ViewSettings(const ViewChoice& choice);

// The choice kept under those keys; `lookup` gives a key's value, or
// nothing when it is missing. A missing or unknown value gives that
// setting's default (Classic, None, the face's Classic colour).
ViewChoice ReadViewSettings(const std::function<std::optional<std::string>(const std::string&)>& lookup);

// How the stickers are drawn: each home face's material colours, whether
// its marks are dark (else light), and which marks.
struct StickerLook {
    std::array<StickerColour, kFaceCount> colours;
    std::array<bool, kFaceCount> darkMarks;
    StickerMarks marks;
};

StickerLook LookOf(const ViewChoice& choice);
