// The menu table.
#include "CommandTable.h"

// clang-format off
const MenuCommand kMenuCommands[] = {
//    id               menu              label                      code  popup label    place  separator before
    { ID_OPEN_FILE,    MenuName::File,   "Open File\tCtrl-O",       0,    nullptr,       0,     false },
    { ID_SAVE_LOG,     MenuName::File,   "Save Log As\tCtrl-S",     0,    nullptr,       0,     false },
    { ID_SAVE_IMAGE,   MenuName::File,   "Save Image As\tCtrl-W",   0,    nullptr,       0,     false },
    { ID_QUIT,         MenuName::File,   "&Quit Vantor\tCtrl-Q",    0,    "Quit",        8,     true  },
    { ID_OPEN_MOVES,   MenuName::File,   "Open Moves...",           0,    nullptr,       0,     true  },
    { ID_SAVE_MOVES,   MenuName::File,   "Save Moves As...",        0,    nullptr,       0,     false },
    { ID_UNDO,         MenuName::Action, "Undo\tb",                 'b',  "Undo",        1,     false },
    { ID_REDO,         MenuName::Action, "Redo\tf",                 'f',  "Redo",        2,     false },
    { ID_SCRAMBLE,     MenuName::Action, "Scramble\ts",             's',  "Scramble",    3,     false },
    { ID_RESET,        MenuName::Action, "Reset\tr",                'r',  "Reset",       4,     false },
    { ID_TRACE_BACK,   MenuName::Action, "Trace Back\tCtrl-B",      'B',  "TraceBack",   5,     false },
    { ID_TRACE_FORE,   MenuName::Action, "Trace Fore\tCtrl-F",      'F',  "TraceFore",   6,     false },
    { ID_TOGGLE_ZSPIN, MenuName::Action, "Toggle ZSpin\tCtrl-Z",    'a',  "ToggleZSpin", 7,     false },
    { ID_PLAY_MOVES,   MenuName::Action, "Play Moves...\tCtrl-M",   0,    nullptr,       0,     true  },
    { ID_COPY_MOVES,   MenuName::Action, "Copy Moves\tCtrl-C",      0,    nullptr,       0,     false },
    { ID_PASTE_MOVES,  MenuName::Action, "Paste Moves\tCtrl-V",     0,    nullptr,       0,     false },
    { ID_SOLVE,        MenuName::Action, "Solve\tCtrl-L",           0,    nullptr,       0,     false },
    { ID_SPEED_UP,     MenuName::Speed,  "Speed Up\t*",             '*',  nullptr,       0,     false },
    { ID_SLOW_DOWN,    MenuName::Speed,  "Slow Dwon\t/",            '/',  nullptr,       0,     false },
};
// clang-format on

const int kMenuCommandCount = static_cast<int>(sizeof kMenuCommands / sizeof kMenuCommands[0]);

const MenuCommand* FindMenuCommand(int id)
{
    for (const MenuCommand& c : kMenuCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}
