// What the simulator asks of whatever shows it to the user: the GL window in
// the program, a recording stand-in in the headless tests.
#pragma once

#include "PersonalBests.h"
#include "model/RubikCube.h"

#include <string>

enum class Sound { Twist, Reset };

class Frontend {
public:
    virtual ~Frontend() = default;

    // `action` starts turning a quarter turn over `durationMs`. True when
    // the front end draws it in frames: it then asks Simulator::Frame for
    // each one until the twist is no longer turning. False when nothing can
    // be drawn (no window, not shown yet): the simulator then applies the
    // twist at once. Like every call here, it never calls the simulator back.
    virtual bool ShowTwist(const RubikCube::Action& action, double durationMs) = 0;
    virtual void PlaySound(Sound sound) = 0;
    // The status bar's field `field` (kStatusField, kSolveStatusField in
    // StatusLine.h) now reads `text`; sent by the StatusLine when it changes.
    virtual void ShowStatus(int field, const std::string& text) = 0;
    // A counted solve improved a personal best: keep `bests` for later runs.
    virtual void SaveBests(const PersonalBests& bests) = 0;
    // Something went wrong that the user has to know about.
    virtual void ShowError(const std::string& text, const std::string& caption) = 0;
    // The picture is out of date.
    virtual void RequestRedraw() = 0;
    // The eye moves by these angles (degrees) around the cube.
    virtual void TurnView(double azimuthDegrees, double polarDegrees) = 0;
    // The view's slow spin about the cube's z axis starts or stops.
    virtual void ToggleSpin() = 0;
    // Code 17 (Ctrl-Q, or the byte in a script): the program ends at once
    // with status 0.
    virtual void Exit() = 0;
};
