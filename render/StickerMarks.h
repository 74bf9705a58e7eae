// The marks a sticker may carry: the letter of its home face, or one of six
// shapes. Flat outlines in the sticker's plane, made here as triangles, so
// they turn with the cubie and show in every picture drawn.
#pragma once

#include "model/ColourScheme.h"

#include <vector>

// A point in a sticker's plane: x to the right and y up, as the face is
// seen from outside on the solved cube, in units of the sticker's half
// width (the sticker spans −1..1 both ways).
struct MarkPoint {
    float x, y;
};

// The mark's triangles, three corners each, counter-clockwise seen from
// outside. Empty for no mark (StickerMarks::None, or the shape of U).
const std::vector<MarkPoint>& MarkTriangles(StickerMarks marks, Face home);
