// The Key Map dialog: drawing the keyboard, choosing a move, rebinding.
#include "KeyMapDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Edits a private copy of the speed key map, which the caller gets only on OK. Two pieces of state
// drive it: the map and the chosen move. A click on the drawn keyboard or a list choice goes
// through Choose; the next plain key press is caught by OnCharHook and handed to PressPlace, which
// rebinds the move or says why not. ShowMap and Say then bring the list, the drawing and the
// message line up to date.
constexpr int kKeySize = 46;   // pixels a key place takes, gap included
// Half of the gap lies on each side of a key, so a 46 pixel place shows a key 42 pixels wide.
constexpr int kGap = 4;
// Each row starts a little further right, as on a keyboard.
const int kRowIndent[5] = { 0, kKeySize * 3 / 4, kKeySize, kKeySize * 5 / 4, kKeySize * 3 };

wxString MoveLabel(SpeedKey key)
{
    // The binding table is indexed by the number of the SpeedKey, so both must keep the same
    // order.
    return wxString::FromUTF8(kSpeedBindings[static_cast<int>(key)].label);
}

wxString PlaceName(int code)
{
    const std::string label = KeyPlaceLabel(code);
    return label.empty() ? wxString::Format("code %d", code) : wxString::FromUTF8(label);
}

wxString ListLine(const SpeedKeyMap& map, int i)
{
    const SpeedBinding& b = kSpeedBindings[i];
    return wxString::Format("%-6s %-14s on %s", b.label, b.id, PlaceName(map.CodeOf(b.key)));
}

} // namespace

wxString RebindRefusal(SpeedKey key, int code, std::optional<SpeedKey> holder)
{
    // A holder means the place is taken; without one the code itself was refused.
    if (holder)
        return wxString::Format("The key %s already makes %s (%s): give that one another key first.",
                                PlaceName(code), MoveLabel(*holder),
                                kSpeedBindings[static_cast<int>(*holder)].id);
    return wxString::Format("That key (code %d) cannot be a speed key; %s stays where it is.", code,
                            MoveLabel(key));
}

