// The demo scripts shipped in assets/: each plays to its end on the real
// canvas, and the patterns show what their comments promise.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace gui;
using Action = RubikCube::Action;

namespace {

// The colour a sticker shows, named by the face it belongs to when solved
// (axis code ±1..±3). The sticker lies on the face with outward axis code
// `face`, at grid position (a, b) along the two other axes in cyclic order.
int Sticker(const RubikCube& cube, int face, int a, int b)
{
    const int n = cube.size;
    const int axis = std::abs(face) - 1;
    const int sign = face > 0 ? 1 : -1;
    const int along1 = (axis + 1) % 3;
    const int along2 = (axis + 2) % 3;
    for (int i = 0; i < cube.CubieCount(); ++i) {
        const CubieTransform& t = cube.cubies[i];
        if (t[12 + axis] != sign * (n - 1) || t[12 + along1] != 2 * a - (n - 1) ||
            t[12 + along2] != 2 * b - (n - 1))
            continue;
        // The cubie's own direction that now points out of the face: the
        // transpose of its rotation applied to the face normal.
        for (int k = 0; k < 3; ++k) {
            const double component = sign * t[k * 4 + axis];
            if (std::fabs(component) > 0.5)
                return (k + 1) * (component > 0 ? 1 : -1);
        }
    }
    return 0;
}

const int kFaces[6] = {-1, +1, -2, +2, -3, +3};

bool EveryFaceOneColour(const RubikCube& cube)
{
    for (int face : kFaces)
        for (int a = 0; a < cube.size; ++a)
            for (int b = 0; b < cube.size; ++b)
                if (Sticker(cube, face, a, b) != face)
                    return false;
    return true;
}

// Slice patterns: layers chosen by `mask` turned twice about x, y and z.
// A sticker shows its face's own colour where both of its grid positions
// lie in chosen layers or both lie outside them, else the opposite face's.
::testing::AssertionResult SlicePattern(const RubikCube& cube, unsigned mask)
{
    auto chosen = [mask](int k) { return ((mask >> k) & 1u) != 0; };
    for (int face : kFaces)
        for (int a = 0; a < cube.size; ++a)
            for (int b = 0; b < cube.size; ++b) {
                const int expected = chosen(a) == chosen(b) ? face : -face;
                if (Sticker(cube, face, a, b) != expected)
                    return ::testing::AssertionFailure()
                           << "face " << face << " at " << a << "," << b << " shows "
                           << Sticker(cube, face, a, b) << ", not " << expected;
            }
    return ::testing::AssertionSuccess();
}

// Every cubie in its own place; on every face the corners and the centre
// show the face's colour and every edge sticker another colour.
::testing::AssertionResult Superflip(const RubikCube& cube)
{
    const RubikCube solved(3);
    for (int i = 0; i < cube.CubieCount(); ++i)
        for (int e = 12; e < 15; ++e)
            if (cube.cubies[i][e] != solved.cubies[i][e])
                return ::testing::AssertionFailure() << "cubie " << i << " has moved";
    for (int face : kFaces)
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                const bool edge = (a == 1) != (b == 1);
                if ((Sticker(cube, face, a, b) == face) == edge)
                    return ::testing::AssertionFailure() << "face " << face << " at " << a << "," << b;
            }
    return ::testing::AssertionSuccess();
}

// On every face a 2×2 block around the centre keeps the face's colour and
// the other five stickers all show one other colour.
::testing::AssertionResult CubeInACube(const RubikCube& cube)
{
    for (int face : kFaces) {
        int own = 0;
        std::map<int, int> others;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                const int colour = Sticker(cube, face, a, b);
                if (colour == face)
                    ++own;
                else
                    ++others[colour];
            }
        if (Sticker(cube, face, 1, 1) != face || own != 4 || others.size() != 1)
            return ::testing::AssertionFailure() << "face " << face << ": " << own
                                                 << " own stickers, " << others.size()
                                                 << " other colours";
        // The four own stickers are the centre, one corner and the two edges
        // beside that corner.
        bool block = false;
        for (int ca : {0, 2})
            for (int cb : {0, 2})
                block = block || (Sticker(cube, face, ca, cb) == face &&
                                  Sticker(cube, face, ca, 1) == face &&
                                  Sticker(cube, face, 1, cb) == face);
        if (!block)
            return ::testing::AssertionFailure() << "face " << face << ": no 2x2 block";
    }
    return ::testing::AssertionSuccess();
}

