// The headless stand-ins for the window: a Frontend that records everything
// the simulator shows, plays and asks for, and a clock the test moves.
#pragma once

#include "core/Frontend.h"
#include "core/Simulator.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace coretest {

class RecordingFrontend : public Frontend {
public:
    using Action = RubikCube::Action;

    // What ShowTwist does with a twist:
    //   AtOnce   shows nothing, so the simulator completes the twist inside
    //            the call that started it (a window not shown yet);
    //   Pending  keeps it on show until the test asks for a frame after its
    //            time or calls FinishTwist (the window drawing frames from
    //            its event loop).
    enum class Twists { AtOnce, Pending };

    struct Shown {
        Action action;
        double durationMs;
    };
    struct Error {
        std::string text;
        std::string caption;
    };

    explicit RecordingFrontend(Twists twists = Twists::AtOnce) : mode(twists) {}

    bool ShowTwist(const Action& action, double durationMs) override
    {
        shown.push_back({ action, durationMs });
        return mode != Twists::AtOnce;
    }
    void PlaySound(Sound sound) override { sounds.push_back(sound); }
    void ShowStatus(int field, const std::string& text) override
    {
        (field == kStatusField ? statuses : solveFields).push_back(text);
    }
    void SaveBests(const PersonalBests& bests) override { savedBests.push_back(bests.ToText()); }
    void ShowError(const std::string& text, const std::string& caption) override
    {
        errors.push_back({ text, caption });
    }
    void RequestRedraw() override { ++redraws; }
    void TurnView(double azimuthDegrees, double polarDegrees) override
    {
        viewTurns.emplace_back(azimuthDegrees, polarDegrees);
    }
    void ToggleSpin() override { ++spinToggles; }
    void Exit() override { ++exits; }

    // The status bar's text: the last one shown.
    std::string Status() const { return statuses.empty() ? std::string() : statuses.back(); }
    // The solve clock's field: the last one shown.
    std::string SolveField() const
    {
        return solveFields.empty() ? std::string() : solveFields.back();
    }
    int SoundsOf(Sound sound) const
    {
        int count = 0;
        for (Sound s : sounds)
            count += s == sound;
        return count;
    }

    Twists mode;
    std::vector<Shown> shown;
    std::vector<Sound> sounds;
    std::vector<std::string> statuses;
    std::vector<std::string> solveFields;
    std::vector<std::string> savedBests; // each as PersonalBests::ToText
    std::vector<Error> errors;
    long redraws = 0;
    std::vector<std::pair<double, double>> viewTurns; // (azimuth, polar)
    int spinToggles = 0;
    int exits = 0;
};

// Time only moves when the test says so, or by a fixed step at every read,
// as if whatever the simulator did between two reads took that long.
class FakeClock {
public:
    using TimePoint = Simulator::TimePoint;

    TimePoint Read()
    {
        const TimePoint t = now;
        now += stepPerRead;
        return t;
    }
    TimePoint Peek() const { return now; }
    void Advance(std::chrono::milliseconds by) { now += by; }
    Simulator::Clock AsClock()
    {
        return [this] { return Read(); };
    }

    std::chrono::milliseconds stepPerRead{ 0 };

private:
    // Any fixed start: every simulator on this clock seeds its scrambler
    // alike, so two runs of the same input draw the same random twists.
    TimePoint now{ std::chrono::hours(1) };
};

} // namespace coretest
