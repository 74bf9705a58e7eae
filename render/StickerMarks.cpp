// Letters as strokes of even width along polylines (straight parts and
// arcs), and shapes as filled outlines, all cut into triangles once.
#include "StickerMarks.h"

#include <array>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

using Polyline = std::vector<MarkPoint>;

// The letters are drawn in a box x −0.6..0.6, y −1..1, scaled to the
// sticker; strokes are kStroke wide in the same units.
constexpr float kLetterScale = 0.52f;
constexpr float kStroke = 0.34f;

// Adds points along an arc about (cx, cy) of radius r from angle a0 to a1
// (degrees, counter-clockwise positive), the first point left out.
void AddArc(Polyline& line, float cx, float cy, float r, float a0, float a1)
{
    const int steps = static_cast<int>(std::ceil(std::fabs(a1 - a0) / 15.0f));
    for (int i = 1; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * i / steps) * kPi / 180.0f;
        line.push_back({ cx + r * std::cos(a), cy + r * std::sin(a) });
    }
}

// The strokes of each home face's letter.
std::vector<Polyline> LetterStrokes(Face face)
{
    switch (face) {
    case Face::U: {
        Polyline u = { { -0.6f, 1.0f }, { -0.6f, -0.4f } };
        AddArc(u, 0.0f, -0.4f, 0.6f, 180.0f, 360.0f);
        u.push_back({ 0.6f, 1.0f });
        return { u };
    }
    case Face::R: {
        Polyline bowl = { { -0.6f, -1.0f }, { -0.6f, 1.0f }, { 0.05f, 1.0f } };
        AddArc(bowl, 0.05f, 0.5f, 0.5f, 90.0f, -90.0f);
        bowl.push_back({ -0.6f, 0.0f });
        return { bowl, { { 0.0f, 0.0f }, { 0.6f, -1.0f } } };
    }
    case Face::F:
        return { { { 0.6f, 1.0f }, { -0.6f, 1.0f }, { -0.6f, -1.0f } },
                 { { -0.6f, 0.05f }, { 0.35f, 0.05f } } };
    case Face::D: {
        Polyline d = { { -0.6f, -1.0f }, { -0.6f, 1.0f }, { -0.05f, 1.0f } };
        AddArc(d, -0.05f, 0.35f, 0.65f, 90.0f, 0.0f);
        d.push_back({ 0.6f, -0.35f });
        AddArc(d, -0.05f, -0.35f, 0.65f, 0.0f, -90.0f);
        d.push_back({ -0.6f, -1.0f });
        return { d };
    }
    case Face::L:
        return { { { -0.6f, 1.0f }, { -0.6f, -1.0f }, { 0.6f, -1.0f } } };
    case Face::B: {
        // Two closed loops that share the middle bar.
        Polyline upper = { { -0.6f, 0.04f }, { -0.6f, 1.0f }, { 0.0f, 1.0f } };
        AddArc(upper, 0.0f, 0.52f, 0.48f, 90.0f, -90.0f);
        upper.push_back({ -0.6f, 0.04f });
        Polyline lower = { { -0.6f, 0.04f }, { 0.05f, 0.04f } };
        AddArc(lower, 0.05f, -0.48f, 0.52f, 90.0f, -90.0f);
        lower.push_back({ -0.6f, -1.0f });
        lower.push_back({ -0.6f, 0.04f });
        return { upper, lower };
    }
    }
    return {};
}

void AddTriangle(std::vector<MarkPoint>& out, MarkPoint a, MarkPoint b, MarkPoint c)
{
    // Counter-clockwise, whichever way the corners came.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (cross < 0)
        std::swap(b, c);
    out.insert(out.end(), { a, b, c });
}

void AddQuad(std::vector<MarkPoint>& out, MarkPoint a, MarkPoint b, MarkPoint c, MarkPoint d)
{
    AddTriangle(out, a, b, c);
    AddTriangle(out, a, c, d);
}

