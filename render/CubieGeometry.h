// Immediate-mode geometry of one cubie in its own frame: the bevelled body
// (edge 2, spanning −1..+1) and the octagonal stickers of its home position.
#pragma once

#include "model/ColourScheme.h"

// Per-size tables, indexed by cube size N (2..8).
extern const float bevelSize[9];
extern const float stickerSize[9];
extern const double stickerCut[9];
extern const float stickerOffset;

// Home grid position (x, y, z) of cubie `index` on a cube of size n.
struct HomePosition {
    int x, y, z;
};
HomePosition HomeOf(int index, int n);

// True when the cubie can be seen: some home coordinate is 0 or N−1.
bool IsSurfaceCubie(int index, int n);

void DrawCubieBody(int n);
// The stickers of cubie `index`, coloured and marked as `look` says.
void DrawStickers(int n, int index, const StickerLook& look);
