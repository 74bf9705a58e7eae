// Frames per second while a twist animates on an 8×8×8 cube in the default
// 700 × 600 window, beside the floor of an empty frame (clear and swap only).
// Run by hand under an X server, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/twist_fps
#include "BenchSupport.h"

#include "app/MyFrame.h"
#include "canvas/RubikCanvas.h"

#include <GL/gl.h>
#include <cstdio>

int main(int argc, char** argv)
{
    if (!bench::StartToolkit(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 1;
    }
    MyFrame* frame = CreateMainWindow();
    frame->GetTimer()->Stop();
    RubikCanvas* canvas = frame->GetCanvas();
    bench::PumpUntil([canvas] { return canvas->FramesDrawn() > 0; });
    canvas->NewCube(8);
    bench::PumpUntil([canvas] { return false; }, 0.3);

    // Slow twists so that each lasts long enough to count frames: 3 s each.
    while (canvas->RotationSpeed() > 31)
        canvas->Command('/');
    const int twists = 3;
    canvas->Command(' '); // select every layer: whole-cube twists
    const long before = canvas->FramesDrawn();
    const double t0 = bench::Seconds();
    for (int i = 0; i < twists; ++i)
        canvas->Command(i % 2 ? 'k' : 'j');
    const double twistSeconds = bench::Seconds() - t0;
    const double twistFps = (canvas->FramesDrawn() - before) / twistSeconds;

    // The floor: clear and swap only, as fast as possible, for 2 s.
    canvas->MakeCurrent();
    long emptyFrames = 0;
    const double e0 = bench::Seconds();
    while (bench::Seconds() - e0 < 2.0) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        canvas->SwapBuffers();
        ++emptyFrames;
    }
    const double emptyFps = emptyFrames / (bench::Seconds() - e0);

    const wxSize client = canvas->GetClientSize();
    std::printf("canvas %d x %d, 8x8x8 cube, %d whole-cube twists at %.1f deg/s\n",
                client.x, client.y, twists, canvas->RotationSpeed());
    std::printf("%-28s %10s\n", "", "frames/s");
    std::printf("%-28s %10.1f\n", "twist animation, 8x8x8", twistFps);
    std::printf("%-28s %10.1f\n", "empty frame (clear + swap)", emptyFps);
    std::printf("%-28s %10.2f\n", "ratio twist / empty", twistFps / emptyFps);

    frame->Destroy();
    bench::PumpUntil([] { return false; }, 0.1);
    wxEntryCleanup();
    return 0;
}
