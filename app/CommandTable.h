// Every menu command in one table: its id, its label with accelerator, what
// it does, and where it shows. The menu bar, the popup menu and the one menu
// handler are all built from it: adding an item is adding a row.
#pragma once

class RubikCanvas;

// Menu command ids, shared by the menu bar and the popup menu. They never
// change: tests and the rows below name them.
enum MenuId {
    ID_OPEN_FILE = 100,
    ID_SAVE_LOG = 101,
    ID_SAVE_IMAGE = 102,
    ID_QUIT = 103,
    ID_RESET = 104,
    ID_SCRAMBLE = 105,
    ID_UNDO = 106,
    ID_REDO = 107,
    ID_TRACE_BACK = 108,
    ID_TRACE_FORE = 109,
    ID_TOGGLE_ZSPIN = 110,
    ID_SIZE_2 = 112, // .. ID_SIZE_2 + 6 for 8×8×8
    ID_SPEED_UP = 119,
    ID_SLOW_DOWN = 120,
    ID_PLAY_MOVES = 121,
    ID_COPY_MOVES = 122,
    ID_PASTE_MOVES = 123,
    ID_OPEN_MOVES = 124,
    ID_SAVE_MOVES = 125,
    ID_SOLVE = 130,
    // View › Colour Scheme and View › Sticker Marks (radio items).
    ID_SCHEME_CLASSIC = 140,
    ID_SCHEME_STANDARD = 141,
    ID_SCHEME_UNIVERSAL = 142,
    ID_SCHEME_CUSTOM = 143,
    ID_MARKS_NONE = 145,
    ID_MARKS_LETTERS = 146,
    ID_MARKS_SHAPES = 147,
    ID_SPEED_KEYS = 160,
    ID_KEY_MAP = 161,
    ID_NEW_SOLVE = 162,
    ID_INSPECTION = 163,
};

// Scheme and Marks are the View menu's two submenus, of radio items.
enum class MenuName { File, Action, Speed, Size, Scheme, Marks, Practice };

// What a menu item does, given the window's canvas.
using MenuAction = void (*)(RubikCanvas& canvas);

struct MenuCommand {
    int id;
    MenuName menu;
    const char* label;      // with "\t" and the accelerator, if any
    MenuAction run;
    const char* popupLabel; // its label in the right button's menu, or nullptr
    int popupPosition;      // its place there, from 1
    bool separatorBefore;
};

extern const MenuCommand kMenuCommands[];
extern const int kMenuCommandCount;

// The entry for `id`, or nullptr.
const MenuCommand* FindMenuCommand(int id);

// Items shown with a check mark, and what the mark shows.
struct CheckItem {
    int id;
    bool (*checked)(const RubikCanvas& canvas);
};
extern const CheckItem kCheckItems[];
extern const int kCheckItemCount;
// The check item of `id`, or nullptr.
const CheckItem* FindCheckItem(int id);
