// Every menu command in one table: its id, its label with accelerator, the
// command code it stands for (0 when it is no command of the language), and
// where it shows. The menu bar, the popup menu and the one menu handler are
// all built from it.
#pragma once

#include "canvas/RubikCanvas.h"

enum class MenuName { File, Action, Speed, Size };

struct MenuCommand {
    int id;
    MenuName menu;
    const char* label;      // with "\t" and the accelerator, if any
    int code;               // the command code it carries out, or 0
    const char* popupLabel; // its label in the right button's menu, or nullptr
    int popupPosition;      // its place there, from 1
    bool separatorBefore;
};

extern const MenuCommand kMenuCommands[];
extern const int kMenuCommandCount;

// The entry for `id`, or nullptr.
const MenuCommand* FindMenuCommand(int id);
