// Saving the view as a BMP file: the headers, the row padding, and the
// picture as an independent reader (ImageMagick) sees it, compared with what
// the canvas draws.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include <GL/gl.h>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

using namespace gui;

namespace {

// Puts `size` bytes together with the least significant first: the loop starts at the last byte,
// so the one at `offset` ends up lowest. Bytes 54, 0, 0, 0 give 54. The cast to unsigned char
// keeps a byte of 128 or more from being sign-extended over the others.
uint32_t LE(const std::string& bytes, size_t offset, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

std::string ConvertProgram()
{
    // The real ImageMagick, not a wrapper that may stand in front of it.
    return access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert" : "convert";
}

// Reads a BMP file with ImageMagick; the picture's rows top-down, or an
// empty picture when ImageMagick is missing or refuses the file.
Picture ReadWithImageMagick(const std::string& bmp)
{
    const std::string ppm = bmp + ".ppm";
    // The same name may be read twice in one test, so an older result must not be taken for this
    // one.
    std::remove(ppm.c_str());
    // The `ppm:` prefix sets the output format whatever the name ends in, and a depth of 8 gives
    // the maximum value 255 that is checked below.
    const std::string command = ConvertProgram() + " '" + bmp + "' -depth 8 'ppm:" + ppm + "'";
    Picture picture;
    if (std::system(command.c_str()) != 0)
        return picture;
    const std::string data = ReadFileBytes(ppm);
    std::istringstream header(data);
    std::string magic;
    int maxValue = 0;
    header >> magic >> picture.width >> picture.height >> maxValue;
    if (magic != "P6" || maxValue != 255)
        return Picture();
    // After the numbers the stream stands on the blank that ends the header. For "P6\n700
    // 600\n255\n" that is offset 14, so the pixels start at 15. Only one blank is skipped, because
    // a pixel byte may itself look like one.
    const size_t start = static_cast<size_t>(header.tellg()) + 1; // one blank after the header
    picture.rgb.assign(data.begin() + start, data.end());
    // Cut or surplus data also gives the empty picture, so callers need only look at the width.
    if (picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3)
        return Picture();
    return picture;
}

// Pixels whose channels differ by more than `tolerance`.
int DifferentPixels(const Picture& a, const Picture& b, int tolerance)
{
    // The loops run over the size of `a`, so callers first assert that both pictures are equally
    // large.
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int ch = 0; ch < 3; ++ch)
                if (std::abs(a.At(x, y)[ch] - b.At(x, y)[ch]) > tolerance) {
                    // One channel over the tolerance is enough; the break keeps a pixel from
                    // counting up to three times.
                    ++count;
                    break;
                }
    return count;
}

bool IsBackground(const unsigned char* p)
{
    // Each channel may be off by 3: (150, 156, 131) still counts as background, a red of 149 does
    // not.
    return std::abs(p[0] - 153) <= 3 && std::abs(p[1] - 153) <= 3 && std::abs(p[2] - 128) <= 3;
}

class ScreenshotTest : public GuiTest {
protected:
    ScriptedDialogs dialogs;

    // Gives the window its usual size back after a test that changed it. The canvas follows only
    // while events are pumped, so its size is awaited before the paint.
    void TearDown() override
    {
        if (Frame()->GetSize() != wxSize(700, 600)) {
            Frame()->SetSize(700, 600);
            PumpUntil([] { return Canvas()->GetClientSize() == Frame()->GetClientSize(); });
            WaitForPaint();
        }
    }

    // Saves the view through the dialog and returns the file's bytes.
    std::string SaveView(const std::string& name)
    {
        const std::string path = FreshPath(name);
        dialogs.paths = {path};
        canvas->SaveImage();
        // EXPECT, since the ASSERT macros can only be used in functions that return void.
        EXPECT_TRUE(dialogs.errors.empty());
        return ReadFileBytes(path);
    }

