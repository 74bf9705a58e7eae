// Face turns: a turn of one outer face, as twists of the outer layers of a
// cube of any size and in the usual notation.
#pragma once

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <string>
#include <vector>

// A turn of one outer face, counted as one face turn however far it goes.
struct FaceTurn {
    Face face;
    int quarterTurns;   // 1 clockwise seen from that face, 2 half, 3 counter-clockwise
    bool operator==(const FaceTurn& o) const { return face == o.face && quarterTurns == o.quarterTurns; }
    bool operator!=(const FaceTurn& o) const { return !(*this == o); }
};

// The twists of face turns on the outer layers of an n-cube (a half turn is two twists).
std::vector<RubikCube::Action> OuterTwists(const std::vector<FaceTurn>& turns, int n);

// Face turns in the usual notation, e.g. "R U2 F'" ("" for none).
std::string FaceTurnText(const std::vector<FaceTurn>& turns);
