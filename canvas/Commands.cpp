// The one-character command language: keys, menu items, macros and scripts
// all end here.
#include "RubikCanvas.h"

#include "model/CommandRules.h"
#include "render/Camera.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace {
LayerSelection& Selection()
{
    static LayerSelection selection;
    return selection;
}

// '*' and '/' multiply and divide the speed by √2. The speed stays a finite
// normal number: at infinity '/' could never bring it down again, and below
// the smallest normal double '*' could never bring it up.
double FasterSpeed(double speed)
{
    const double faster = speed * std::sqrt(2.0);
    return std::isfinite(faster) ? faster : speed;
}

double SlowerSpeed(double speed)
{
    const double slower = speed / std::sqrt(2.0);
    return slower >= std::numeric_limits<double>::min() ? slower : speed;
}

} // namespace

uint8_t RubikCanvas::SelectedLayers()
{
    return Selection().selected;
}

int RubikCanvas::DigitRunCount()
{
    return Selection().digitRunCount;
}

// Keys that are no command are left to the frame, so that the Ctrl
// accelerators of the menus reach their items.
void RubikCanvas::OnChar(wxKeyEvent& event)
{
    if (!CarryOut(event.GetKeyCode()))
        event.Skip();
}

void RubikCanvas::EndDigitRun()
{
    Selection().EndRun();
}

void RubikCanvas::ClearSelection()
{
    Selection().Clear();
}

void RubikCanvas::CloseScript()
{
    // A failure to close a file only read from loses nothing; the toolkit
    // would tell it in a box of its own.
    wxLogNull quiet;
    delete scriptStream;
    scriptStream = nullptr;
    inComment = false;
}

void RubikCanvas::Command(int code)
{
    CarryOut(code);
}

bool RubikCanvas::CarryOut(int code)
{
    LayerSelection& selection = Selection();

    const int twistAxis = TwistAxisOf(code);
    if (twistAxis != 0) {
        DoTwist(RubikCube::Action(selection.selected, static_cast<int8_t>(twistAxis)));
    } else if (code >= '1' && code <= '8') {
        selection.Digit(code - '0');
        return true;
    } else if (code >= WXK_F1 && code <= WXK_F12) {
        RunMacro(code - WXK_F1);
    } else {
        switch (code) {
        case 17:
            std::exit(0);
        case ' ':
        case '@':
            selection.SelectAll(cube->size);
            return true;
        case '0':
            selection.Clear();
            return true;
        case ',':
            Refresh(false);
            return true;
        case '*': rotationSpeed = FasterSpeed(rotationSpeed); break;
        case '/': rotationSpeed = SlowerSpeed(rotationSpeed); break;
        case '=': break;
        case 'B': traceMode = traceMode != 0 ? 0 : -1; break;
        case 'F': traceMode = traceMode != 0 ? 0 : +1; break;
        case 'N': NewCube(SizeForLayers(selection.selected)); break;
        case 'R': NewCube(0); break;
        case 'S': scrambleCounter = scrambleCounter != 0 ? 0 : -1; break;
        case 'a': ToggleZSpin(); break;
        case 'b': Undo(); break;
        case 'f': Redo(); break;
        case 'p': CloseScript(); break;
        case 'r':
            CloseScript();
            NewCube(0);
            break;
        case 's':
            CloseScript();
            scrambleCounter += 50;
            break;
        case WXK_LEFT:  camera->azimuth -= 1.0; break;
        case WXK_UP:    camera->polarAngle -= 1.0; break;
        case WXK_RIGHT: camera->azimuth += 1.0; break;
        case WXK_DOWN:  camera->polarAngle += 1.0; break;
        default:
            return false; // not a command: ignored without any effect
        }
    }
    selection.EndRun();
    Refresh(false);
    return true;
}
