// The animated quarter turn on the real canvas: its timing by wall clock, the
// frames it draws, its sound and repaint, and the empty twist that does
// nothing at all.
#include "support/GuiTest.h"

#include <chrono>
#include <cmath>

using namespace gui;

namespace {

class AnimatedTwistTest : public GuiTest {
protected:
    // The harness speeds twists up with '*'; '/' undoes that a press at a
    // time, back to the start-up speed of 150 degrees a second.
    void UseStartUpSpeed()
    {
        while (canvas->RotationSpeed() > 150 * 1.01)
            canvas->Command('/');
        ASSERT_NEAR(canvas->RotationSpeed(), 150.0, 1e-9);
    }

    // Wall time of one call, in milliseconds.
    template <typename F>
    static double MillisecondsOf(F&& f)
    {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }
};

// What a twist can leave behind besides the cube.
struct Traces {
    long frames;
    int twistSounds;
    int resetSounds;
    long refreshes;

    static Traces Of(const RubikCanvas* c)
    {
        return { c->FramesDrawn(), c->TwistSoundsPlayed(), c->ResetSoundsPlayed(),
                 c->RefreshRequests() };
    }
};

bool SamePicture(const Picture& a, const Picture& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

} // namespace

TEST_F(AnimatedTwistTest, EmptyLayerMaskDoesNothingAtAllWhateverTheAxis)
{
    UseStartUpSpeed();
    Type("1j2k"); // a cube that is not solved, so a stray twist would show
    Pump(50);
    for (int axis = -3; axis <= 3; ++axis) {
        SCOPED_TRACE("axis " + std::to_string(axis));
        const RubikCube cube = canvas->Cube();
        const Traces before = Traces::Of(canvas);
        const double ms = MillisecondsOf([&] {
            canvas->AnimateTwist(RubikCube::Action(0, static_cast<int8_t>(axis)));
            Settle();
        });
        const Traces after = Traces::Of(canvas);
        EXPECT_LT(ms, 100) << "an empty twist does not animate";
        EXPECT_EQ(after.frames, before.frames);
        EXPECT_EQ(after.twistSounds, before.twistSounds);
        EXPECT_EQ(after.resetSounds, before.resetSounds);
        EXPECT_EQ(after.refreshes, before.refreshes);
        EXPECT_TRUE(SameCube(canvas->Cube(), cube));
    }
}

TEST_F(AnimatedTwistTest, TwistLastsNinetyDegreesAtTheEffectiveSpeed)
{
    struct Case {
        const char* name;
        const char* setup;   // keys typed before the twist
        const char* cleanup; // keys that stop what the setup started
        double ms;           // 90 degrees at the effective speed
    };
    const Case cases[] = {
        { "start-up speed",     "",   "",   600 },
        { "twice as fast",      "**", "//", 300 },
        { "counted scramble",   "s",  "S",  120 }, // five times faster
        { "endless scramble",   "S",  "S",  600 }, // counter negative: plain speed
    };

    UseStartUpSpeed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(c.setup);
        Pump(20);
        const RubikCube::Action twist(1, 1);
        const RubikCube expected = [&] {
            RubikCube cube = canvas->Cube();
            cube.Twist(twist);
            return cube;
        }();
        const Traces before = Traces::Of(canvas);
        const double ms = MillisecondsOf([&] {
            canvas->AnimateTwist(twist);
            Settle();
        });
        const Traces after = Traces::Of(canvas);
        Type(c.cleanup);

        // The stopwatch counts whole milliseconds; the last frame may add a
        // little on a busy machine, but not a second twist's worth.
        EXPECT_GE(ms, c.ms - 2);
        EXPECT_LT(ms, c.ms * 1.5 + 50);
        // Several turning frames and the final one.
        EXPECT_GE(after.frames - before.frames, 3);
        EXPECT_EQ(after.twistSounds, before.twistSounds + 1);
        EXPECT_EQ(after.refreshes, before.refreshes + 1);
        EXPECT_TRUE(SameCube(canvas->Cube(), expected));
    }
    EXPECT_NEAR(canvas->RotationSpeed(), 150.0, 1e-9);
}

TEST_F(AnimatedTwistTest, TwistSoundIsLoadedAndPlaysOncePerTwist)
{
    // twist.wav and reset.wav lie beside the test program and in its working
    // folder, as they do beside the installed program.
    ASSERT_TRUE(canvas->TwistSoundLoaded());
    ASSERT_TRUE(canvas->ResetSoundLoaded());

    const Traces start = Traces::Of(canvas);
    Type("1j2kb");
    const Traces after = Traces::Of(canvas);
    EXPECT_EQ(after.twistSounds, start.twistSounds + 3) << "two twists and an undo";
    EXPECT_EQ(after.resetSounds, start.resetSounds);

    Type("R");
    EXPECT_EQ(canvas->ResetSoundsPlayed(), after.resetSounds + 1);
    EXPECT_EQ(canvas->TwistSoundsPlayed(), after.twistSounds);
}

TEST_F(AnimatedTwistTest, AxisZeroTurnsNothingButIsDrawnSoundedAndRepainted)
{
    Type("1j");
    const RubikCube cube = canvas->Cube();
    const Traces before = Traces::Of(canvas);
    canvas->AnimateTwist(RubikCube::Action(2, 0));
    Settle();
    // The repaint it asked for draws it.
    PumpUntil([&] { return Traces::Of(canvas).frames > before.frames; });
    const Traces after = Traces::Of(canvas);
    EXPECT_TRUE(SameCube(canvas->Cube(), cube));
    EXPECT_GE(after.frames, before.frames + 1);
    EXPECT_EQ(after.twistSounds, before.twistSounds + 1);
    EXPECT_EQ(after.refreshes, before.refreshes + 1);
}

TEST_F(AnimatedTwistTest, FramesKeepComingWhileTheViewSpins)
{
    UseStartUpSpeed();
    Type("a");
    ASSERT_TRUE(canvas->Spinning());
    const Traces before = Traces::Of(canvas);
    Type("2k");
    const Traces after = Traces::Of(canvas);
    Type("a");
    EXPECT_GE(after.frames - before.frames, 3);
    EXPECT_EQ(after.twistSounds, before.twistSounds + 1);
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, { RubikCube::Action(2, 2) })));
}

TEST_F(AnimatedTwistTest, TwistChangesThePictureAndUndoBringsItBackExactly)
{
    const Picture solved = Capture();
    const RubikCube::Action turns[] = { { 1, 1 }, { 2, 2 }, { 4, 3 }, { 1, -1 }, { 255, -2 } };
    for (const RubikCube::Action& t : turns) {
        SCOPED_TRACE("layers " + std::to_string(t.layers) + " axis " + std::to_string(t.axis));
        canvas->DoTwist(t);
        ASSERT_TRUE(WaitForPaint());
        const Picture twisted = Capture();
        EXPECT_FALSE(SamePicture(solved, twisted)) << twisted.Save("twisted");
        Type("b");
        ASSERT_TRUE(WaitForPaint());
        const Picture undone = Capture();
        EXPECT_TRUE(SamePicture(solved, undone)) << solved.Save("solved") << " " << undone.Save("undone");
    }
}