KeyMapDialog::KeyMapDialog(wxWindow* parent, const SpeedKeyMap& initial)
    : wxDialog(parent, wxID_ANY, "Key Map", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      map(initial)
{
    // Wide enough for 13 places in row 1: 34 + 13 * 46 + 4 = 636 pixels, by 5 * 46 + 4 = 234 high.
    const wxSize keyboardSize(kRowIndent[1] + 13 * kKeySize + kGap, 5 * kKeySize + kGap);
    keyboard = new wxPanel(this, wxID_ANY, wxDefaultPosition, keyboardSize);
    keyboard->SetMinSize(keyboardSize);
    // wxAutoBufferedPaintDC needs this style, as the paint handler draws the whole background
    // itself.
    keyboard->SetBackgroundStyle(wxBG_STYLE_PAINT);
    keyboard->Bind(wxEVT_PAINT, &KeyMapDialog::OnPaintKeyboard, this);
    keyboard->Bind(wxEVT_LEFT_DOWN, &KeyMapDialog::OnClickKeyboard, this);

    list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 160));
    // ListLine pads its columns with spaces, which line up only in a fixed-width font.
    list->SetFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
    list->Bind(wxEVT_LISTBOX, &KeyMapDialog::OnListChoice, this);

    message = new wxStaticText(this, wxID_ANY, "");
    auto* restore = new wxButton(this, wxID_ANY, "Restore Defaults");
    restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RestoreDefaults(); });

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(restore, 0, wxRIGHT, 12);
    buttons->AddStretchSpacer();
    buttons->Add(CreateButtonSizer(wxOK | wxCANCEL));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Keys by their place (labels of a US keyboard). Click a key or pick a move, "
                              "then press the key it should go to."),
             0, wxALL, 8);
    top->Add(keyboard, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
    top->Add(message, 0, wxALL | wxEXPAND, 8);
    top->Add(list, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);
    top->Add(buttons, 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(top);

    // The hook sees a key before the focused control and before the dialog's own handling of
    // Return and Escape, so a new key is caught wherever the focus is.
    Bind(wxEVT_CHAR_HOOK, &KeyMapDialog::OnCharHook, this);
    ShowMap();
    Say("");
}

wxRect KeyMapDialog::KeyRect(int row, int column) const
{
    // The last row holds one wide key: 6 * 46 - 4 = 272 pixels. Columns still step by a single
    // place, so a second key there would overlap it.
    const int width = row == 4 ? 6 * kKeySize : kKeySize;
    return wxRect(kRowIndent[row] + column * kKeySize + kGap / 2, row * kKeySize + kGap / 2,
                  width - kGap, kKeySize - kGap);
}

void KeyMapDialog::OnPaintKeyboard(wxPaintEvent& WXUNUSED(event))
{
    wxAutoBufferedPaintDC dc(keyboard);
    dc.SetBackground(wxBrush(wxColour(236, 236, 236)));
    dc.Clear();
    const wxFont small = wxFontInfo(7);
    const wxFont large = wxFontInfo(11).Bold();
    // A zero code ends each row and stops the inner loop; the click handler relies on it too.
    for (int row = 0; row < 5; ++row)
        for (int column = 0; kKeyboardRows[row][column]; ++column) {
            const int code = kKeyboardRows[row][column];
            const wxRect r = KeyRect(row, column);
            const std::optional<SpeedKey> key = map.At(code);
            const bool isChosen = key && chosen && *key == *chosen;
            dc.SetPen(wxPen(isChosen ? wxColour(200, 40, 40) : wxColour(120, 120, 120), isChosen ? 3 : 1));
            dc.SetBrush(wxBrush(key ? wxColour(255, 255, 255) : wxColour(215, 215, 215)));
            dc.DrawRoundedRectangle(r, 4);
            dc.SetFont(small);
            dc.SetTextForeground(wxColour(90, 90, 90));
            dc.DrawText(PlaceName(code), r.x + 3, r.y + 1);
            if (key) {
                dc.SetFont(large);
                dc.SetTextForeground(*wxBLACK);
                const wxString label = MoveLabel(*key);
                const wxSize extent = dc.GetTextExtent(label);
                dc.DrawText(label, r.x + (r.width - extent.x) / 2, r.y + r.height - extent.y - 3);
            }
        }
}

void KeyMapDialog::OnClickKeyboard(wxMouseEvent& event)
{
    for (int row = 0; row < 5; ++row)
        for (int column = 0; kKeyboardRows[row][column]; ++column)
            if (KeyRect(row, column).Contains(event.GetPosition())) {
                const std::optional<SpeedKey> key = map.At(kKeyboardRows[row][column]);
                // Clicking a key without a move drops any earlier choice. Choose also resets the
                // message, so the hint has to come after it.
                Choose(key);
                if (!key)
                    Say("No move on that key: click a key with a move, then press its new key.");
                return;
            }
}

void KeyMapDialog::OnListChoice(wxCommandEvent& event)
{
    const int i = event.GetSelection();
    // With nothing selected the index is -1, which must not be cast to a SpeedKey.
    if (i >= 0 && i < kSpeedKeyCount)
        Choose(static_cast<SpeedKey>(i));
}

void KeyMapDialog::OnCharHook(wxKeyEvent& event)
{
    // While a move waits for its key, every plain key is that key, Escape
    // and Return included only when nothing waits.
    const bool plain = !event.HasAnyModifiers() && event.GetKeyCode() != WXK_TAB;
    if (chosen && plain && event.GetKeyCode() != WXK_ESCAPE) {
        // Under GTK the raw flags hold the hardware keycode, so the place of the key counts and
        // not the character the layout gives it.
        PressPlace(static_cast<int>(event.GetRawKeyFlags()));
        return;
    }
    if (chosen && event.GetKeyCode() == WXK_ESCAPE) {
        // Escape ends only the choice here. Passed on, it would close the dialog and lose the
        // changes; a second Escape, with nothing chosen, does go through.
        Choose(std::nullopt);
        return;
    }
    event.Skip();
}

void KeyMapDialog::Choose(std::optional<SpeedKey> key)
{
    chosen = key;
    if (key) {
        // Selecting from code sends no list event, so this does not come back through
        // OnListChoice.
        list->SetSelection(static_cast<int>(*key));
        Say(wxString::Format("Press the new key for %s (%s, now on %s); Escape leaves it.", MoveLabel(*key),
                             kSpeedBindings[static_cast<int>(*key)].id, PlaceName(map.CodeOf(*key))));
    } else {
        list->SetSelection(wxNOT_FOUND);
        Say("");
    }
    keyboard->Refresh();
}

bool KeyMapDialog::PressPlace(int code)
{
    if (!chosen)
        return false;
    std::optional<SpeedKey> holder;
    // Copied, because the choice is cleared before the last message names the move.
    const SpeedKey key = *chosen;
    if (!map.Rebind(key, code, &holder)) {
        // The move stays chosen after a refusal, so another key can be tried at once.
        Say(RebindRefusal(key, code, holder));
        return true;
    }
    chosen.reset();
    ShowMap();
    Say(wxString::Format("%s is now on %s.", MoveLabel(key), PlaceName(code)));
    return true;
}

void KeyMapDialog::RestoreDefaults()
{
    // Only the dialog's copy goes back to the defaults; Cancel still leaves the caller's map
    // alone.
    map = SpeedKeyMap();
    chosen.reset();
    ShowMap();
    Say("Every move is back on its default key.");
}

wxString KeyMapDialog::Message() const
{
    return message->GetLabel();
}

void KeyMapDialog::ShowMap()
{
    wxArrayString lines;
    for (int i = 0; i < kSpeedKeyCount; ++i)
        lines.Add(ListLine(map, i));
    // Replacing the lines loses the selection, so it is set again from the chosen move.
    list->Set(lines);
    if (chosen)
        list->SetSelection(static_cast<int>(*chosen));
    keyboard->Refresh();
}

void KeyMapDialog::Say(const wxString& text)
{
    // Empty text stands for the general hint, so Message returns that hint and not an empty
    // string.
    message->SetLabel(text.empty() ? wxString("Click a key or pick a move to give it another key.") : text);
}

std::optional<SpeedKeyMap> EditKeyMapInDialog(const SpeedKeyMap& map)
{
    KeyMapDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, map);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // Map returns a reference into the dialog; the result copies it before the dialog is
    // destroyed.
    return dialog.Map();
}
