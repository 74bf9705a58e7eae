// The colour schemes and sticker marks as the window draws them, chosen
// from the View menu, kept in the settings file and saved in pictures.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include "app/CommandTable.h"
#include "canvas/Settings.h"
#include "canvas/ColoursDialog.h"
#include "canvas/ViewSettingsFile.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>
#include <cstring>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/menu.h>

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


namespace {

void SendMenu(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(event);
    Pump(10);
}

// Where a sticker of the 3×3×3 cube's centre shows in the picture: its
// centre, and a point near its corner that no mark covers, projected with
// the matrices of the last drawing.
struct StickerSpot {
    int centreX, centreY;
    int cornerX, cornerY;
    int radius; // pixels from the centre that marks may cover
};

StickerSpot Spot(Face face, const Picture& picture)
{
    // Outward normal and two in-plane axes of the visible faces.
    const double kOut = 3.02, kIn = 0.85 * 0.78;
    double centre[3] = { 0, 0, 0 }, corner[3];
    const int axis = face == Face::U ? 2 : face == Face::F ? 0 : 1;
    centre[axis] = kOut;
    for (int i = 0; i < 3; ++i)
        corner[i] = i == axis ? kOut : kIn;
    EXPECT_TRUE(Canvas()->MakeCurrent());
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble x, y, z, cx, cy;
    gluProject(centre[0], centre[1], centre[2], model, projection, viewport, &x, &y, &z);
    gluProject(corner[0], corner[1], corner[2], model, projection, viewport, &cx, &cy, &z);
    StickerSpot s;
    s.centreX = static_cast<int>(x);
    s.centreY = picture.height - 1 - static_cast<int>(y);
    s.cornerX = static_cast<int>(cx);
    s.cornerY = picture.height - 1 - static_cast<int>(cy);
    s.radius = static_cast<int>(0.55 * std::hypot(cx - x, cy - y));
    return s;
}

int Distance(const unsigned char* p, Rgb c)
{
    auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(p[0] - ch(c.red)) + std::abs(p[1] - ch(c.green)) + std::abs(p[2] - ch(c.blue));
}

// The face whose colour in `colours` is nearest to the pixel.
Face NearestColour(const unsigned char* p, const FaceColours& colours)
{
    int best = 0;
    for (int f = 1; f < kFaceCount; ++f)
        if (Distance(p, colours[f]) < Distance(p, colours[best]))
            best = f;
    return static_cast<Face>(best);
}

const char kLetters[] = "URFDLB";

// Turns the whole cube so that other faces' stickers come into view.
void TurnWholeCube(int axis, int quarterTurns)
{
    for (int i = 0; i < quarterTurns; ++i)
        Canvas()->DoTwist(RubikCube::Action(0xff, static_cast<int8_t>(axis)));
    Settle();
}

struct SchemeItem {
    int id;
    ColourScheme scheme;
};

const SchemeItem kSchemeItems[] = {
    { ID_SCHEME_STANDARD, ColourScheme::Standard },
    { ID_SCHEME_UNIVERSAL, ColourScheme::Universal },
    { ID_SCHEME_CLASSIC, ColourScheme::Classic },
};

bool Checked(int id)
{
    return Frame()->GetMenuBar()->IsChecked(id);
}

} // namespace

