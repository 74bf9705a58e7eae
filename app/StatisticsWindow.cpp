// The Statistics window and the Sessions dialog over the book of solves.
#include "StatisticsWindow.h"

#include "canvas/CanvasDialogs.h"
#include "canvas/RubikCanvas.h"
#include "core/SolveLog.h"
#include "model/Notation.h"
#include "store/SolveFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/graphics.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

namespace {

// Shows the solves of a SolveLog as figures, a graph and a list, and lets the user edit, replay,
// import and export them. The log holds the data; the widgets read from it when they draw, and a
// row of the list is an index into log.Solves(). An edit goes to the log first and then through
// Update, which compares change counts and refreshes the widgets. One window exists at a time,
// held in this pointer: Open sets it and the destructor clears it. Questions go through
// PracticeDialogs and CanvasDialogs, and the sessions dialog works on the same log.
StatisticsWindow* theWindow = nullptr;

// Shows the penalty along with the time: +2 is added in before the sign is put on, while a DNF
// keeps the clock time in brackets. A value outside the three cases gives the plain time.
std::string TimeText(const SolveRecord& s)
{
    const std::string clock = FormatSeconds(static_cast<double>(s.millis), true);
    switch (s.penalty) {
    case Penalty::None: return clock;
    case Penalty::PlusTwo: return FormatSeconds(static_cast<double>(s.millis + kPlusTwoMillis), true) + "+";
    case Penalty::Dnf: return "DNF(" + clock + ")";
    }
    return clock;
}

// A step for axis marks of about `span / marks`: 1, 2 or 5 times a power of ten.
double NiceStep(double span, int marks)
{
    // The span has to be above zero for the logarithm. A span of 22.8 with 5 marks gives a rough
    // step of 4.56 and a power of 1; 1 and 2 are too small, so the step is 5.
    const double rough = span / std::max(1, marks);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

wxString Number(double value)
{
    // Rounding to hundredths clears the noise of repeated adding from the axis labels; %g then
    // drops trailing zeros, so 12.50 shows as 12.5.
    return wxString::Format("%g", std::round(value * 100) / 100);
}

} // namespace

// --- The graph: each solve's time, and the rolling ao5 and ao12 over them ---

class GraphPanel : public wxPanel {
public:
    GraphPanel(wxWindow* parent, SolveLog& log) : wxPanel(parent, wxID_ANY), log(log)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetMinSize(wxSize(420, 220));
        Bind(wxEVT_PAINT, &GraphPanel::OnPaint, this);
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) { Refresh(); e.Skip(); });
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (gc)
            Draw(*gc, GetClientSize());
    }

    // Finds the range, widens it to whole steps, fixes the X and Y mappings and then draws grid,
    // solves, averages and key, so that later parts lie over earlier ones. A plot area under 20
    // pixels either way stays blank.
    void Draw(wxGraphicsContext& gc, wxSize size)
    {
        const SessionStats& stats = log.Stats();
        const size_t n = stats.Count();
        const double left = 58, right = 12, top = 24, bottom = 40;
        const double w = size.x - left - right, h = size.y - top - bottom;
        if (w < 20 || h < 20)
            return;
        gc.SetFont(*wxSMALL_FONT, *wxBLACK);

        // The range of the times and averages, in seconds.
        double low = 1e300, high = -1e300;
        // A solve without a time leaves the range alone. The averages need no look of their own,
        // since a mean lies between the times it is made of.
        for (size_t i = 0; i < n; ++i)
            if (const SolveTime t = stats.At(i)) {
                low = std::min(low, *t / 1000.0);
                high = std::max(high, *t / 1000.0);
            }
        const bool empty = low > high;
        if (empty) {
            low = 0;
            high = 10;
        }
        // A single time, or several nearly equal, would give a span close to zero, which breaks
        // both the logarithm in NiceStep and the division in Y. One time of 12 s becomes 11.5 to
        // 12.5.
        if (high - low < 1) {
            low -= 0.5;
            high += 0.5;
        }
        const double yStep = NiceStep(high - low, 5);
        // Both ends move outwards to a multiple of the step, so the grid meets the edges: 10.3 to
        // 33.1 with a step of 5 becomes 10 to 35.
        low = std::floor(low / yStep) * yStep;
        high = std::ceil(high / yStep) * yStep;
        // At least two, since X divides by count - 1; a single solve then sits on the left edge.
        const size_t count = std::max<size_t>(n, 2);
        const auto X = [&](double i) { return left + w * i / static_cast<double>(count - 1); };
        const auto Y = [&](double seconds) { return top + h * (high - seconds) / (high - low); };

        // Axes, marks and their labels.
        gc.SetPen(wxPen(wxColour(220, 220, 220)));
        // The half step of slack keeps the top line when repeated adding lands v slightly above
        // high.
        for (double v = low; v <= high + yStep / 2; v += yStep) {
            gc.StrokeLine(left, Y(v), left + w, Y(v));
            double tw, th;
            gc.GetTextExtent(Number(v), &tw, &th);
            gc.DrawText(Number(v), left - 6 - tw, Y(v) - th / 2);
        }
        // Solve numbers are whole, so the step is at least 1. With 100 solves the rough step of
        // 16.7 becomes 20, and the marks read 1, 21, 41, 61 and 81, as k counts from 0.
        const double xStep = std::max(1.0, NiceStep(static_cast<double>(count), 6));
        for (double k = 0; k < count; k += xStep) {
            const double x = X(k);
            gc.StrokeLine(x, top, x, top + h);
            double tw, th;
            gc.GetTextExtent(Number(k + 1), &tw, &th);
            gc.DrawText(Number(k + 1), x - tw / 2, top + h + 4);
        }
        gc.SetPen(wxPen(*wxBLACK));
        gc.StrokeLine(left, top, left, top + h);
        gc.StrokeLine(left, top + h, left + w, top + h);
        double tw, th;
        gc.GetTextExtent("solve", &tw, &th);
        gc.DrawText("solve", left + w / 2 - tw / 2, top + h + 6 + th);
        gc.GetTextExtent("seconds", &tw, &th);
        gc.DrawText("seconds", 4, top + h / 2 + tw / 2, M_PI / 2);
        if (empty) {
            gc.GetTextExtent("No solves in this session yet", &tw, &th);
            gc.DrawText("No solves in this session yet", left + w / 2 - tw / 2, top + h / 2 - th / 2);
            return;
        }

        // At most about two solves a pixel are drawn.
        const size_t stride = std::max<size_t>(1, n / static_cast<size_t>(std::max(1.0, 2 * w)));
        gc.SetPen(wxPen(wxColour(150, 150, 150)));
        gc.SetBrush(wxBrush(wxColour(150, 150, 150)));
        for (size_t i = 0; i < n; i += stride) {
            if (const SolveTime t = stats.At(i)) {
                gc.DrawEllipse(X(static_cast<double>(i)) - 1.5, Y(*t / 1000.0) - 1.5, 3, 3);
            } else {
                // A solve without a time has no height on the scale, so it gets a red tick at the
                // top edge. The grey pen goes back at once because the next dot is outlined with
                // it.
                gc.SetPen(wxPen(wxColour(200, 40, 40)));
                gc.StrokeLine(X(static_cast<double>(i)), top, X(static_cast<double>(i)), top + 6);
                gc.SetPen(wxPen(wxColour(150, 150, 150)));
            }
        }
        // Where the average is not a time, the line breaks off and the next time starts a new
        // piece with MoveToPoint, so no stroke bridges the gap.
        const auto Rolling = [&](Average average, const wxColour& colour) {
            wxGraphicsPath path = gc.CreatePath();
            bool drawing = false;
            for (size_t i = 0; i < n; i += stride) {
                const Figure f = stats.Rolling(average, i);
                if (!f.IsTime()) {
                    drawing = false;
                    continue;
                }
                const double x = X(static_cast<double>(i)), y = Y(f.Millis() / 1000.0);
                if (drawing)
                    path.AddLineToPoint(x, y);
                else
                    path.MoveToPoint(x, y);
                drawing = true;
            }
            gc.SetPen(wxPen(colour, 2));
            gc.StrokePath(path);
        };
        Rolling(Average::Ao12, wxColour(230, 140, 20));
        Rolling(Average::Ao5, wxColour(30, 90, 210));

        // The key.
        double x = left + 4;
        // The calls share x: each moves it past a stroke of 16 pixels, a gap of 4, the name and a
        // gap of 8, so the entries follow one another whatever the font.
        const auto Key = [&](const wxString& name, const wxColour& colour) {
            gc.SetPen(wxPen(colour, 2));
            gc.StrokeLine(x, 10, x + 16, 10);
            gc.GetTextExtent(name, &tw, &th);
            gc.DrawText(name, x + 20, 10 - th / 2);
            x += 28 + tw;
        };
        Key("time", wxColour(150, 150, 150));
        Key("ao5", wxColour(30, 90, 210));
        Key("ao12", wxColour(230, 140, 20));
    }

    SolveLog& log;
};

