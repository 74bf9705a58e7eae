// The main window's construction, menus and event table.
#include "MyFrame.h"

#include "CommandTable.h"
#include "StatisticsWindow.h"
#include "assets/icon.xpm"
#include "canvas/BestsFile.h"
#include "canvas/RubikCanvas.h"
#include "canvas/Settings.h"
#include "core/Simulator.h"
#include "store/SolveStore.h"

#include <map>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

// The toolkit tries the entries from the top, so the exit entry must stand before the one for any
// id, which would otherwise take its events.
wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_MENU(wxID_EXIT, MyFrame::OnQuit)
    EVT_MENU(wxID_ANY, MyFrame::OnMenu)
    EVT_TIMER(wxID_ANY, MyFrame::OnTimer)
wxEND_EVENT_TABLE()

namespace {

wxMenuBar* BuildMenuBar()
{
    // Every MenuName needs an entry here: the loop below looks menus up with [], which would
    // quietly insert a null pointer for a missing one and then call through it.
    std::map<MenuName, wxMenu*> menus = {
        { MenuName::File, new wxMenu },
        { MenuName::Action, new wxMenu },
        { MenuName::Speed, new wxMenu },
        { MenuName::Size, new wxMenu },
        { MenuName::Scheme, new wxMenu },
        { MenuName::Marks, new wxMenu },
        { MenuName::Practice, new wxMenu },
    };
    for (int i = 0; i < kMenuCommandCount; ++i) {
        const MenuCommand& c = kMenuCommands[i];
        if (c.separatorBefore)
            menus[c.menu]->AppendSeparator();
        if (c.menu == MenuName::Scheme || c.menu == MenuName::Marks)
            menus[c.menu]->AppendRadioItem(c.id, c.label);
        else if (FindCheckItem(c.id))
            menus[c.menu]->AppendCheckItem(c.id, c.label);
        else
            menus[c.menu]->Append(c.id, c.label);
    }
    auto* view = new wxMenu;
    view->AppendSubMenu(menus[MenuName::Scheme], "Colour Scheme");
    view->AppendSubMenu(menus[MenuName::Marks], "Sticker Marks");

    wxMenuBar* bar = new wxMenuBar;
    bar->Append(menus[MenuName::File], "File");
    bar->Append(menus[MenuName::Action], "Action");
    bar->Append(menus[MenuName::Speed], "RotSpeed");
    bar->Append(menus[MenuName::Size], "CubeSize");
    bar->Append(view, "View");
    bar->Append(menus[MenuName::Practice], "Practice");
    return bar;
}

std::unique_ptr<wxMenu> BuildPopupMenu()
{
    // Keyed by place, so the popup follows popupPosition and not the order of the rows: Quit,
    // fourth in the table but with place 8, comes last, after Undo at 1 and ToggleZSpin at 7. Of
    // two rows with the same place only the later would show.
    std::map<int, const MenuCommand*> byPlace;
    for (int i = 0; i < kMenuCommandCount; ++i)
        if (kMenuCommands[i].popupLabel)
            byPlace[kMenuCommands[i].popupPosition] = &kMenuCommands[i];
    auto popup = std::make_unique<wxMenu>();
    for (const auto& [place, c] : byPlace)
        popup->Append(c->id, c->popupLabel);
    return popup;
}

// The solve clock's field is as wide as a usual result with its note; the
// existing field takes the rest.
void LayOutStatusBar(wxStatusBar* bar)
{
    const int solveWidth = bar->GetTextExtent("Solved  0:41.2  57 moves  (best 0:38.9, 52 moves)").x + 24;
    const int widths[] = { -1, solveWidth };
    bar->SetStatusWidths(2, widths);
}

} // namespace

