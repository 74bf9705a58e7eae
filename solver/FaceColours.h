// Which colour belongs on which face once the cube is solved: the centres say
// so on odd sizes; on even sizes a corner cubie that stays put does.
#pragma once

#include "model/Stickers.h"

#include <array>
#include <string>

// colourOf[f] is the colour face f shows when solved.
struct FaceColours {
    std::array<Face, kFaceCount> colourOf{ Face::U, Face::R, Face::F, Face::D, Face::L, Face::B };
};

// The colours the centres show (odd sizes; the middle sticker of each face).
FaceColours ColoursOfCentres(const Stickers& s);

// The colours that leave the corner cubie at down-left-back (grid 0, 0, 0)
// where and as it is: its own three on D, L and B, their opposites on U, R, F.
FaceColours ColoursKeepingDownLeftBack(const Stickers& s);

// The stickers with each colour renamed after the face it belongs on, so the
// solved state shows every face its own name.
Stickers RenameColours(const Stickers& s, const FaceColours& colours);

// e.g. "white up, green in front" (one line, for the user).
std::string DescribeOrientation(const FaceColours& colours);

// "white" for U, and so on: the colours of the solved cube.
const char* ColourName(Face colour);
