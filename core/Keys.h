// Codes of the keys the command language knows beyond characters. Their
// values are the toolkit's key codes, so a key event's code is passed on
// unchanged (the window layer checks that they agree).
#pragma once

namespace key {
constexpr int kLeft = 314;
constexpr int kUp = 315;
constexpr int kRight = 316;
constexpr int kDown = 317;
constexpr int kF1 = 340;
constexpr int kF12 = 351;
constexpr int kQuit = 17; // Ctrl-Q, or byte 17 in a script
constexpr int kEscape = 27;
} // namespace key
