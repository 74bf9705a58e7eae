// The small text forms of a solve's parts.
#include "SolveRecord.h"

#include <cmath>
#include <cstdio>
#include <sstream>

std::optional<int64_t> CountedMillis(int64_t millis, Penalty penalty)
{
    switch (penalty) {
    case Penalty::None:
        // A solve of 12340 ms counts as 12340 here, as 14340 with +2, and has no counted time as a
        // DNF.
        return millis;
    case Penalty::PlusTwo:
        return millis + kPlusTwoMillis;
    case Penalty::Dnf:
        break;
    }
    return std::nullopt;
}

std::string EncodeTwists(const std::vector<TimedTwist>& twists)
{
    std::string text;
    for (const TimedTwist& t : twists) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(t.action.layers) + ':' + std::to_string(t.action.axis) + '@' +
                std::to_string(t.offsetMillis);
    }
    return text;
}

std::optional<std::vector<TimedTwist>> DecodeTwists(const std::string& text)
{
    std::vector<TimedTwist> twists;
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        // Read into wide types so that 300 is seen as out of range before the narrowing below;
        // reading into a uint8_t would take a single character instead.
        long layers = 0, axis = 0;
        long long offset = 0;
        char colon = 0, at = 0;
        std::istringstream field(item);
        // The peek refuses anything left after the offset, so "1:3@0x" is not accepted as "1:3@0".
        if (!(field >> layers >> colon >> axis >> at >> offset) || colon != ':' || at != '@' ||
            field.peek() != std::char_traits<char>::eof())
            return std::nullopt;
        if (layers < 0 || layers > 255 || axis < -3 || axis > 3 || offset < 0)
            return std::nullopt;
        twists.push_back({RubikCube::Action(static_cast<uint8_t>(layers), static_cast<int8_t>(axis)),
                          offset});
    }
    return twists;
}

std::string FormatSeconds(double millis, bool minutes)
{
    // Rounding comes before the split into minutes, so 59996 ms becomes 6000 hundredths and shows
    // as "1:00.00", never "60.00". For 72350 ms, 7235 gives 1 minute, 72 % 60 = 12 seconds and 35
    // hundredths.
    const long long hundredths = std::llround(millis / 10.0);
    char text[48];
    if (minutes && hundredths >= 6000)
        std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000,
                      hundredths / 100 % 60, hundredths % 100);
    else
        std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return text;
}
