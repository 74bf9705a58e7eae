// In-process harness for tests that open the real main window and GL canvas
// under an X server (Xvfb with Mesa's software renderer in CI).
//
// One main window lives for the whole test binary; each test starts from a
// fresh 3×3×3 cube, an empty history, no selection, nothing running and a
// very high rotation speed so that twists finish at once. The frame's own
// 50 ms timer is stopped: tests run ticks themselves with Tick().
#pragma once

#include "app/CommandTable.h"
#include "app/MyFrame.h"
#include "canvas/RubikCanvas.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class wxUIActionSimulator;

namespace gui {

MyFrame* Frame();
RubikCanvas* Canvas();

// Handles pending events (paints, sizes, input) for about `ms` milliseconds.
void Pump(int ms = 50);
// Pumps until `done` holds or `timeoutMs` passes; returns whether it held.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// Pumps until the canvas has drawn a new frame (a paint after all pending
// refreshes); returns false on timeout.
bool WaitForPaint(int timeoutMs = 3000);

// Pumps events until no twist is being shown and no input waits for one
// (a twist turns from the event loop); false on timeout.
bool Settle(int timeoutMs = 60000);
// Feeds each character of `keys` to Command, as a script or macro would,
// letting each finish before the next.
void Type(const std::string& keys);
// Runs `count` ticks of the frame's timer, letting each finish.
void Tick(int count = 1);
// Pumps events with a timer tick every 50 ms, as the frame's own timer would
// give them, until `done` holds or `timeoutMs` passes; returns whether it held.
bool TickUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// The status bar's text.
std::string StatusText();
// The status bar's field of the solve clock.
std::string SolveField();

// Gets the canvas ready for real key presses through the X server: without
// a window manager the keyboard follows the pointer, so `keys` puts the
// pointer over the canvas, then the canvas takes the focus. False when the
// focus never came.
bool FocusCanvasUnderPointer(wxUIActionSimulator& keys);

// Raises the rotation speed until a twist takes well under a millisecond.
void MakeTwistsFast();
// Puts the program back to its start-up state (a fresh 3×3×3 cube, empty
// history, no selection, no spin, no script, counters 0) with fast twists.
void ResetProgram();

// The canvas's current picture, read back from the GL back buffer after a
// fresh draw: RGB bytes, rows top-down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // Saves as a PPM file beside the test output, for a person to look at.
    std::string Save(const std::string& name) const;
};
Picture Capture();

// The cube that results from applying `actions` to a solved cube of size n.
RubikCube CubeAfter(int n, const std::vector<RubikCube::Action>& actions);
bool SameCube(const RubikCube& a, const RubikCube& b);
std::vector<RubikCube::Action> HistoryItems();
// Number of items before the history position.
int HistoryIndex();
// Twists as "(layers,axis)…", or "empty", for messages.
std::string Describe(const std::vector<RubikCube::Action>& actions);
// The canvas's cube is the solved cube with the history items before the
// position applied.
::testing::AssertionResult CubeMatchesHistory();
// 's', then ticks until its 50 twists are done.
void Scramble();
// The history before the position, inverted: the twists that take the cube
// back to solved.
std::vector<RubikCube::Action> TheSolvingTwists();

// Replaces the file dialogs and error boxes for the life of one test.
struct ScriptedDialogs {
    std::vector<std::string> paths;      // answers to successive path questions
    std::vector<std::string> questions;  // the messages asked
    std::vector<std::string> errors;     // "caption: text" of each error shown
    ScriptedDialogs();
    ~ScriptedDialogs();
};

// A fresh empty folder for the current test's files.
std::string TempDir();

// Death tests that follow re-run their test in a fresh process (with its own
// window and X connection; a fork of this one would share them). The child
// skips the leak check at exit: stopping every thread to scan memory
// sometimes crashes inside that check itself while Mesa's render threads are
// alive, which would fail a test about the exit status for a reason that is
// not the program's. Every test that ends normally still checks for leaks.
void RunDeathTestsInFreshProcesses();

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    RubikCanvas* canvas = Canvas();
};

} // namespace gui
