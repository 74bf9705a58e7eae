// Camera construction from an eye point, and the OpenGL lights.
#include "Camera.h"

#include <GL/gl.h>
#include <cmath>

// Converts an eye point to spherical form, so (1, 1, 0) gives polar angle 90 and azimuth 45, and
// numbers lights from one shared counter. Constructing a light makes no GL call; Apply does.
Camera::Camera(double x, double y, double z, double fov)
    : distance(std::sqrt(x * x + y * y + z * z)),
      polarAngle(std::atan2(std::sqrt(x * x + y * y), z) / kDegree),
      azimuth(std::atan2(y, x) / kDegree),
      fieldOfView(fov)
{
}

void Light::Apply() const
{
    const GLenum light = GL_LIGHT0 + number;
    glEnable(light);
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_SPECULAR, specular);
    glLightfv(light, GL_POSITION, position);
}

namespace {
int lightCounter = 0; // the number the next light takes
} // namespace

WhiteLight::WhiteLight(float a, float d, double x, double y, double z)
{
    for (int i = 0; i < 3; ++i) {
        ambient[i] = a;
        diffuse[i] = d;
        specular[i] = d;
    }
    ambient[3] = diffuse[3] = specular[3] = 1.0f;
    position[0] = static_cast<float>(x);
    position[1] = static_cast<float>(y);
    position[2] = static_cast<float>(z);
    position[3] = 0.0f;
    number = lightCounter++;
}

// Needs a current GL context. Lowering the counter frees the highest number, so lights must go in
// reverse order of creation to keep numbers unique.
WhiteLight::~WhiteLight()
{
    glDisable(GL_LIGHT0 + number);
    --lightCounter;
}

int WhiteLight::Counter()
{
    return lightCounter;
}
