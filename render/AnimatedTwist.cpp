// The animated quarter turn: a busy loop that draws the turning layers by
// wall-clock time, then applies the twist to the model.
#include "canvas/RubikCanvas.h"

#include "Camera.h"

#include <GL/gl.h>
#include <wx/sound.h>
#include <wx/stopwatch.h>

namespace {

// However slow the rotation speed has been set, one twist never holds the
// program for longer than this: no event is handled while a twist animates.
constexpr long kLongestTwistMillis = 10000;

wxStopWatch& TwistStopwatch()
{
    static wxStopWatch stopwatch;
    return stopwatch;
}
} // namespace

void RubikCanvas::AnimateTwist(RubikCube::Action action)
{
    if (action.layers == 0)
        return;

    const double speed = rotationSpeed * (scrambleCounter > 0 ? 5 : 1);
    wxStopWatch& stopwatch = TwistStopwatch();
    stopwatch.Start(0);

    // Frames are drawn on the matrices the last paint left, with the same
    // z-spin. Before the first paint there is nothing to draw on, and the
    // twist is just applied.
    const bool canDraw = glStateReady && MakeCurrent();
    auto drawFrame = [this](auto drawCube) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPushMatrix();
        ApplyZSpin();
        drawCube();
        glPopMatrix();
        SwapBuffers();
        ++framesDrawn;
    };
    if (canDraw) {
        for (;;) {
            const long elapsed = stopwatch.Time();
            const double angle = elapsed * 0.001 * speed;
            if (!(angle < 90) || elapsed >= kLongestTwistMillis)
                break;
            drawFrame([&] { cube->DrawTwisting(action, angle); });
        }
    }

    cube->Twist(action);
    if (canDraw)
        drawFrame([&] { cube->Draw(); });
    PlaySound(twistSound);
    Refresh(false);
}
