// Program start-up.
#include "MyApp.h"

#include "MyFrame.h"
#include "canvas/RubikCanvas.h"
#include "model/MoveLog.h"

#include <sstream>

bool MyApp::OnInit()
{
    MyFrame* frame = CreateMainWindow();
    ApplyStartup(*frame->GetCanvas(), startup);
    return true;
}

std::string MovesScript(const std::vector<RubikCube::Action>& twists, int n)
{
    const History history(twists.begin(), twists.end());
    return EncodeLog(n, history, history.end());
}

bool ApplyStartup(RubikCanvas& canvas, const CommandLine& line)
{
    if (line.size != 0)
        canvas.NewCube(line.size);
    if (line.moves) {
        canvas.Sim().PlayScript(
            std::make_unique<std::istringstream>(MovesScript(*line.moves, canvas.Cube().size)),
            line.movesName);
    }
    if (line.file.empty())
        return true;
    return canvas.PlayScriptFile(wxString(line.file.c_str(), *wxConvFileName));
}
