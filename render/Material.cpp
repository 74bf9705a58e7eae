// The materials: a near-black body; stickers and marks that shine alike.
#include "Material.h"

#include <GL/gl.h>

// Loads a material into GL state, where it holds for later polygons until the next Apply.
void Material::Apply() const
{
    // GL reads four floats from the address of red, so Color must keep its members in the order
    // red, green, blue, alpha.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.Data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.Data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular.Data());
    // OpenGL accepts exponents from 0 to 128; 0.55 becomes 70.4.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess * 128.0f);
}

namespace {
const Color kSpecular(0.8f, 0.8f, 0.8f);
} // namespace

//                                ambient                      diffuse                      specular
const Material bodyMaterial  (Color(0.0f, 0.0f, 0.0f), Color(0.1f, 0.1f, 0.1f), Color(0.7f, 0.7f, 0.7f), 0.55f); // black

Material StickerMaterial(const StickerColour& colour)
{
    return Material(Color(colour.ambient), Color(colour.diffuse), kSpecular, 0.55f);
}

Material MarkMaterial(bool dark)
{
    // Both are built once, and callers get a copy.
    static const Material darkMark(Color(0.02f, 0.02f, 0.02f), Color(0.06f, 0.06f, 0.06f), kSpecular, 0.55f);
    static const Material lightMark(Color(0.25f, 0.25f, 0.25f), Color(0.95f, 0.95f, 0.95f), kSpecular, 0.55f);
    return dark ? darkMark : lightMark;
}
