// Colours and OpenGL materials of the cubie bodies and the six sticker faces.
#pragma once

struct Color {
    float red, green, blue, alpha;

    Color(float r, float g, float b, float a = 1.0f) : red(r), green(g), blue(b), alpha(a) {}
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
extern const Material plusZMaterial;
extern const Material minusZMaterial;
extern const Material minusXMaterial;
extern const Material plusXMaterial;
extern const Material minusYMaterial;
extern const Material plusYMaterial;
