// The colour schemes' tables, the mark contrast rule and the settings words.
#include "ColourScheme.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr Rgb Bytes(int r, int g, int b)
{
    return { r / 255.0f, g / 255.0f, b / 255.0f };
}

// The program's original sticker materials, by face.
// clang-format off
const std::array<StickerColour, kFaceCount> kClassic = {{
//     ambient                  diffuse
    { {0.2f, 0.2f, 0.2f}, {0.7f, 0.7f, 0.8f} }, // U white
    { {0.0f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.0f} }, // R red
    { {0.0f, 0.1f, 0.0f}, {0.0f, 0.5f, 0.1f} }, // F green
    { {0.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.6f} }, // D blue
    { {0.3f, 0.0f, 0.0f}, {1.0f, 0.1f, 0.0f} }, // L orange
    { {0.2f, 0.2f, 0.0f}, {0.7f, 0.7f, 0.0f} }, // B yellow
}};

// The scheme of today's competition cubes: white opposite yellow, green
// opposite blue, red opposite orange.
const FaceColours kStandard = {{
    Bytes(0xff, 0xff, 0xff), // U white
    Bytes(0xb7, 0x12, 0x34), // R red
    Bytes(0x00, 0x9b, 0x48), // F green
    Bytes(0xff, 0xd5, 0x00), // D yellow
    Bytes(0xff, 0x58, 0x00), // L orange
    Bytes(0x00, 0x46, 0xad), // B blue
}};

// Six colours that every pair of stays apart for protan, deutan and tritan
// vision as well as for normal vision (tests/model/ColourVisionTest.cpp
// checks it). Opposite faces share a hue and differ in lightness.
const FaceColours kUniversal = {{
    Bytes(0xff, 0xff, 0xff), // U white
    Bytes(0xa0, 0x30, 0x00), // R brick red
    Bytes(0x56, 0xb4, 0xe9), // F sky blue
    Bytes(0xfd, 0xd2, 0x00), // D yellow
    Bytes(0xdf, 0x70, 0x70), // L salmon pink
    Bytes(0x00, 0x62, 0xa2), // B deep blue
}};
// clang-format on

constexpr float kAmbientShare = 0.25f;

const char* const kSchemeWords[] = { "classic", "standard", "universal", "custom" };
const char* const kMarksWords[] = { "none", "letters", "shapes" };

double Linear(float c)
{
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Byte(float c)
{
    const float clamped = c < 0.0f ? 0.0f : c > 1.0f ? 1.0f : c;
    return static_cast<int>(std::lround(clamped * 255.0f));
}

std::string CustomKey(int face)
{
    return std::string("/View/Custom/") + LetterOf(static_cast<Face>(face));
}

} // namespace

FaceColours SchemeColours(ColourScheme scheme)
{
    switch (scheme) {
    case ColourScheme::Standard:  return kStandard;
    case ColourScheme::Universal: return kUniversal;
    case ColourScheme::Classic:
    case ColourScheme::Custom:    break;
    }
    FaceColours colours;
    for (int f = 0; f < kFaceCount; ++f)
        colours[f] = kClassic[f].diffuse;
    return colours;
}

FaceColours DefaultCustomColours()
{
    FaceColours colours = SchemeColours(ColourScheme::Classic);
    for (Rgb& c : colours)
        c = *ParseHexColour(HexColour(c));
    return colours;
}

StickerColour MaterialColour(Rgb shown)
{
    const Rgb ambient{ shown.red * kAmbientShare, shown.green * kAmbientShare,
                       shown.blue * kAmbientShare };
    return { ambient, shown };
}

std::array<StickerColour, kFaceCount> SchemeMaterials(ColourScheme scheme, const FaceColours& custom)
{
    if (scheme == ColourScheme::Classic)
        return kClassic;
    const FaceColours shown = scheme == ColourScheme::Custom ? custom : SchemeColours(scheme);
    std::array<StickerColour, kFaceCount> materials;
    for (int f = 0; f < kFaceCount; ++f)
        materials[f] = MaterialColour(shown[f]);
    return materials;
}

double RelativeLuminance(Rgb c)
{
    return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

bool WantsDarkMark(Rgb c)
{
    // Contrast ratios (L1 + 0.05) / (L2 + 0.05) against black and white.
    const double y = RelativeLuminance(c);
    return (y + 0.05) / 0.05 >= 1.05 / (y + 0.05);
}

const char* SchemeWord(ColourScheme scheme)
{
    return kSchemeWords[static_cast<int>(scheme)];
}

const char* MarksWord(StickerMarks marks)
{
    return kMarksWords[static_cast<int>(marks)];
}

std::optional<ColourScheme> ParseSchemeWord(const std::string& word)
{
    for (int i = 0; i < 4; ++i)
        if (word == kSchemeWords[i])
            return static_cast<ColourScheme>(i);
    return std::nullopt;
}

std::optional<StickerMarks> ParseMarksWord(const std::string& word)
{
    for (int i = 0; i < 3; ++i)
        if (word == kMarksWords[i])
            return static_cast<StickerMarks>(i);
    return std::nullopt;
}

std::string HexColour(Rgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Byte(c.red), Byte(c.green), Byte(c.blue));
    return text;
}

std::optional<Rgb> ParseHexColour(const std::string& text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    int bytes[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = high * 16 + low;
    }
    return Bytes(bytes[0], bytes[1], bytes[2]);
}

std::vector<std::pair<std::string, std::string>> ViewSettings(const ViewChoice& choice)
{
    std::vector<std::pair<std::string, std::string>> settings = {
        { "/View/ColourScheme", SchemeWord(choice.scheme) },
        { "/View/StickerMarks", MarksWord(choice.marks) },
    };
    for (int f = 0; f < kFaceCount; ++f)
        settings.emplace_back(CustomKey(f), HexColour(choice.custom[f]));
    return settings;
}

ViewChoice ReadViewSettings(const std::function<std::optional<std::string>(const std::string&)>& lookup)
{
    ViewChoice choice;
    if (const auto word = lookup("/View/ColourScheme"))
        choice.scheme = ParseSchemeWord(*word).value_or(ColourScheme::Classic);
    if (const auto word = lookup("/View/StickerMarks"))
        choice.marks = ParseMarksWord(*word).value_or(StickerMarks::None);
    for (int f = 0; f < kFaceCount; ++f)
        if (const auto text = lookup(CustomKey(f)))
            if (const auto colour = ParseHexColour(*text))
                choice.custom[f] = *colour;
    return choice;
}

StickerLook LookOf(const ViewChoice& choice)
{
    StickerLook look;
    look.colours = SchemeMaterials(choice.scheme, choice.custom);
    for (int f = 0; f < kFaceCount; ++f)
        look.darkMarks[f] = WantsDarkMark(look.colours[f].diffuse);
    look.marks = choice.marks;
    return look;
}
