// Rule tables, checks and cube measures shared by the headless simulator tests and
// the window tests, which check the same rules through the real window.
// No toolkit here.
#pragma once

#include "core/Modes.h"
#include "model/RubikCube.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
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

// The layers that ' ' and '@' select on a cube of size 2..8: all of them.
inline int EveryLayerMask(int n)
{
    static const int kMasks[] = { 3, 7, 15, 31, 63, 127, 255 };
    return kMasks[n - 2];
}

// Keys typed on a 4×4×4 that has a history, and the cube 'N' makes of them.
struct NewSizeCase {
    const char* keys;
    int size;
    bool historyKept; // a size outside 2..8 resets the current cube instead
};

inline const std::vector<NewSizeCase>& NewSizeCases()
{
    static const std::vector<NewSizeCase> cases = {
        { "5N",        5, false }, { "1N",       2, false }, { "0N",   2, false },
        { "36N",       6, false }, { "2N",       2, false }, { "3N",   3, false },
        { "4N",        4, false }, { "6N",       6, false }, { "7N",   7, false },
        { "8N",        8, false }, { "12N",      2, false }, { "123N", 3, false },
        { "12345678N", 4, true  }, { "2345678N", 4, true  },
    };
    return cases;
}

// The scramble counter, step by step from the start-up state: 's' adds 50
// to whatever the counter holds; 'S' stops any scramble and starts an
// endless one from rest. Each tick of a scramble records one twist.
struct ScrambleCounterStep {
    const char* keys;
    int ticks; // after the keys
    int counter;
};

inline const std::vector<ScrambleCounterStep>& ScrambleCounterSteps()
{
    static const std::vector<ScrambleCounterStep> steps = {
        { "s", 0,  50 },
        { "",  13, 37 },
        { "s", 0,  87 },
        { "S", 0,  0  },
        { "S", 0,  -1 },
        { "s", 0,  49 },
        { "S", 0,  0  },
    };
    return steps;
}

// Trace keys typed from the start-up state and the direction they leave.
struct TraceKeyCase {
    const char* keys;
    TraceDirection trace;
};

inline const std::vector<TraceKeyCase>& TraceKeyCases()
{
    static const std::vector<TraceKeyCase> cases = {
        { "F",   TraceDirection::Forward  },
        { "B",   TraceDirection::Backward },
        { "FF",  TraceDirection::Off      },
        { "BB",  TraceDirection::Off      },
        { "BF",  TraceDirection::Off      }, // forward while tracing backward stops; it does not reverse
        { "FB",  TraceDirection::Off      },
        { "BFF", TraceDirection::Forward  },
    };
    return cases;
}

// Codes below the toolkit's special keys that are no command.
inline const std::vector<int>& IgnoredCharacterCodes()
{
    static const std::vector<int> codes = { 'q', 'z', '9', '#', '\n', '\r', 'A', 'x',
                                            '!', 0,   -1,  -5,  128,  200,  255, 1000 };
    return codes;
}

// The speed keys in turn from the start-up speed, and the speed each leaves
// as a factor of the start-up speed.
struct SpeedStep {
    const char* keys;
    double factor;
};

inline const std::vector<SpeedStep>& SpeedSteps()
{
    static const std::vector<SpeedStep> steps = {
        { "*",   std::sqrt(2.0)       },
        { "*",   2.0                  },
        { "///", 1.0 / std::sqrt(2.0) },
        { "*",   1.0                  },
    };
    return steps;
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

// The twists of a scramble of 50 on a cube of size n keep to the size's
// masks, and each changes axis from the one before.
inline void ExpectScrambleKeepsToTheSizeTable(const std::vector<Action>& items, int n)
{
    const std::set<int> allowed = AllowedMasks(n);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(allowed.count(items[i].layers), 1u) << "mask " << int(items[i].layers);
        if (i > 0) {
            EXPECT_NE(std::abs(items[i].axis), std::abs(items[i - 1].axis)) << "twist " << i;
        }
    }
}

