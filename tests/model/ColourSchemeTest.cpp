// The colour schemes' tables, the contrast rule of the sticker marks and
// the View settings as the settings file keeps them.
#include "model/ColourScheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Hue in degrees 0..360 (HSV), saturation and value 0..1.
struct Hsv {
    double hue, saturation, value;
};

// The largest channel picks a 120-degree sector centred on red, green or blue, and the difference
// of the other two gives the offset within it. For { 1, 0.835, 0 } red is largest and the hue is
// 60 * 0.835, about 50 degrees.
Hsv ToHsv(Rgb c)
{
    const double hi = std::max({ c.red, c.green, c.blue });
    const double lo = std::min({ c.red, c.green, c.blue });
    // Black has hi = 0, so its saturation is set to 0 instead of dividing by zero.
    Hsv hsv{ 0, hi > 0 ? (hi - lo) / hi : 0, hi };
    // Greys have no hue; returning here keeps hi - lo from being a zero divisor below. They report
    // hue 0, the same as pure red, so callers must look at the saturation as well.
    if (hi == lo)
        return hsv;
    double h;
    // Exact comparison works because hi is a copy of one of the channels. On a tie the earlier
    // branch wins, and both formulas give the same hue.
    if (hi == c.red)
        h = 60 * std::fmod((c.green - c.blue) / (hi - lo), 6.0);
    else if (hi == c.green)
        h = 60 * ((c.blue - c.red) / (hi - lo) + 2);
    else
        h = 60 * ((c.red - c.green) / (hi - lo) + 4);
    // A red with more blue than green comes out negative: { 1, 0, 0.5 } gives -30, which becomes
    // 330.
    hsv.hue = h < 0 ? h + 360 : h;
    return hsv;
}

enum class Named { White, Yellow, Orange, Red, Green, Blue };

// What a person would call the colour, coarsely.
bool Looks(Rgb c, Named name)
{
    // The hue ranges leave gaps, such as 40 to 45 between orange and yellow, so a borderline
    // colour matches no name. Red is the one range that spans 0 degrees, hence its "or".
    const Hsv h = ToHsv(c);
    switch (name) {
    case Named::White:  return h.saturation < 0.2 && h.value > 0.65;
    case Named::Yellow: return h.saturation > 0.6 && h.hue >= 45 && h.hue <= 65;
    case Named::Orange: return h.saturation > 0.6 && h.hue >= 15 && h.hue < 40;
    case Named::Red:    return h.saturation > 0.6 && (h.hue >= 340 || h.hue < 10);
    case Named::Green:  return h.saturation > 0.6 && h.hue >= 90 && h.hue <= 160;
    case Named::Blue:   return h.saturation > 0.6 && h.hue >= 200 && h.hue <= 250;
    }
    return false;
}

// The face's enum value is the index into the table, so the order of Face and of the scheme tables
// must agree.
Rgb Of(ColourScheme scheme, Face f)
{
    return SchemeColours(scheme)[static_cast<int>(f)];
}

} // namespace

// The competition scheme with U = +z, F = +x, R = +y: white top, yellow
// bottom, green front, blue back, red right, orange left.
TEST(ColourSchemeTest, StandardIsTheCompetitionScheme)
{
    const struct {
        Face face;
        Named colour;
    } cases[] = {
        { Face::U, Named::White }, { Face::D, Named::Yellow }, { Face::F, Named::Green },
        { Face::B, Named::Blue },  { Face::R, Named::Red },    { Face::L, Named::Orange },
    };
    for (const auto& c : cases) {
        const Rgb rgb = Of(ColourScheme::Standard, c.face);
        EXPECT_TRUE(Looks(rgb, c.colour)) << HexColour(rgb) << " on face " << static_cast<int>(c.face);
    }
}