// --- The list of solves: virtual, so its length does not matter ---

class SolvesList : public wxListCtrl {
public:
    SolvesList(wxWindow* parent, SolveLog& log)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 220),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES),
          log(log)
    {
        const std::pair<const char*, int> columns[] = {
            {"No.", 60}, {"Time", 90}, {"ao5", 70}, {"ao12", 70}, {"Moves", 60}, {"Date", 130}, {"Comment", 200}};
        int i = 0;
        for (const auto& [name, width] : columns)
            AppendColumn(name, i++ == 6 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT, width);
    }

    // The control asks for a cell's text when it needs it, so nothing is copied into the list. The
    // test on the row covers the time between a change in the log and the next Update, when rows
    // that are gone may still be asked for.
    wxString OnGetItemText(long item, long column) const override
    {
        if (item < 0 || static_cast<size_t>(item) >= log.Solves().size())
            return wxString();
        const SolveRecord& s = log.Solves()[static_cast<size_t>(item)];
        const SessionStats& stats = log.Stats();
        switch (column) {
        case 0: return wxString::Format("%ld", item + 1);
        case 1: return TimeText(s);
        case 2: return stats.Count() > static_cast<size_t>(item) ? stats.Rolling(Average::Ao5, item).Text(true) : "";
        case 3: return stats.Count() > static_cast<size_t>(item) ? stats.Rolling(Average::Ao12, item).Text(true) : "";
        case 4: return s.moves > 0 ? wxString::Format("%d", s.moves) : wxString("-");
        case 5: return LocalDateText(s.startedMillis, false);
        case 6: return wxString::FromUTF8(s.comment.substr(0, s.comment.find('\n')));
        }
        return wxString();
    }

