// Mouse gestures on the real canvas: real pointer and key events through the
// X server's test extension, checked against the cube, the history and the
// popup menu. Points are chosen in the cube's model space (faces at ±N) and
// projected to the screen with the matrices of the last paint.
#include "support/GuiTest.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

// Client position of a model-space point, projected with the matrices that
// the last paint left behind (the ones picking reads back).
wxPoint ClientOf(const Vec3& p)
{
    EXPECT_TRUE(Canvas()->MakeCurrent());
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(p[0], p[1], p[2], modelview, projection, viewport, &wx, &wy, &wz);
    return wxPoint(static_cast<int>(std::lround(wx)),
                   viewport[3] - 1 - static_cast<int>(std::lround(wy)));
}

// Screen position of a model-space point.
wxPoint ScreenOf(const Vec3& p)
{
    return Canvas()->ClientToScreen(ClientOf(p));
}

Vec3 Pick(const wxPoint& client)
{
    EXPECT_TRUE(Canvas()->MakeCurrent());
    return Canvas()->PickPoint(client.x, client.y);
}

const Vec3 kCentre = { 0, 0, 0 };

// A point in model space: `faceValue` on axis `face`, `a` on axis `axisA`
// and `b` on axis `axisB` (axes 0, 1, 2 for x, y, z).
Vec3 On(int face, double faceValue, int axisA, double a, int axisB, double b)
{
    Vec3 p = { 0, 0, 0 };
    p[face] = faceValue;
    p[axisA] = a;
    p[axisB] = b;
    return p;
}

// Axis code of the unit vector e_f × e_g (f ≠ g; axes 0, 1, 2 for x, y, z).
int CrossAxis(int f, int g)
{
    const int h = 3 - f - g;
    const bool cyclic = (g == (f + 1) % 3);
    return (cyclic ? +1 : -1) * (h + 1);
}

// The thirteen mouse event types the canvas handles.
std::vector<wxEventTypeTag<wxMouseEvent>> MouseTypes()
{
    return { wxEVT_LEFT_DOWN,     wxEVT_LEFT_UP,      wxEVT_MIDDLE_DOWN,  wxEVT_MIDDLE_UP,
             wxEVT_RIGHT_DOWN,    wxEVT_RIGHT_UP,     wxEVT_MOTION,       wxEVT_LEFT_DCLICK,
             wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK, wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW,
             wxEVT_MOUSEWHEEL };
}

// Records the mouse events that reach the canvas, ahead of its own handler
// (which still gets every one of them), so that a test knows when the events
// it caused have all been handled.
class EventRecorder {
public:
    EventRecorder()
    {
        for (const auto& t : MouseTypes())
            Canvas()->Bind(t, &EventRecorder::On, this);
    }
    ~EventRecorder()
    {
        for (const auto& t : MouseTypes())
            Canvas()->Unbind(t, &EventRecorder::On, this);
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int Count(wxEventType t) const
    {
        int n = 0;
        for (wxEventType seen : types)
            n += seen == t;
        return n;
    }
    bool WaitFor(wxEventType t, int count = 1)
    {
        const bool seen = PumpUntil([&] { return Count(t) >= count; });
        Pump(60); // anything the same gesture would still cause
        return seen;
    }

    std::vector<wxEventType> types;

private:
    void On(wxMouseEvent& event)
    {
        types.push_back(event.GetEventType());
        event.Skip();
    }
};

// Counts the key events that reach the canvas, ahead of its own handler.
class KeyCounter {
public:
    KeyCounter() { Canvas()->Bind(wxEVT_CHAR, &KeyCounter::On, this); }
    ~KeyCounter() { Canvas()->Unbind(wxEVT_CHAR, &KeyCounter::On, this); }
    KeyCounter(const KeyCounter&) = delete;
    KeyCounter& operator=(const KeyCounter&) = delete;

