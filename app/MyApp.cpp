// Program start-up.
#include "MyApp.h"

#include "MyFrame.h"
#include "canvas/RubikCanvas.h"

bool MyApp::OnInit()
{
    MyFrame* frame = CreateMainWindow();
    ApplyStartup(*frame->GetCanvas(), startup);
    return true;
}

bool ApplyStartup(RubikCanvas& canvas, const CommandLine& line)
{
    if (line.size != 0)
        canvas.NewCube(line.size);
    if (line.moves)
        canvas.Sim().PlayMoves(*line.moves, "Playing " + line.movesName);
    if (line.file.empty())
        return true;
    return canvas.PlayScriptFile(wxString(line.file.c_str(), *wxConvFileName));
}
