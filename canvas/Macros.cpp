// F1..F12: the built-in move sequences, fed to Command one character at a time.
#include "RubikCanvas.h"

#include "model/Macros.h"

void RubikCanvas::RunMacro(int index)
{
    const char* macro = MacroFor(cube->size, index);
    if (!macro)
        return;
    for (const char* c = macro; *c; ++c)
        Command(*c);
}
