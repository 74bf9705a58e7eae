// Start-up cost: time from entering main to the first painted frame, and
// peak memory, for the program's window with a 3×3×3 or 8×8×8 cube, beside
// the same main window holding an empty GL canvas made the same way (the
// toolkit's and the renderer's own cost). One measurement per process, so run:
//   for m in bare lit 3 8; do xvfb-run -a -s "-screen 0 1024x768x24" build/bench/startup $m; done
#include "BenchSupport.h"

#include "app/MyFrame.h"
#include "canvas/RubikCanvas.h"

#include <GL/gl.h>
#include <cstdio>
#include <cstring>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

namespace {

// An empty GL canvas: clears and swaps on paint. With `lit`, it also draws
// one lit triangle, which makes the software renderer compile its lighting
// shader: most of the cost of the first frame that shows anything at all.
class BareCanvas : public wxGLCanvas {
public:
    BareCanvas(wxWindow* parent, const int* attributes, bool lit)
        : wxGLCanvas(parent, wxID_ANY, attributes), context(new wxGLContext(this))
    {
        Bind(wxEVT_PAINT, [this, lit](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (!IsShownOnScreen())
                return;
            SetCurrent(*context);
            glClearColor(0.6f, 0.6f, 0.5f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (lit) {
                glEnable(GL_DEPTH_TEST);
                glEnable(GL_LIGHTING);
                glEnable(GL_LIGHT0);
                glBegin(GL_TRIANGLES);
                glNormal3f(0, 0, 1);
                glVertex3f(0, 0, 0);
                glVertex3f(0.5f, 0, 0);
                glVertex3f(0, 0.5f, 0);
                glEnd();
            }
            SwapBuffers();
            ++frames;
        });
    }
    ~BareCanvas() override { delete context; }
    wxGLContext* context;
    long frames = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const double t0 = bench::Seconds();
    const char* mode = argc > 1 ? argv[1] : "3";
    if (!bench::StartToolkit(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 1;
    }

    double firstFrame = 0;
    const bool lit = std::strcmp(mode, "lit") == 0;
    if (lit || std::strcmp(mode, "bare") == 0) {
        // The same main window, menus and status bar, with an empty canvas.
        MyFrame* frame = new MyFrame(nullptr, "Rubik's Cube", wxPoint(50, 50), wxSize(700, 600),
                                     wxDEFAULT_FRAME_STYLE);
        int attributes[] = { WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0 };
        BareCanvas* canvas = new BareCanvas(frame, attributes, lit);
        frame->Show(true);
        bench::PumpUntil([canvas] { return canvas->frames > 0; });
        firstFrame = bench::Seconds() - t0;
        frame->Destroy();
    } else {
        const int size = std::atoi(mode);
        MyFrame* frame = CreateMainWindow();
        RubikCanvas* canvas = frame->GetCanvas();
        if (size != 3)
            canvas->NewCube(size);
        bench::PumpUntil([canvas] { return canvas->FramesDrawn() > 0; });
        firstFrame = bench::Seconds() - t0;
        frame->Destroy();
    }
    std::printf("%-6s first frame %7.1f ms   peak RSS %7.1f MB\n", mode, firstFrame * 1000,
                bench::PeakRssMb());
    bench::PumpUntil([] { return false; }, 0.05);
    wxEntryCleanup();
    return 0;
}
