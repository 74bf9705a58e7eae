// Decisions of the one-character command language that need no window:
// layer selection by digits, twist letters, and the size that 'N' makes.
#pragma once

#include <cstdint>

// Mask of all N layers, in 8 bits (255 for N = 8).
uint8_t AllLayers(int n);

// The cube size that 'N' asks for with layer mask m selected (9 means
// "reset the current cube", as any size outside 2..8 does).
int SizeForLayers(uint8_t m);

// Axis code of a twist letter ('j' +1, 'k' +2, 'l' +3, 'u' −1, 'i' −2,
// 'o' −3), or 0 when `code` is no twist letter.
int TwistAxisOf(int code);

// The interpreter's own state: the selected layers and the digit run.
struct LayerSelection {
    uint8_t selected = 0;
    int digitRunCount = 0;

    void SelectAll(int n) { selected = AllLayers(n); digitRunCount = 0; }
    void Clear() { selected = 0; digitRunCount = 0; }
    // Digit d (1..8): the first digit of a run replaces the selection,
    // later ones add to it.
    void Digit(int d);
    void EndRun() { digitRunCount = 0; }
};
