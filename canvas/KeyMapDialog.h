// The "Key Map" dialog: the keyboard drawn with each key's move; click a
// key (or pick a move in the list), then press the key it should move to.
// A key that already has a binding is refused with a message; "Restore
// Defaults" puts every move back where it was.
#pragma once

#include "model/SpeedKeys.h"

#include <optional>
#include <wx/dialog.h>

class wxListBox;
class wxPanel;
class wxStaticText;

// What the dialog says when `key` cannot go to the place `code`: the move
// already there, or a place no map may use.
wxString RebindRefusal(SpeedKey key, int code, std::optional<SpeedKey> holder);

class KeyMapDialog : public wxDialog {
public:
    KeyMapDialog(wxWindow* parent, const SpeedKeyMap& map);

    const SpeedKeyMap& Map() const { return map; }
    // The binding waiting for its new key, if any.
    std::optional<SpeedKey> Chosen() const { return chosen; }
    void Choose(std::optional<SpeedKey> key);
    // A key went down at this place: the chosen binding moves there, or is
    // refused. False when nothing was chosen.
    bool PressPlace(int code);
    void RestoreDefaults();
    // The line under the keyboard.
    wxString Message() const;

private:
    void OnPaintKeyboard(wxPaintEvent& event);
    void OnClickKeyboard(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnListChoice(wxCommandEvent& event);
    void ShowMap();
    void Say(const wxString& text);
    wxRect KeyRect(int row, int column) const;

    SpeedKeyMap map;
    std::optional<SpeedKey> chosen;
    wxPanel* keyboard = nullptr;
    wxListBox* list = nullptr;
    wxStaticText* message = nullptr;
};

// Shows the dialog; the map as the user left it, or nothing when cancelled.
// The real dialog behind CanvasDialogs::editKeyMap.
std::optional<SpeedKeyMap> EditKeyMapInDialog(const SpeedKeyMap& map);
