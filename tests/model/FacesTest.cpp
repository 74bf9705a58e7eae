// The faces' table: U +z, F +x, R +y, each face opposite the one with the
// opposite normal, and the letters of the usual notation.
#include "model/Faces.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Faces, EachFaceHasItsLetterAndNormal)
{
    struct Case {
        Face face;
        char letter;
        int normal;
        Face opposite;
    };
    const Case cases[] = {
        { Face::U, 'U', +3, Face::D }, { Face::D, 'D', -3, Face::U },
        { Face::F, 'F', +1, Face::B }, { Face::B, 'B', -1, Face::F },
        { Face::R, 'R', +2, Face::L }, { Face::L, 'L', -2, Face::R },
    };
    std::set<int> normals;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        EXPECT_EQ(LetterOf(c.face), c.letter);
        EXPECT_EQ(NormalOf(c.face), c.normal);
        EXPECT_EQ(ClockwiseAxisOf(c.face), -c.normal);
        EXPECT_EQ(FaceWithNormal(c.normal), c.face);
        EXPECT_EQ(FaceWithNormal(-c.normal), c.opposite);
        Face named = Face::B;
        EXPECT_TRUE(FaceNamed(c.letter, named));
        EXPECT_EQ(named, c.face);
        normals.insert(c.normal);
    }
    EXPECT_EQ(normals.size(), 6u) << "every signed axis is one face's";
    for (char other : { 'u', 'M', 'x', 'w', ' ', '\0' }) {
        Face named = Face::B;
        EXPECT_FALSE(FaceNamed(other, named)) << other;
    }
}
