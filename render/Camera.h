// The eye on a sphere around the cube, and the three white lights.
#pragma once

constexpr double kDegree = 0.017453292519943295; // π/180

struct Camera {
    double distance;   // from the origin, model units
    double polarAngle; // degrees from +z
    double azimuth;    // degrees about z, from +x
    double fieldOfView; // vertical, degrees

    Camera(double x, double y, double z, double fov);
};

// Holds a light's data; GL_LIGHT0 + number is the OpenGL light it drives.
class Light {
public:
    // Enables the light and loads its colours and position. The position is
    // transformed by the modelview matrix current at the call.
    void Apply() const;

    float ambient[4];
    float diffuse[4];
    float specular[4];
    float position[4]; // w = 0: a directional light shining from (x, y, z)
    int number;
};

// A grey directional light. Each one takes the next number from a counter
// and gives it back (disabling its GL light) when destroyed.
class WhiteLight : public Light {
public:
    WhiteLight(float ambientLevel, float level, double x, double y, double z);
    ~WhiteLight();
    WhiteLight(const WhiteLight&) = delete;
    WhiteLight& operator=(const WhiteLight&) = delete;

    static int Counter();
};

// The angle (degrees) the view's slow spin about the cube's z axis has
// reached after `elapsedMs` milliseconds.
inline double SpinAngle(long elapsedMs) { return elapsedMs * (6.0 * 0.001); }