MyFrame::MyFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxFrame(parent, wxID_ANY, title, pos, size, style)
{
    SetIcon(wxIcon(icon_xpm));
    SetMenuBar(BuildMenuBar());
    LayOutStatusBar(CreateStatusBar(2, wxSTB_DEFAULT_STYLE, 0));

    timer = std::make_unique<wxTimer>(this, wxID_ANY);
    // False means repeating rather than one-shot. The timer starts before SetCanvas has been
    // called, so OnTimer has to test for the canvas.
    timer->Start(50, false);
}

MyFrame::~MyFrame()
{
    timer->Stop();
}

// `c` must not be null. The popup is handed to the canvas and the check marks are read from it, so
// neither step can be done in the constructor.
void MyFrame::SetCanvas(RubikCanvas* c)
{
    canvas = c;
    canvas->SetPopupMenu(BuildPopupMenu());
    ShowChecks();
}

void MyFrame::ShowChecks()
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar || !canvas)
        return;
    for (int i = 0; i < kCheckItemCount; ++i)
        bar->Check(kCheckItems[i].id, kCheckItems[i].checked(*canvas));
}

void MyFrame::OnQuit(wxCommandEvent& WXUNUSED(event))
{
    Destroy();
}

void MyFrame::OnTimer(wxTimerEvent& event)
{
    if (canvas)
        canvas->OnTimer(event);
    // The Statistics window shows a solve that ends, an import or an edit
    // on the next tick; reading whether the book changed costs nothing.
    if (StatisticsWindow* statistics = StatisticsWindow::Find())
        statistics->Update();
}

void MyFrame::OnMenu(wxCommandEvent& event)
{
    const MenuCommand* command = FindMenuCommand(event.GetId());
    if (command && canvas) {
        command->run(*canvas);
        ShowViewChoice();
        // The toolkit turns a check mark over by itself; the canvas decides.
        ShowChecks();
    } else {
        // Ids that are not in the table, and any id before a canvas is set, go on to other
        // handlers.
        event.Skip();
    }
}

void MyFrame::ShowViewChoice()
{
    // A radio item checks itself when chosen; a cancelled Custom… dialog
    // must check the scheme still in use again.
    static const int schemeIds[] = { ID_SCHEME_CLASSIC, ID_SCHEME_STANDARD, ID_SCHEME_UNIVERSAL,
                                     ID_SCHEME_CUSTOM };
    // Both arrays are indexed by the enum's value, so their order must match the enumerators of
    // ColourScheme and StickerMarks; a new enumerator without an id here would read past the end.
    static const int marksIds[] = { ID_MARKS_NONE, ID_MARKS_LETTERS, ID_MARKS_SHAPES };
    if (!canvas || !GetMenuBar())
        return;
    const ViewChoice& choice = canvas->GetViewChoice();
    GetMenuBar()->Check(schemeIds[static_cast<int>(choice.scheme)], true);
    GetMenuBar()->Check(marksIds[static_cast<int>(choice.marks)], true);
}

MyFrame* CreateMainWindow()
{
    MyFrame* frame = new MyFrame(nullptr, "Rubik's Cube", wxPoint(50, 50), wxSize(700, 600),
                                 wxDEFAULT_FRAME_STYLE);
    // WX_GL_DEPTH_SIZE takes the 16 after it as its value; the first 0 ends the list.
    int attributes[10] = { WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0, 0, 0, 0, 0, 0 };
    RubikCanvas* canvas = new RubikCanvas(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                          "RubikCanvas", attributes);
    frame->SetCanvas(canvas);
    // The order matters from here: ShowViewChoice follows the view settings file and ShowChecks
    // the practice file, so that the menus show what the canvas holds after each. SetCanvas has
    // already set the check marks once, but before these files were in use. The window is shown
    // last, with its marks in place.
    canvas->UseBestsFile(StandardBestsPath());
    canvas->UseViewSettingsFile(StandardSettingsPath());
    frame->ShowViewChoice();
    canvas->UseSolvesFile(SolveStore::StandardPath());
    canvas->UsePracticeFile(StandardSettingsPath());
    frame->ShowChecks();
    frame->Show(true);
    return frame;
}
