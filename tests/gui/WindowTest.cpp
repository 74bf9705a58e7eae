// The main window as it opens: frame, menus, icon, the drawn picture, resizing
// and the z-spin.
#include "support/GuiTest.h"

#include "render/Camera.h"
#include "render/Scene.h"

#include <GL/gl.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <map>

using namespace gui;

namespace {

// The sticker colours, told apart by the proportions of the lit pixel rather
// than by exact values, since the lights shade each face differently.
enum Sticker { kWhite, kGreen, kRed, kYellow, kBlue, kOrange, kNone };
const char* const kStickerNames[] = { "white", "green", "red", "yellow", "blue", "orange", "none" };

Sticker Classify(const unsigned char* px)
{
    const int r = px[0], g = px[1], b = px[2];
    if (r > 150 && g > 150 && b > r && std::abs(r - g) < 10)
        return kWhite; // the background (153, 153, 128) has b < r
    if (g > 2 * r + 10 && g > 2 * b + 10)
        return kGreen;
    if (b > 2 * r + 10 && b > 2 * g + 10)
        return kBlue;
    if (r > 15 && std::abs(r - g) * 8 <= r && b * 3 < r)
        return kYellow;
    if (r > 2 * g + 20 && r > 2 * b + 20)
        // Red's material has no green at all; orange's diffuse green shows
        // as green above the white specular part that lifts blue too.
        return (g - b) * 25 >= r ? kOrange : kRed;
    return kNone;
}

std::map<Sticker, int> CountStickers(const Picture& p)
{
    std::map<Sticker, int> counts;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            ++counts[Classify(p.At(x, y))];
    return counts;
}

// A face's colour is shown when it covers a good patch of the picture, and
// absent when hardly a pixel of it is found.
constexpr int kShown = 500;
constexpr int kAbsent = 20;

::testing::AssertionResult ShowsColours(const Picture& p, const std::vector<Sticker>& shown,
                                        const std::vector<Sticker>& hidden, const std::string& name)
{
    if (p.width == 0)
        return ::testing::AssertionFailure() << "nothing could be read back";
    std::map<Sticker, int> counts = CountStickers(p);
    std::string problems;
    for (Sticker s : shown)
        if (counts[s] < kShown)
            problems += std::string(" ") + kStickerNames[s] + " missing (" +
                        std::to_string(counts[s]) + " px);";
    for (Sticker s : hidden)
        if (counts[s] > kAbsent)
            problems += std::string(" ") + kStickerNames[s] + " shown (" +
                        std::to_string(counts[s]) + " px);";
    if (problems.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problems << " picture saved as " << p.Save(name);
}

const std::vector<Sticker> kNearFaces = { kWhite, kGreen, kRed };  // +z, +x, +y
const std::vector<Sticker> kFarFaces = { kYellow, kBlue, kOrange }; // -x, -z, -y

// Width over height of the cube's outline: whatever is not background.
double CubeAspect(const Picture& p)
{
    int left = p.width, right = -1, top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* px = p.At(x, y);
            if (std::abs(px[0] - 153) + std::abs(px[1] - 153) + std::abs(px[2] - 128) <= 6)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return right < left ? 0 : double(right - left + 1) / (bottom - top + 1);
}

bool SamePicture(const Picture& a, const Picture& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// Puts the frame back to its opening size when a test that resizes it ends,
// so that later tests in the same run see the usual canvas.
struct FrameSizeGuard {
    ~FrameSizeGuard() { RestoreFrameSize(); }

    // A real resize on the way back, so that the toolkit lays the canvas out
    // and sends it its size event, whatever size the test left it at.
    static void RestoreFrameSize()
    {
        for (const wxSize size : { wxSize(701, 601), wxSize(700, 600) }) {
            Frame()->SetSize(size);
            PumpUntil([&] {
                return Frame()->GetSize() == size &&
                       Canvas()->GetClientSize() == Frame()->GetClientSize();
            });
            // The canvas's own size event follows once GTK has allocated it.
            Pump(150);
        }
        WaitForPaint();
    }
};

class WindowTest : public GuiTest {};

} // namespace

TEST_F(GuiTest, TitleAndStatusText)
{
    EXPECT_EQ(Frame()->GetTitle(), "Rubik's Cube");
    EXPECT_EQ(StatusText(), "SHIFT + left mouse button twists entire cube");
}

TEST_F(GuiTest, TwistKeyRecordsAndTurns)
{
    Type("1j");
    ASSERT_EQ(HistoryItems().size(), 1u);
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, {RubikCube::Action(1, 1)})));
    Picture p = Capture();
    EXPECT_GT(p.width, 600);
    const unsigned char* corner = p.At(5, 5);
    EXPECT_NEAR(corner[0], 153, 2);
}