// The program's own colours: white top, blue bottom, green front, yellow
// back, red right, orange left; the materials are the original ones.
TEST(ColourSchemeTest, ClassicKeepsTheOriginalMaterials)
{
    // The second argument is the custom colours. Standard's differ from Classic's, so the test
    // would notice if they leaked into the result.
    const auto classic = SchemeMaterials(ColourScheme::Classic, SchemeColours(ColourScheme::Standard));
    const struct {
        Face face;
        Rgb ambient, diffuse;
    } cases[] = {
        { Face::U, {0.2f, 0.2f, 0.2f}, {0.7f, 0.7f, 0.8f} },
        { Face::D, {0.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.6f} },
        { Face::F, {0.0f, 0.1f, 0.0f}, {0.0f, 0.5f, 0.1f} },
        { Face::B, {0.2f, 0.2f, 0.0f}, {0.7f, 0.7f, 0.0f} },
        { Face::R, {0.0f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.0f} },
        { Face::L, {0.3f, 0.0f, 0.0f}, {1.0f, 0.1f, 0.0f} },
    };
    for (const auto& c : cases) {
        const StickerColour& m = classic[static_cast<int>(c.face)];
        EXPECT_EQ(m.ambient, c.ambient) << static_cast<int>(c.face);
        EXPECT_EQ(m.diffuse, c.diffuse) << static_cast<int>(c.face);
        // The flat colour of a Classic face is the diffuse part of its material.
        EXPECT_EQ(Of(ColourScheme::Classic, c.face), c.diffuse);
    }
}

TEST(ColourSchemeTest, EverySchemeHasSixDifferentColours)
{
    // Custom is left out because its colours come from the caller.
    for (ColourScheme s : { ColourScheme::Classic, ColourScheme::Standard, ColourScheme::Universal }) {
        const FaceColours colours = SchemeColours(s);
        // Each pair is compared once, as hex text, so two colours that round to the same 8-bit
        // values count as equal.
        for (int i = 0; i < kFaceCount; ++i) {
            for (int j = i + 1; j < kFaceCount; ++j)
                EXPECT_NE(HexColour(colours[i]), HexColour(colours[j])) << SchemeWord(s);
            // Far from the near-black cubie bodies.
            EXPECT_GT(std::max({ colours[i].red, colours[i].green, colours[i].blue }), 0.3f);
        }
    }
}

// Schemes other than Classic derive both material colours from the colour
// shown; Custom shows the custom colours, the others ignore them.
TEST(ColourSchemeTest, MaterialsFollowTheColoursShown)
{
    // Red rises from 0 to 1 over the faces while green falls, so each face gets its own colour and
    // a mixed-up index is noticed.
    FaceColours custom;
    for (int f = 0; f < kFaceCount; ++f)
        custom[f] = { f / 5.0f, 1 - f / 5.0f, 0.5f };
    for (ColourScheme s : { ColourScheme::Standard, ColourScheme::Universal, ColourScheme::Custom }) {
        const auto materials = SchemeMaterials(s, custom);
        const FaceColours shown = s == ColourScheme::Custom ? custom : SchemeColours(s);
        for (int f = 0; f < kFaceCount; ++f) {
            // The diffuse colour must be an exact copy, while the ambient quarter may differ by
            // float rounding.
            EXPECT_EQ(materials[f].diffuse, shown[f]);
            EXPECT_FLOAT_EQ(materials[f].ambient.red, shown[f].red / 4);
            EXPECT_FLOAT_EQ(materials[f].ambient.green, shown[f].green / 4);
            EXPECT_FLOAT_EQ(materials[f].ambient.blue, shown[f].blue / 4);
        }
    }
    // Two different sets of custom colours must give the same Classic material.
    EXPECT_EQ(SchemeMaterials(ColourScheme::Classic, custom)[0].diffuse,
              SchemeMaterials(ColourScheme::Classic, SchemeColours(ColourScheme::Standard))[0].diffuse);
}

