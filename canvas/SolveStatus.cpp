// The canvas's part in the solve clock: the file that keeps the personal
// bests and the database that keeps the solves.
#include "RubikCanvas.h"

#include "BestsFile.h"


void RubikCanvas::UseBestsFile(const wxString& path)
{
    bestsFile = path;
    simulator.SetBests(ReadBestsFile(path));
}

void RubikCanvas::UseSolvesFile(const std::string& path)
{
    simulator.SetSolveLog(nullptr);
    solveLog = std::make_unique<SolveLog>(path);
    simulator.SetSolveLog(solveLog.get());
    const PersonalBests fromSettings = bestsFile.empty() ? PersonalBests() : ReadBestsFile(bestsFile);
    simulator.SetBests(solveLog->Bests(fromSettings));
}

void RubikCanvas::SaveBests(const PersonalBests& bests)
{
    // A file that cannot be written loses only the later runs' view of the
    // bests; this run still shows them, and a dialog mid-solve would not help.
    if (!bestsFile.empty())
        WriteBestsFile(bestsFile, bests);
}