    int count = 0;

private:
    void On(wxKeyEvent& event)
    {
        ++count;
        event.Skip();
    }
};

// Sends a mouse event straight to the canvas, as if the toolkit had.
void Send(wxEventType type, const wxPoint& client, bool leftHeld = false)
{
    wxMouseEvent event(type);
    event.SetEventObject(Canvas());
    event.SetPosition(client);
    event.SetLeftDown(leftHeld);
    if (type == wxEVT_MOUSEWHEEL) {
        event.m_wheelRotation = 120;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
    }
    Canvas()->ProcessWindowEvent(event);
}

// Runs `what` when the timer fires, from whatever loop runs then: the popup
// menu's own loop while the menu is open.
class TimerCall : public wxTimer {
public:
    explicit TimerCall(std::function<void()> what) : what(std::move(what)) {}
    void Notify() override { what(); }

private:
    std::function<void()> what;
};

// Holds modifier keys down for its lifetime.
class HeldKeys {
public:
    HeldKeys(wxUIActionSimulator& sim, std::vector<int> keys) : sim(sim), keys(std::move(keys))
    {
        for (int k : this->keys)
            sim.KeyDown(k);
        Pump(30);
    }
    ~HeldKeys()
    {
        for (int k : keys)
            sim.KeyUp(k);
        Pump(30);
    }

private:
    wxUIActionSimulator& sim;
    std::vector<int> keys;
};

class MouseTest : public GuiTest {
protected:
    void SetUp() override
    {
        // A failed test may have left a button or key down in the X server,
        // which outlives the test process: let go of everything away from
        // the window first, then start from the fresh program.
        sim.MouseMove(Frame()->GetScreenRect().GetBottomRight() + wxPoint(60, 60));
        for (int button : { wxMOUSE_BTN_LEFT, wxMOUSE_BTN_RIGHT })
            sim.MouseUp(button);
        for (int key : { WXK_SHIFT, WXK_CONTROL })
            sim.KeyUp(key);
        Pump(30);
        GuiTest::SetUp();
        // Two moves over the background: the first may be swallowed after an
        // earlier test's popup, the second clears any armed press.
        sim.MouseMove(canvas->ClientToScreen(wxPoint(4, 4)));
        Pump(30);
        sim.MouseMove(canvas->ClientToScreen(wxPoint(6, 6)));
        Pump(30);
        ASSERT_TRUE(WaitForPaint());
    }

    void StartWith(int n)
    {
        canvas->NewCube(n);
        ASSERT_TRUE(WaitForPaint());
    }

    // Presses the left button at `from`, moves to `to` with it held and lets
    // go; returns when the canvas has handled the release.
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        EventRecorder events;
        sim.MouseMove(from);
        Pump(20);
        Press();
        Pump(20);
        sim.MouseMove(to);
        Pump(20);
        sim.MouseUp();
        EXPECT_TRUE(events.WaitFor(wxEVT_LEFT_UP)) << "the release never reached the canvas";
    }

    // Press and release without moving.
    void Click(const wxPoint& at)
    {
        EventRecorder events;
        sim.MouseMove(at);
        Pump(20);
        Press();
        Pump(20);
        sim.MouseUp();
        EXPECT_TRUE(events.WaitFor(wxEVT_LEFT_UP)) << "the release never reached the canvas";
    }

