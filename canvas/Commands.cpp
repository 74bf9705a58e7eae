// The one-character command language: keys, menu items, macros and scripts
// all end here.
#include "RubikCanvas.h"

#include "model/CommandRules.h"
#include "render/Camera.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <wx/wfstream.h>

namespace {
LayerSelection& Selection()
{
    static LayerSelection selection;
    return selection;
}

// Codes the canvas acts on. Every other key is left to the frame, so that
// the Ctrl accelerators of the menus reach their items.
bool IsCommandCode(int code)
{
    if (code >= WXK_F1 && code <= WXK_F12)
        return true;
    switch (code) {
    case WXK_LEFT: case WXK_UP: case WXK_RIGHT: case WXK_DOWN:
        return true;
    }
    if (code < 0 || code > 127)
        return false;
    if (TwistAxisOf(code) != 0 || (code >= '0' && code <= '8'))
        return true;
    switch (code) {
    case 17: case ' ': case '@': case ',': case '*': case '/': case '=':
    case 'B': case 'F': case 'N': case 'R': case 'S':
    case 'a': case 'b': case 'f': case 'p': case 'r': case 's':
        return true;
    }
    return false;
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

void RubikCanvas::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (IsCommandCode(code))
        Command(code);
    else
        event.Skip();
}

void RubikCanvas::CloseScript()
{
    delete scriptStream;
    scriptStream = nullptr;
}

void RubikCanvas::Command(int code)
{
    LayerSelection& selection = Selection();

    const int twistAxis = TwistAxisOf(code);
    if (twistAxis != 0) {
        DoTwist(RubikCube::Action(selection.selected, static_cast<int8_t>(twistAxis)));
    } else if (code >= '1' && code <= '8') {
        selection.Digit(code - '0');
        return;
    } else if (code >= WXK_F1 && code <= WXK_F12) {
        RunMacro(code - WXK_F1);
    } else {
        switch (code) {
        case 17:
            std::exit(0);
        case ' ':
        case '@':
            selection.SelectAll(cube->size);
            return;
        case '0':
            selection.Clear();
            return;
        case ',':
            Refresh(false);
            return;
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
            return; // not a command: ignored without any effect
        }
    }
    selection.EndRun();
    Refresh(false);
}
