// Drag and click rules for the mouse.
#include "Gesture.h"

#include <cmath>

namespace {
const uint8_t kLayerBits[8] = { 1, 2, 4, 8, 16, 32, 64, 128 };
} // namespace

Vec3 Difference(const Vec3& a, const Vec3& b)
{
    return { a[0] - b[0], a[1] - b[1], a[2] - b[2] };
}

double SquaredLength(const Vec3& v)
{
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

double Distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt(SquaredLength(Difference(a, b)));
}

RubikCube::Action DragAction(const Vec3& p, const Vec3& d, int n)
{
    int face = -1;
    // Faces lie at ±n on each axis. Near an edge two axes can match, and the lower one wins.
    for (int axis = 0; axis < 3 && face < 0; ++axis)
        if (std::fabs(std::fabs(p[axis]) - n) < kFaceTolerance)
            face = axis;
    if (face < 0)
        return RubikCube::Action(0, 0);

    int8_t axis = 0;
    double layerCoordinate = 0;
    switch (face) {
    case 0: // x face
        // The larger drag component within the face picks the axis, which is perpendicular to both
        // it and the normal. Multiplying by p[0] flips the sign on the opposite face, so the
        // surface follows the drag: towards +y gives +3 at x = n, -3 at x = -n.
        if (std::fabs(d[2]) < std::fabs(d[1])) {
            axis = p[0] * d[1] > 0 ? +3 : -3;
            layerCoordinate = p[2];
        } else {
            axis = p[0] * d[2] < 0 ? +2 : -2;
            layerCoordinate = p[1];
        }
        break;
    case 1: // y face
        if (std::fabs(d[0]) < std::fabs(d[2])) {
            axis = p[1] * d[2] > 0 ? +1 : -1;
            layerCoordinate = p[0];
        } else {
            axis = p[1] * d[0] < 0 ? +3 : -3;
            layerCoordinate = p[2];
        }
        break;
    default: // z face
        if (std::fabs(d[1]) < std::fabs(d[0])) {
            axis = p[2] * d[0] > 0 ? +2 : -2;
            layerCoordinate = p[1];
        } else {
            axis = p[2] * d[1] < 0 ? +1 : -1;
            layerCoordinate = p[0];
        }
        break;
    }
    // Layers are 2 units thick from -n to n: with n = 3, coordinate 1.5 gives 4.5, cut to 4, so
    // index 2. Exactly n gives index n, hence the empty mask.
    const int index = static_cast<int>(layerCoordinate + n) / 2;
    const uint8_t layers = (index >= 0 && index < n) ? kLayerBits[index] : 0;
    return RubikCube::Action(layers, axis);
}

int8_t WholeCubeAxis(double angle)
{
    // This sector straddles ±180 degrees, so the final return shares its axis.
    if (angle < -140) return -3;
    if (angle < -80)  return +2;
    if (angle < -30)  return -1;
    if (angle < 40)   return +3;
    if (angle < 100)  return -2;
    if (angle < 150)  return +1;
    return -3;
}

double ClickAngle(int x, int y, int w, int h)
{
    const int halfW = w / 2;
    const int halfH = h / 2;
    // Window y grows downwards, hence halfH - y; the divisor is one degree in radians.
    return std::atan2(static_cast<double>(halfH - y), static_cast<double>(x - halfW)) / 0.017453292519943295;
}
