// Shortening a twist sequence without changing what it does.
#pragma once

#include "model/RubikCube.h"

#include <vector>

// Merges neighbouring twists about one axis into the fewest twists that do
// the same: twists about one axis commute, so each layer's net turn is all
// that counts. Whole-cube turns are twists like any other.
std::vector<RubikCube::Action> MergeTwists(const std::vector<RubikCube::Action>& twists);

// The length of twists on an n-cube in the block-turn metric: each run of
// twists about one axis is taken as the net quarter turns of each layer,
// less any turn of the whole cube (which counts nothing); then each block of
// neighbouring layers turned alike counts 1 if it takes an outer layer and 2
// if not, a half turn as one. For 2×2×2 and 3×3×3 solutions this is the
// count of face turns.
int BlockTurnCount(const std::vector<RubikCube::Action>& twists, int n);
