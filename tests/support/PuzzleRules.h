// Rule tables, checks and cube measures shared by the headless simulator tests and
// the window tests, which check the same rules through the real window.
// No toolkit here.
#pragma once

#include "model/RubikCube.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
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

// Keys typed from the start-up state and the history they record: how digit
// runs select the layers that the twist letters turn.
struct DigitRunCase {
    const char* keys;
    std::vector<Action> history;
};

inline const std::vector<DigitRunCase>& DigitRunCases()
{
    static const std::vector<DigitRunCase> cases = {
        { "12j3j",     { { 3, 1 }, { 4, 1 } } },            // the twist ends the run
        { "1,2j",      { { 3, 1 } } },                      // ',' does not end a run
        { "1\n2j",     { { 3, 1 } } },                      // nor does an ignored code
        { "1q2z9k",    { { 3, 2 } } },
        { " 3j",       { { 4, 1 } } },                      // space ends the run
        { "@3j",       { { 4, 1 } } },
        { "120j",      { { 0, 1 } } },                      // '0' clears
        { "j",         { { 0, 1 } } },                      // nothing selected yet
        { "2k3*l",     { { 2, 2 }, { 4, 3 } } },            // '*' ends the run too
        { "2kl",       { { 2, 2 }, { 2, 3 } } },            // the selection survives a twist
        { "1j2i3u",    { { 1, 1 }, { 2, -2 }, { 4, -1 } } },
        { "8o",        { { 128, -3 } } },                   // beyond the cube: recorded anyway
        { "12345678l", { { 255, 3 } } },
    };
    return cases;
}

// Draws 400 random twists on each size from 2 to 8, made anew by
// `newCube(n)`: every draw keeps to the size's masks and changes axis from
// the last (the first after a new cube included), and the draws reach every
// mask and all six signed axes.
template <class NewCube, class Draw>
void ExpectRandomTwistsKeepToTheSizeTable(NewCube newCube, Draw draw)
{
    int previousAxis = 0;
    for (int n = 2; n <= 8; ++n) {
        newCube(n);
        const std::set<int> allowed = AllowedMasks(n);
        std::set<int> masks;
        std::set<int> axes;
        for (int i = 0; i < 400; ++i) {
            const Action a = draw();
            ASSERT_EQ(allowed.count(a.layers), 1u) << "size " << n << ", mask " << int(a.layers);
            ASSERT_GE(std::abs(a.axis), 1);
            ASSERT_LE(std::abs(a.axis), 3);
            ASSERT_NE(std::abs(a.axis), std::abs(previousAxis))
                << "size " << n << ", draw " << i << (i == 0 ? " (first after a new cube)" : "");
            previousAxis = a.axis;
            masks.insert(a.layers);
            axes.insert(a.axis);
        }
        EXPECT_EQ(masks, allowed) << "size " << n;
        EXPECT_EQ(axes.size(), 6u) << "size " << n;
    }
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

// What one press of a built-in sequence does to a solved cube, counted by
// MovementFromSolved, and the presses that bring the solved cube back.
struct MacroCase {
    int n;
    int key; // F-key number
    int moved;
    int turned;
    int movedInside;
    int presses;
};

inline const std::vector<MacroCase>& MacroCases()
{
    static const std::vector<MacroCase> cases = {
        { 3, 1, 6,  0, 0, 3  }, { 3, 2, 3, 2, 0, 3  }, { 3, 3, 3, 2, 0, 12 }, { 3, 4, 3, 2, 0, 12 },
        { 3, 5, 3,  2, 0, 12 }, { 3, 6, 3, 2, 0, 12 }, { 3, 7, 0, 2, 0, 2  }, { 2, 1, 3, 0, 0, 3  },
        { 2, 2, 0,  2, 0, 3  }, { 4, 5, 10, 0, 4, 4 }, { 4, 6, 16, 0, 4, 2 },
    };
    return cases;
}

} // namespace rules
