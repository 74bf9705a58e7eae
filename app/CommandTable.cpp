// The menu table.
#include "CommandTable.h"

#include "canvas/RubikCanvas.h"
#include "StatisticsWindow.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

namespace {

// Items that stand for a command code of the language: the same as the key.
template <int code>
void Key(RubikCanvas& c) { c.Command(code); }

// MenuAction is a bare function pointer with no room for data, so the size travels as a template
// argument and each row gets its own instantiation. The rows pair ID_SIZE_2 + k with size k + 2:
// id 112 + 6 = 118 makes the 8×8×8 cube. The next id, 119, is already ID_SPEED_UP.
template <int n>
void Size(RubikCanvas& c) { c.NewCube(n); }

// Destroys the window without a close event, so nothing can ask or refuse. The toolkit only queues
// a top-level window here and deletes it when idle; MyFrame::OnMenu relies on that, as it goes on
// using the frame and the canvas after this returns.
void Quit(RubikCanvas& c)
{
    if (wxWindow* frame = wxGetTopLevelParent(&c))
        frame->Destroy();
}

// Used for the fixed schemes; the Custom row calls ChooseCustomColours instead, whose dialog may
// be cancelled. The menu bar makes these rows radio items, and neighbouring radio items form one
// group: a separator between them would split it and let two schemes be checked at once.
template <ColourScheme scheme>
void Scheme(RubikCanvas& c) { c.ChooseScheme(scheme); }

// Does not touch the menu's radio mark: OnMenu reads the choice back from the canvas afterwards
// through ShowViewChoice, so the menu shows what the canvas really holds.
template <StickerMarks marks>
void Marks(RubikCanvas& c) { c.ChooseMarks(marks); }

} // namespace

