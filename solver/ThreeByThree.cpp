// Kociemba's two-phase method for the 3×3×3.
#include "ThreeByThree.h"

std::optional<std::vector<FaceTurn>> SolveThreeByThree(const Stickers&, const std::atomic<bool>&, double, int,
                                                       SolveProgress*)
{
    return std::nullopt;
}
