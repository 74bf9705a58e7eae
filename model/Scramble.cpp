// The scramble tables and the draw.
#include "Scramble.h"

#include <cstdlib>

// index:                          0  1  2  3  4  5   6   7   8   9  10  11  12 13  14  15  16   17   18   19
const uint8_t scrambleLayerTable[20] = { 1, 2, 4, 3, 6, 8, 12, 14, 16, 24, 28, 32, 48, 7, 64, 96, 56, 128, 192, 112 };

const int8_t scrambleAxisTable[6] = { +1, +2, +3, -1, -2, -3 };

RubikCube::Action ChooseScrambleAction(int n, int8_t& previousAxis,
                                       const std::function<int()>& random)
{
    RubikCube::Action action;
    // The count limits the draw to a prefix of the table whose masks fit n layers: n = 3 uses the
    // first 5 entries, 1, 2, 4, 3 and 6.
    action.layers = scrambleLayerTable[random() % ScrambleMaskCount(n)];
    // A previousAxis of 0 matches no entry, so the first draw stands.
    do {
        action.axis = scrambleAxisTable[random() % 6];
    } while (std::abs(action.axis) == std::abs(previousAxis));
    previousAxis = action.axis;
    return action;
}