// clang-format off
const MenuCommand kMenuCommands[] = {
//    id               menu              label                      does                                    popup label    place  separator before
    { ID_OPEN_FILE,    MenuName::File,   "Open File\tCtrl-O",       [](RubikCanvas& c) { c.LoadScript(); },   nullptr,       0,     false },
    { ID_SAVE_LOG,     MenuName::File,   "Save Log As\tCtrl-S",     [](RubikCanvas& c) { c.SaveLog(); },      nullptr,       0,     false },
    { ID_SAVE_IMAGE,   MenuName::File,   "Save Image As\tCtrl-W",   [](RubikCanvas& c) { c.SaveImage(); },    nullptr,       0,     false },
    { ID_QUIT,         MenuName::File,   "&Quit Vantor\tCtrl-Q",    Quit,                                     "Quit",        8,     true  },
    { ID_OPEN_MOVES,   MenuName::File,   "Open Moves...",           [](RubikCanvas& c) { c.OpenMoves(); },    nullptr,       0,     true  },
    { ID_SAVE_MOVES,   MenuName::File,   "Save Moves As...",        [](RubikCanvas& c) { c.SaveMoves(); },    nullptr,       0,     false },
    { ID_UNDO,         MenuName::Action, "Undo\tb",                 Key<'b'>,                                 "Undo",        1,     false },
    { ID_REDO,         MenuName::Action, "Redo\tf",                 Key<'f'>,                                 "Redo",        2,     false },
    { ID_SCRAMBLE,     MenuName::Action, "Scramble\ts",             Key<'s'>,                                 "Scramble",    3,     false },
    { ID_RESET,        MenuName::Action, "Reset\tr",                Key<'r'>,                                 "Reset",       4,     false },
    { ID_TRACE_BACK,   MenuName::Action, "Trace Back\tCtrl-B",      Key<'B'>,                                 "TraceBack",   5,     false },
    { ID_TRACE_FORE,   MenuName::Action, "Trace Fore\tCtrl-F",      Key<'F'>,                                 "TraceFore",   6,     false },
    { ID_TOGGLE_ZSPIN, MenuName::Action, "Toggle ZSpin\tCtrl-Z",    Key<'a'>,                                 "ToggleZSpin", 7,     false },
    { ID_PLAY_MOVES,   MenuName::Action, "Play Moves...\tCtrl-M",   [](RubikCanvas& c) { c.PlayMovesFromDialog(); }, nullptr, 0,    true  },
    { ID_COPY_MOVES,   MenuName::Action, "Copy Moves\tCtrl-C",      [](RubikCanvas& c) { c.CopyMoves(); },    nullptr,       0,     false },
    { ID_PASTE_MOVES,  MenuName::Action, "Paste Moves\tCtrl-V",     [](RubikCanvas& c) { c.PasteMoves(); },   nullptr,       0,     false },
    { ID_SOLVE,        MenuName::Action, "Solve\tCtrl-L",           [](RubikCanvas& c) { c.Sim().StartSolve(); },nullptr,       0,     false },
    { ID_SPEED_UP,     MenuName::Speed,  "Speed Up\t*",             Key<'*'>,                                 nullptr,       0,     false },
    { ID_SLOW_DOWN,    MenuName::Speed,  "Slow Dwon\t/",            Key<'/'>,                                 nullptr,       0,     false },
    { ID_SIZE_2,       MenuName::Size,   "2X2X2",                   Size<2>,                                  nullptr,       0,     false },
    { ID_SIZE_2 + 1,   MenuName::Size,   "3X3X3",                   Size<3>,                                  nullptr,       0,     false },
    { ID_SIZE_2 + 2,   MenuName::Size,   "4X4X4",                   Size<4>,                                  nullptr,       0,     false },
    { ID_SIZE_2 + 3,   MenuName::Size,   "5X5X5",                   Size<5>,                                  nullptr,       0,     false },
    { ID_SIZE_2 + 4,   MenuName::Size,   "6X6X6",                   Size<6>,                                  nullptr,       0,     false },
    { ID_SIZE_2 + 5,   MenuName::Size,   "7X7X7",                   Size<7>,                                  nullptr,       0,     false },
    { ID_SIZE_2 + 6,   MenuName::Size,   "8X8X8",                   Size<8>,                                  nullptr,       0,     false },
    { ID_SCHEME_CLASSIC,   MenuName::Scheme, "Classic",             Scheme<ColourScheme::Classic>,            nullptr,       0,     false },
    { ID_SCHEME_STANDARD,  MenuName::Scheme, "Standard",            Scheme<ColourScheme::Standard>,           nullptr,       0,     false },
    { ID_SCHEME_UNIVERSAL, MenuName::Scheme, "Colour-Universal",    Scheme<ColourScheme::Universal>,          nullptr,       0,     false },
    { ID_SCHEME_CUSTOM,    MenuName::Scheme, "Custom...",           [](RubikCanvas& c) { c.ChooseCustomColours(); }, nullptr, 0,    false },
    { ID_MARKS_NONE,       MenuName::Marks,  "None",                Marks<StickerMarks::None>,                nullptr,       0,     false },
    { ID_MARKS_LETTERS,    MenuName::Marks,  "Letters",             Marks<StickerMarks::Letters>,             nullptr,       0,     false },
    { ID_MARKS_SHAPES,     MenuName::Marks,  "Shapes",              Marks<StickerMarks::Shapes>,              nullptr,       0,     false },
    { ID_SPEED_KEYS,   MenuName::Practice, "Speed Keys\tCtrl-K",     [](RubikCanvas& c) { c.ToggleSpeedKeys(); },  nullptr,   0,     false },
    { ID_KEY_MAP,      MenuName::Practice, "Key Map...",              [](RubikCanvas& c) { c.EditKeyMap(); },   nullptr,       0,     false },
    { ID_NEW_SOLVE,    MenuName::Practice, "New Solve\tCtrl-N",      [](RubikCanvas& c) { c.NewSolve(); },     nullptr,       0,     false },
    { ID_INSPECTION,   MenuName::Practice, "Inspection",              [](RubikCanvas& c) { c.ToggleInspection(); }, nullptr,   0,     false },
    { ID_SESSIONS,     MenuName::Practice, "Sessions...",           ShowSessionsDialog,                       nullptr,       0,     false },
    { ID_STATISTICS,   MenuName::Practice, "Statistics...\tCtrl-T", [](RubikCanvas& c) { StatisticsWindow::Open(c); }, nullptr, 0, false },
};
// clang-format on

const int kMenuCommandCount = static_cast<int>(sizeof kMenuCommands / sizeof kMenuCommands[0]);

// A row here does two jobs: BuildMenuBar makes an item checkable when FindCheckItem knows its id,
// and ShowChecks copies what `checked` gives into the menu bar. Each id therefore needs a row in
// kMenuCommands too, since the toolkit can only check an item that the bar contains.
const CheckItem kCheckItems[] = {
    { ID_SPEED_KEYS, [](const RubikCanvas& c) { return c.SpeedKeysOn(); } },
    { ID_INSPECTION, [](const RubikCanvas& c) { return c.InspectionOn(); } },
};

// Counted here because the header declares the array without a bound, so sizeof works only where
// the rows are seen.
const int kCheckItemCount = static_cast<int>(sizeof kCheckItems / sizeof kCheckItems[0]);

// Also the test for whether an item takes a check mark: 160 (ID_SPEED_KEYS) finds the first row,
// while 161 (ID_KEY_MAP) finds none and becomes a plain item. The result points into the static
// table, so it stays valid and must not be deleted.
const CheckItem* FindCheckItem(int id)
{
    for (const CheckItem& c : kCheckItems)
        if (c.id == id)
            return &c;
    return nullptr;
}

// Bar and popup items carry the same ids, so one search serves both. It stops at the first match,
// so a later row that repeated an id would never run. For example 114, which is ID_SIZE_2 + 2,
// gives the row 4X4X4, whose action is Size<4>.
const MenuCommand* FindMenuCommand(int id)
{
    for (const MenuCommand& c : kMenuCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}
