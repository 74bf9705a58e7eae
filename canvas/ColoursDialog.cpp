// The Custom… colours dialog.
#include "ColoursDialog.h"

#include <cmath>
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Edits one colour per face, with the pickers holding the only copy of the colours in progress. A
// change by hand, through PickColour or from a scheme button ends in a call of the preview
// function with the whole set read back from the pickers. Cancel returns nothing and previews
// nothing, so putting the old colours back is up to the caller.
wxColour ToColour(Rgb c)
{
    // Clamped first, since a value outside 0 to 255 would wrap in the cast: 1.2 gives 255, and 0.5
    // gives 127.5, rounded to 128.
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    return wxColour(byte(c.red), byte(c.green), byte(c.blue));
}

Rgb FromColour(const wxColour& c)
{
    return { c.Red() / 255.0f, c.Green() / 255.0f, c.Blue() / 255.0f };
}

// Indexed by face number like the pickers, so the order must be that of Face.
const char* const kFaceNames[kFaceCount] = {
    "U (up)", "R (right)", "F (front)", "D (down)", "L (left)", "B (back)",
};

} // namespace

CustomColoursDialog::CustomColoursDialog(wxWindow* parent, const FaceColours& start, Preview preview_)
    : wxDialog(parent, wxID_ANY, "Custom Colours"), preview(std::move(preview_))
{
    auto* grid = new wxFlexGridSizer(2, 6, 12);
    for (int f = 0; f < kFaceCount; ++f) {
        grid->Add(new wxStaticText(this, wxID_ANY, kFaceNames[f]), 0, wxALIGN_CENTER_VERTICAL);
        // The dialog, as parent, owns and deletes the pickers; the array only points to them.
        pickers[f] = new wxColourPickerCtrl(this, wxID_ANY, ToColour(start[f]));
        pickers[f]->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent&) { preview(Colours()); });
        grid->Add(pickers[f]);
    }

    auto* schemes = new wxBoxSizer(wxHORIZONTAL);
    schemes->Add(new wxStaticText(this, wxID_ANY, "Start from:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    const std::pair<const char*, ColourScheme> starts[] = {
        { "Classic", ColourScheme::Classic },
        { "Standard", ColourScheme::Standard },
        { "Colour-Universal", ColourScheme::Universal },
    };
    for (const auto& [label, scheme] : starts) {
        auto* button = new wxButton(this, wxID_ANY, label);
        // The scheme is copied into the handler, which runs long after the loop variable is gone.
        button->Bind(wxEVT_BUTTON, [this, s = scheme](wxCommandEvent&) { StartFrom(s); });
        schemes->Add(button, 0, wxRIGHT, 4);
    }

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 12);
    top->Add(schemes, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
    SetSizerAndFit(top);
}

FaceColours CustomColoursDialog::Colours() const
{
    FaceColours colours;
    for (int f = 0; f < kFaceCount; ++f)
        colours[f] = FromColour(pickers[f]->GetColour());
    return colours;
}

void CustomColoursDialog::ShowColours(const FaceColours& colours)
{
    for (int f = 0; f < kFaceCount; ++f)
        pickers[f]->SetColour(ToColour(colours[f]));
    // SetColour sends no change event, so the preview is called here, once, after the whole set is
    // in place.
    preview(Colours());
}

void CustomColoursDialog::PickColour(Face face, Rgb colour)
{
    wxColourPickerCtrl* picker = pickers[static_cast<int>(face)];
    picker->SetColour(ToColour(colour));
    // SetColour alone would not reach the preview; the event made here runs the bound handler
    // before ProcessEvent returns.
    wxColourPickerEvent event(picker, picker->GetId(), picker->GetColour());
    picker->GetEventHandler()->ProcessEvent(event);
}

void CustomColoursDialog::StartFrom(ColourScheme scheme)
{
    ShowColours(SchemeColours(scheme));
}

std::optional<FaceColours> AskColoursInDialog(wxWindow* parent, const FaceColours& start,
                                              const CustomColoursDialog::Preview& preview)
{
    CustomColoursDialog dialog(parent, start, preview);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // ShowModal only hides the dialog, so its pickers can still be read.
    return dialog.Colours();
}
