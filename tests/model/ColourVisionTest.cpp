// The colour schemes seen by people with each kind of dichromatic vision:
// every pair of Colour-Universal's six colours must stay clearly apart
// (CIEDE2000 at least 20) for normal, protan, deutan and tritan vision.
// Classic's and Standard's figures are printed for comparison.
#include "ColourVision.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace colour;

namespace {

struct Vision {
    const char* name;
    const Matrix* matrix; // nullptr: normal vision
};

const Vision kVisions[] = {
    { "normal", nullptr },
    { "protan", &kProtanopia },
    { "deutan", &kDeuteranopia },
    { "tritan", &kTritanopia },
};

Lab Seen(Rgb c, const Vision& vision)
{
    const Linear linear = ToLinear(c);
    return ToLab(vision.matrix ? Simulate(*vision.matrix, linear) : linear);
}

struct ClosestPair {
    double deltaE = 1e9;
    int first = 0, second = 0;
};

ClosestPair Closest(const FaceColours& colours, const Vision& vision)
{
    ClosestPair closest;
    for (int i = 0; i < kFaceCount; ++i)
        for (int j = i + 1; j < kFaceCount; ++j) {
            const double d = DeltaE2000(Seen(colours[i], vision), Seen(colours[j], vision));
            if (d < closest.deltaE)
                closest = { d, i, j };
        }
    return closest;
}

std::string PairName(const ClosestPair& p)
{
    const char letters[] = "URFDLB";
    return std::string(1, letters[p.first]) + "-" + letters[p.second];
}

// The 34 test pairs of Sharma, Wu and Dalal (2005), table 1: L*a*b* of
// each colour and the CIEDE2000 difference to four decimals.
struct SharmaPair {
    Lab first, second;
    double deltaE;
};

// clang-format off
const SharmaPair kSharmaPairs[] = {
    { { 50.0000,   2.6772, -79.7751 }, { 50.0000,   0.0000, -82.7485 },  2.0425 },
    { { 50.0000,   3.1571, -77.2803 }, { 50.0000,   0.0000, -82.7485 },  2.8615 },
    { { 50.0000,   2.8361, -74.0200 }, { 50.0000,   0.0000, -82.7485 },  3.4412 },
    { { 50.0000,  -1.3802, -84.2814 }, { 50.0000,   0.0000, -82.7485 },  1.0000 },
    { { 50.0000,  -1.1848, -84.8006 }, { 50.0000,   0.0000, -82.7485 },  1.0000 },
    { { 50.0000,  -0.9009, -85.5211 }, { 50.0000,   0.0000, -82.7485 },  1.0000 },
    { { 50.0000,   0.0000,   0.0000 }, { 50.0000,  -1.0000,   2.0000 },  2.3669 },
    { { 50.0000,  -1.0000,   2.0000 }, { 50.0000,   0.0000,   0.0000 },  2.3669 },
    { { 50.0000,   2.4900,  -0.0010 }, { 50.0000,  -2.4900,   0.0009 },  7.1792 },
    { { 50.0000,   2.4900,  -0.0010 }, { 50.0000,  -2.4900,   0.0010 },  7.1792 },
    { { 50.0000,   2.4900,  -0.0010 }, { 50.0000,  -2.4900,   0.0011 },  7.2195 },
    { { 50.0000,   2.4900,  -0.0010 }, { 50.0000,  -2.4900,   0.0012 },  7.2195 },
    { { 50.0000,  -0.0010,   2.4900 }, { 50.0000,   0.0009,  -2.4900 },  4.8045 },
    { { 50.0000,  -0.0010,   2.4900 }, { 50.0000,   0.0010,  -2.4900 },  4.8045 },
    { { 50.0000,  -0.0010,   2.4900 }, { 50.0000,   0.0011,  -2.4900 },  4.7461 },
    { { 50.0000,   2.5000,   0.0000 }, { 50.0000,   0.0000,  -2.5000 },  4.3065 },
    { { 50.0000,   2.5000,   0.0000 }, { 73.0000,  25.0000, -18.0000 }, 27.1492 },
    { { 50.0000,   2.5000,   0.0000 }, { 61.0000,  -5.0000,  29.0000 }, 22.8977 },
    { { 50.0000,   2.5000,   0.0000 }, { 56.0000, -27.0000,  -3.0000 }, 31.9030 },
    { { 50.0000,   2.5000,   0.0000 }, { 58.0000,  24.0000,  15.0000 }, 19.4535 },
    { { 50.0000,   2.5000,   0.0000 }, { 50.0000,   3.1736,   0.5854 },  1.0000 },
    { { 50.0000,   2.5000,   0.0000 }, { 50.0000,   3.2972,   0.0000 },  1.0000 },
    { { 50.0000,   2.5000,   0.0000 }, { 50.0000,   1.8634,   0.5757 },  1.0000 },
    { { 50.0000,   2.5000,   0.0000 }, { 50.0000,   3.2592,   0.3350 },  1.0000 },
    { { 60.2574, -34.0099,  36.2677 }, { 60.4626, -34.1751,  39.4387 },  1.2644 },
    { { 63.0109, -31.0961,  -5.8663 }, { 62.8187, -29.7946,  -4.0864 },  1.2630 },
    { { 61.2901,   3.7196,  -5.3901 }, { 61.4292,   2.2480,  -4.9620 },  1.8731 },
    { { 35.0831, -44.1164,   3.7933 }, { 35.0232, -40.0716,   1.5901 },  1.8645 },
    { { 22.7233,  20.0904, -46.6940 }, { 23.0331,  14.9730, -42.5619 },  2.0373 },
    { { 36.4612,  47.8580,  18.3852 }, { 36.2715,  50.5065,  21.2231 },  1.4146 },
    { { 90.8027,  -2.0831,   1.4410 }, { 91.1528,  -1.6435,   0.0447 },  1.4441 },
    { { 90.9257,  -0.5406,  -0.9208 }, { 88.6381,  -0.8985,  -0.7239 },  1.5381 },
    { {  6.7747,  -0.2908,  -2.4247 }, {  5.8714,  -0.0985,  -2.2286 },  0.6377 },
    { {  2.0776,   0.0795,  -1.1350 }, {  0.9033,  -0.0636,  -0.5514 },  0.9082 },
};
// clang-format on

double Determinant(const Matrix& m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

} // namespace

TEST(ColourVisionTest, DeltaE2000MatchesSharmasTestData)
{
    int pair = 1;
    for (const SharmaPair& p : kSharmaPairs) {
        EXPECT_NEAR(DeltaE2000(p.first, p.second), p.deltaE, 5e-5) << "pair " << pair;
        // The difference is symmetric.
        EXPECT_NEAR(DeltaE2000(p.second, p.first), p.deltaE, 5e-5) << "pair " << pair;
        ++pair;
    }
}

TEST(ColourVisionTest, LabOfKnownColours)
{
    struct Case {
        Rgb colour;
        Lab lab;
    };
    // Reference values for sRGB under D65 (rounded to 0.05).
    const Case cases[] = {
        { {1, 1, 1}, {100.0, 0.0, 0.0} },
        { {0, 0, 0}, {0.0, 0.0, 0.0} },
        { {1, 0, 0}, {53.24, 80.09, 67.20} },
        { {0, 1, 0}, {87.73, -86.18, 83.18} },
        { {0, 0, 1}, {32.30, 79.19, -107.86} },
    };
    for (const Case& c : cases) {
        const Lab lab = ToLab(ToLinear(c.colour));
        EXPECT_NEAR(lab.L, c.lab.L, 0.05);
        EXPECT_NEAR(lab.a, c.lab.a, 0.1);
        EXPECT_NEAR(lab.b, c.lab.b, 0.1);
    }
}

// White and every grey look the same to everyone: each matrix's rows add
// up to one. Protanopes and deuteranopes lack one of the three cones, so
// their matrices map colour space onto a plane.
TEST(ColourVisionTest, SimulationMatricesKeepGreysAndDropADimension)
{
    for (const Vision& v : kVisions) {
        if (!v.matrix)
            continue;
        for (int row = 0; row < 3; ++row) {
            const auto& r = (*v.matrix)[row];
            EXPECT_NEAR(r[0] + r[1] + r[2], 1.0, 2e-6) << v.name << " row " << row;
        }
    }
    EXPECT_NEAR(Determinant(kProtanopia), 0.0, 1e-5);
    EXPECT_NEAR(Determinant(kDeuteranopia), 0.0, 1e-5);
    // Protanopes see red as much darker than others do.
    const Rgb red{ 1, 0, 0 };
    EXPECT_LT(Seen(red, kVisions[1]).L, Seen(red, kVisions[0]).L - 10);
    // For deuteranopes red and green differ hardly more than in lightness.
    const Lab deutRed = Seen(red, kVisions[2]), deutGreen = Seen({ 0, 0.5f, 0 }, kVisions[2]);
    const Lab red0 = Seen(red, kVisions[0]), green0 = Seen({ 0, 0.5f, 0 }, kVisions[0]);
    EXPECT_LT(DeltaE2000(deutRed, deutGreen), DeltaE2000(red0, green0) / 2);
}

TEST(ColourVisionTest, UniversalColoursStayApartForEveryVision)
{
    const FaceColours universal = SchemeColours(ColourScheme::Universal);
    // The cubie bodies: the stickers must stand out against them too.
    const Rgb body{ 0.1f, 0.1f, 0.1f };
    for (const Vision& v : kVisions) {
        const ClosestPair closest = Closest(universal, v);
        EXPECT_GE(closest.deltaE, 20.0) << v.name << ": " << PairName(closest);
        for (int f = 0; f < kFaceCount; ++f)
            EXPECT_GE(DeltaE2000(Seen(universal[f], v), Seen(body, v)), 20.0) << v.name << " " << f;
    }
}

// Not a requirement: the figures of the other schemes, for the record.
TEST(ColourVisionTest, ReportClosestPairOfEachScheme)
{
    const struct {
        const char* name;
        ColourScheme scheme;
    } schemes[] = {
        { "Classic", ColourScheme::Classic },
        { "Standard", ColourScheme::Standard },
        { "Colour-Universal", ColourScheme::Universal },
    };
    std::printf("Smallest CIEDE2000 between two faces' colours (closest pair):\n");
    std::printf("%-18s", "scheme");
    for (const Vision& v : kVisions)
        std::printf("  %-13s", v.name);
    std::printf("\n");
    for (const auto& s : schemes) {
        std::printf("%-18s", s.name);
        for (const Vision& v : kVisions) {
            const ClosestPair c = Closest(SchemeColours(s.scheme), v);
            std::printf("  %5.1f (%s)  ", c.deltaE, PairName(c).c_str());
        }
        std::printf("\n");
    }
}
