// Replaying a kept solve: the scramble at once, then each twist of the solve
// when its recorded time (over the speed) has come, in order; 'p' stops it,
// and so does Escape, which still does with speed keys on.
#include "RecordingFrontend.h"
#include "core/Keys.h"
#include "core/Simulator.h"
#include "tests/model/CubeChecks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using coretest::FakeClock;
using coretest::RecordingFrontend;
using Action = RubikCube::Action;

std::vector<Action> History(const Simulator& sim)
{
    return std::vector<Action>(sim.GetHistory().begin(), sim.HistoryPosition());
}

const std::vector<Action> kScramble = {Action(4, 1), Action(1, -2), Action(2, 3), Action(4, -3)};
const std::vector<TimedTwist> kSolve = {
    {Action(4, 3), 0}, {Action(2, -3), 300}, {Action(1, 2), 1000}, {Action(4, -1), 1010}};

TEST(Replay, ScrambleAtOnceThenEachTwistWhenItsTimeComes)
{
    struct Case {
        double speed;
        // After the tick at each of these times (ms from the start), how
        // many of the solve's twists have been played.
        std::vector<std::pair<int, size_t>> played;
    };
    const Case cases[] = {
        {1.0,  {{0, 1}, {299, 1}, {300, 2}, {999, 2}, {1000, 3}, {1050, 4}}},
        {2.0,  {{0, 1}, {149, 1}, {150, 2}, {499, 2}, {500, 3}, {505, 4}}},
        {0.25, {{0, 1}, {1199, 1}, {1200, 2}, {3999, 2}, {4000, 3}, {4040, 4}}},
        {4.0,  {{0, 1}, {74, 1}, {75, 2}, {250, 3}, {252, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        FakeClock clock;
        RecordingFrontend front;
        Simulator sim(front, clock.AsClock());
        sim.NewCube(4);
        sim.DoTwist(Action(8, 2)); // something to be replaced
        sim.ReplaySolve(3, kScramble, kSolve, c.speed);
        EXPECT_EQ(sim.Cube().size, 3);
        EXPECT_EQ(History(sim), kScramble);
        EXPECT_TRUE(cubecheck::SameBits(sim.Cube(), [] {
            RubikCube cube(3);
            cubecheck::Apply(cube, kScramble);
            return cube;
        }()));

        int now = 0;
        for (const auto& [at, count] : c.played) {
            clock.Advance(std::chrono::milliseconds(at - now));
            now = at;
            sim.Tick();
            std::vector<Action> expected = kScramble;
            for (size_t i = 0; i < count; ++i)
                expected.push_back(kSolve[i].action);
            EXPECT_EQ(History(sim), expected) << "at " << at << " ms";
        }
        EXPECT_FALSE(sim.MovesPlaying());
        // The scramble and the solve put together solve the cube.
        EXPECT_TRUE(cubecheck::SameBits(sim.Cube(), RubikCube(3)));
    }
}

TEST(Replay, PStopsIt)
{
    FakeClock clock;
    RecordingFrontend front;
    Simulator sim(front, clock.AsClock());
    sim.ReplaySolve(3, kScramble, kSolve, 1.0);
    sim.Tick();
    EXPECT_TRUE(sim.MovesPlaying());
    sim.Command('p');
    EXPECT_FALSE(sim.MovesPlaying());
    clock.Advance(std::chrono::seconds(5));
    for (int i = 0; i < 5; ++i)
        sim.Tick();
    EXPECT_EQ(History(sim).size(), kScramble.size() + 1);
}

TEST(Replay, EscapeStopsItWithSpeedKeysOnOrOff)
{
    for (bool speedKeys : {false, true}) {
        SCOPED_TRACE(speedKeys ? "speed keys on" : "speed keys off");
        FakeClock clock;
        RecordingFrontend front;
        Simulator sim(front, clock.AsClock());
        sim.SetSpeedKeys(speedKeys);
        sim.ReplaySolve(3, kScramble, kSolve, 1.0);
        sim.Tick();
        ASSERT_TRUE(sim.MovesPlaying());
        EXPECT_TRUE(sim.Command(key::kEscape));
        EXPECT_FALSE(sim.MovesPlaying());
        clock.Advance(std::chrono::seconds(5));
        for (int i = 0; i < 5; ++i)
            sim.Tick();
        EXPECT_EQ(History(sim).size(), kScramble.size() + 1);
        EXPECT_FALSE(sim.Command(key::kEscape)) << "nothing left to stop: the key goes on";
    }
}

} // namespace
