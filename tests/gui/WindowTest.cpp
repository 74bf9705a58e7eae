// The main window as it opens.
#include "support/GuiTest.h"

using namespace gui;

TEST_F(GuiTest, TitleAndStatusText)
{
    EXPECT_EQ(Frame()->GetTitle(), "Rubik's Cube");
    EXPECT_EQ(StatusText(), "SHIFT + left mouse button twists entire cube");
}

TEST_F(GuiTest, TwistKeyRecordsAndTurns)
{
    Type("1j");
    ASSERT_EQ(HistoryItems().size(), 1u);
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, {RubikCube::Action(1, 1)})));
    Picture p = Capture();
    EXPECT_GT(p.width, 600);
    const unsigned char* corner = p.At(5, 5);
    EXPECT_NEAR(corner[0], 153, 2);
}