// Each scheme chosen from the menu: the centre stickers in view, whatever
// way the cube is turned, show the colours of their home faces.
TEST_F(ColourSchemeTest, SchemesFromTheMenuColourEveryFace)
{
    const struct {
        int axis, quarterTurns;
    } turns[] = { { 0, 0 }, { 1, 2 }, { 3, 2 } }; // as built, x2, z2: all six centres
    for (const SchemeItem& item : kSchemeItems) {
        SendMenu(item.id);
        EXPECT_EQ(canvas->GetViewChoice().scheme, item.scheme);
        EXPECT_TRUE(Checked(item.id));
        const FaceColours colours = SchemeColours(item.scheme);
        bool seen[kFaceCount] = {};
        for (const auto& turn : turns) {
            ResetProgram();
            SendMenu(item.id);
            TurnWholeCube(turn.axis, turn.quarterTurns);
            ASSERT_TRUE(WaitForPaint());
            const Picture picture = Capture();
            const Stickers stickers = ReadStickers(canvas->Cube());
            for (Face face : { Face::U, Face::F, Face::R }) {
                const StickerSpot s = Spot(face, picture);
                const Face home = stickers.At(face, 1, 1);
                seen[static_cast<int>(home)] = true;
                EXPECT_EQ(NearestColour(picture.At(s.cornerX, s.cornerY), colours), home)
                    << SchemeWord(item.scheme) << ": the " << kLetters[static_cast<int>(face)]
                    << " face should show " << kLetters[static_cast<int>(home)] << "'s colour; "
                    << picture.Save(std::string("scheme-") + SchemeWord(item.scheme));
            }
        }
        for (int f = 0; f < kFaceCount; ++f)
            EXPECT_TRUE(seen[f]) << kLetters[f];
    }
}

// Marks change the middle of the stickers only, dark on light colours and
// light on dark ones; U has no shape; choosing None again gives the plain
// picture back.
TEST_F(ColourSchemeTest, MarksFromTheMenuDrawOnTheStickers)
{
    for (const SchemeItem& item : kSchemeItems) {
        SendMenu(item.id);
        SendMenu(ID_MARKS_NONE);
        ASSERT_TRUE(WaitForPaint());
        const Picture plain = Capture();
        for (int id : { ID_MARKS_LETTERS, ID_MARKS_SHAPES }) {
            SendMenu(id);
            EXPECT_TRUE(Checked(id));
            ASSERT_TRUE(WaitForPaint());
            const Picture marked = Capture();
            const std::string name = std::string(SchemeWord(item.scheme)) + "-" +
                                     MarksWord(canvas->GetViewChoice().marks);
            for (Face face : { Face::U, Face::F, Face::R }) {
                SCOPED_TRACE(name + " on " + kLetters[static_cast<int>(face)]);
                const StickerSpot s = Spot(face, plain);
                EXPECT_EQ(std::memcmp(plain.At(s.cornerX, s.cornerY), marked.At(s.cornerX, s.cornerY), 3), 0)
                    << "a mark reaches the sticker's corner";
                const bool dark = WantsDarkMark(SchemeColours(item.scheme)[static_cast<int>(face)]);
                int darker = 0, lighter = 0;
                for (int y = s.centreY - s.radius; y <= s.centreY + s.radius; ++y)
                    for (int x = s.centreX - s.radius; x <= s.centreX + s.radius; ++x) {
                        const unsigned char* a = plain.At(x, y);
                        const unsigned char* b = marked.At(x, y);
                        const int change = (b[0] + b[1] + b[2]) - (a[0] + a[1] + a[2]);
                        darker += change < -90;
                        lighter += change > 90;
                    }
                const int area = (2 * s.radius + 1) * (2 * s.radius + 1);
                if (id == ID_MARKS_SHAPES && face == Face::U) {
                    EXPECT_EQ(darker + lighter, 0) << "U has no shape";
                    continue;
                }
                EXPECT_GT(dark ? darker : lighter, area / 12) << marked.Save(name);
                EXPECT_EQ(dark ? lighter : darker, 0) << marked.Save(name);
            }
        }
        SendMenu(ID_MARKS_NONE);
        ASSERT_TRUE(WaitForPaint());
        EXPECT_EQ(DifferentPixels(Capture(), plain), 0);
    }
}

