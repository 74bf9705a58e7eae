// A simulator on a recording front end and a fake clock, the input the
// window passes on to it as data, and the checks of the history that every
// simulator test makes: the cube must always be the solved cube with the
// history items before the position applied.
#pragma once

#include "RecordingFrontend.h"
#include "tests/model/CubeChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Readable Actions in the messages of failed expectations.
inline void PrintTo(const RubikCube::Action& a, std::ostream* os)
{
    *os << "(" << int(a.layers) << "," << int(a.axis) << ")";
}

namespace coretest {

using Action = RubikCube::Action;
using Twists = RecordingFrontend::Twists;

inline std::string Describe(const std::vector<Action>& actions)
{
    std::ostringstream s;
    for (const Action& a : actions)
        PrintTo(a, &s);
    return actions.empty() ? "empty" : s.str();
}

inline RubikCube CubeAfter(int n, const std::vector<Action>& actions)
{
    RubikCube cube(n);
    cubecheck::Apply(cube, actions);
    return cube;
}

inline std::vector<Action> Items(const Simulator& sim)
{
    return std::vector<Action>(sim.GetHistory().begin(), sim.GetHistory().end());
}

inline std::vector<Action> ItemsBeforePosition(const Simulator& sim)
{
    return std::vector<Action>(sim.GetHistory().begin(), sim.HistoryPosition());
}

// The cube is the solved cube with the items before the position applied,
// every transform equal to the last bit.
inline ::testing::AssertionResult CubeMatchesHistory(const Simulator& sim)
{
    const std::vector<Action> applied = ItemsBeforePosition(sim);
    if (cubecheck::SameBits(sim.Cube(), CubeAfter(sim.Cube().size, applied)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the " << sim.Cube().size << "-cube is not the solved cube with "
           << Describe(applied) << " applied (history " << Describe(Items(sim)) << ", position "
           << sim.HistoryIndex() << ")";
}

// The same check, kept up to date from one call to the next so that it
// stays cheap after every key and tick of a long run: only the items that
// changed since the last call are undone and applied.
class HistoryModel {
public:
    ::testing::AssertionResult Check(const Simulator& sim)
    {
        const int n = sim.Cube().size;
        std::vector<Action> now = ItemsBeforePosition(sim);
        if (n != expected.size) {
            expected = RubikCube(n);
            applied.clear();
        }
        size_t common = 0;
        while (common < applied.size() && common < now.size() && applied[common] == now[common])
            ++common;
        for (size_t k = applied.size(); k > common; --k)
            expected.Twist(applied[k - 1].Inverse());
        for (size_t k = common; k < now.size(); ++k)
            expected.Twist(now[k]);
        applied = std::move(now);
        if (cubecheck::SameBits(sim.Cube(), expected))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the " << n << "-cube is not the solved cube with the " << applied.size()
               << " items before the position applied (history of " << sim.GetHistory().size()
               << ")";
    }

private:
    RubikCube expected{ 3 };
    std::vector<Action> applied;
};

// A simulator with its front end and clock.
struct Rig {
    explicit Rig(Twists twists = Twists::AtOnce) : front(twists), sim(front, clock.AsClock()) {}

    // Each byte of `keys` as the code of its key.
    void Type(const std::string& keys)
    {
        for (char c : keys)
            sim.Command(static_cast<unsigned char>(c));
    }
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            sim.Tick();
    }
    void Play(const std::string& bytes, const std::string& name = "moves.dem")
    {
        sim.PlayScript(std::make_unique<std::istringstream>(bytes), name);
    }
    // Ticks until the script stops: the ticks it took, the closing tick
    // included, or -1 when it still plays after `limit`.
    int PlayToEnd(int limit)
    {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            sim.Tick();
            if (!sim.ScriptPlaying())
                return ticks;
        }
        return -1;
    }
    // Lets the twist on show finish, and every twist the waiting input
    // starts after it.
    void FinishAll()
    {
        for (int guard = 0; sim.Twisting() && guard < 100000; ++guard)
            sim.FinishTwist();
    }

    FakeClock clock;
    RecordingFrontend front;
    Simulator sim;
};

// One piece of input as the window passes it on to the simulator.
struct Input {
    enum class Kind { Keys, Code, Tick, Twist, NewCube, Script, Moves, Undo, Redo };

    explicit Input(Kind k) : kind(k) {}

    Kind kind;
    std::string text; // the keys, the script's bytes or the moves' status
    int value = 0;    // a key code or a cube size
    Action action;
    std::vector<Action> twists;
};

namespace in {
inline Input Keys(std::string keys)
{
    Input input(Input::Kind::Keys);
    input.text = std::move(keys);
    return input;
}
inline Input Code(int code)
{
    Input input(Input::Kind::Code);
    input.value = code;
    return input;
}
inline Input Tick() { return Input(Input::Kind::Tick); }
inline Input Twist(Action a)
{
    Input input(Input::Kind::Twist);
    input.action = a;
    return input;
}
inline Input NewCube(int n)
{
    Input input(Input::Kind::NewCube);
    input.value = n;
    return input;
}
inline Input Script(std::string bytes)
{
    Input input(Input::Kind::Script);
    input.text = std::move(bytes);
    return input;
}
inline Input Moves(std::vector<Action> twists, std::string status)
{
    Input input(Input::Kind::Moves);
    input.twists = std::move(twists);
    input.text = std::move(status);
    return input;
}
inline Input Undo() { return Input(Input::Kind::Undo); }
inline Input Redo() { return Input(Input::Kind::Redo); }
} // namespace in

inline void Feed(Rig& rig, const Input& input)
{
    switch (input.kind) {
    case Input::Kind::Keys:    rig.Type(input.text); break;
    case Input::Kind::Code:    rig.sim.Command(input.value); break;
    case Input::Kind::Tick:    rig.sim.Tick(); break;
    case Input::Kind::Twist:   rig.sim.DoTwist(input.action); break;
    case Input::Kind::NewCube: rig.sim.NewCube(input.value); break;
    case Input::Kind::Script:  rig.Play(input.text); break;
    case Input::Kind::Moves:   rig.sim.PlayMoves(input.twists, input.text); break;
    case Input::Kind::Undo:    rig.sim.Undo(); break;
    case Input::Kind::Redo:    rig.sim.Redo(); break;
    }
}

inline std::string Describe(const Input& input)
{
    std::ostringstream s;
    switch (input.kind) {
    case Input::Kind::Keys:    s << "keys \"" << input.text << "\""; break;
    case Input::Kind::Code:    s << "code " << input.value; break;
    case Input::Kind::Tick:    s << "tick"; break;
    case Input::Kind::Twist:   s << "twist "; PrintTo(input.action, &s); break;
    case Input::Kind::NewCube: s << "new cube " << input.value; break;
    case Input::Kind::Script:  s << "script of " << input.text.size() << " bytes"; break;
    case Input::Kind::Moves:   s << "moves " << Describe(input.twists); break;
    case Input::Kind::Undo:    s << "Undo()"; break;
    case Input::Kind::Redo:    s << "Redo()"; break;
    }
    return s.str();
}

inline std::string Describe(const std::vector<Input>& inputs)
{
    std::string s;
    for (const Input& input : inputs)
        s += (s.empty() ? "" : ", ") + Describe(input);
    return s;
}

} // namespace coretest
