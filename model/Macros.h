// The built-in move sequences run by F1..F12, one set per cube size.
#pragma once

// The macro string for function key `index` (0 for F1) on a cube of size n,
// or nullptr when that key has no macro for the size.
const char* MacroFor(int n, int index);

// Number of macros defined for size n.
int MacroCount(int n);