    // The checks every saved file passes: header fields, length, padding,
    // and the picture that ImageMagick reads equals the view.
    void CheckFileShowsTheView(const std::string& name)
    {
        ASSERT_TRUE(WaitForPaint());
        const wxSize client = canvas->GetClientSize();
        const std::string bytes = SaveView(name);
        const uint32_t width = client.x;
        const uint32_t height = client.y;
        // Rows are filled up to a multiple of 4 bytes. As 3 * width + width is such a multiple,
        // width % 4 is just what is missing: 641 pixels take 1923 bytes and 1 of padding, 643 take
        // 1929 and 3.
        const uint32_t stride = 3 * width + width % 4;
        // Fatal, because the checks below index into the bytes and rely on this length. The 54
        // bytes before the pixels are a file header of 14 and an info header of 40.
        ASSERT_EQ(bytes.size(), 54 + stride * height);

        struct Field {
            const char* name;
            size_t offset;
            int size;
            uint32_t value;
        };
        const Field fields[] = {
            {"file size", 2, 4, static_cast<uint32_t>(bytes.size())},
            {"reserved", 6, 2, 0}, {"reserved", 8, 2, 0},
            {"pixel data offset", 10, 4, 54}, {"info header size", 14, 4, 40},
            {"width", 18, 4, width}, {"height", 22, 4, height},
            {"planes", 26, 2, 1}, {"bits per pixel", 28, 2, 24},
            {"compression", 30, 4, 0}, {"image size", 34, 4, 0},
            {"horizontal resolution", 38, 4, 2835}, {"vertical resolution", 42, 4, 2835},
            {"colours used", 46, 4, 0}, {"important colours", 50, 4, 0},
        };
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        for (const Field& f : fields)
            EXPECT_EQ(LE(bytes, f.offset, f.size), f.value) << f.name;
        // When the width is a multiple of 4 the stride equals 3 * width and the inner loop has
        // nothing to check.
        for (uint32_t row = 0; row < height; ++row)
            for (uint32_t pad = 3 * width; pad < stride; ++pad)
                ASSERT_EQ(bytes[54 + row * stride + pad], 0) << "padding of row " << row;

        const Picture view = Capture();
        ASSERT_EQ(view.width, client.x);
        ASSERT_EQ(view.height, client.y);
        // The first stored pixel is the view's bottom-left one, blue first.
        const unsigned char* bottomLeft = view.At(0, view.height - 1);
        EXPECT_EQ(static_cast<unsigned char>(bytes[54]), bottomLeft[2]);
        EXPECT_EQ(static_cast<unsigned char>(bytes[55]), bottomLeft[1]);
        EXPECT_EQ(static_cast<unsigned char>(bytes[56]), bottomLeft[0]);

        const Picture read = ReadWithImageMagick(TempDir() + "/" + name);
        ASSERT_EQ(read.width, view.width) << "ImageMagick could not read the file";
        ASSERT_EQ(read.height, view.height);
        const int different = DifferentPixels(read, view, 2);
        // The streamed part is evaluated only when the check fails, so the two pictures are saved
        // just for a failure.
        EXPECT_EQ(different, 0) << "pictures: " << read.Save(name + "-file") << " "
                                << view.Save(name + "-view");
    }
};

} // namespace

// Comparing the file with Capture() would not notice if both were upside down, so this test also
// looks at where the colours lie.
TEST_F(ScreenshotTest, SavedFileShowsTheViewUpright)
{
    CheckFileShowsTheView("view.bmp");
    const Picture read = ReadWithImageMagick(TempDir() + "/view.bmp");
    // A fatal failure inside CheckFileShowsTheView leaves only that function; this check stops the
    // test before pixels of an empty picture are read.
    ASSERT_GT(read.width, 0);

    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < read.width; ++x)
            ASSERT_TRUE(IsBackground(read.At(x, y))) << "top row " << y << " at " << x << ": "
                                                     << read.Save("not-upright");

    // The solved cube from the default view: the white top face above the
    // green (+x) and red (+y) side faces.
    long whiteY = 0, whiteCount = 0, sideY = 0, sideCount = 0, background = 0;
    for (int y = 0; y < read.height; ++y)
        for (int x = 0; x < read.width; ++x) {
            const unsigned char* p = read.At(x, y);
            const int r = p[0], g = p[1], b = p[2];
            // The background has to be sorted out first: (153, 153, 128) would also pass the test
            // for white that follows. Pixels that fit none of the groups, such as dark edges, are
            // not counted.
            if (IsBackground(p)) {
                ++background;
            } else if (r > 120 && g > 120 && b > 120 && std::abs(r - g) < 25) {
                whiteY += y;
                ++whiteCount;
            } else if ((g > r + 50 && g > b + 20) || (r > g + 80 && r > b + 80)) {
                sideY += y;
                ++sideCount;
            }
        }
    const long total = static_cast<long>(read.width) * read.height;
    EXPECT_LT(background, total * 9 / 10) << "the cube is drawn";
    // More than a fiftieth of the picture each, 8400 of 420000 pixels at 700 by 600. This also
    // rules out a division by zero below.
    ASSERT_GT(whiteCount, total / 50) << read.Save("colours");
    ASSERT_GT(sideCount, total / 50) << read.Save("colours");
    // Rows count downwards, so the smaller mean row is the higher one on the screen.
    EXPECT_LT(whiteY / whiteCount, sideY / sideCount) << read.Save("colours");
}