// Four scrambles of 50, each followed by three typed twists: the random
// twists still change axis across the typed ones. `type(keys)` types,
// `tick(count)` runs ticks and `items()` gives the history.
template <class Type, class Tick, class Items>
void ExpectScramblesSeparatedByTwistsChangeAxis(Type type, Tick tick, Items items)
{
    for (int round = 0; round < 4; ++round) {
        type("s");
        tick(50);
        type("1j2k3l");
    }
    const std::vector<Action> history = items();
    ASSERT_EQ(history.size(), 4u * 53u);
    std::vector<Action> random;
    for (size_t i = 0; i < history.size(); ++i)
        if (i % 53 < 50)
            random.push_back(history[i]);
    for (size_t i = 1; i < random.size(); ++i)
        EXPECT_NE(std::abs(random[i].axis), std::abs(random[i - 1].axis)) << "random twist " << i;
}

// A script played from a 4×4×4, and the size, selected layers and history
// length after each of its eight bytes: '3', 'N', LF, blank, '1', '2', 'j',
// LF. One more tick closes it.
const char kSizeScript[] = "3N\n 12j\n";

struct ScriptStep {
    int size;
    int selected;
    size_t items;
};

const ScriptStep kSizeScriptSteps[8] = { { 4, 4, 0 }, { 3, 4, 0 }, { 3, 4, 0 }, { 3, 7, 0 },
                                         { 3, 1, 0 }, { 3, 3, 0 }, { 3, 3, 1 }, { 3, 3, 1 } };

// Scripts played on a 3×3×3 from the start-up state: the ticks they take
// until they are closed (the closing tick included) and the history they
// leave.
struct ScriptCase {
    const char* what;
    std::string bytes;
    int ticks;
    std::vector<Action> history;
};

inline const std::vector<ScriptCase>& ScriptCases()
{
    static const std::vector<ScriptCase> cases = {
        { "line feeds",                         "3N\n 12j\n",                      9,  { Action(3, +1) } },
        { "carriage returns",                   "3N\r 12j\r",                      9,  { Action(3, +1) } },
        { "carriage return and line feed",      "3N\r\n 12j\r\n",                  11, { Action(3, +1) } },
        { "comment lines, a comment mid-line",  "# header\n1#2j not played\n2j\n", 7,  { Action(3, +1) } },
        { "last line a comment, no line feed",  "1j\n# the end",                    5,  { Action(1, +1) } },
        { "a comment ends only at a line feed", "# note\r1j\r",                     2,  {} },
        { "bytes 128 to 255 ignored, the digit run goes on",
                                                "1\x80\xaa\xff" "2j\n",              8,  { Action(3, +1) } },
        { "byte 17 inside a comment",           "# \x11 quit\n1j",                  4,  { Action(1, +1) } },
        { "an empty script",                    "",                                1,  {} },
        { "nothing but a line feed",            "\n",                              2,  {} },
    };
    return cases;
}

// A mode key typed while a script of ",,,\n" plays over the history 1j 2k
// with the position at 0, then the script stopped by 'p' or left to end,
// then one tick: what the status shows, the position and the scramble
// counter. A mode waits behind the script and ends with it; once 'p' has
// stopped the script, the tick runs it.
struct ModeBehindScriptCase {
    char key;
    bool stopWithP;
    const char* status; // nullptr: the help text
    int position;
    int scramble;
};

inline const std::vector<ModeBehindScriptCase>& ModeBehindScriptCases()
{
    static const std::vector<ModeBehindScriptCase> cases = {
        { 'S', false, nullptr,           0, 0  },
        { 'F', false, nullptr,           0, 0  },
        { 'S', true,  "Scrambling",      1, -2 }, // the random twist overwrote the first item
        { 'F', true,  "Tracing Forward", 1, 0  },
    };
    return cases;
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

// Sizes and F-key numbers with no built-in sequence: the key runs only the
// tail that ends every sequence.
struct FunctionKeyCase {
    int n;
    int key; // F-key number
};

inline const std::vector<FunctionKeyCase>& FunctionKeysWithoutAMacro()
{
    static const std::vector<FunctionKeyCase> cases = [] {
        std::vector<FunctionKeyCase> all = { { 2, 3 }, { 3, 8 }, { 5, 5 }, { 7, 5 }, { 3, 9 }, { 3, 12 } };
        for (int n = 2; n <= 8; ++n)
            if (n != 3)
                for (int key = 7; key <= 12; ++key)
                    all.push_back({ n, key });
        return all;
    }();
    return cases;
}

} // namespace rules
