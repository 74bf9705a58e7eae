// The inspection countdown and its penalties.
#include "Inspection.h"

// Turns the time since an inspection started into a penalty and a countdown text, both from
// PenaltyAfter, so the two agree at a given moment. Both bounds are inclusive: 17000 ms is still
// +2, 17001 ms is DNF.
Penalty PenaltyAfter(int64_t inspectedMillis)
{
    if (inspectedMillis <= kInspectionMillis)
        return Penalty::None;
    if (inspectedMillis <= kInspectionDnfMillis)
        return Penalty::PlusTwo;
    return Penalty::Dnf;
}

int64_t Inspection::Elapsed(TimePoint now) const
{
    const int64_t millis = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
    // A time point before the start counts as zero.
    return millis > 0 ? millis : 0;
}

Penalty Inspection::SolveStarted(TimePoint now)
{
    if (!active)
        return Penalty::None;
    // A second call before another Start gives no penalty.
    active = false;
    return PenaltyAfter(Elapsed(now));
}

std::string Inspection::FieldText(TimePoint now) const
{
    if (!active)
        return "";
    const int64_t elapsed = Elapsed(now);
    switch (PenaltyAfter(elapsed)) {
    // Adding 999 rounds up: 14001 ms left shows 15, 14000 shows 14.
    case Penalty::None: return "Inspection  " + std::to_string((kInspectionMillis - elapsed + 999) / 1000);
    case Penalty::PlusTwo: return "Inspection  +2";
    case Penalty::Dnf: return "Inspection  DNF";
    }
    return "";
}

const char* PenaltyText(Penalty penalty)
{
    switch (penalty) {
    case Penalty::None: return "";
    case Penalty::PlusTwo: return " (+2)";
    case Penalty::Dnf: return " DNF";
    }
    return "";
}
