// Mouse gesture maths in model space: which twist a drag on a face makes,
// and which whole-cube turn a click beside the cube makes.
#pragma once

#include "RubikCube.h"

#include <array>

using Vec3 = std::array<double, 3>;

constexpr double kFaceTolerance = 0.1;
constexpr double kDragThreshold = 0.3; // compared with a squared length
constexpr double kOnCubeRadiusPerSize = 1.75;

// The twist a drag makes that starts at `start` (on a face of a cube of size
// n) and moves by `drag`. Off every face: layers 0, axis 0. A layer index
// outside the cube (the very rim) gives an empty mask.
RubikCube::Action DragAction(const Vec3& start, const Vec3& drag, int n);

// Whole-cube axis for a click at `angleDegrees` from the window centre
// (0 right, +90 up); each bound belongs to the sector above it.
int8_t WholeCubeAxis(double angleDegrees);

// Angle of window point (x, y) seen from the centre of a w×h viewport.
double ClickAngle(int x, int y, int w, int h);

Vec3 Difference(const Vec3& a, const Vec3& b); // a − b
double SquaredLength(const Vec3& v);
double Distance(const Vec3& a, const Vec3& b);
