// The canvas's part in the solve clock: the file that keeps the personal
// bests.
#include "RubikCanvas.h"

#include "BestsFile.h"


void RubikCanvas::UseBestsFile(const wxString& path)
{
    bestsFile = path;
    simulator.SetBests(ReadBestsFile(path));
}

void RubikCanvas::SaveBests(const PersonalBests& bests)
{
    // A file that cannot be written loses only the later runs' view of the
    // bests; this run still shows them, and a dialog mid-solve would not help.
    if (!bestsFile.empty())
        WriteBestsFile(bestsFile, bests);
}
