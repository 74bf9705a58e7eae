// The canvas's view: viewport on resize, the painted frame (projection,
// camera, lights, scale, z-spin, cube) and the z-spin switch.
#include "canvas/RubikCanvas.h"

#include "Camera.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>
#include <wx/dcclient.h>

void RubikCanvas::OnSize(wxSizeEvent& WXUNUSED(event))
{
    // Before the window is shown the context cannot be made current; the
    // viewport is then set on the first paint.
    viewportPending = true;
    if (glStateReady)
        MakeCurrent();
    Refresh(false);
}

void RubikCanvas::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    if (RenderScene())
        SwapBuffers();
}

void RubikCanvas::ApplyZSpin() const
{
    if (zSpinner)
        glRotated(zSpinner->Angle(), 0, 0, -1);
}

bool RubikCanvas::RenderScene()
{
    if (!MakeCurrent())
        return false;

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A client area with no height (the window shrunk to its title bar) has
    // no aspect ratio and nothing to show; the last matrices stay in place.
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return false;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(camera->fieldOfView, static_cast<double>(viewport[2]) / viewport[3],
                   0.85 * camera->distance, 1.2 * camera->distance);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double theta = camera->polarAngle * ((1.0 / 180.0) * M_PI);
    const double phi = camera->azimuth * ((1.0 / 180.0) * M_PI);
    const double d = camera->distance;
    gluLookAt(d * std::sin(theta) * std::cos(phi), d * std::sin(theta) * std::sin(phi),
              d * std::cos(theta),
              -0.001, 0, 0,
              -std::cos(theta) * std::cos(phi), -std::cos(theta) * std::sin(phi), std::sin(theta));

    // Lights are loaded after the look-at and before the scale and spin, so
    // they stay fixed relative to the cube's space.
    light1->Apply();
    light2->Apply();
    light3->Apply();

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const double s = cube->GetScale();
    glScaled(s, s, s);
    glPushMatrix();
    ApplyZSpin();
    cube->Draw();
    glPopMatrix();
    ++framesDrawn;
    return true;
}

void RubikCanvas::ToggleZSpin()
{
    if (zSpinner) {
        delete zSpinner;
        zSpinner = nullptr;
    } else {
        zSpinner = new ZSpinner;
    }
}