    // Presses the right button at `at` and, once the popup menu is open,
    // types `keys` into it; returns when the menu has closed and the button
    // is up again.
    void PopupAndType(const wxPoint& at, std::vector<int> keys)
    {
        const int before = canvas->PopupCount();
        sim.MouseMove(at);
        Pump(20);
        // A timer that fires after the canvas has seen the press but before
        // the popup count has moved runs inside the menu's loop, so the menu
        // is open. Wait a few such ticks for it to settle, then type.
        EventRecorder events;
        int ticksInMenu = 0;
        TimerCall typist([&] {
            if (events.Count(wxEVT_RIGHT_DOWN) == 0 || canvas->PopupCount() != before)
                return;
            if (++ticksInMenu == 3)
                for (int k : keys)
                    sim.Char(k);
        });
        // Should the menu not close on the keys, close it anyway so that the
        // test fails instead of hanging.
        TimerCall rescue([this] { sim.Char(WXK_ESCAPE); });
        typist.Start(50);
        rescue.Start(3000);
        Press(wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(PumpUntil([&] { return canvas->PopupCount() == before + 1; }, 10000))
            << "the popup menu never came and went; right presses seen: "
            << events.Count(wxEVT_RIGHT_DOWN);
        typist.Stop();
        rescue.Stop();
        sim.MouseUp(wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(events.WaitFor(wxEVT_RIGHT_UP));
    }

    // Presses a button, late enough after the previous press that the two
    // never make a double click.
    void Press(int button = wxMOUSE_BTN_LEFT)
    {
        const long dclickMs = std::max(400, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC));
        const long wait = dclickMs + 100 - lastPress.Time();
        if (wait > 0)
            Pump(static_cast<int>(wait));
        sim.MouseDown(button);
        lastPress.Start();
    }

    wxPoint ClientSize() const { return wxPoint(canvas->GetClientSize().x, canvas->GetClientSize().y); }

    wxUIActionSimulator sim;
    wxStopWatch lastPress; // since the last press, or the start of the test
};

// Is `p` on the surface of a cube of size n: on one face plane within the
// tolerance and inside the cube's extent on the other two axes?
::testing::AssertionResult OnSurface(const Vec3& p, int n)
{
    int faces = 0;
    for (double c : p) {
        if (std::fabs(std::fabs(c) - n) < 0.1)
            ++faces;
        else if (std::fabs(c) > n)
            return ::testing::AssertionFailure()
                   << "(" << p[0] << ", " << p[1] << ", " << p[2] << ") lies outside the cube";
    }
    if (faces == 0)
        return ::testing::AssertionFailure()
               << "(" << p[0] << ", " << p[1] << ", " << p[2] << ") lies on no face";
    return ::testing::AssertionSuccess();
}

TEST_F(MouseTest, PickedPointsLieOnTheCubeOrFarBehindIt)
{
    for (int n : { 2, 3, 5, 8 }) {
        SCOPED_TRACE("size " + std::to_string(n));
        StartWith(n);
        const wxPoint size = ClientSize();
        const double onCubeRadius = 1.75 * n;

        EXPECT_TRUE(OnSurface(Pick(wxPoint(size.x / 2, size.y / 2)), n));
        for (const wxPoint& corner : { wxPoint(2, 2), wxPoint(size.x - 3, size.y - 3) })
            EXPECT_GT(Distance(kCentre, Pick(corner)), 1.5 * onCubeRadius);

        // The sticker nearest the centre of each face in view comes back
        // where it is.
        const double c = n % 2 == 0 ? 1 : 0;
        for (const Vec3& faceCentre : { Vec3{ double(n), c, c }, Vec3{ c, double(n), c },
                                        Vec3{ c, c, double(n) } }) {
            const Vec3 p = Pick(ClientOf(faceCentre));
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(p[axis], faceCentre[axis], 0.1) << "axis " << axis;
        }
    }
}

// A drag on face `face` (the positive end of that axis) along axis `along`
// in direction `sign`, starting on layer `layer` of the third axis.
struct FaceDrag {
    int n;
    int face;
    int along;
    int sign;
    int layer;
};

const FaceDrag kFaceDrags[] = {
    // n  face along sign layer
    { 3, 2, 0, +1, 1 },
    { 3, 2, 0, -1, 0 },
    { 3, 2, 1, +1, 2 },
    { 3, 2, 1, -1, 1 },
    { 3, 0, 1, +1, 0 },
    { 3, 0, 1, -1, 1 },
    { 3, 0, 2, +1, 1 },
    { 3, 0, 2, -1, 2 },
    { 3, 1, 2, +1, 0 },
    { 3, 1, 2, -1, 1 },
    { 3, 1, 0, +1, 1 },
    { 3, 1, 0, -1, 2 },
    { 2, 2, 1, +1, 0 },
    { 4, 0, 2, +1, 1 },
    { 5, 2, 0, +1, 4 },
    { 8, 1, 0, -1, 6 },
};

TEST_F(MouseTest, DragTwistsTheLayerUnderThePressTheWayThePointerMoves)
{
    for (const FaceDrag& d : kFaceDrags) {
        const int third = 3 - d.face - d.along;
        SCOPED_TRACE("size " + std::to_string(d.n) + ", face " + "xyz"[d.face] + ", drag " +
                     (d.sign > 0 ? "+" : "-") + "xyz"[d.along] + ", layer " +
                     std::to_string(d.layer));
        StartWith(d.n);
        // The press on the centre line of the layer; the drag 1.2 units long,
        // well inside the face.
        const double layerCentre = 2 * d.layer - (d.n - 1);
        const Vec3 from = On(d.face, d.n, d.along, -0.6 * d.sign, third, layerCentre);
        const Vec3 to = On(d.face, d.n, d.along, +0.6 * d.sign, third, layerCentre);
        // The layer turns about the third axis, the way the face's normal
        // turns into the drag.
        const Action expected(static_cast<uint8_t>(1u << d.layer),
                              static_cast<int8_t>(d.sign * CrossAxis(d.face, d.along)));

        Drag(ScreenOf(from), ScreenOf(to));

        const auto items = HistoryItems();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(int(items[0].layers), int(expected.layers));
        EXPECT_EQ(int(items[0].axis), int(expected.axis));
        EXPECT_EQ(HistoryIndex(), 1);
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(d.n, { expected })));
    }
}

