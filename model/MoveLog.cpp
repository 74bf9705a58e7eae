// Log encoding. The characters come from one table: digits at 0..8 and the
// axis letters at 12 + axis.
#include "MoveLog.h"

#include "CommandRules.h"

namespace {
const char kLogCharacters[] = "012345678oiu0jkl";
} // namespace

std::string EncodeLog(int n, const History& history, History::const_iterator position)
{
    std::string out;
    out += kLogCharacters[n];
    out += "N\n";
    uint8_t lastWritten = 0;
    for (auto it = history.begin(); it != position; ++it) {
        const RubikCube::Action& item = *it;
        // An item that selects no layer of this cube turned nothing. Written
        // as a long form without digits it would replay as a whole-cube turn.
        if ((item.layers & AllLayers(n)) == 0)
            continue;
        if (item.layers != lastWritten) {
            out += ' ';
            for (int k = 1; k <= n; ++k)
                if (item.layers & (1u << (k - 1)))
                    out += kLogCharacters[k];
            lastWritten = item.layers;
        }
        out += kLogCharacters[12 + item.axis];
        // Axis 0 is written as '0', which clears the selection on replay; the
        // next move must then spell out its layers again.
        if (item.axis == 0)
            lastWritten = 0;
    }
    out += '\n';
    return out;
}