TEST(ColourSchemeTest, MarksAreDarkOnLightColoursAndLightOnDarkOnes)
{
    const struct {
        Rgb colour;
        bool dark;
    } cases[] = {
        { {1, 1, 1}, true },         { {1.0f, 0.835f, 0}, true }, // white, yellow
        { {1.0f, 0.345f, 0}, true }, { {0.7f, 0.7f, 0.8f}, true }, // orange, Classic white
        { {0, 0, 0}, false },        { {0, 0, 0.6f}, false },      // black, Classic blue
        { {0.7f, 0, 0}, false },     { {0, 0.5f, 0.1f}, false },   // Classic red, green
        { {0, 0.275f, 0.678f}, false },                            // Standard blue
    };
    for (const auto& c : cases)
        EXPECT_EQ(WantsDarkMark(c.colour), c.dark) << HexColour(c.colour);
    // The turning point: the grey whose contrast with black and white is equal.
    EXPECT_TRUE(WantsDarkMark({ 0.47f, 0.47f, 0.47f }));
    // By the WCAG contrast ratio the balance lies at a luminance of about 0.179, an sRGB grey of
    // about 0.46, so 0.47 and 0.45 sit just on either side.
    EXPECT_FALSE(WantsDarkMark({ 0.45f, 0.45f, 0.45f }));
}

