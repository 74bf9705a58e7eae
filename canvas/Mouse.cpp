// Mouse gestures: picking points in model space through the depth buffer,
// drag twists on a face, whole-cube clicks beside the cube, the popup menu.
#include "RubikCanvas.h"

#include "model/CommandRules.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/menu.h>

namespace {

const Vec3 kCubeCentre = { 0, 0, 0 };
constexpr int kPopupOffset = 10;

} // namespace

// Undoes the projection and modelview for one window pixel at its stored depth. The GL context
// must be current, which OnMouseEvent ensures before calling.
Vec3 RubikCanvas::PickPoint(int x, int y)
{
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Nothing has been drawn that could be picked: call it far away.
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return { 1e9, 1e9, 1e9 };

    // The toolkit counts rows from the top, GL from the bottom: in a viewport 600 high, y = 0
    // becomes row 599.
    const int windowY = viewport[3] - y - 1;
    GLfloat depth = 1.0f;
    glReadPixels(x, windowY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    Vec3 p = { 0, 0, 0 };
    gluUnProject(x, windowY, depth, modelview, projection, viewport, &p[0], &p[1], &p[2]);
    return p;
}

RubikCube::Action RubikCanvas::DragToAction(const Vec3& start, const Vec3& drag) const
{
    return DragAction(start, drag, simulator.Cube().size);
}

void RubikCanvas::OnMouseEvent(wxMouseEvent& event)
{
    Press& mouse = press;
    const int x = event.GetX();
    const int y = event.GetY();
    const wxEventType type = event.GetEventType();

    SetFocus();

    if (type == wxEVT_RIGHT_DOWN) {
        if (popupMenu)
            PopupMenu(popupMenu.get(), x - kPopupOffset, y - kPopupOffset);
        ++counters.popupsShown;
        // PopupMenu returns once the menu has closed, so this flag makes the next mouse event,
        // whatever its type, be swallowed.
        mouse.menuClosed = true;
        return;
    }
    if (mouse.menuClosed) {
        mouse.menuClosed = false;
        // A later release without a new press measures its movement from the centre, not from an
        // old press.
        mouse.startPoint = kCubeCentre;
        return;
    }
    // MakeCurrent comes last and must succeed before PickPoint reads GL state. An event dropped
    // here leaves the press as it was.
    if (Spinning() || simulator.Busy() || !MakeCurrent())
        return;

    mouse.currentPoint = PickPoint(x, y);
    const double onCubeRadius = kOnCubeRadiusPerSize * simulator.Cube().size;

    if (type == wxEVT_LEFT_DOWN) {
        mouse.startPoint = mouse.currentPoint;
        if (Distance(kCubeCentre, mouse.startPoint) < onCubeRadius)
            mouse.armed = true;
        return;
    }
    if (type == wxEVT_MOTION && event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        const Vec3 drag = Difference(mouse.currentPoint, mouse.startPoint);
        if (mouse.armed && SquaredLength(drag) > kDragThreshold) {
            RubikCube::Action action = DragToAction(mouse.startPoint, drag);
            // Shift wins over Ctrl. With Ctrl alone the same action is sent here and again below,
            // so the layer turns twice as far.
            if (event.ShiftDown())
                action.layers = AllLayers(simulator.Cube().size);
            else if (event.ControlDown())
                DoTwist(action);
            DoTwist(action);
            // One press gives at most one twist: further motion in the same drag finds it
            // disarmed.
            mouse.armed = false;
        }
        return;
    }
    if (type == wxEVT_LEFT_UP) {
        const Vec3 moved = Difference(mouse.currentPoint, mouse.startPoint);
        // A click must end beside the cube and have hardly moved in model space; its angle in the
        // viewport then picks the axis.
        if (Distance(kCubeCentre, mouse.currentPoint) > onCubeRadius &&
            SquaredLength(moved) < kDragThreshold) {
            GLint viewport[4];
            glGetIntegerv(GL_VIEWPORT, viewport);
            const double angle = ClickAngle(x, y, viewport[2], viewport[3]);
            DoTwist(RubikCube::Action(AllLayers(simulator.Cube().size), WholeCubeAxis(angle)));
            mouse.armed = false;
        }
        return;
    }
    // Other events, such as motion with no button held, end the drag.
    mouse.armed = false;
}