TEST_F(WindowTest, FrameOpensAtItsPlaceAndSizeWithTwoStatusFields)
{
    EXPECT_EQ(Frame()->GetPosition(), wxPoint(50, 50));
    EXPECT_EQ(Frame()->GetSize(), wxSize(700, 600));
    ASSERT_NE(Frame()->GetStatusBar(), nullptr);
    // The status text, then the solve clock.
    EXPECT_EQ(Frame()->GetStatusBar()->GetFieldsCount(), 2);
    // The canvas is the frame's only child window and fills its client area.
    EXPECT_EQ(canvas->GetParent(), Frame());
    EXPECT_EQ(canvas->GetName(), "RubikCanvas");
    EXPECT_EQ(canvas->GetSize(), Frame()->GetClientSize());
}

TEST_F(WindowTest, MenuBarHoldsItsMenusAndTheirItems)
{
    struct Item {
        int id; // wxID_SEPARATOR for a separator; ignored for a submenu
        const char* text;
        // A submenu's radio items, id and label; empty for a plain item.
        std::vector<std::pair<int, const char*>> radio = {};
    };
    struct Menu {
        const char* title;
        std::vector<Item> items;
    };
    const std::vector<Menu> expected = {
        { "File", { { 100, "Open File\tCtrl-O" },
                    { 101, "Save Log As\tCtrl-S" },
                    { 102, "Save Image As\tCtrl-W" },
                    { wxID_SEPARATOR, "" },
                    { 103, "&Quit Vantor\tCtrl-Q" },
                    { wxID_SEPARATOR, "" },
                    { 124, "Open Moves..." },
                    { 125, "Save Moves As..." } } },
        { "Action", { { 106, "Undo\tb" },
                      { 107, "Redo\tf" },
                      { 105, "Scramble\ts" },
                      { 104, "Reset\tr" },
                      { 108, "Trace Back\tCtrl-B" },
                      { 109, "Trace Fore\tCtrl-F" },
                      { 110, "Toggle ZSpin\tCtrl-Z" },
                      { wxID_SEPARATOR, "" },
                      { 121, "Play Moves...\tCtrl-M" },
                      { 122, "Copy Moves\tCtrl-C" },
                      { 123, "Paste Moves\tCtrl-V" },
                      { 130, "Solve\tCtrl-L" } } },
        { "RotSpeed", { { 119, "Speed Up\t*" },
                        { 120, "Slow Dwon\t/" } } },
        { "CubeSize", { { 112, "2X2X2" },
                        { 113, "3X3X3" },
                        { 114, "4X4X4" },
                        { 115, "5X5X5" },
                        { 116, "6X6X6" },
                        { 117, "7X7X7" },
                        { 118, "8X8X8" } } },
        { "View", { { 0, "Colour Scheme", { { 140, "Classic" },
                                            { 141, "Standard" },
                                            { 142, "Colour-Universal" },
                                            { 143, "Custom..." } } },
                    { 0, "Sticker Marks", { { 145, "None" },
                                            { 146, "Letters" },
                                            { 147, "Shapes" } } } } },
    };

    wxMenuBar* bar = Frame()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m) {
        SCOPED_TRACE(expected[m].title);
        EXPECT_EQ(bar->GetMenuLabel(m), expected[m].title);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        ASSERT_EQ(items.size(), expected[m].items.size());
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            const Item& want = expected[m].items[i++];
            if (want.id == wxID_SEPARATOR) {
                EXPECT_TRUE(item->IsSeparator());
                continue;
            }
            EXPECT_EQ(item->GetItemLabel(), want.text);
            EXPECT_TRUE(item->GetHelp().empty()) << want.text;
            if (!want.radio.empty()) {
                ASSERT_TRUE(item->IsSubMenu()) << want.text;
                const wxMenuItemList& sub = item->GetSubMenu()->GetMenuItems();
                ASSERT_EQ(sub.size(), want.radio.size()) << want.text;
                size_t r = 0;
                for (const wxMenuItem* radio : sub) {
                    EXPECT_EQ(radio->GetId(), want.radio[r].first);
                    EXPECT_EQ(radio->GetItemLabel(), want.radio[r].second);
                    EXPECT_EQ(radio->GetKind(), wxITEM_RADIO) << want.radio[r].second;
                    ++r;
                }
                continue;
            }
            EXPECT_EQ(item->GetId(), want.id) << want.text;
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL) << want.text;
        }
    }
}

