// The command language's pure rules.
#include "CommandRules.h"

#include <cmath>

uint8_t AllLayers(int n)
{
    return static_cast<uint8_t>((1u << n) - 1u);
}

int SizeForLayers(uint8_t m)
{
    if (m <= 1)
        return 2;
    // The factor is slightly above 1/ln 2, so a single-bit mask never truncates one size short: 4
    // gives 2.009, hence 3. Masks from 250 up give 9.
    return static_cast<int>(std::log(static_cast<double>(m)) * 1.4492753623188406916) + 1;
}

int TwistAxisOf(int code)
{
    switch (code) {
    case 'j': return +1;
    case 'k': return +2;
    case 'l': return +3;
    case 'u': return -1;
    case 'i': return -2;
    case 'o': return -3;
    default:  return 0;
    }
}

void LayerSelection::Digit(int d)
{
    const uint8_t bit = static_cast<uint8_t>(1u << (d - 1));
    // Digits 3 then 1 in one run give 4, then 5.
    selected = digitRunCount == 0 ? bit : static_cast<uint8_t>(selected | bit);
    ++digitRunCount;
}
