// Shortening a twist sequence without changing what it does.
#pragma once

#include "model/RubikCube.h"

#include <vector>

// Merges neighbouring twists about one axis into the fewest twists that do
// the same: twists about one axis commute, so each layer's net turn is all
// that counts. Whole-cube turns are twists like any other.
std::vector<RubikCube::Action> MergeTwists(const std::vector<RubikCube::Action>& twists);
