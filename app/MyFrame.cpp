// The main window's construction, menu table and event table.
#include "MyFrame.h"

#include "canvas/RubikCanvas.h"
#include "assets/icon.xpm"

#include <wx/icon.h>
#include <wx/menu.h>

const char kHelpText[] = "SHIFT + left mouse button twists entire cube";

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_MENU(wxID_EXIT, MyFrame::OnQuit)
    EVT_SIZE(MyFrame::OnSize)
    EVT_MOVE(MyFrame::OnMove)
    EVT_TIMER(wxID_ANY, MyFrame::OnTimer)
    EVT_MENU(ID_OPEN_FILE, MyFrame::OnLoadScript)
    EVT_MENU(ID_SAVE_LOG, MyFrame::OnSaveLog)
    EVT_MENU(ID_SAVE_IMAGE, MyFrame::OnSaveImage)
    EVT_MENU(ID_UNDO, MyFrame::OnCommandItem)
    EVT_MENU(ID_REDO, MyFrame::OnCommandItem)
    EVT_MENU(ID_SCRAMBLE, MyFrame::OnCommandItem)
    EVT_MENU(ID_RESET, MyFrame::OnCommandItem)
    EVT_MENU(ID_TRACE_BACK, MyFrame::OnCommandItem)
    EVT_MENU(ID_TRACE_FORE, MyFrame::OnCommandItem)
    EVT_MENU(ID_TOGGLE_ZSPIN, MyFrame::OnCommandItem)
    EVT_MENU(ID_QUIT, MyFrame::OnQuit)
    EVT_MENU(ID_SPEED_UP, MyFrame::OnCommandItem)
    EVT_MENU(ID_SLOW_DOWN, MyFrame::OnCommandItem)
    EVT_MENU_RANGE(ID_SIZE_2, ID_SIZE_2 + 6, MyFrame::OnCubeSize)
wxEND_EVENT_TABLE()

MyFrame::MyFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxFrame(parent, wxID_ANY, title, pos, size, style)
{
    SetIcon(wxIcon(icon_xpm));

    wxMenuBar* menuBar = new wxMenuBar;
    wxMenu* file = new wxMenu;
    file->Append(ID_OPEN_FILE, "Open File\tCtrl-O");
    file->Append(ID_SAVE_LOG, "Save Log As\tCtrl-S");
    file->Append(ID_SAVE_IMAGE, "Save Image As\tCtrl-W");
    file->AppendSeparator();
    file->Append(ID_QUIT, "&Quit Vantor\tCtrl-Q");

    wxMenu* action = new wxMenu;
    action->Append(ID_UNDO, "Undo\tb");
    action->Append(ID_REDO, "Redo\tf");
    action->Append(ID_SCRAMBLE, "Scramble\ts");
    action->Append(ID_RESET, "Reset\tr");
    action->Append(ID_TRACE_BACK, "Trace Back\tCtrl-B");
    action->Append(ID_TRACE_FORE, "Trace Fore\tCtrl-F");
    action->Append(ID_TOGGLE_ZSPIN, "Toggle ZSpin\tCtrl-Z");

    wxMenu* speed = new wxMenu;
    speed->Append(ID_SPEED_UP, "Speed Up\t*");
    speed->Append(ID_SLOW_DOWN, "Slow Dwon\t/");

    wxMenu* sizes = new wxMenu;
    for (int n = 2; n <= 8; ++n)
        sizes->Append(ID_SIZE_2 + n - 2, wxString::Format("%dX%dX%d", n, n, n));

    menuBar->Append(file, "File");
    menuBar->Append(action, "Action");
    menuBar->Append(speed, "RotSpeed");
    menuBar->Append(sizes, "CubeSize");
    SetMenuBar(menuBar);

    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0);
    SetStatusText(kHelpText, 0);

    timer = new wxTimer(this, wxID_ANY);
    timer->Start(50, false);
}

MyFrame::~MyFrame()
{
    timer->Stop();
    delete timer;
}

void MyFrame::OnQuit(wxCommandEvent& WXUNUSED(event))
{
    Destroy();
}

void MyFrame::OnTimer(wxTimerEvent& event)
{
    if (canvas)
        canvas->OnTimer(event);
}

void MyFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

void MyFrame::OnMove(wxMoveEvent& event)
{
    event.Skip();
}

void MyFrame::OnLoadScript(wxCommandEvent& event)
{
    if (canvas)
        canvas->LoadScript(event);
}

void MyFrame::OnSaveLog(wxCommandEvent& event)
{
    if (canvas)
        canvas->SaveLog(event);
}

void MyFrame::OnSaveImage(wxCommandEvent& event)
{
    if (canvas)
        canvas->SaveImage(event);
}

// Menu items that stand for a command character.
void MyFrame::OnCommandItem(wxCommandEvent& event)
{
    int code = 0;
    switch (event.GetId()) {
    case ID_UNDO:         code = 'b'; break;
    case ID_REDO:         code = 'f'; break;
    case ID_SCRAMBLE:     code = 's'; break;
    case ID_RESET:        code = 'r'; break;
    case ID_TRACE_BACK:   code = 'B'; break;
    case ID_TRACE_FORE:   code = 'F'; break;
    case ID_TOGGLE_ZSPIN: code = 'a'; break; // the spin is toggled by 'a'
    case ID_SPEED_UP:     code = '*'; break;
    case ID_SLOW_DOWN:    code = '/'; break;
    }
    if (canvas && code)
        canvas->Command(code);
}

void MyFrame::OnCubeSize(wxCommandEvent& event)
{
    if (canvas)
        canvas->NewCube(event.GetId() - ID_SIZE_2 + 2);
}

MyFrame* CreateMainWindow()
{
    MyFrame* frame = new MyFrame(nullptr, "Rubik's Cube", wxPoint(50, 50), wxSize(700, 600),
                                 wxDEFAULT_FRAME_STYLE);
    int attributes[10] = { WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0, 0, 0, 0, 0, 0 };
    RubikCanvas* canvas = new RubikCanvas(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                          "RubikCanvas", attributes);
    frame->SetCanvas(canvas);
    frame->Show(true);
    return frame;
}