// The marks turn with the layers: mid-twist, the twisting layer's marks
// are drawn turned with it, and the saved picture shows the scheme and
// marks as the window does.
TEST_F(ColourSchemeTest, SavedPicturesShowTheSchemeAndMarks)
{
    ScriptedDialogs dialogs;
    SendMenu(ID_SCHEME_STANDARD);
    SendMenu(ID_MARKS_LETTERS);
    Type("1j2k");
    ASSERT_TRUE(WaitForPaint());
    const Picture view = Capture();
    for (const char* name : { "standard.png", "standard.bmp" }) {
        const std::string path = TempDir() + "/" + name;
        dialogs.paths = { path };
        SendMenu(ID_SAVE_IMAGE);
        ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors[0];
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path)) << path;
        Picture saved;
        saved.width = image.GetWidth();
        saved.height = image.GetHeight();
        saved.rgb.assign(image.GetData(), image.GetData() + saved.width * saved.height * 3);
        EXPECT_EQ(DifferentPixels(saved, view), 0) << name << ": " << saved.Save(name);
    }
    // Not the Classic picture.
    SendMenu(ID_SCHEME_CLASSIC);
    SendMenu(ID_MARKS_NONE);
    ASSERT_TRUE(WaitForPaint());
    EXPECT_GT(DifferentPixels(Capture(), view), view.width * view.height / 20);
}

TEST_F(ColourSchemeTest, MarksTurnWithTheTwistAnimation)
{
    SendMenu(ID_MARKS_LETTERS);
    while (canvas->RotationSpeed() > 150 * 1.01) // the start-up speed
        canvas->Command('/');
    ASSERT_TRUE(WaitForPaint());
    const Picture before = Capture();
    canvas->AnimateTwist(RubikCube::Action(1u << 2, 3)); // the top layer; its letters turn with it
    ASSERT_TRUE(PumpUntil([&] { return canvas->Sim().Twisting() && canvas->Sim().TwistAngle() > 20; }));
    const double angle = canvas->Sim().TwistAngle();
    const Picture during = Capture();
    // The top face's centre letter turns about the centre: the sticker's
    // centre still shows the sticker, and the letter's pixels moved.
    const StickerSpot s = Spot(Face::U, before);
    int moved = 0, dark = 0;
    for (int y = s.centreY - s.radius; y <= s.centreY + s.radius; ++y)
        for (int x = s.centreX - s.radius; x <= s.centreX + s.radius; ++x) {
            moved += std::memcmp(before.At(x, y), during.At(x, y), 3) != 0;
            const unsigned char* p = during.At(x, y);
            dark += p[0] + p[1] + p[2] < 120; // the letter on the white sticker
        }
    const int area = (2 * s.radius + 1) * (2 * s.radius + 1);
    EXPECT_GT(moved, 20) << "at " << angle << " degrees: " << during.Save("mid-twist");
    EXPECT_GT(dark, area / 12) << "at " << angle << " degrees: " << during.Save("mid-twist");
    MakeTwistsFast();
    Settle();
}

// The choice is kept in the settings file and read at start-up; a cancelled
// Custom… dialog leaves the scheme in use checked.
TEST_F(ColourSchemeTest, ChoiceSurvivesARestart)
{
    const wxString path = StandardSettingsPath();
    SendMenu(ID_SCHEME_UNIVERSAL);
    SendMenu(ID_MARKS_SHAPES);
    ASSERT_TRUE(WaitForPaint());
    const Picture chosen = Capture();
    const std::string text = ReadFileBytes(path.ToStdString());
    EXPECT_NE(text.find("ColourScheme=universal"), std::string::npos) << text;
    EXPECT_NE(text.find("StickerMarks=shapes"), std::string::npos) << text;

    // What start-up does, on a window showing the defaults.
    canvas->SetViewChoice(ViewChoice());
    SendMenu(wxID_ANY); // nothing: only brings the menu back in step
    canvas->UseViewSettingsFile(path);
    Frame()->ShowViewChoice();
    EXPECT_TRUE(Checked(ID_SCHEME_UNIVERSAL));
    EXPECT_TRUE(Checked(ID_MARKS_SHAPES));
    ASSERT_TRUE(WaitForPaint());
    EXPECT_EQ(DifferentPixels(Capture(), chosen), 0);

    // A value the program does not know gives the default, silently.
    WriteFileBytes(path.ToStdString(), "[View]\nColourScheme=rainbow\nStickerMarks=letters\n");
    canvas->UseViewSettingsFile(path);
    EXPECT_EQ(canvas->GetViewChoice().scheme, ColourScheme::Classic);
    EXPECT_EQ(canvas->GetViewChoice().marks, StickerMarks::Letters);

    SendMenu(ID_SCHEME_CLASSIC);
    SendMenu(ID_MARKS_NONE);
}

