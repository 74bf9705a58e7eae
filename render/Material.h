// Colours and OpenGL materials of the cubie bodies, the stickers and their
// marks.
#pragma once

#include "model/ColourScheme.h"

struct Color {
    float red, green, blue, alpha;

    Color(float r, float g, float b, float a = 1.0f) : red(r), green(g), blue(b), alpha(a) {}
    explicit Color(Rgb c) : red(c.red), green(c.green), blue(c.blue), alpha(1.0f) {}
    const float* Data() const { return &red; }
};

struct Material {
    Color ambient, diffuse, specular;
    float shininess; // 0..1, scaled by 128 for OpenGL

    Material(const Color& a, const Color& d, const Color& s, float shine)
        : ambient(a), diffuse(d), specular(s), shininess(shine) {}

    // Makes this the current material of both polygon sides.
    void Apply() const;
};

extern const Material bodyMaterial;

// A sticker's material: the scheme gives its ambient and diffuse colours;
// every sticker shines alike.
Material StickerMaterial(const StickerColour& colour);

// The material of a mark, dark or light.
Material MarkMaterial(bool dark);