TEST_F(WindowTest, PopupMenuHoldsItsEightItems)
{
    const std::vector<std::pair<int, const char*>> expected = {
        { 106, "Undo" },      { 107, "Redo" },      { 105, "Scramble" },    { 104, "Reset" },
        { 108, "TraceBack" }, { 109, "TraceFore" }, { 110, "ToggleZSpin" }, { 103, "Quit" },
    };
    wxMenu* popup = canvas->PopupMenuForTests();
    ASSERT_NE(popup, nullptr);
    const wxMenuItemList& items = popup->GetMenuItems();
    ASSERT_EQ(items.size(), expected.size());
    size_t i = 0;
    for (const wxMenuItem* item : items) {
        EXPECT_EQ(item->GetId(), expected[i].first);
        EXPECT_EQ(item->GetItemLabel(), expected[i].second);
        EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        ++i;
    }
}

TEST_F(WindowTest, WindowIconIsA32By32Image)
{
    const wxIcon icon = Frame()->GetIcon();
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.GetHeight(), 32);
}

TEST_F(WindowTest, PictureShowsBackgroundAndTheThreeFacesTheCameraSees)
{
    const Picture p = Capture();
    ASSERT_EQ(wxSize(p.width, p.height), canvas->GetClientSize());
    const wxPoint corners[] = { { 2, 2 }, { p.width - 3, 2 }, { 2, p.height - 3 },
                                { p.width - 3, p.height - 3 } };
    for (const wxPoint& c : corners) {
        const unsigned char* px = p.At(c.x, c.y);
        EXPECT_NEAR(px[0], 153, 2) << c.x << "," << c.y;
        EXPECT_NEAR(px[1], 153, 2) << c.x << "," << c.y;
        EXPECT_NEAR(px[2], 128, 2) << c.x << "," << c.y;
    }
    EXPECT_TRUE(ShowsColours(p, kNearFaces, kFarFaces, "start-up"));
}

TEST_F(WindowTest, ViewFromTheOppositeSideShowsTheOtherThreeFaces)
{
    // Turn the eye half way round the z axis and mirror it below the equator:
    // it then looks at the −x, −y and −z faces.
    const double polar = canvas->GetCamera().polarAngle;
    for (int i = 0; i < 180; ++i)
        canvas->Command(WXK_RIGHT);
    while (canvas->GetCamera().polarAngle < 180 - polar)
        canvas->Command(WXK_DOWN);
    EXPECT_TRUE(ShowsColours(Capture(), kFarFaces, kNearFaces, "opposite-side"));
    for (int i = 0; i < 180; ++i)
        canvas->Command(WXK_LEFT);
    while (canvas->GetCamera().polarAngle > polar)
        canvas->Command(WXK_UP);
}

TEST_F(WindowTest, NewCubeOfEachSizeIsSolvedWithEmptyHistoryAndDrawn)
{
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE("size " + std::to_string(n));
        Type("1j2k");
        canvas->NewCube(n);
        EXPECT_EQ(canvas->Cube().size, n);
        EXPECT_EQ(canvas->Cube().CubieCount(), n * n * n);
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(n, {})));
        EXPECT_TRUE(HistoryItems().empty());
        EXPECT_EQ(HistoryIndex(), 0);
        ASSERT_TRUE(WaitForPaint());
        EXPECT_TRUE(ShowsColours(Capture(), kNearFaces, kFarFaces, "size-" + std::to_string(n)));
    }
}

