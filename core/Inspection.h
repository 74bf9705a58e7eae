// Inspection as competitions hold it: 15 seconds to look at the scrambled
// cube before the solve starts; starting later costs two seconds, starting
// after 17 seconds does not finish (DNF).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

enum class Penalty {
    None,
    PlusTwo, // started after 15 s: two seconds added
    Dnf,     // started after 17 s: did not finish
};

constexpr int64_t kInspectionMillis = 15000;
constexpr int64_t kInspectionDnfMillis = 17000;

// The penalty of a solve started this long after its inspection began.
Penalty PenaltyAfter(int64_t inspectedMillis);

// The countdown of one inspection, from the time points it is given.
class Inspection {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    void Start(TimePoint now) { start = now; active = true; }
    void Stop() { active = false; }
    bool Active() const { return active; }
    // The solve starts now: the inspection ends with this penalty.
    Penalty SolveStarted(TimePoint now);
    // "Inspection  15" down to "Inspection  1" (whole seconds left, rounded
    // up), then "Inspection  +2", then "Inspection  DNF"; "" when not active.
    std::string FieldText(TimePoint now) const;

private:
    int64_t Elapsed(TimePoint now) const;

    TimePoint start{};
    bool active = false;
};

// How a penalty is written after a time: "", " (+2)", " DNF".
const char* PenaltyText(Penalty penalty);
