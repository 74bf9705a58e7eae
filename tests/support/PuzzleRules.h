// Rule tables and cube measures shared by the headless simulator tests and
// the window tests, which check the same rules through the real window.
// No toolkit here.
#pragma once

#include "model/RubikCube.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace rules {

using Action = RubikCube::Action;

// The scrambler's layer masks; a cube of size N draws from the first 3N − 4.
const uint8_t kScrambleMasks[20] = { 1,  2,  4,  3,  6,  8,  12, 14, 16,  24,
                                     28, 32, 48, 7,  64, 96, 56, 128, 192, 112 };

inline std::set<int> AllowedMasks(int n)
{
    return std::set<int>(kScrambleMasks, kScrambleMasks + 3 * n - 4);
}

// Keys typed from the start-up state, and the history, position and cube
// size they leave.
struct HistoryCase {
    const char* keys;
    std::vector<Action> history;
    int position;
    int size;
};

inline const std::vector<HistoryCase>& HistoryCases()
{
    // The twists the cases are made of, as keys and as Actions.
    static const Action A(1, +1); // "1j"
    static const Action B(2, +2); // "2k"
    static const Action C(4, +3); // "3l"
    static const Action D(1, -1); // "1u"
    static const Action X(4, -2); // "3i"
    static const std::vector<HistoryCase> cases = {
        { "",              {},                0, 3 },
        { "b",             {},                0, 3 }, // nothing to undo
        { "f",             {},                0, 3 }, // nothing to redo
        { "1j2k3l",        { A, B, C },       3, 3 },
        { "1j2k3lbb",      { A, B, C },       1, 3 },
        { "1j2k3lbb1u",    { A, D, C },       2, 3 }, // overwrites B, keeps C
        { "1j2k3lbb1uf",   { A, D, C },       3, 3 }, // redoes C on A, D
        { "1j2k3lf",       { A, B, C },       3, 3 }, // redo at the end
        { "1j2k3lbbbb",    { A, B, C },       0, 3 }, // undo at the start
        { "1j2k3lbbbbff",  { A, B, C },       2, 3 },
        { "1j2kR",         { A, B },          0, 3 }, // solved, history kept
        { "1j2kRff",       { A, B },          2, 3 },
        { "1j2kR3i",       { X, B },          1, 3 }, // overwrites the first item
        { "1j2kRf3i",      { A, X },          2, 3 },
        { "1j2kr",         { A, B },          0, 3 },
        { "1j2k12345678N", { A, B },          0, 3 }, // size 9: a reset
        { "1j2k4N",        {},                0, 4 }, // new size: new history
        { "1j2k4Nb",       {},                0, 4 },
        { "1j2k3N",        {},                0, 3 }, // same size: new history too
        { "0j",            { Action(0, 1) },  1, 3 }, // empty mask still recorded
        { "0jb",           { Action(0, 1) },  0, 3 },
        { "1ib",           { Action(1, -2) }, 0, 3 }, // undone with axis +2
    };
    return cases;
}

// How a cube differs from the solved one, cubie by cubie, inner cubies
// included.
struct Movement {
    int moved = 0;         // cubies that ended in another grid position
    int turnedInPlace = 0; // cubies in their own position but turned
    int movedInside = 0;   // moved cubies whose home lies inside the cube
};

inline Movement MovementFromSolved(const RubikCube& cube)
{
    const RubikCube solved(cube.size);
    Movement m;
    for (int i = 0; i < cube.CubieCount(); ++i) {
        const CubieTransform& now = cube.cubies[i];
        const CubieTransform& home = solved.cubies[i];
        bool sameTranslation = true;
        for (int e = 12; e < 15; ++e)
            sameTranslation = sameTranslation && now[e] == home[e];
        bool sameRotation = true;
        for (int e = 0; e < 12; ++e)
            sameRotation = sameRotation && now[e] == home[e];
        if (!sameTranslation) {
            ++m.moved;
            bool inside = true;
            for (int e = 12; e < 15; ++e)
                inside = inside && std::fabs(home[e]) < cube.size - 1;
            m.movedInside += inside;
        } else if (!sameRotation) {
            ++m.turnedInPlace;
        }
    }
    return m;
}

} // namespace rules
