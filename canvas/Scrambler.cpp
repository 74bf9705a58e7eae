// Random twists for scrambling, seeded from the clock once per run.
#include "RubikCanvas.h"

#include "model/Scramble.h"

#include <cstdlib>
#include <ctime>

RubikCube::Action RubikCanvas::RandomAction()
{
    static bool seeded = false;
    static int8_t previousAxis = 0;
    if (!seeded) {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        seeded = true;
    }
    return ChooseScrambleAction(cube->size, previousAxis, [] { return std::rand(); });
}
