// The 50 ms tick: one step of script playback, scrambling or tracing, else
// the help text; then a repaint while the view spins.
#include "RubikCanvas.h"

#include "app/MyFrame.h"

#include <wx/wfstream.h>

namespace {
const char kHelpText[] = "SHIFT + left mouse button twists entire cube";
} // namespace

// The next command of the playing script, as a signed byte. A '#' comment
// is consumed whole and yields its line feed. `ended` is set when the stream
// has no byte left; -1000 stands for "nothing to feed this tick".
int RubikCanvas::NextScriptCommand(bool& ended)
{
    ended = false;
    int c = scriptStream->GetC();
    if (c == wxEOF) {
        ended = true;
        return 0;
    }
    if (c != '#')
        return static_cast<signed char>(c);

    // Skip the comment a block at a time, then step back to just after its
    // line feed, so that a long comment costs one tick and little time.
    char block[4096];
    for (;;) {
        scriptStream->Read(block, sizeof block);
        const size_t got = scriptStream->LastRead();
        if (got == 0)
            return -1000; // the file ends inside the comment
        for (size_t i = 0; i < got; ++i)
            if (block[i] == '\n') {
                scriptStream->SeekI(static_cast<wxFileOffset>(i) + 1 - static_cast<wxFileOffset>(got),
                                    wxFromCurrent);
                return '\n';
            }
    }
}

void RubikCanvas::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    if (scriptStream) {
        bool ended = false;
        const int code = NextScriptCommand(ended);
        if (ended) {
            CloseScript();
            traceMode = 0;
            scrambleCounter = 0;
        } else if (code != -1000) {
            Command(code);
        }
    } else if (scrambleCounter != 0) {
        SetStatus("Scrambling");
        DoTwist(RandomAction());
        --scrambleCounter;
        traceMode = 0;
    } else if (traceMode == +1) {
        SetStatus("Tracing Forward");
        if (historyPosition == history->end()) {
            SetStatus("Dne!");
            traceMode = 0;
        } else {
            const RubikCube::Action item = *historyPosition;
            ++historyPosition;
            AnimateTwist(item);
        }
    } else if (traceMode == -1) {
        SetStatus("Tracing Backward");
        if (historyPosition == history->begin()) {
            SetStatus("Dne!");
            traceMode = 0;
        } else {
            --historyPosition;
            AnimateTwist(historyPosition->Inverse());
        }
    } else {
        SetStatus(kHelpText);
    }
    if (zSpinner)
        Refresh(false);
}
