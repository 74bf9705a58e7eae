// The simulator's timer-driven modes and its twist speed, as values with
// the rules of the keys that change them.
#pragma once

#include <cmath>
#include <limits>

// Scrambling: a count of random twists still to make, or without end. The
// count is the one the keys and the tick have always kept: 's' adds 50,
// 'S' stops any scramble or starts an endless one, and each tick takes one
// off. An endless scramble counts down from −1 and never reaches 0.
class ScrambleCounter {
public:
    bool Idle() const { return count == 0; }
    bool Endless() const { return count < 0; }
    // A counted scramble twists five times as fast.
    bool Counted() const { return count > 0; }
    int Value() const { return count; }

    void AddRounds(int rounds) { count += rounds; }
    void ToggleEndless() { count = count != 0 ? 0 : -1; }
    void Stop() { count = 0; }
    void Step() { --count; }

private:
    int count = 0;
};

// Tracing replays the history one step a tick, forwards or backwards.
enum class TraceDirection { Off = 0, Backward = -1, Forward = +1 };

// The speed of a twist in degrees a second. '*' and '/' multiply and divide
// it by √2, keeping it a finite normal number: at infinity '/' could never
// bring it down again, and below the smallest normal double '*' could never
// bring it up.
class RotationSpeed {
public:
    double DegreesPerSecond() const { return degreesPerSecond; }

    void Faster()
    {
        const double faster = degreesPerSecond * std::sqrt(2.0);
        if (std::isfinite(faster))
            degreesPerSecond = faster;
    }
    void Slower()
    {
        const double slower = degreesPerSecond / std::sqrt(2.0);
        if (slower >= std::numeric_limits<double>::min())
            degreesPerSecond = slower;
    }

private:
    double degreesPerSecond = 150.0;
};
