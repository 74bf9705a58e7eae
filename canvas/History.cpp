// The move history: a tape under a head. Recording writes at the position
// (appending at the end, overwriting in place elsewhere) and moves on; undo
// and redo move the head and turn the cube. The cube always equals the solved
// cube with the items before the position applied in order.
#include "RubikCanvas.h"

bool RubikCanvas::Busy() const
{
    return scrambleCounter != 0 || traceMode != 0 || scriptStream != nullptr;
}

void RubikCanvas::DoTwist(RubikCube::Action action)
{
    AnimateTwist(action);
    if (historyPosition == history->end()) {
        history->push_back(action);
    } else {
        *historyPosition = action;
        ++historyPosition;
    }
}

void RubikCanvas::Undo()
{
    if (Busy() || historyPosition == history->begin())
        return;
    --historyPosition;
    AnimateTwist(historyPosition->Inverse());
}

void RubikCanvas::Redo()
{
    if (Busy() || historyPosition == history->end())
        return;
    const RubikCube::Action item = *historyPosition;
    ++historyPosition;
    AnimateTwist(item);
}
