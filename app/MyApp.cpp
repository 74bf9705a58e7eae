// Program start-up.
#include "MyApp.h"

#include "MyFrame.h"
#include "canvas/RubikCanvas.h"
#include "model/ShownText.h"

bool MyApp::OnInit()
{
    MyFrame* frame = CreateMainWindow();
    // A script that cannot be opened does not stop start-up: the result goes unused and the window
    // stays.
    ApplyStartup(*frame->GetCanvas(), startup);
    return true;
}

bool ApplyStartup(RubikCanvas& canvas, const CommandLine& line)
{
    // Before the moves, which were read for this size.
    if (line.size != 0)
        canvas.NewCube(line.size);
    if (line.moves)
        canvas.Sim().PlayMoves(*line.moves, "Playing " + Escaped(line.movesName));
    if (line.file.empty())
        return true;
    return canvas.PlayScriptFile(line.file); // the bytes as given
}
