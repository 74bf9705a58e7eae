// The scrambler's choice of a random twist: a layer mask from a per-size
// table and an axis whose magnitude differs from the previous random axis.
#pragma once

#include "RubikCube.h"

#include <functional>

extern const uint8_t scrambleLayerTable[20];
extern const int8_t scrambleAxisTable[6];

// Number of entries of the layer table that a cube of size n draws from.
inline int ScrambleMaskCount(int n) { return 3 * n - 4; }

// Draws one random twist for a cube of size n. `random` yields integers
// 0..RAND_MAX; `previousAxis` is read and updated (0 before the first draw).
RubikCube::Action ChooseScrambleAction(int n, int8_t& previousAxis,
                                       const std::function<int()>& random);
