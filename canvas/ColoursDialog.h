// The Custom… colours dialog: one colour picker per face, buttons that load
// a scheme's colours to start from, OK and Cancel. Every change is shown on
// the cube at once through the preview function.
#pragma once

#include "model/ColourScheme.h"

#include <array>
#include <functional>
#include <optional>
#include <wx/dialog.h>

class wxColourPickerCtrl;

class CustomColoursDialog : public wxDialog {
public:
    using Preview = std::function<void(const FaceColours&)>;

    CustomColoursDialog(wxWindow* parent, const FaceColours& start, Preview preview);

    FaceColours Colours() const;
    // As if the user picked `colour` for `face` / pressed a scheme's button.
    void PickColour(Face face, Rgb colour);
    void StartFrom(ColourScheme scheme);
    wxColourPickerCtrl* Picker(Face face) const { return pickers[static_cast<int>(face)]; }

private:
    void ShowColours(const FaceColours& colours);

    std::array<wxColourPickerCtrl*, kFaceCount> pickers{};
    Preview preview;
};

// Shows the dialog modally over `parent`; the colours chosen, or nothing
// when cancelled. The real dialog behind CanvasDialogs::askColours.
std::optional<FaceColours> AskColoursInDialog(wxWindow* parent, const FaceColours& start,
                                              const CustomColoursDialog::Preview& preview);