TEST(ColourSchemeTest, HexColours)
{
    // The rejected texts cover a missing "#", one digit too few or too many, a non-hex letter,
    // outer spaces, and signs, which general number parsers such as strtol would accept. Their r,
    // g and b are not used.
    const struct {
        const char* text;
        bool valid;
        int r, g, b;
    } cases[] = {
        { "#000000", true, 0, 0, 0 },      { "#ffffff", true, 255, 255, 255 },
        { "#FFD500", true, 255, 213, 0 },  { "#0a1B2c", true, 10, 27, 44 },
        { "", false, 0, 0, 0 },            { "#", false, 0, 0, 0 },
        { "ffd500", false, 0, 0, 0 },      { "#ffd50", false, 0, 0, 0 },
        { "#ffd5000", false, 0, 0, 0 },    { "#ffd50g", false, 0, 0, 0 },
        { " #ffd500", false, 0, 0, 0 },    { "#ffd500 ", false, 0, 0, 0 },
        { "#-1d500", false, 0, 0, 0 },     { "#+fd500", false, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        const auto rgb = ParseHexColour(c.text);
        // A mismatch ends the test here, so an empty result is never dereferenced below.
        ASSERT_EQ(rgb.has_value(), c.valid) << '"' << c.text << '"';
        if (!rgb)
            continue;
        // Parsing takes either case but writing gives lower case, so "#FFD500" is expected back as
        // "#ffd500".
        EXPECT_EQ(HexColour(*rgb), [&] {
            std::string lower = c.text;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            return lower;
        }());
        // Rounding is needed because a channel held as a float fraction may come back slightly
        // below its whole number.
        EXPECT_EQ(std::lround(rgb->red * 255), c.r);
        EXPECT_EQ(std::lround(rgb->green * 255), c.g);
        EXPECT_EQ(std::lround(rgb->blue * 255), c.b);
    }
    // Out-of-range values are clamped when written.
    EXPECT_EQ(HexColour({ -0.5f, 1.5f, 0.5f }), "#00ff80");
}

namespace {

using Settings = std::map<std::string, std::string>;

// Stands in for the settings file: a missing key gives nullopt, while a key with an empty value
// gives an empty string. The tests use both.
ViewChoice Read(const Settings& settings)
{
    return ReadViewSettings([&](const std::string& key) -> std::optional<std::string> {
        const auto it = settings.find(key);
        if (it == settings.end())
            return std::nullopt;
        return it->second;
    });
}

// The reverse of Read: it gathers the key and value pairs in a map, so Read(Written(choice)) makes
// the full round trip.
Settings Written(const ViewChoice& choice)
{
    Settings s;
    for (const auto& [key, value] : ViewSettings(choice))
        s[key] = value;
    return s;
}

} // namespace

TEST(ColourSchemeTest, ViewSettingsRoundTrip)
{
    FaceColours custom;
    // Starting from hex text gives colours that 8-bit settings can hold exactly; arbitrary floats
    // would fail the equality check below. Face 0 gets "#0fc390" and face 5 "#afc395".
    for (int f = 0; f < kFaceCount; ++f)
        custom[f] = *ParseHexColour(std::string("#") + "0123456789ab"[f * 2] + "f" + "c3" + "9" + "0123456789abcdef"[f]);
    for (ColourScheme scheme : { ColourScheme::Classic, ColourScheme::Standard,
                                 ColourScheme::Universal, ColourScheme::Custom })
        for (StickerMarks marks : { StickerMarks::None, StickerMarks::Letters, StickerMarks::Shapes }) {
            ViewChoice choice;
            choice.scheme = scheme;
            choice.marks = marks;
            choice.custom = custom;
            // The custom colours must survive under every scheme, not just when Custom is chosen.
            EXPECT_EQ(Read(Written(choice)), choice) << SchemeWord(scheme) << " " << MarksWord(marks);
        }
    const Settings keys = Written(ViewChoice());
    const char* expected[] = { "/View/ColourScheme", "/View/StickerMarks", "/View/Custom/U",
                               "/View/Custom/R", "/View/Custom/F", "/View/Custom/D",
                               "/View/Custom/L", "/View/Custom/B" };
    // The size together with the lookups below proves that these eight keys are written and no
    // others, even for a default choice.
    EXPECT_EQ(keys.size(), 8u);
    for (const char* key : expected)
        EXPECT_EQ(keys.count(key), 1u) << key;
    EXPECT_EQ(keys.at("/View/ColourScheme"), "classic");
    EXPECT_EQ(keys.at("/View/StickerMarks"), "none");
}

TEST(ColourSchemeTest, UnknownViewSettingsGiveTheDefaults)
{
    EXPECT_EQ(Read({}), ViewChoice());
    const ViewChoice defaults;
    EXPECT_EQ(defaults.scheme, ColourScheme::Classic);
    EXPECT_EQ(defaults.marks, StickerMarks::None);

    // Words must match exactly: wrong case, outer spaces, a trailing newline, longer names,
    // numbers and a non-ASCII byte all fall back to the default.
    for (const char* bad : { "", "Classic", "STANDARD", " standard", "standard ", "universal\n",
                             "colour-universal", "custom...", "1", "\xff" }) {
        const ViewChoice read = Read({ { "/View/ColourScheme", bad }, { "/View/StickerMarks", bad } });
        EXPECT_EQ(read.scheme, ColourScheme::Classic) << '"' << bad << '"';
        EXPECT_EQ(read.marks, StickerMarks::None) << '"' << bad << '"';
    }
    // One bad colour falls back alone; the good ones are kept.
    const ViewChoice read = Read({ { "/View/ColourScheme", "custom" },
                                   { "/View/StickerMarks", "shapes" },
                                   { "/View/Custom/U", "#12345" },
                                   { "/View/Custom/F", "#123456" } });
    EXPECT_EQ(read.scheme, ColourScheme::Custom);
    EXPECT_EQ(read.marks, StickerMarks::Shapes);
    // U has only five digits and B is missing altogether; both end up with their own default.
    EXPECT_EQ(read.custom[static_cast<int>(Face::U)], defaults.custom[static_cast<int>(Face::U)]);
    EXPECT_EQ(HexColour(read.custom[static_cast<int>(Face::F)]), "#123456");
    EXPECT_EQ(read.custom[static_cast<int>(Face::B)], defaults.custom[static_cast<int>(Face::B)]);
    // The default custom colours are Classic's, as near as the settings can hold them.
    for (int f = 0; f < kFaceCount; ++f) {
        const Rgb classic = SchemeColours(ColourScheme::Classic)[f];
        // Rounding to 8 bits moves a channel by up to half a step of 1/255: Classic's 0.7 is 178.5
        // steps. The extra 0.01 leaves room for float error.
        EXPECT_NEAR(defaults.custom[f].red, classic.red, 0.51 / 255);
        EXPECT_NEAR(defaults.custom[f].blue, classic.blue, 0.51 / 255);
    }
}
