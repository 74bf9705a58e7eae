// Face turns as twists of an n-cube's outer layers, and in the usual notation.
#include "FaceTurns.h"

#include <cassert>

namespace {

// The clockwise quarter twist of each outer face, seen from that face; a
// positive axis code turns counter-clockwise seen from the positive end.
RubikCube::Action ClockwiseTwist(Face face, int n)
{
    const uint8_t top = static_cast<uint8_t>(1u << (n - 1));
    switch (face) {
    case Face::U: return { top, -3 };
    case Face::D: return { 1,   +3 };
    case Face::F: return { top, -1 };
    case Face::B: return { 1,   +1 };
    case Face::R: return { top, -2 };
    case Face::L: return { 1,   +2 };
    }
    assert(false && "no such face");
    return {};
}

} // namespace

std::vector<RubikCube::Action> OuterTwists(const std::vector<FaceTurn>& turns, int n)
{
    std::vector<RubikCube::Action> twists;
    for (const FaceTurn& t : turns) {
        assert(t.quarterTurns >= 1 && t.quarterTurns <= 3);
        const RubikCube::Action clockwise = ClockwiseTwist(t.face, n);
        switch (t.quarterTurns) {
        case 1: twists.push_back(clockwise); break;
        case 2: twists.insert(twists.end(), 2, clockwise); break;
        case 3: twists.push_back(clockwise.Inverse()); break;
        }
    }
    return twists;
}

std::string FaceTurnText(const std::vector<FaceTurn>& turns)
{
    static const char names[kFaceCount] = { 'U', 'R', 'F', 'D', 'L', 'B' };
    static const char* const suffixes[4] = { "", "", "2", "'" };
    std::string text;
    for (const FaceTurn& t : turns) {
        if (!text.empty())
            text += ' ';
        text += names[static_cast<int>(t.face)];
        text += suffixes[t.quarterTurns & 3];
    }
    return text;
}
