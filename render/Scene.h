// Drawing a cube: the whole view (camera, lights, the view's spin) with an
// optional twist in progress, and the pieces it is made of. Everything is
// passed in; all of it needs a current GL context.
#pragma once

#include "Camera.h"
#include "model/ColourScheme.h"
#include "model/RubikCube.h"

// Drawing scale of a cube of size n (2..8), so that every size fills the
// view alike.
double CubeScale(int n);

// The fixed GL state the scene relies on (shading, depth test, culling,
// lighting, background colour); set once, when the context first becomes
// current.
void SetFixedGLState();

// A twist being shown: the layers of `action` turned `angle` degrees.
struct TwistFrame {
    RubikCube::Action action;
    double angle;
};

struct SceneView {
    const Camera& camera;
    const WhiteLight* const* lights; // `lightCount` of them
    int lightCount;
    double spinDegrees; // the view's spin about the cube's z axis
    int width, height;  // of the viewport, in pixels
    const StickerLook& look; // the stickers' colours and marks
};

// Draws the view into the current buffer: projection, eye, lights, scale,
// spin, then the cube, turning `twist`'s layers if given. Nothing is drawn
// for a viewport with no area (the last matrices stay); false then.
bool DrawScene(const RubikCube& cube, const SceneView& view, const TwistFrame* twist);

void DrawCube(const RubikCube& cube, const StickerLook& look);
void DrawCubie(const RubikCube& cube, int index, const StickerLook& look);
void DrawTwisting(const RubikCube& cube, RubikCube::Action action, double angle,
                  const StickerLook& look);
