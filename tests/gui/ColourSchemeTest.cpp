// The colour schemes and sticker marks as the window draws them.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include <wx/image.h>

using namespace gui;

namespace {

// A picture kept with the tests, as the program drew it before schemes
// existed; empty when it cannot be read.
Picture Reference(const std::string& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    Picture picture;
    if (!image.LoadFile(std::string(VANTOR_SOURCE_DIR) + "/tests/gui/reference/" + name, wxBITMAP_TYPE_PNG))
        return picture;
    picture.width = image.GetWidth();
    picture.height = image.GetHeight();
    picture.rgb.assign(image.GetData(), image.GetData() + picture.width * picture.height * 3);
    return picture;
}

int DifferentPixels(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int count = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        count += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return count;
}

class ColourSchemeTest : public GuiTest {};

} // namespace

// Classic, the default, draws today's picture pixel for pixel: solved,
// twisted, and on the biggest cube.
TEST_F(ColourSchemeTest, ClassicIsTheOriginalPicture)
{
    struct Case {
        const char* reference;
        int size;
        const char* keys;
    };
    const Case cases[] = {
        { "classic-3-solved.png", 3, "" },
        { "classic-3-twisted.png", 3, "1j2k3l 1u" },
        { "classic-8-twisted.png", 8, "1j2k3l 1u4i" },
    };
    for (const Case& c : cases) {
        ResetProgram();
        if (c.size != 3) {
            canvas->NewCube(c.size);
            Settle();
        }
        Type(c.keys);
        ASSERT_TRUE(WaitForPaint());
        const Picture reference = Reference(c.reference);
        ASSERT_GT(reference.width, 0) << c.reference;
        const Picture view = Capture();
        EXPECT_EQ(DifferentPixels(view, reference), 0)
            << c.reference << ": " << view.Save(std::string("view-") + c.reference);
    }
}