// Custom…: the colours show on the cube while the dialog is open; OK keeps
// them (and the settings file does), Cancel gives back the scheme before.
TEST_F(ColourSchemeTest, CustomColoursPreviewKeepAndCancel)
{
    SendMenu(ID_SCHEME_STANDARD);
    ASSERT_TRUE(WaitForPaint());
    const Picture standard = Capture();
    FaceColours pink;
    pink.fill(*ParseHexColour("#ff66b3"));
    bool answer = false;
    FaceColours offered{};
    Picture preview;
    CanvasDialogs::Current().askColours = [&](const FaceColours& start,
                                              const std::function<void(const FaceColours&)>& show)
        -> std::optional<FaceColours> {
        offered = start;
        show(pink);
        preview = Capture();
        if (!answer)
            return std::nullopt;
        return pink;
    };
    SendMenu(ID_SCHEME_CUSTOM);
    EXPECT_EQ(offered, SchemeColours(ColourScheme::Standard)) << "starts from the scheme in use";
    const StickerSpot u = Spot(Face::U, preview);
    EXPECT_EQ(NearestColour(preview.At(u.cornerX, u.cornerY), { pink[0], Rgb{1, 1, 1}, Rgb{0, 0, 0},
                                                                 Rgb{1, 0, 0}, Rgb{0, 1, 0}, Rgb{0, 0, 1} }),
              Face::U) << preview.Save("preview");
    // Cancelled: Standard again, checked and drawn.
    EXPECT_EQ(canvas->GetViewChoice().scheme, ColourScheme::Standard);
    EXPECT_TRUE(Checked(ID_SCHEME_STANDARD));
    ASSERT_TRUE(WaitForPaint());
    EXPECT_EQ(DifferentPixels(Capture(), standard), 0);

    answer = true;
    SendMenu(ID_SCHEME_CUSTOM);
    EXPECT_EQ(canvas->GetViewChoice().scheme, ColourScheme::Custom);
    EXPECT_EQ(canvas->GetViewChoice().custom, pink);
    EXPECT_TRUE(Checked(ID_SCHEME_CUSTOM));
    EXPECT_EQ(ReadViewSettingsFile(StandardSettingsPath()).custom, pink);
    ASSERT_TRUE(WaitForPaint());
    EXPECT_EQ(DifferentPixels(Capture(), preview), 0);

    CanvasDialogs::Current() = CanvasDialogs::Standard();
    SendMenu(ID_SCHEME_CLASSIC);
}

// The dialog itself: a picker per face, the scheme buttons, the preview.
TEST_F(ColourSchemeTest, CustomColoursDialogPickersAndSchemeButtons)
{
    std::vector<FaceColours> shown;
    CustomColoursDialog dialog(Frame(), SchemeColours(ColourScheme::Classic),
                               [&](const FaceColours& c) { shown.push_back(c); });
    dialog.Show();
    Pump(50);
    EXPECT_EQ(HexColour(dialog.Colours()[0]), HexColour(SchemeColours(ColourScheme::Classic)[0]));
    dialog.PickColour(Face::R, Rgb{ 0, 0.5f, 1 });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(HexColour(shown.back()[static_cast<int>(Face::R)]), "#0080ff");
    for (ColourScheme s : { ColourScheme::Standard, ColourScheme::Universal, ColourScheme::Classic }) {
        dialog.StartFrom(s);
        for (int f = 0; f < kFaceCount; ++f) {
            EXPECT_EQ(HexColour(dialog.Colours()[f]), HexColour(SchemeColours(s)[f])) << SchemeWord(s);
            EXPECT_EQ(HexColour(shown.back()[f]), HexColour(SchemeColours(s)[f]));
        }
    }
    // The scheme buttons are real buttons that do it.
    int buttons = 0;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == "Standard") {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
            ++buttons;
        }
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(HexColour(dialog.Colours()[static_cast<int>(Face::F)]), "#009b48");
    dialog.Hide();
}
