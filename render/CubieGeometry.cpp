// Draws cubies: 26-polygon bevelled bodies and octagonal stickers, wound
// counter-clockwise seen from outside (back faces are culled). Normals are
// left unnormalised; GL_NORMALIZE takes care of them.
#include "CubieGeometry.h"

#include "Material.h"
#include "Scene.h"
#include "StickerMarks.h"

#include <GL/gl.h>

//                            -  -     2     3     4     5     6     7     8
const float bevelSize[9]   = { 0, 0, 0.96f, 0.94f, 0.93f, 0.92f, 0.91f, 0.90f, 0.90f };
const float stickerSize[9] = { 0, 0, 0.92f, 0.85f, 0.83f, 0.81f, 0.80f, 0.79f, 0.78f };
const double stickerCut[9] = { 0, 0, 0.04,  0.08,  0.08,  0.08,  0.08,  0.08,  0.08  };
const float stickerOffset = 1.02f;

HomePosition HomeOf(int index, int n)
{
    return { index % n, (index % (n * n)) / n, index / (n * n) };
}

bool IsSurfaceCubie(int index, int n)
{
    const HomePosition p = HomeOf(index, n);
    auto onRim = [n](int c) { return c == 0 || c == n - 1; };
    return onRim(p.x) || onRim(p.y) || onRim(p.z);
}