// A stroke of half width w along `line`, with mitred corners; a closed
// line (last point = first) is mitred where it closes too.
void AddStroke(std::vector<MarkPoint>& out, const Polyline& line, float w)
{
    const size_t n = line.size();
    const bool closed = n > 2 && std::fabs(line[0].x - line[n - 1].x) < 1e-6f &&
                        std::fabs(line[0].y - line[n - 1].y) < 1e-6f;
    auto direction = [&](size_t from, size_t to) {
        const float dx = line[to].x - line[from].x, dy = line[to].y - line[from].y;
        const float len = std::sqrt(dx * dx + dy * dy);
        return MarkPoint{ dx / len, dy / len };
    };
    // The offset of the stroke's left edge at each point.
    std::vector<MarkPoint> left(n);
    for (size_t i = 0; i < n; ++i) {
        MarkPoint in, out;
        if (i == 0)
            in = closed ? direction(n - 2, n - 1) : direction(0, 1);
        else
            in = direction(i - 1, i);
        if (i == n - 1)
            out = closed ? direction(0, 1) : direction(n - 2, n - 1);
        else
            out = direction(i, i + 1);
        MarkPoint normal{ -(in.y + out.y), in.x + out.x };
        const float len = std::sqrt(normal.x * normal.x + normal.y * normal.y);
        normal = { normal.x / len, normal.y / len };
        // The mitre is longer by 1/cos of half the turn.
        const float cosHalf = normal.x * -in.y + normal.y * in.x;
        const float reach = w / std::max(cosHalf, 0.5f);
        left[i] = { normal.x * reach, normal.y * reach };
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const MarkPoint a = line[i], b = line[i + 1];
        AddQuad(out, { a.x + left[i].x, a.y + left[i].y }, { a.x - left[i].x, a.y - left[i].y },
                { b.x - left[i + 1].x, b.y - left[i + 1].y }, { b.x + left[i + 1].x, b.y + left[i + 1].y });
    }
}

std::vector<MarkPoint> Letter(Face face)
{
    std::vector<MarkPoint> triangles;
    for (Polyline line : LetterStrokes(face)) {
        for (MarkPoint& p : line)
            p = { p.x * kLetterScale, p.y * kLetterScale };
        AddStroke(triangles, line, 0.5f * kStroke * kLetterScale);
    }
    return triangles;
}

void AddDisc(std::vector<MarkPoint>& out, float r)
{
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const float a0 = 2 * kPi * i / steps, a1 = 2 * kPi * (i + 1) / steps;
        AddTriangle(out, { 0, 0 }, { r * std::cos(a0), r * std::sin(a0) },
                    { r * std::cos(a1), r * std::sin(a1) });
    }
}

void AddRing(std::vector<MarkPoint>& out, float outer, float inner)
{
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const float a0 = 2 * kPi * i / steps, a1 = 2 * kPi * (i + 1) / steps;
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        AddQuad(out, { inner * c0, inner * s0 }, { outer * c0, outer * s0 },
                { outer * c1, outer * s1 }, { inner * c1, inner * s1 });
    }
}

void AddBar(std::vector<MarkPoint>& out, float halfWidth, float halfHeight)
{
    AddQuad(out, { -halfWidth, -halfHeight }, { halfWidth, -halfHeight },
            { halfWidth, halfHeight }, { -halfWidth, halfHeight });
}

// U none, D cross, F dot, B ring, R triangle, L bar.
std::vector<MarkPoint> Shape(Face face)
{
    std::vector<MarkPoint> triangles;
    switch (face) {
    case Face::U:
        break;
    case Face::D:
        AddBar(triangles, 0.6f, 0.16f);
        AddBar(triangles, 0.16f, 0.6f);
        break;
    case Face::F:
        AddDisc(triangles, 0.42f);
        break;
    case Face::B:
        AddRing(triangles, 0.58f, 0.34f);
        break;
    case Face::R:
        AddTriangle(triangles, { 0.0f, 0.6f }, { -0.6f, -0.45f }, { 0.6f, -0.45f });
        break;
    case Face::L:
        AddBar(triangles, 0.62f, 0.18f);
        break;
    }
    return triangles;
}

} // namespace

const std::vector<MarkPoint>& MarkTriangles(StickerMarks marks, Face home)
{
    static const std::vector<MarkPoint> none;
    static const auto tables = [] {
        std::array<std::array<std::vector<MarkPoint>, kFaceCount>, 2> t;
        for (int f = 0; f < kFaceCount; ++f) {
            t[0][f] = Letter(static_cast<Face>(f));
            t[1][f] = Shape(static_cast<Face>(f));
        }
        return t;
    }();
    switch (marks) {
    case StickerMarks::Letters: return tables[0][static_cast<int>(home)];
    case StickerMarks::Shapes:  return tables[1][static_cast<int>(home)];
    case StickerMarks::None:    break;
    }
    return none;
}
