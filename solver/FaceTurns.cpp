// Face turns as twists of an n-cube's outer layers, and in the usual notation.
#include "FaceTurns.h"

#include <cassert>

namespace {

// The clockwise quarter twist of each outer face, seen from that face: the
// layer at the end of the axis its normal points to (model/Faces.h).
RubikCube::Action ClockwiseTwist(Face face, int n)
{
    const uint8_t top = static_cast<uint8_t>(1u << (n - 1));
    return { NormalOf(face) > 0 ? top : uint8_t(1), static_cast<int8_t>(ClockwiseAxisOf(face)) };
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
    static const char* const suffixes[4] = { "", "", "2", "'" };
    std::string text;
    for (const FaceTurn& t : turns) {
        if (!text.empty())
            text += ' ';
        text += LetterOf(t.face);
        text += suffixes[t.quarterTurns & 3];
    }
    return text;
}
