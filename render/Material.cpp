// The seven materials: a near-black body and the six sticker colours.
#include "Material.h"

#include <GL/gl.h>

void Material::Apply() const
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.Data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.Data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular.Data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess * 128.0f);
}

namespace {
const Color kSpecular(0.8f, 0.8f, 0.8f);
} // namespace

//                                ambient                      diffuse                      specular
const Material bodyMaterial  (Color(0.0f, 0.0f, 0.0f), Color(0.1f, 0.1f, 0.1f), Color(0.7f, 0.7f, 0.7f), 0.55f); // black
const Material plusZMaterial (Color(0.2f, 0.2f, 0.2f), Color(0.7f, 0.7f, 0.8f), kSpecular,               0.55f); // white
const Material minusZMaterial(Color(0.0f, 0.0f, 0.1f), Color(0.0f, 0.0f, 0.6f), kSpecular,               0.55f); // blue
const Material minusXMaterial(Color(0.2f, 0.2f, 0.0f), Color(0.7f, 0.7f, 0.0f), kSpecular,               0.55f); // yellow
const Material plusXMaterial (Color(0.0f, 0.1f, 0.0f), Color(0.0f, 0.5f, 0.1f), kSpecular,               0.55f); // green
const Material minusYMaterial(Color(0.3f, 0.0f, 0.0f), Color(1.0f, 0.1f, 0.0f), kSpecular,               0.55f); // orange
const Material plusYMaterial (Color(0.0f, 0.0f, 0.0f), Color(0.7f, 0.0f, 0.0f), kSpecular,               0.55f); // red