TEST_F(MouseTest, ShiftTurnsTheWholeCubeAndControlTwistsTwice)
{
    struct Case {
        const char* held;
        int n;
        std::vector<int> keys;
        std::vector<Action> expected;
    };
    // A drag toward +x on the +z face, on the lowest y layer: axis +2.
    const Case cases[] = {
        { "Shift",         3, { WXK_SHIFT },              { Action(7, +2) } },
        { "Shift",         8, { WXK_SHIFT },              { Action(255, +2) } },
        { "Control",       3, { WXK_CONTROL },            { Action(1, +2), Action(1, +2) } },
        { "Shift+Control", 3, { WXK_SHIFT, WXK_CONTROL }, { Action(7, +2) } },
        { "Control+Shift", 5, { WXK_CONTROL, WXK_SHIFT }, { Action(31, +2) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + ", size " + std::to_string(c.n));
        StartWith(c.n);
        const double lowest = 1 - c.n;
        const wxPoint from = ScreenOf({ -0.6, lowest, double(c.n) });
        const wxPoint to = ScreenOf({ 0.6, lowest, double(c.n) });
        {
            HeldKeys held(sim, c.keys);
            Drag(from, to);
        }
        const auto items = HistoryItems();
        ASSERT_EQ(items.size(), c.expected.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(int(items[i].layers), int(c.expected[i].layers)) << "item " << i;
            EXPECT_EQ(int(items[i].axis), int(c.expected[i].axis)) << "item " << i;
        }
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(c.n, c.expected)));
    }
}

TEST_F(MouseTest, ClickBesideTheCubeTurnsTheWholeCubeByDirection)
{
    const wxPoint size = ClientSize();
    const int right = size.x - 4, bottom = size.y - 4;
    struct Case {
        const char* where;
        wxPoint at;
        int axis;
    };
    const Case cases[] = {
        { "right",       { right, size.y / 2 },  +3 },
        { "top",         { size.x / 2, 3 },      -2 },
        { "left",        { 3, size.y / 2 },      -3 },
        { "bottom",      { size.x / 2, bottom }, +2 },
        { "upper left",  { 3, 3 },               +1 },
        { "lower right", { right, bottom },      -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        StartWith(3);
        ASSERT_GT(Distance(kCentre, Pick(c.at)), 1.75 * 3) << "the point shows the cube";

        Click(canvas->ClientToScreen(c.at));

        const auto items = HistoryItems();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(int(items[0].layers), 7);
        EXPECT_EQ(int(items[0].axis), c.axis);
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, { Action(7, int8_t(c.axis)) })));
    }
}