namespace {

// A body polygon: its normal and its vertices, each coordinate given as a
// sign times 1 (the face planes) or a sign times the bevel size `a`. In the
// tables, 1/-1 stand for ±1 and 2/-2 for ±a.
struct BodyPolygon {
    signed char normal[3];
    signed char vertices[4][3];
};

const BodyPolygon kFaces[6] = {
    {{ 0, 0, 1}, {{-2,-2, 1}, { 2,-2, 1}, { 2, 2, 1}, {-2, 2, 1}}},
    {{ 0, 0,-1}, {{-2, 2,-1}, { 2, 2,-1}, { 2,-2,-1}, {-2,-2,-1}}},
    {{-1, 0, 0}, {{-1,-2, 2}, {-1, 2, 2}, {-1, 2,-2}, {-1,-2,-2}}},
    {{ 1, 0, 0}, {{ 1,-2,-2}, { 1, 2,-2}, { 1, 2, 2}, { 1,-2, 2}}},
    {{ 0,-1, 0}, {{ 2,-1,-2}, { 2,-1, 2}, {-2,-1, 2}, {-2,-1,-2}}},
    {{ 0, 1, 0}, {{-2, 1,-2}, {-2, 1, 2}, { 2, 1, 2}, { 2, 1,-2}}},
};

const BodyPolygon kEdges[12] = {
    {{-1,-1, 0}, {{-2,-1,-2}, {-2,-1, 2}, {-1,-2, 2}, {-1,-2,-2}}},
    {{ 1, 1, 0}, {{ 2, 1,-2}, { 2, 1, 2}, { 1, 2, 2}, { 1, 2,-2}}},
    {{-1, 1, 0}, {{-1, 2,-2}, {-1, 2, 2}, {-2, 1, 2}, {-2, 1,-2}}},
    {{ 1,-1, 0}, {{ 1,-2,-2}, { 1,-2, 2}, { 2,-1, 2}, { 2,-1,-2}}},
    {{ 0,-1,-1}, {{-2,-2,-1}, { 2,-2,-1}, { 2,-1,-2}, {-2,-1,-2}}},
    {{ 0, 1, 1}, {{-2, 2, 1}, { 2, 2, 1}, { 2, 1, 2}, {-2, 1, 2}}},
    {{ 0,-1, 1}, {{-2,-1, 2}, { 2,-1, 2}, { 2,-2, 1}, {-2,-2, 1}}},
    {{ 0, 1,-1}, {{-2, 1,-2}, { 2, 1,-2}, { 2, 2,-1}, {-2, 2,-1}}},
    {{-1, 0,-1}, {{-1,-2,-2}, {-1, 2,-2}, {-2, 2,-1}, {-2,-2,-1}}},
    {{ 1, 0, 1}, {{ 1,-2, 2}, { 1, 2, 2}, { 2, 2, 1}, { 2,-2, 1}}},
    {{ 1, 0,-1}, {{ 2,-2,-1}, { 2, 2,-1}, { 1, 2,-2}, { 1,-2,-2}}},
    {{-1, 0, 1}, {{-2,-2, 1}, {-2, 2, 1}, {-1, 2, 2}, {-1,-2, 2}}},
};

const BodyPolygon kCorners[8] = {
    {{ 1, 1, 1}, {{ 2, 2, 1}, { 1, 2, 2}, { 2, 1, 2}}},
    {{-1,-1,-1}, {{-2,-1,-2}, {-1,-2,-2}, {-2,-2,-1}}},
    {{-1, 1, 1}, {{-2, 2, 1}, {-2, 1, 2}, {-1, 2, 2}}},
    {{ 1,-1,-1}, {{ 1,-2,-2}, { 2,-1,-2}, { 2,-2,-1}}},
    {{ 1,-1, 1}, {{ 2,-2, 1}, { 2,-1, 2}, { 1,-2, 2}}},
    {{-1, 1,-1}, {{-1, 2,-2}, {-2, 1,-2}, {-2, 2,-1}}},
    {{-1,-1, 1}, {{-2,-2, 1}, {-1,-2, 2}, {-2,-1, 2}}},
    {{ 1, 1,-1}, {{ 1, 2,-2}, { 2, 2,-1}, { 2, 1,-2}}},
};

float Coordinate(signed char code, float a)
{
    switch (code) {
    case 1:  return 1.0f;
    case -1: return -1.0f;
    case 2:  return a;
    default: return -a;
    }
}

void EmitPolygons(GLenum mode, const BodyPolygon* polygons, int count, int corners, float a)
{
    glBegin(mode);
    for (int p = 0; p < count; ++p) {
        const BodyPolygon& poly = polygons[p];
        glNormal3f(poly.normal[0], poly.normal[1], poly.normal[2]);
        for (int v = 0; v < corners; ++v)
            glVertex3f(Coordinate(poly.vertices[v][0], a),
                       Coordinate(poly.vertices[v][1], a),
                       Coordinate(poly.vertices[v][2], a));
    }
    glEnd();
}

// Sticker outlines in the face plane's two coordinates: 'm' is the half
// width, 'o' the half width less the corner cut; signs as in the vertex list.
struct StickerVertex {
    signed char first;  // ±1: ±o, ±2: ±m
    signed char second;
};

const StickerVertex kOutlineA[8] = { // the −x, −z faces
    {-1, 2}, { 1, 2}, { 2, 1}, { 2,-1}, { 1,-2}, {-1,-2}, {-2,-1}, {-2, 1} };
const StickerVertex kOutlineB[8] = { // the +x, +z faces
    {-1,-2}, { 1,-2}, { 2,-1}, { 2, 1}, { 1, 2}, {-1, 2}, {-2, 1}, {-2,-1} };
const StickerVertex kOutlineMinusY[8] = {
    { 2,-1}, { 2, 1}, { 1, 2}, {-1, 2}, {-2, 1}, {-2,-1}, {-1,-2}, { 1,-2} };
const StickerVertex kOutlinePlusY[8] = {
    {-2,-1}, {-2, 1}, {-1, 2}, { 1, 2}, { 2, 1}, { 2,-1}, { 1,-2}, {-1,-2} };

float StickerCoordinate(signed char code, float m, float o)
{
    const float magnitude = (code == 2 || code == -2) ? m : o;
    return code < 0 ? -magnitude : magnitude;
}

// Where a mark lies on each home face: the directions of its x (right) and
// y (up) in the cubie's frame, as the face is seen from outside on the
// solved cube (the net of model/Stickers.h). right × up is the outward
// normal, so counter-clockwise marks face outwards.
struct MarkFrame {
    signed char right[3];
    signed char up[3];
};
// clang-format off
const MarkFrame kMarkFrames[kFaceCount] = {
//     right         up
    { { 0, 1, 0}, {-1, 0, 0} }, // U +z: B at the top
    { {-1, 0, 0}, { 0, 0, 1} }, // R +y
    { { 0, 1, 0}, { 0, 0, 1} }, // F +x
    { { 0, 1, 0}, { 1, 0, 0} }, // D −z: F at the top
    { { 1, 0, 0}, { 0, 0, 1} }, // L −y
    { { 0,-1, 0}, { 0, 0, 1} }, // B −x
};
// clang-format on

// Marks lie this far above their sticker, clear of it in the depth buffer.
constexpr float kMarkLift = 0.012f;

// Draws the mark of a sticker of home face `face`, whose normal is
// `normal`, `m` being the sticker's half width.
void DrawMark(const StickerLook& look, Face face, const float normal[3], float m)
{
    const std::vector<MarkPoint>& triangles = MarkTriangles(look.marks, face);
    if (triangles.empty())
        return;
    const MarkFrame& frame = kMarkFrames[static_cast<int>(face)];
    MarkMaterial(look.darkMarks[static_cast<int>(face)]).Apply();
    glBegin(GL_TRIANGLES);
    glNormal3fv(normal);
    for (const MarkPoint& p : triangles) {
        float v[3];
        for (int i = 0; i < 3; ++i)
            v[i] = normal[i] * (stickerOffset + kMarkLift) + m * (p.x * frame.right[i] + p.y * frame.up[i]);
        glVertex3fv(v);
    }
    glEnd();
}

// Draws one sticker on the face whose normal is +/- `axis` (0 x, 1 y, 2 z),
// and its mark; its home face is the one with that normal.
void DrawSticker(const StickerLook& look, int axis, int sign, const StickerVertex* outline,
                 float m, float o)
{
    const Face face = FaceWithNormal(sign * (axis + 1));
    StickerMaterial(look.colours[static_cast<int>(face)]).Apply();
    glBegin(GL_POLYGON);
    float normal[3] = { 0, 0, 0 };
    normal[axis] = static_cast<float>(sign);
    glNormal3fv(normal);
    const int u = axis == 0 ? 1 : 0;  // the plane's first coordinate
    const int v = axis == 2 ? 1 : 2;  // and its second
    for (int i = 0; i < 8; ++i) {
        float p[3];
        p[axis] = sign * stickerOffset;
        p[u] = StickerCoordinate(outline[i].first, m, o);
        p[v] = StickerCoordinate(outline[i].second, m, o);
        glVertex3fv(p);
    }
    glEnd();
    if (look.marks != StickerMarks::None)
        DrawMark(look, face, normal, m);
}

} // namespace

