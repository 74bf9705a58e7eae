// A 2×2×2 or 3×3×3 put together from its stickers: each cubie placed and
// turned where its colours show, so that the cube shows exactly them.
#pragma once

#include "RubikCube.h"
#include "Stickers.h"

#include <optional>

// The cube of size s.n (2 or 3) that shows these stickers, or nullopt when
// no placing of its cubies shows them (a colour set no cubie has, a cubie
// twisted into its mirror image, a cubie shown twice). On a 3×3×3 the
// centres must show their own faces. Parity is not checked: the stickers of
// a state no twists reach give a cube that shows them all the same.
std::optional<RubikCube> CubeShowing(const Stickers& s);