TEST_F(MouseTest, PressAndReleaseApartBesideTheCubeTurnNothing)
{
    const wxPoint size = ClientSize();
    EventRecorder events;
    sim.MouseMove(canvas->ClientToScreen(wxPoint(size.x - 4, size.y / 2)));
    Pump(20);
    Press();
    Pump(20);
    sim.MouseMove(canvas->ClientToScreen(wxPoint(size.x - 4, size.y - 4)));
    Pump(20);
    sim.MouseUp();
    ASSERT_TRUE(events.WaitFor(wxEVT_LEFT_UP));
    EXPECT_TRUE(HistoryItems().empty());
}

// A press and drag on the +z face (layer 1 toward +x) and a click beside
// the cube: in a busy state neither may twist; the popup still opens.
TEST_F(MouseTest, NothingTwistsWhileTheProgramIsBusy)
{
    ScriptedDialogs dialogs;
    const std::string script = TempDir() + "/turns.dem";
    std::ofstream(script) << "1j2k3l\n";

    struct Case {
        const char* state;
        std::function<void()> enter;
        std::function<bool()> holds;
        std::function<void()> leave;
    };
    RubikCanvas* c = canvas;
    const Case cases[] = {
        { "spinning", [c] { c->Command('a'); }, [c] { return c->Spinning(); },
          [c] { c->Command('a'); } },
        { "scrambling", [c] { c->Command('S'); }, [c] { return c->ScrambleCounter() != 0; },
          [c] { c->Command('S'); } },
        { "tracing", [c] { c->Command('F'); }, [c] { return c->TraceMode() != 0; },
          [c] { c->Command('F'); } },
        { "playing a script",
          [c, &dialogs, script] {
              dialogs.paths = { script };
              c->LoadScript();
          },
          [c] { return c->ScriptPlaying(); }, [c] { c->CloseScript(); } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        StartWith(3);
        const wxPoint from = ScreenOf({ -0.6, 0, 3 });
        const wxPoint to = ScreenOf({ 0.6, 0, 3 });
        const wxPoint beside = canvas->ClientToScreen(wxPoint(ClientSize().x - 4, ClientSize().y / 2));

        k.enter();
        ASSERT_TRUE(k.holds());
        Drag(from, to);
        Click(beside);
        EXPECT_TRUE(HistoryItems().empty());
        EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, {})));
        const int popups = canvas->PopupCount();
        PopupAndType(to, { WXK_ESCAPE });
        EXPECT_EQ(canvas->PopupCount(), popups + 1);
        EXPECT_TRUE(HistoryItems().empty());
        k.leave();

        // The same drag twists once the program is idle again.
        ASSERT_TRUE(WaitForPaint());
        Drag(from, to);
        EXPECT_EQ(HistoryItems().size(), 1u);
    }
}

TEST_F(MouseTest, OnePressTwistsOnceHoweverLongTheDrag)
{
    StartWith(3);
    EventRecorder events;
    sim.MouseMove(ScreenOf({ -2, 0, 3 }));
    Pump(20);
    Press();
    Pump(20);
    for (const Vec3& p : { Vec3{ -1, 0, 3 }, Vec3{ 0, 0, 3 }, Vec3{ 1, 0, 3 }, Vec3{ 2, 0, 3 },
                           Vec3{ 2, 2, 3 }, Vec3{ 2, -2, 3 }, Vec3{ -2, -2, 3 } }) {
        sim.MouseMove(ScreenOf(p));
        Pump(30);
    }
    sim.MouseUp();
    ASSERT_TRUE(events.WaitFor(wxEVT_LEFT_UP));
    EXPECT_GE(events.Count(wxEVT_MOTION), 4);

    const auto items = HistoryItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(int(items[0].layers), 2);
    EXPECT_EQ(int(items[0].axis), +2);
}

