// The 50 ms tick: one step of script playback, scrambling or tracing, else
// the help text; then a repaint while the view spins.
#include "RubikCanvas.h"

#include "app/MyFrame.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace {

// Skipping a comment holds one tick for no longer than this, however long
// the comment: the rest is skipped on the following ticks, and the program
// answers in between.
constexpr auto kCommentTimePerTick = std::chrono::milliseconds(20);

// Why the last read or seek failed; a failure always has some reason.
int LastErrno()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

// Reads what the playing script gives this tick: a command (as a signed
// byte, so bytes 128..255 become negative codes), nothing (inside a long
// comment, or the file ends inside one), the end of the file, or a read
// error (its errno in `code`). A '#' comment gives its line feed once it has
// been skipped.
RubikCanvas::ScriptStep RubikCanvas::NextScriptCommand(int& code)
{
    // A read error is told in the program's own words (see OnTimer); the
    // toolkit's log message would pop up a box of its own.
    wxLogNull quiet;
    if (!inComment) {
        const int c = scriptStream->GetC();
        if (scriptStream->GetLastError() == wxSTREAM_READ_ERROR) {
            code = LastErrno();
            return ScriptStep::Failed;
        }
        if (c == wxEOF)
            return ScriptStep::Ended;
        if (c != '#') {
            code = static_cast<signed char>(c);
            return ScriptStep::Feed;
        }
        inComment = true;
    }
    return SkipComment(code);
}

// Skips the comment a block at a time, then steps back to just after its
// line feed.
RubikCanvas::ScriptStep RubikCanvas::SkipComment(int& code)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> buffer(64 * 1024);
    char* const block = buffer.data();
    do {
        scriptStream->Read(block, buffer.size());
        const size_t got = scriptStream->LastRead();
        if (scriptStream->GetLastError() == wxSTREAM_READ_ERROR) {
            code = LastErrno();
            return ScriptStep::Failed;
        }
        if (got == 0) { // the file ends inside the comment
            inComment = false;
            return ScriptStep::Nothing;
        }
        if (const void* lineFeed = std::memchr(block, '\n', got)) {
            const size_t used = static_cast<size_t>(static_cast<const char*>(lineFeed) - block) + 1;
            if (scriptStream->SeekI(static_cast<wxFileOffset>(used) - static_cast<wxFileOffset>(got),
                                    wxFromCurrent) == wxInvalidOffset) {
                code = LastErrno();
                return ScriptStep::Failed;
            }
            inComment = false;
            code = '\n';
            return ScriptStep::Feed;
        }
    } while (std::chrono::steady_clock::now() - start < kCommentTimePerTick);
    return ScriptStep::Nothing;
}

// The end of a script also ends the scramble or trace it started.
void RubikCanvas::EndScript()
{
    CloseScript();
    traceMode = 0;
    scrambleCounter = 0;
}

void RubikCanvas::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    if (scriptStream) {
        int code = 0;
        switch (NextScriptCommand(code)) {
        case ScriptStep::Ended:
            EndScript();
            break;
        case ScriptStep::Failed:
            // Ended before the message: the timer goes on ticking while a
            // modal box shows it, and must not read again.
            EndScript();
            CanvasDialogs::Current().showError(
                wxString::Format("Cannot read %s: %s.", scriptPath, std::strerror(code)),
                "Cannot Read");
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
