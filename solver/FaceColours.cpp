// Face colours from centres or from the down-left-back corner, and their words.
#include "FaceColours.h"

namespace {

// Faces run U, R, F, D, L, B, so opposite ones are three apart: F (2) gives B (5), and B gives (5
// + 3) % 6 = 2, F again.
Face Opposite(Face f) { return static_cast<Face>((static_cast<int>(f) + 3) % kFaceCount); }

} // namespace

const char* ColourName(Face colour)
{
    //                                          U        R      F        D       L         B
    static const char* const names[kFaceCount] = { "white", "red", "green", "blue", "orange", "yellow" };
    return names[static_cast<int>(colour)];
}

FaceColours ColoursOfCentres(const Stickers& s)
{
    FaceColours colours;
    // n / 2 is the exact middle only when n is odd (2 of 0..4 on a 5×5×5); an even size has no
    // such sticker.
    for (int f = 0; f < kFaceCount; ++f)
        colours.colourOf[f] = s.At(static_cast<Face>(f), s.n / 2, s.n / 2);
    return colours;
}

FaceColours ColoursKeepingDownLeftBack(const Stickers& s)
{
    const int corner[3] = { 0, 0, 0 };
    const StickerPlace down = PlaceOf(-3, corner, s.n);
    const StickerPlace left = PlaceOf(-2, corner, s.n);
    const StickerPlace back = PlaceOf(-1, corner, s.n);
    FaceColours colours;
    auto& c = colours.colourOf;
    c[static_cast<int>(Face::D)] = s.At(down.face, down.row, down.col);
    c[static_cast<int>(Face::L)] = s.At(left.face, left.row, left.col);
    c[static_cast<int>(Face::B)] = s.At(back.face, back.row, back.col);
    // Colours are named by the face they have on a solved cube, so the face arithmetic of Opposite
    // also finds the opposite colour.
    c[static_cast<int>(Face::U)] = Opposite(c[static_cast<int>(Face::D)]);
    c[static_cast<int>(Face::R)] = Opposite(c[static_cast<int>(Face::L)]);
    c[static_cast<int>(Face::F)] = Opposite(c[static_cast<int>(Face::B)]);
    return colours;
}

Stickers RenameColours(const Stickers& s, const FaceColours& colours)
{
    // The inverse of colourOf, from colour to face. It needs six different colours: if two faces
    // shared one, the later face would win and the colour left out would stay at the zero value,
    // U.
    std::array<Face, kFaceCount> faceOf{};
    for (int f = 0; f < kFaceCount; ++f)
        faceOf[static_cast<int>(colours.colourOf[f])] = static_cast<Face>(f);
    Stickers renamed = s;
    for (Face& c : renamed.colour)
        c = faceOf[static_cast<int>(c)];
    return renamed;
}

std::string DescribeOrientation(const FaceColours& colours)
{
    return std::string(ColourName(colours.colourOf[static_cast<int>(Face::U)])) + " up, " +
           ColourName(colours.colourOf[static_cast<int>(Face::F)]) + " in front";
}