TEST_F(MouseTest, EventsBetweenPressAndDragDecideWhetherItTwists)
{
    StartWith(3);
    const Vec3 fromModel = { -0.6, 0, 3 };
    const Vec3 toModel = { 0.6, 0, 3 };
    const wxPoint fromClient = ClientOf(fromModel);
    const wxPoint toClient = ClientOf(toModel);
    const wxPoint from = ScreenOf(fromModel);
    // Between the same press on the +z face and a held motion 1.2 units
    // toward +x:
    struct Case {
        const char* between;
        std::function<void()> act;
        size_t twists;
    };
    const Case cases[] = {
        { "nothing", [] {}, 1 },
        { "a wheel turn", [fromClient] { Send(wxEVT_MOUSEWHEEL, fromClient, true); }, 0 },
        { "a double click", [fromClient] { Send(wxEVT_LEFT_DCLICK, fromClient, true); }, 0 },
        { "a release", [this] {
              EventRecorder events;
              sim.MouseUp();
              EXPECT_TRUE(events.WaitFor(wxEVT_LEFT_UP));
          }, 1 },
        { "a release and a move with no button held", [this, from] {
              EventRecorder events;
              sim.MouseUp();
              Pump(20);
              sim.MouseMove(from + wxPoint(0, 3));
              EXPECT_TRUE(events.WaitFor(wxEVT_MOTION));
          }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        StartWith(3);
        EventRecorder events;
        sim.MouseMove(from);
        Pump(20);
        Press();
        ASSERT_TRUE(events.WaitFor(wxEVT_LEFT_DOWN));
        c.act();
        // The held motion: a synthetic one, since the button may be up by now.
        Send(wxEVT_MOTION, toClient, true);
        sim.MouseUp(); // nothing happens if it is up already
        Pump(100);
        EXPECT_EQ(HistoryItems().size(), c.twists);
    }
}

TEST_F(MouseTest, RealDoubleClickOnTheCubeDisarmsTheDrag)
{
    StartWith(3);
    const wxPoint from = ScreenOf({ -0.6, 0, 3 });
    const wxPoint to = ScreenOf({ 0.6, 0, 3 });
    EventRecorder events;
    sim.MouseMove(from);
    Pump(20);
    Press();
    sim.MouseUp();
    sim.MouseDown(); // at once: a double click
    ASSERT_TRUE(events.WaitFor(wxEVT_LEFT_DCLICK));
    sim.MouseMove(to);
    Pump(20);
    sim.MouseUp();
    ASSERT_TRUE(events.WaitFor(wxEVT_LEFT_UP, 2));
    EXPECT_TRUE(HistoryItems().empty());
}

// The popup's items, reached with the arrow keys from the first item, which
// is under the pointer as the menu opens.
TEST_F(MouseTest, PopupMenuItemsActAsTheirCommands)
{
    struct Case {
        const char* item;
        int downs;
        std::function<bool()> done;
    };
    RubikCanvas* c = canvas;
    const Case cases[] = {
        { "Undo",        0, [] { return HistoryIndex() == 1; } },
        { "Redo",        1, [] { return HistoryIndex() == 2; } },
        { "Scramble",    2, [c] { return c->ScrambleCounter() == 50; } },
        { "Reset",       3, [c] { return HistoryIndex() == 0 && SameCube(c->Cube(), CubeAfter(3, {})); } },
        { "TraceBack",   4, [c] { return c->TraceMode() == -1; } },
        { "TraceFore",   5, [c] { return c->TraceMode() == +1; } },
        { "ToggleZSpin", 6, [c] { return c->Spinning(); } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        ResetProgram();
        ASSERT_TRUE(WaitForPaint());
        Type("1j2k");
        if (k.downs == 1)
            Type("b"); // something to redo
        std::vector<int> keys(k.downs, WXK_DOWN);
        keys.push_back(WXK_RETURN);
        PopupAndType(ScreenOf({ 0, 0, 3 }), keys);
        EXPECT_TRUE(PumpUntil(k.done, 1000));
        EXPECT_EQ(HistoryItems().size(), 2u);
    }
}

// A left press beside the cube, the popup menu, and the release where the
// press was: without the menu in between that is a whole-cube click.
TEST_F(MouseTest, ReleaseAfterThePopupIsNoClick)
{
    const wxPoint beside = canvas->ClientToScreen(wxPoint(ClientSize().x - 4, ClientSize().y / 2));
    EventRecorder events;
    sim.MouseMove(beside);
    Pump(20);
    Press();
    ASSERT_TRUE(events.WaitFor(wxEVT_LEFT_DOWN));
    PopupAndType(beside, { WXK_ESCAPE });
    sim.MouseUp();
    ASSERT_TRUE(events.WaitFor(wxEVT_LEFT_UP));
    EXPECT_TRUE(HistoryItems().empty());

    Click(beside);
    EXPECT_EQ(HistoryItems().size(), 1u);
}

// With the pointer away from the canvas no crossing events reach it, so the
// first event after the menu is one the test sends: whatever it is, it is
// ignored, and a press then arms nothing.
TEST_F(MouseTest, FirstEventAfterThePopupIsIgnored)
{
    const wxPoint fromClient = ClientOf({ -0.6, 0, 3 });
    const wxPoint toClient = ClientOf({ 0.6, 0, 3 });
    sim.MouseMove(Frame()->GetScreenRect().GetBottomRight() + wxPoint(60, 60));
    Pump(50);

    EventRecorder events;
    TimerCall closer([this] { sim.Char(WXK_ESCAPE); });
    closer.StartOnce(250);
    const int popups = canvas->PopupCount();
    Send(wxEVT_RIGHT_DOWN, fromClient);
    ASSERT_EQ(canvas->PopupCount(), popups + 1);
    Pump(100);
    ASSERT_EQ(events.types.size(), 1u) << "events reached the canvas after the menu";

    Send(wxEVT_LEFT_DOWN, fromClient);
    Send(wxEVT_MOTION, toClient, true);
    EXPECT_TRUE(HistoryItems().empty());

    Send(wxEVT_LEFT_DOWN, fromClient);
    Send(wxEVT_MOTION, toClient, true);
    EXPECT_EQ(HistoryItems().size(), 1u);
}

// A twist made with the mouse ends a run of digits as a twist letter does:
// digits typed after it select layers afresh. Keys and mouse are real.
TEST_F(MouseTest, AMouseTwistEndsTheDigitRun)
{
    KeyCounter keys;
    auto typeKeys = [&](const std::string& text) {
        for (char key : text) {
            const int before = keys.count;
            sim.Char(key);
            ASSERT_TRUE(PumpUntil([&] { return keys.count > before; })) << "key " << key;
        }
    };

    const wxPoint beside = canvas->ClientToScreen(wxPoint(ClientSize().x - 4, ClientSize().y / 2));
    struct Case {
        const char* gesture;
        std::function<void()> twist;
        Action made;
    };
    const Case cases[] = {
        { "a drag on the +z face", [&] { Drag(ScreenOf({ -0.6, 0, 3 }), ScreenOf({ 0.6, 0, 3 })); },
          Action(2, +2) },
        { "a click beside the cube", [&] { Click(beside); }, Action(7, +3) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        StartWith(3);
        typeKeys("2");
        ASSERT_EQ(Canvas()->SelectedLayers(), 2);
        c.twist();
        ASSERT_EQ(HistoryItems(), std::vector<Action>{ c.made });
        typeKeys("3j");
        EXPECT_EQ(HistoryItems(), (std::vector<Action>{ c.made, Action(4, +1) }))
            << "layer 3 alone turns, not layers 2 and 3";
    }
}

} // namespace