struct Demo {
    int size;
    std::function<::testing::AssertionResult(const RubikCube&)> pattern;
    int playsUntilSolvedLook; // repetitions after which every face is one colour
};

const std::map<std::string, Demo>& KnownDemos()
{
    static const std::map<std::string, Demo> demos = {
        {"checkerboard.dem", {3, [](const RubikCube& c) { return SlicePattern(c, 0x02); }, 2}},
        {"checkerboard5.dem", {5, [](const RubikCube& c) { return SlicePattern(c, 0x0a); }, 2}},
        {"plaid8.dem", {8, [](const RubikCube& c) { return SlicePattern(c, 0x66); }, 2}},
        {"superflip.dem", {3, Superflip, 2}},
        {"cubeincube.dem", {3, CubeInACube, 3}},
    };
    return demos;
}

std::vector<std::string> DemoFiles()
{
    std::vector<std::string> demos;
    for (const std::string& name : ListFolder(std::string(VANTOR_SOURCE_DIR) + "/assets"))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dem") == 0)
            demos.push_back(name);
    return demos;
}

// The first line that is not a comment.
std::string FirstCommandLine(const std::string& bytes)
{
    size_t start = 0;
    while (start < bytes.size() && bytes[start] == '#')
        start = bytes.find('\n', start) + 1;
    return bytes.substr(start, bytes.find('\n', start) - start);
}

} // namespace

TEST_F(GuiTest, DemoScriptsPlayToTheirEndAndShowTheirPatterns)
{
    ScriptedDialogs dialogs;
    const std::vector<std::string> files = DemoFiles();
    for (const auto& known : KnownDemos())
        EXPECT_NE(std::find(files.begin(), files.end(), known.first), files.end()) << known.first;

    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const std::string path = std::string(VANTOR_SOURCE_DIR) + "/assets/" + name;
        const std::string bytes = ReadFileBytes(path);
        for (unsigned char ch : bytes)
            ASSERT_TRUE(ch == '\n' || ch == '\t' || (ch >= 32 && ch < 127)) << "byte " << int(ch);
        const std::string sizeLine = FirstCommandLine(bytes);
        ASSERT_EQ(sizeLine.size(), 2u) << sizeLine;
        ASSERT_EQ(sizeLine[1], 'N');
        const int size = sizeLine[0] - '0';
        ASSERT_GE(size, 2);
        ASSERT_LE(size, 8);

        ResetProgram();
        canvas->NewCube(size == 4 ? 5 : 4);
        Type("1j");
        OpenScript(dialogs, path);
        ASSERT_TRUE(canvas->ScriptPlaying());
        EXPECT_NE(PlayToEnd(static_cast<int>(bytes.size()) + 2), -1);
        EXPECT_FALSE(canvas->ScriptPlaying());
        EXPECT_EQ(canvas->Cube().size, size);
        EXPECT_FALSE(EveryFaceOneColour(canvas->Cube()));
        const std::vector<Action> moves = HistoryItems();
        EXPECT_FALSE(moves.empty());
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(size, moves)));

        const auto known = KnownDemos().find(name);
        if (known == KnownDemos().end())
            continue;
        EXPECT_EQ(size, known->second.size);
        EXPECT_TRUE(known->second.pattern(canvas->Cube()));
        RubikCube repeated(size);
        int plays = 0;
        do {
            for (const Action& a : moves)
                repeated.Twist(a);
            ++plays;
        } while (!EveryFaceOneColour(repeated) && plays < 100);
        EXPECT_EQ(plays, known->second.playsUntilSolvedLook);
    }
    EXPECT_TRUE(dialogs.errors.empty());
}
