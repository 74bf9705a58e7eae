// The view: projection, eye, lights, scale and spin around the cube.
#include "Scene.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

namespace {
//                               -  -    2    3     4     5    6     7     8
const double kCubeScale[9] = { 0, 0, 1.5, 1.0, 0.82, 0.71, 0.6, 0.52, 0.46 };
} // namespace

double CubeScale(int n)
{
    return kCubeScale[n];
}

void SetFixedGLState()
{
    glShadeModel(GL_FLAT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glClearColor(0.6f, 0.6f, 0.5f, 1.0f);
}

bool DrawScene(const RubikCube& cube, const SceneView& view, const TwistFrame* twist)
{
    // A client area with no height (the window shrunk to its title bar) has
    // no aspect ratio and nothing to show.
    if (view.width <= 0 || view.height <= 0)
        return false;

    const Camera& camera = view.camera;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(camera.fieldOfView, static_cast<double>(view.width) / view.height,
                   0.85 * camera.distance, 1.2 * camera.distance);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double theta = camera.polarAngle * ((1.0 / 180.0) * M_PI);
    const double phi = camera.azimuth * ((1.0 / 180.0) * M_PI);
    const double d = camera.distance;
    gluLookAt(d * std::sin(theta) * std::cos(phi), d * std::sin(theta) * std::sin(phi),
              d * std::cos(theta),
              -0.001, 0, 0,
              -std::cos(theta) * std::cos(phi), -std::cos(theta) * std::sin(phi), std::sin(theta));

    // Lights are loaded after the look-at and before the scale and spin, so
    // they stay fixed relative to the cube's space.
    for (int i = 0; i < view.lightCount; ++i)
        view.lights[i]->Apply();

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const double s = CubeScale(cube.size);
    glScaled(s, s, s);
    glPushMatrix();
    if (view.spinDegrees != 0.0)
        glRotated(view.spinDegrees, 0, 0, -1);
    if (twist)
        DrawTwisting(cube, twist->action, twist->angle, view.look);
    else
        DrawCube(cube, view.look);
    glPopMatrix();
    return true;
}