TEST_F(WindowTest, ResizingTheFrameSetsTheViewportToTheNewClientSize)
{
    FrameSizeGuard restore;
    // The projection follows the window's shape, so the cube keeps its own.
    const double aspect = CubeAspect(Capture());
    ASSERT_GT(aspect, 0);
    const wxSize sizes[] = { { 800, 500 }, { 420, 640 }, { 300, 200 } };
    for (const wxSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Frame()->SetSize(size);
        ASSERT_TRUE(PumpUntil([&] {
            return Frame()->GetSize() == size && canvas->GetClientSize() == Frame()->GetClientSize();
        }));
        Pump(150); // the canvas's size event follows GTK's allocation
        ASSERT_TRUE(WaitForPaint());
        const wxSize client = canvas->GetClientSize();
        EXPECT_EQ(client, Frame()->GetClientSize());
        GLint viewport[4] = { -1, -1, -1, -1 };
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], client.x);
        EXPECT_EQ(viewport[3], client.y);
        const Picture p = Capture();
        EXPECT_TRUE(ShowsColours(p, kNearFaces, kFarFaces, "resized-" + std::to_string(size.x)));
        EXPECT_NEAR(CubeAspect(p), aspect, 0.05 * aspect) << p.Save("resized-" + std::to_string(size.x));
    }
}

TEST_F(WindowTest, ClientAreaOfNoHeightDrawsNothingAndTheCubeComesBack)
{
    FrameSizeGuard restore;
    const Picture before = Capture();

    // GTK never gives a window less than one pixel of height, so the frame
    // cannot be shrunk that far; the canvas itself can be set to no height,
    // and the size event that the toolkit then leaves out is sent by hand.
    canvas->SetSize(700, 0);
    ASSERT_TRUE(PumpUntil([&] { return canvas->GetClientSize() == wxSize(700, 0); }));
    wxSizeEvent sized(wxSize(700, 0), canvas->GetId());
    sized.SetEventObject(canvas);
    canvas->ProcessWindowEvent(sized);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint viewport[4] = { -1, -1, -1, -1 };
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 700);
    EXPECT_EQ(viewport[3], 0);

    // Paints and a twist on the empty area: nothing drawn, no GL error.
    const long frames = canvas->FramesDrawn();
    canvas->Refresh(false);
    Pump(100);
    EXPECT_FALSE(canvas->RenderScene());
    EXPECT_EQ(canvas->FramesDrawn(), frames);
    Type("1j");
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, { RubikCube::Action(1, 1) })));
    Pump(100);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    Type("b");
    FrameSizeGuard::RestoreFrameSize();
    ASSERT_TRUE(WaitForPaint());
    const Picture after = Capture();
    EXPECT_TRUE(ShowsColours(after, kNearFaces, kFarFaces, "restored"));
    EXPECT_TRUE(SamePicture(before, after)) << before.Save("before") << " " << after.Save("after");
}

TEST_F(WindowTest, ZSpinRefreshesEveryTickAndSwitchingItOffRestoresTheView)
{
    const Picture unspun = Capture();

    long refreshes = canvas->RefreshRequests();
    Tick(5);
    EXPECT_EQ(canvas->RefreshRequests(), refreshes) << "ticks repaint only while spinning";

    Type("a");
    ASSERT_TRUE(canvas->Spinning());
    refreshes = canvas->RefreshRequests();
    Tick(5);
    EXPECT_EQ(canvas->RefreshRequests(), refreshes + 5);
    ASSERT_TRUE(WaitForPaint());

    // 6 degrees a second: after half a second the view has visibly turned.
    Pump(500);
    const Picture spun = Capture();
    EXPECT_FALSE(SamePicture(unspun, spun)) << spun.Save("spun");
    EXPECT_TRUE(ShowsColours(spun, kNearFaces, kFarFaces, "spun"));

    Type("a");
    ASSERT_FALSE(canvas->Spinning());
    const Picture stopped = Capture();
    EXPECT_TRUE(SamePicture(unspun, stopped)) << unspun.Save("unspun") << " " << stopped.Save("stopped");
}

TEST(DrawingTest, DrawingScaleBySize)
{
    const double scale[] = { 1.5, 1.0, 0.82, 0.71, 0.6, 0.52, 0.46 };
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(CubeScale(n), scale[n - 2]) << "n " << n;
}