private:
    SolveLog& log;
};

// --- Questions ---

PracticeDialogs& PracticeDialogs::Current()
{
    static PracticeDialogs current = Standard();
    return current;
}

PracticeDialogs PracticeDialogs::Standard()
{
    PracticeDialogs d;
    d.confirm = [](const wxString& message, const wxString& caption) {
        return wxMessageBox(message, caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) == wxYES;
    };
    // Cancel gives nullopt, which callers must tell apart from an empty text confirmed with OK.
    d.askText = [](const wxString& prompt, const wxString& caption,
                   const wxString& initial) -> std::optional<wxString> {
        wxTextEntryDialog dialog(nullptr, prompt, caption, initial);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return dialog.GetValue();
    };
    d.tell = [](const wxString& text, const wxString& caption) {
        wxMessageBox(text, caption, wxOK | wxICON_INFORMATION);
    };
    return d;
}

// --- The window ---

StatisticsWindow* StatisticsWindow::Open(RubikCanvas& canvas)
{
    // The constructor relies on this test, since it dereferences Solves().
    if (!canvas.Solves())
        return nullptr;
    if (!theWindow)
        theWindow = new StatisticsWindow(wxGetTopLevelParent(&canvas), canvas);
    theWindow->Show();
    theWindow->Raise();
    // The latest solves in view, once the list has its size on the screen.
    theWindow->CallAfter([] {
        // Runs later from the event loop, so theWindow is read again at that time instead of being
        // captured; the window may have closed by then.
        if (theWindow && theWindow->List()->GetItemCount() > 0)
            theWindow->List()->EnsureVisible(theWindow->List()->GetItemCount() - 1);
    });
    return theWindow;
}

