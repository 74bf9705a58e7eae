// The 50 ms tick: one step of script playback, scrambling or tracing, else
// the help text; then a repaint while the view spins.
#include "RubikCanvas.h"

#include "app/MyFrame.h"

#include <wx/wfstream.h>

// Reads what the playing script gives this tick: a command (as a signed
// byte, so bytes 128..255 become negative codes), nothing (the file ends
// inside a comment), or the end of the file. A '#' comment is consumed whole
// and gives its line feed.
RubikCanvas::ScriptStep RubikCanvas::NextScriptCommand(int& code)
{
    const int c = scriptStream->GetC();
    if (c == wxEOF)
        return ScriptStep::Ended;
    if (c != '#') {
        code = static_cast<signed char>(c);
        return ScriptStep::Feed;
    }

    // Skip the comment a block at a time, then step back to just after its
    // line feed, so that a long comment costs one tick and little time.
    char block[4096];
    for (;;) {
        scriptStream->Read(block, sizeof block);
        const size_t got = scriptStream->LastRead();
        if (got == 0)
            return ScriptStep::Nothing;
        for (size_t i = 0; i < got; ++i)
            if (block[i] == '\n') {
                scriptStream->SeekI(static_cast<wxFileOffset>(i) + 1 - static_cast<wxFileOffset>(got),
                                    wxFromCurrent);
                code = '\n';
                return ScriptStep::Feed;
            }
    }
}

void RubikCanvas::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    if (scriptStream) {
        int code = 0;
        switch (NextScriptCommand(code)) {
        case ScriptStep::Ended:
            CloseScript();
            traceMode = 0;
            scrambleCounter = 0;
            break;
        case ScriptStep::Feed:
            Command(code);
            break;
        case ScriptStep::Nothing:
            break;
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