TEST_F(ScreenshotTest, TwistedCubeIsSavedAsShown)
{
    Type("1j2k3l 1u");
    CheckFileShowsTheView("twisted.bmp");
}

// The values tried leave out 4, the OpenGL default, so a save that sets the default instead of the
// earlier value is noticed too.
TEST_F(ScreenshotTest, SavingLeavesThePackAlignment)
{
    for (int alignment : {1, 2, 8}) {
        ASSERT_TRUE(canvas->MakeCurrent());
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        SaveView("alignment.bmp");
        // Pixel store settings belong to the current context, so it is made current again before
        // the value is read.
        ASSERT_TRUE(canvas->MakeCurrent());
        GLint now = 0;
        glGetIntegerv(GL_PACK_ALIGNMENT, &now);
        EXPECT_EQ(now, alignment);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

TEST_F(ScreenshotTest, RowPaddingForEveryWidth)
{
    // These widths leave 0, 1, 2 and 3 when divided by 4, which covers each possible padding
    // length.
    for (int width : {640, 641, 642, 643}) {
        SCOPED_TRACE("width " + std::to_string(width));
        Frame()->SetClientSize(width, 400);
        ASSERT_TRUE(PumpUntil([width] {
            return Canvas()->GetClientSize() == wxSize(width, 400);
        })) << "canvas is " << canvas->GetClientSize().x << "x" << canvas->GetClientSize().y;
        CheckFileShowsTheView("width" + std::to_string(width) + ".bmp");
    }
}

// A name ending in ".png", in any case, gets a PNG file with exactly the
// pixels of the BMP file that any other name gets.
TEST_F(ScreenshotTest, PngNameGetsAPngOfTheSamePixels)
{
    Type("1j2k3l 1u");
    ASSERT_TRUE(WaitForPaint());
    SaveView("same.bmp");
    const Picture fromBmp = ReadWithImageMagick(TempDir() + "/same.bmp");
    ASSERT_GT(fromBmp.width, 0) << "ImageMagick could not read the BMP file";

    for (const char* name : {"same.png", "SAME.PNG", "same.pNg"}) {
        SCOPED_TRACE(name);
        const std::string bytes = SaveView(name);
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        const Picture fromPng = ReadWithImageMagick(TempDir() + "/" + name);
        ASSERT_EQ(fromPng.width, fromBmp.width) << "ImageMagick could not read the PNG file";
        ASSERT_EQ(fromPng.height, fromBmp.height);
        // No tolerance here: both files come from the same view and neither format loses anything.
        EXPECT_EQ(DifferentPixels(fromPng, fromBmp, 0), 0)
            << fromPng.Save("png") << " " << fromBmp.Save("bmp");
    }
    // Only the very end of the name counts, and the dot belongs to it: plain "png" gets a BMP
    // file.
    for (const char* name : {"picture", "picture.png.bmp", "picture.pngx", "png", "png.txt"}) {
        const std::string bytes = SaveView(name);
        EXPECT_EQ(bytes.substr(0, 2), "BM") << name;
        EXPECT_EQ(bytes, SaveView("same.bmp")) << name << " holds the BMP bytes";
    }
}

TEST_F(ScreenshotTest, PngThatCannotBeWrittenIsReported)
{
    const std::string path = TempDir() + "/no such folder/view.png";
    EXPECT_FALSE(canvas->WriteImage(path));
    ASSERT_EQ(dialogs.errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message.
    EXPECT_EQ(dialogs.errors[0].rfind("Cannot Save: ", 0), 0u) << dialogs.errors[0];
    EXPECT_NE(dialogs.errors[0].find(path), std::string::npos) << dialogs.errors[0];
    EXPECT_FALSE(PathExists(path));
}