StatisticsWindow* StatisticsWindow::Find() { return theWindow; }

StatisticsWindow::StatisticsWindow(wxWindow* parent, RubikCanvas& canvas)
    : wxFrame(parent, wxID_ANY, "Statistics", wxDefaultPosition, wxSize(760, 640),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      canvas(canvas), log(*canvas.Solves())
{
    log.ShowSize(canvas.Sim().Cube().size);
    log.Retry();

    wxPanel* panel = new wxPanel(this);
    title = new wxStaticText(panel, wxID_ANY, "");
    title->SetFont(title->GetFont().Bold());
    figures = new wxStaticText(panel, wxID_ANY, "");
    // FiguresText lines its columns up with spaces, which works only in a fixed-width font.
    figures->SetFont(wxFontInfo(figures->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
    graph = new GraphPanel(panel, log);
    list = new SolvesList(panel, log);

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(figures, 0, wxALL, 6);
    top->Add(graph, 1, wxEXPAND | wxALL, 6);

    const auto AddButton = [&](wxSizer* row, const wxString& label, std::function<void()> run) {
        wxButton* button = new wxButton(panel, wxID_ANY, label);
        button->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        row->Add(button, 0, wxRIGHT, 4);
        return button;
    };
    wxBoxSizer* solveRow = new wxBoxSizer(wxHORIZONTAL);
    AddButton(solveRow, "No penalty", [this] { SetPenalty(static_cast<int>(Penalty::None)); });
    AddButton(solveRow, "+2", [this] { SetPenalty(static_cast<int>(Penalty::PlusTwo)); });
    AddButton(solveRow, "DNF", [this] { SetPenalty(static_cast<int>(Penalty::Dnf)); });
    AddButton(solveRow, "Comment...", [this] { EditComment(); });
    AddButton(solveRow, "Delete...", [this] { DeleteSolve(); });
    AddButton(solveRow, "Copy", [this] { CopySolve(); });
    wxBoxSizer* replayRow = new wxBoxSizer(wxHORIZONTAL);
    AddButton(replayRow, "Replay", [this] { Replay(); });
    speed = new wxChoice(panel, wxID_ANY);
    // The order has to match the speeds in ReplaySpeed, which goes by position; the selection of 2
    // below is 1x.
    for (const char* s : {"1/4x", "1/2x", "1x", "2x", "4x"})
        speed->Append(s);
    speed->SetSelection(2);
    replayRow->Add(new wxStaticText(panel, wxID_ANY, "at"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    replayRow->Add(speed, 0, wxRIGHT, 16);
    AddButton(replayRow, "Import...", [this] { Import(); });
    AddButton(replayRow, "Export...", [this] { Export(); });

    wxBoxSizer* all = new wxBoxSizer(wxVERTICAL);
    all->Add(title, 0, wxALL, 6);
    all->Add(top, 0, wxEXPAND);
    all->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    all->Add(solveRow, 0, wxALL, 6);
    all->Add(replayRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    panel->SetSizer(all);

    // 'p' and Escape stop a replay from here as they do in the main window.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // The hook sees a key before the focused control does. It takes the key only while moves
        // play and no modifier is held; otherwise Skip passes it on to its usual use.
        const bool stopKey = e.GetKeyCode() == 'P' || e.GetKeyCode() == WXK_ESCAPE;
        if (stopKey && !e.HasAnyModifiers() && this->canvas.Sim().MovesPlaying())
            this->canvas.Sim().Command('p');
        else
            e.Skip();
    });
    Update();
}

StatisticsWindow::~StatisticsWindow()
{
    // Lets Open make a new window, and Find give null instead of a dangling pointer.
    if (theWindow == this)
        theWindow = nullptr;
}

// Costs little when nothing has changed, as it returns once the log's change count equals the one
// last shown. Methods here that alter the log call it straight afterwards.
void StatisticsWindow::Update()
{
    const int size = canvas.Sim().Cube().size;
    // A change of size waits until the cube has settled and no moves play, so the list does not
    // switch to another size in the middle of a replay.
    if (size != log.Size() && canvas.Sim().Settled() && !canvas.Sim().MovesPlaying())
        log.ShowSize(size);
    if (log.Changes() == shownChanges)
        return;
    // Taken before SetItemCount, while the control still holds the old number of rows. Only growth
    // scrolls to the end; a changed penalty or a deletion does not.
    const bool grew = log.Solves().size() > static_cast<size_t>(list->GetItemCount());
    shownChanges = log.Changes();
    list->SetItemCount(static_cast<long>(log.Solves().size()));
    list->Refresh();
    if (grew && !log.Solves().empty())
        list->EnsureVisible(static_cast<long>(log.Solves().size()) - 1);
    const Session& session = log.CurrentSession();
    title->SetLabel(wxString::FromUTF8(SizeName(session.size) + "  ·  " + session.name + "  ·  " +
                                       SolveCountText(log.Solves().size()) +
                                       (log.Kept() ? "" : "  (not kept: the solves database cannot be used)")));
    ShowFigures();
    graph->Refresh();
    GetChildren().front()->Layout();
}

void StatisticsWindow::ShowFigures() { figures->SetLabel(FiguresText()); }

wxString StatisticsWindow::FiguresText() const
{
    const SessionStats& stats = log.Stats();
    std::ostringstream text;
    char line[96];
    std::snprintf(line, sizeof line, "%-7s %9s %9s\n", "", "current", "best");
    text << line;
    // Three cases: none for an empty session, DNF when the newest solve has no time, else its
    // time. The count is tested first because Count() - 1 would wrap round at zero.
    const Figure last = stats.Count() ? (stats.At(stats.Count() - 1)
                                             ? Figure::Time(static_cast<double>(*stats.At(stats.Count() - 1)))
                                             : Figure::Dnf())
                                      : Figure::None();
    std::snprintf(line, sizeof line, "%-7s %9s %9s\n", "single", last.Text(true).c_str(),
                  stats.BestSingle().Text(true).c_str());
    text << line;
    for (Average average : kAverages) {
        std::snprintf(line, sizeof line, "%-7s %9s %9s\n", RuleOf(average).name,
                      stats.Current(average).Text(true).c_str(), stats.Best(average).Text(true).c_str());
        text << line;
    }
    std::snprintf(line, sizeof line, "%-7s %9s\n%-7s %9s", "mean", stats.Mean().Text(true).c_str(), "sd",
                  stats.StandardDeviation().Text(true).c_str());
    text << line;
    return wxString::FromUTF8(text.str());
}

wxListCtrl* StatisticsWindow::List() { return list; }

std::string StatisticsWindow::Title() const { return title->GetLabel().utf8_string(); }

// Gives -1 with nothing selected, which the actions on a solve take as a reason to do nothing.
long StatisticsWindow::Selected() const
{
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void StatisticsWindow::Select(long row)
{
    const long old = Selected();
    if (old >= 0)
        list->SetItemState(old, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

double StatisticsWindow::ReplaySpeed() const
{
    const double speeds[] = {0.25, 0.5, 1, 2, 4};
    const int chosen = speed->GetSelection();
    return chosen >= 0 && chosen < 5 ? speeds[chosen] : 1.0;
}

void StatisticsWindow::SetReplaySpeed(int choice) { speed->SetSelection(choice); }

// The selected row is the index in the log. It is selected again after Update, so that another
// penalty can be tried on the same solve.
void StatisticsWindow::SetPenalty(int penalty)
{
    const long row = Selected();
    if (row < 0)
        return;
    log.SetPenalty(static_cast<size_t>(row), static_cast<Penalty>(penalty));
    Update();
    Select(row);
}

void StatisticsWindow::EditComment()
{
    const long row = Selected();
    if (row < 0)
        return;
    const std::optional<wxString> comment = PracticeDialogs::Current().askText(
        "Comment on solve " + std::to_string(row + 1) + ":", "Comment",
        wxString::FromUTF8(log.Solves()[static_cast<size_t>(row)].comment));
    if (!comment)
        return;
    log.SetComment(static_cast<size_t>(row), comment->utf8_string());
    Update();
}

void StatisticsWindow::DeleteSolve()
{
    const long row = Selected();
    if (row < 0)
        return;
    // Refers into the log's own list, so it serves for the question alone and is not used after
    // Delete.
    const SolveRecord& solve = log.Solves()[static_cast<size_t>(row)];
    const wxString question = wxString::FromUTF8("Delete solve " + std::to_string(row + 1) + " (" +
                                                 TimeText(solve) + ", " + LocalDateText(solve.startedMillis, false) +
                                                 ")? It cannot be brought back.");
    if (!PracticeDialogs::Current().confirm(question, "Delete Solve"))
        return;
    log.Delete(static_cast<size_t>(row));
    Update();
    // Selects the solve that moved up into the gap, or the new last one: after deleting row 9 of
    // rows 0 to 9, min(9, 8) gives 8.
    if (!log.Solves().empty())
        Select(std::min<long>(row, static_cast<long>(log.Solves().size()) - 1));
}

void StatisticsWindow::CopySolve()
{
    const long row = Selected();
    if (row < 0)
        return;
    const std::optional<SolveRecord> solve = log.Details(static_cast<size_t>(row));
    // The order matters: the clipboard is opened only when there is a solve to put on it, so the
    // early return does not leave it open.
    if (!solve || !wxTheClipboard->Open())
        return;
    // The clipboard takes over the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(SolveAsText(*solve))));
    wxTheClipboard->Close();
}

void StatisticsWindow::Replay()
{
    const long row = Selected();
    if (row < 0)
        return;
    const std::optional<SolveRecord> solve = log.Details(static_cast<size_t>(row));
    if (!solve)
        return;
    // The scramble is kept as text and read for the solve's own size. This comes before the canvas
    // is touched, so an unreadable one leaves the cube as it was.
    const ParsedMoves scramble = ParseMoves(solve->scramble, solve->size);
    if (scramble.error) {
        CanvasDialogs::Current().showError("The scramble of this solve cannot be read: " +
                                               wxString::FromUTF8(scramble.error->message),
                                           "Cannot Replay");
        return;
    }
    // There is no return here: with an empty list of twists, ReplaySolve gets the scramble alone.
    if (solve->twists.empty()) {
        CanvasDialogs::Current().showError("This solve was kept without its moves (it was imported), so "
                                           "only its scramble is shown.",
                                           "Cannot Replay");
    }
    canvas.Sim().ReplaySolve(solve->size, scramble.twists, solve->twists, ReplaySpeed());
    canvas.Refresh(false);
    // The cube is what to watch now: its window comes in front of this one
    // and takes the keys, so that 'p' stops the replay there.
    if (wxWindow* frame = wxGetTopLevelParent(&canvas))
        frame->Raise();
    canvas.SetFocus();
}

void StatisticsWindow::Import()
{
    const wxString path = CanvasDialogs::Current().choosePath(
        "Import solves (a csTimer export or a Twisty Timer backup)", "", "",
        "Solves files (*.json;*.txt;*.csv)|*.json;*.txt;*.csv|All files|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    std::ifstream in(static_cast<const char*>(path.fn_str()), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open leaves failbit set without eofbit, which this catches before the
    // empty bytes reach the reader.
    if (!in.good() && !in.eof()) {
        CanvasDialogs::Current().showError("Cannot read " + path, "Cannot Import");
        return;
    }
    const SolvesFile file = ReadSolvesFile(bytes);
    if (!file.error.empty()) {
        CanvasDialogs::Current().showError(path + ": " + wxString::FromUTF8(file.error) +
                                               "\nNothing was imported.",
                                           "Cannot Import");
        return;
    }
    const std::optional<ImportCount> count = log.Import(file);
    if (!count) {
        CanvasDialogs::Current().showError(wxString::FromUTF8(log.Problem()) + "\nNothing was imported.",
                                           "Cannot Import");
        return;
    }
    Update();
    PracticeDialogs::Current().tell(
        wxString::Format("Added %zu solves from %s (%s); %zu were there already; %zu of other puzzles "
                         "were skipped.",
                         count->added, path, file.format, count->duplicates, file.otherPuzzles),
        "Import");
}

void StatisticsWindow::Export()
{
    const Session& session = log.CurrentSession();
    const wxString path = CanvasDialogs::Current().choosePath(
        "Export the session as CSV", wxString::FromUTF8(session.name + ".csv"), "csv",
        "CSV files (*.csv)|*.csv", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    std::ofstream out(static_cast<const char*>(path.fn_str()), std::ios::binary | std::ios::trunc);
    log.ExportCsv(out);
    // Closing flushes the rest, so the one test after it covers both a file that did not open and
    // a write that failed.
    out.close();
    if (!out)
        CanvasDialogs::Current().showError("Cannot write " + path, "Cannot Export");
}

// --- Sessions ---

void ShowSessionsDialog(RubikCanvas& canvas)
{
    SolveLog* log = canvas.Solves();
    if (!log)
        return;
    log->ShowSize(canvas.Sim().Cube().size);
    if (!log->Kept()) {
        PracticeDialogs::Current().tell("Sessions are kept in the solves database, which cannot be used:\n" +
                                            wxString::FromUTF8(log->Problem()),
                                        "Sessions");
        return;
    }
    // Making or renaming a session comes back here and reads the list anew, so a new session can
    // be chosen at once. Cancelling the list or choosing a session ends the loop.
    for (;;) {
        const std::vector<Session> sessions = log->Sessions();
        wxArrayString names;
        int current = 0;
        for (size_t i = 0; i < sessions.size(); ++i) {
            names.Add(wxString::FromUTF8(sessions[i].name) +
                      wxString::Format("  (%lld solves)", static_cast<long long>(sessions[i].solves)));
            if (sessions[i].id == log->CurrentSession().id)
                current = static_cast<int>(i);
        }
        // Two actions follow the sessions, told apart by position: with 3 sessions, 0 to 2 are
        // sessions, 3 makes a new one and 4 renames the current one.
        names.Add("New session...");
        names.Add("Rename \"" + wxString::FromUTF8(log->CurrentSession().name) + "\"...");
        wxSingleChoiceDialog dialog(wxGetTopLevelParent(&canvas),
                                    wxString::FromUTF8("Sessions of the " + SizeName(log->Size()) +
                                                       ": choose one to make it current."),
                                    "Sessions", names);
        dialog.SetSelection(current);
        if (dialog.ShowModal() != wxID_OK)
            return;
        const int chosen = dialog.GetSelection();
        const int count = static_cast<int>(sessions.size());
        if (chosen == count || chosen == count + 1) {
            const bool making = chosen == count;
            const std::optional<wxString> name = PracticeDialogs::Current().askText(
                making ? "Name of the new session:" : "New name of the session:",
                making ? "New Session" : "Rename Session",
                making ? wxString::Format("Session %d", count + 1)
                       : wxString::FromUTF8(log->CurrentSession().name));
            // A cancelled question counts as done, so only a name the log refuses brings the
            // message.
            const bool done = !name || (making ? log->NewSession(name->utf8_string())
                                               : log->RenameSession(log->CurrentSession().id, name->utf8_string()));
            if (!done)
                PracticeDialogs::Current().tell("There is a session of that name already, or the name is empty.",
                                                making ? "New Session" : "Rename Session");
            continue;
        }
        if (chosen < 0)
            return;
        log->SwitchSession(sessions[static_cast<size_t>(chosen)].id);
        return;
    }
}
