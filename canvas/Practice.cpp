// The Practice menu in the window: speed keys by place, New Solve,
// inspection, the key map, and keeping the choices in the settings file.
#include "RubikCanvas.h"

#include "PracticeSettings.h"

#include <wx/utils.h>

namespace {

// Keys that keep their meaning while speed keys are on: the F-keys, the
// arrows, Escape, and the modifiers themselves (so their accelerators work).
bool KeepsItsMeaning(int keyCode)
{
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return true;
    switch (keyCode) {
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN: case WXK_ESCAPE:
    case WXK_SHIFT: case WXK_CONTROL: case WXK_ALT: case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT: case WXK_WINDOWS_MENU:
        return true;
    default:
        return false;
    }
}

} // namespace

// With speed keys off every key goes on to OnChar as it always has. With
// them on, a plain key is taken here by its place and never becomes a
// character, so no command letter gets through; a key with Ctrl, Alt or
// Meta, and the keys above, go on as before.
void RubikCanvas::OnKeyDown(wxKeyEvent& event)
{
    if (!simulator.SpeedKeysOn() || event.HasAnyModifiers() || KeepsItsMeaning(event.GetKeyCode())) {
        event.Skip();
        return;
    }
    simulator.SpeedKeyDown(static_cast<int>(event.GetRawKeyFlags()));
}

void RubikCanvas::OnKeyUp(wxKeyEvent& event)
{
    simulator.SpeedKeyUp(static_cast<int>(event.GetRawKeyFlags()));
    event.Skip();
}

void RubikCanvas::OnKillFocus(wxFocusEvent& event)
{
    // A key let go in another window sends no KEY_UP here.
    simulator.SpeedKeysReleased();
    event.Skip();
}

void RubikCanvas::UsePracticeFile(const wxString& path)
{
    practiceFile = path;
    const PracticeSettings settings = ReadPracticeSettings(path);
    simulator.SetSpeedKeys(settings.speedKeys);
    simulator.SetInspection(settings.inspection);
    simulator.SetKeyMap(settings.keyMap);
}

void RubikCanvas::SavePractice()
{
    if (practiceFile.empty())
        return;
    PracticeSettings settings;
    settings.speedKeys = simulator.SpeedKeysOn();
    settings.inspection = simulator.InspectionOn();
    settings.keyMap = simulator.KeyMap();
    WritePracticeSettings(practiceFile, settings);
}

void RubikCanvas::ToggleSpeedKeys()
{
    simulator.SetSpeedKeys(!simulator.SpeedKeysOn());
    SavePractice();
}

void RubikCanvas::ToggleInspection()
{
    simulator.SetInspection(!simulator.InspectionOn());
    SavePractice();
}

void RubikCanvas::NewSolve()
{
    // The first 3×3×3 or 2×2×2 scramble of a run may build the solver's
    // tables, a second or so.
    wxBusyCursor busy;
    simulator.NewSolve();
}

void RubikCanvas::EditKeyMap()
{
    const std::optional<SpeedKeyMap> map = CanvasDialogs::Current().editKeyMap(simulator.KeyMap());
    if (!map)
        return;
    simulator.SetKeyMap(*map);
    SavePractice();
}