void DrawCubieBody(int n)
{
    const float a = bevelSize[n];
    bodyMaterial.Apply();
    EmitPolygons(GL_QUADS, kFaces, 6, 4, a);
    EmitPolygons(GL_QUADS, kEdges, 12, 4, a);
    EmitPolygons(GL_TRIANGLES, kCorners, 8, 3, a);
}

void DrawStickers(int n, int index, const StickerLook& look)
{
    const HomePosition p = HomeOf(index, n);
    const float m = stickerSize[n];
    const float o = static_cast<float>(static_cast<double>(m) - stickerCut[n]);
    if (p.x == 0)
        DrawSticker(look, 0, -1, kOutlineA, m, o);
    else if (p.x == n - 1)
        DrawSticker(look, 0, +1, kOutlineB, m, o);
    if (p.y == 0)
        DrawSticker(look, 1, -1, kOutlineMinusY, m, o);
    else if (p.y == n - 1)
        DrawSticker(look, 1, +1, kOutlinePlusY, m, o);
    if (p.z == 0)
        DrawSticker(look, 2, -1, kOutlineA, m, o);
    else if (p.z == n - 1)
        DrawSticker(look, 2, +1, kOutlineB, m, o);
}

void DrawCube(const RubikCube& cube, const StickerLook& look)
{
    glPushMatrix();
    for (int i = 0; i < cube.CubieCount(); ++i)
        DrawCubie(cube, i, look);
    glPopMatrix();
}

void DrawCubie(const RubikCube& cube, int index, const StickerLook& look)
{
    if (!IsSurfaceCubie(index, cube.size))
        return;
    glPushMatrix();
    glMultMatrixd(cube.cubies[index].m);
    DrawCubieBody(cube.size);
    DrawStickers(cube.size, index, look);
    glPopMatrix();
}

namespace {
//                                   -3          -2          -1         0         +1         +2         +3
const double kAxisVectors[7][3] = { {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1} };
} // namespace

void DrawTwisting(const RubikCube& cube, RubikCube::Action action, double angle,
                  const StickerLook& look)
{
    const double* v = kAxisVectors[action.axis + 3];
    glPushMatrix();
    for (int i = 0; i < cube.CubieCount(); ++i) {
        glPushMatrix();
        const int k = LayerIndexAlong(cube.cubies[i], action.axis, cube.size);
        // Axis 0 has no direction to turn about: its layers are drawn unturned,
        // as the final frame shows them.
        if (action.axis != 0 && ((action.layers >> k) & 1u))
            glRotated(angle, v[0], v[1], v[2]);
        DrawCubie(cube, i, look);
        glPopMatrix();
    }
    glPopMatrix();
}
