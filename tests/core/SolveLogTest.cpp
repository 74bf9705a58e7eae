// Solves kept as they end: the simulator driven through scrambles and solves
// with a book of solves on a database in a temporary folder. What is stored
// (scramble, twists and times) replays to the real cube; solves not counted
// are not stored; the field shows the averages; bests come from the store;
// a database that cannot be used is said once and the program goes on.
#include "RecordingFrontend.h"
#include "core/Simulator.h"
#include "core/SolveLog.h"
#include "model/Notation.h"
#include "model/Stickers.h"
#include "support/TempFolder.h"
#include "tests/model/CubeChecks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using coretest::FakeClock;
using coretest::RecordingFrontend;
using Action = RubikCube::Action;

constexpr int64_t kJan2025 = 1735689600000; // Unix ms

struct Folder : TempFolder {
    Folder() : TempFolder("vantor-solvelog") {}
};

// A simulator with a book of solves, a fake clock and a wall clock that
// follows it from 2025-01-01.
class Rig {
public:
    explicit Rig(const std::string& database) : log(database), sim(front, clock.AsClock())
    {
        sim.SetSolveLog(&log);
        sim.SetWallClock([this] {
            return kJan2025 + std::chrono::duration_cast<std::chrono::milliseconds>(
                                  clock.Peek().time_since_epoch() - std::chrono::hours(1))
                                  .count();
        });
    }

    // 's' to its end: the clock is armed. Returns the history then.
    std::vector<Action> Scramble()
    {
        sim.Command('s');
        for (int i = 0; i < 50; ++i)
            sim.Tick();
        EXPECT_EQ(front.SolveField(), "Ready");
        return std::vector<Action>(sim.GetHistory().begin(), sim.HistoryPosition());
    }

    // The history so far, taken back twist by twist as the user's own,
    // `stepMs` apart: the twists made.
    std::vector<Action> SolveByHand(int64_t stepMs)
    {
        std::vector<Action> plan;
        for (auto a = sim.HistoryPosition(); a != sim.GetHistory().begin();)
            plan.push_back((--a)->Inverse());
        for (const Action& a : plan) {
            sim.DoTwist(a);
            clock.Advance(std::chrono::milliseconds(stepMs));
        }
        return plan;
    }

    FakeClock clock;
    RecordingFrontend front;
    SolveLog log;
    Simulator sim;
};

TEST(SolveLog, CountedSolveIsStoredAndReplaysToTheCube)
{
    Folder folder;
    const std::string db = folder.File("solves.sqlite");
    std::vector<Action> scramble, solve;
    {
        Rig rig(db);
        rig.clock.Advance(std::chrono::seconds(100));
        scramble = rig.Scramble();
        // Looking round before the start: a whole-cube turn, and the turn
        // back that opens the plan, belong to the cube the solve starts from.
        rig.sim.DoTwist(Action(7, 3));
        rig.clock.Advance(std::chrono::seconds(5));
        solve = rig.SolveByHand(250);
        ASSERT_EQ(solve.front(), Action(7, -3));
        scramble.push_back(Action(7, 3));
        scramble.push_back(Action(7, -3));
        solve.erase(solve.begin());
        EXPECT_TRUE(IsSolved(rig.sim.Cube()));
        EXPECT_EQ(rig.front.SolveField().find("Solved  "), 0u) << rig.front.SolveField();
        EXPECT_NE(rig.front.SolveField().find("(new best)  ao5 -  ao12 -"), std::string::npos)
            << rig.front.SolveField();
        EXPECT_TRUE(rig.front.errors.empty());
        ASSERT_EQ(rig.log.Solves().size(), 1u);
    }

    // Read back from the file.
    SolveLog log(db);
    ASSERT_EQ(log.Solves().size(), 1u);
    const std::optional<SolveRecord> kept = log.Details(0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size, 3);
    EXPECT_EQ(kept->penalty, Penalty::None);
    // 50 twists, the first at the start (when the turn back was made, 105 s
    // in, plus 250 ms), each 250 ms after the one before.
    ASSERT_EQ(kept->twists.size(), solve.size());
    EXPECT_EQ(kept->moves, 50);
    EXPECT_EQ(kept->millis, 250 * 49);
    EXPECT_EQ(kept->startedMillis, kJan2025 + 105250);
    for (size_t i = 0; i < solve.size(); ++i) {
        EXPECT_EQ(kept->twists[i].action, solve[i]) << i;
        EXPECT_EQ(kept->twists[i].offsetMillis, 250 * static_cast<int64_t>(i)) << i;
    }

    // The scramble, as notation, makes the cube the solve started from; the
    // twists then solve it.
    const ParsedMoves parsed = ParseMoves(kept->scramble, 3);
    ASSERT_FALSE(parsed.error) << kept->scramble;
    RubikCube fromText(3), fromHistory(3);
    cubecheck::Apply(fromText, parsed.twists);
    cubecheck::Apply(fromHistory, scramble);
    EXPECT_TRUE(cubecheck::SameBits(fromText, fromHistory)) << kept->scramble;
    for (const TimedTwist& t : kept->twists)
        fromText.Twist(t.action);
    EXPECT_TRUE(IsSolved(fromText));
}

TEST(SolveLog, SolvesNotCountedAreNotStored)
{
    Folder folder;
    Rig rig(folder.File("solves.sqlite"));
    // Solved by played moves: a playback.
    rig.Scramble();
    std::vector<Action> plan;
    for (auto a = rig.sim.HistoryPosition(); a != rig.sim.GetHistory().begin();)
        plan.push_back((--a)->Inverse());
    rig.sim.PlayMoves(plan, "Solving");
    for (size_t i = 0; i <= plan.size(); ++i)
        rig.sim.Tick();
    EXPECT_TRUE(IsSolved(rig.sim.Cube()));
    // Nobody started a solve: the field says only that the cube is solved.
    EXPECT_EQ(rig.front.SolveField(), "Solved");
    EXPECT_EQ(rig.front.SolveField().find("ao5"), std::string::npos) << rig.front.SolveField();

    // A reset in the middle of a solve.
    rig.Scramble();
    rig.sim.DoTwist(Action(1, 1));
    rig.sim.Command('r');
    EXPECT_TRUE(rig.log.Solves().empty());
    EXPECT_TRUE(SolveLog(folder.File("solves.sqlite")).Solves().empty());
}

TEST(SolveLog, FieldShowsTheCurrentAverages)
{
    Folder folder;
    Rig rig(folder.File("solves.sqlite"));
    // Four earlier solves of 10, 20, 30 and 40 s.
    for (int i = 1; i <= 4; ++i) {
        SolveRecord earlier;
        earlier.size = 3;
        earlier.startedMillis = kJan2025 - 3600000 + i;
        earlier.millis = 10000 * i;
        rig.log.Record(earlier);
    }
    rig.Scramble();
    // 50 twists 500 ms apart: 24.5 s. The ao5 of 10, 20, 30, 40 and 24.5
    // drops 10 and 40: (20 + 30 + 24.5) / 3.
    rig.SolveByHand(500);
    const std::string field = rig.front.SolveField();
    EXPECT_NE(field.find("Solved  0:24.5  50 moves"), std::string::npos) << field;
    EXPECT_NE(field.find("  ao5 24.83  ao12 -"), std::string::npos) << field;
    EXPECT_EQ(rig.log.Stats().Count(), 5u);
    // The next scramble clears the result and its figures.
    rig.sim.Command('s');
    EXPECT_EQ(rig.front.SolveField(), "");
}

TEST(SolveLog, BestsComeFromTheStoreAndTheSettingsFile)
{
    Folder folder;
    const std::string db = folder.File("solves.sqlite");
    {
        SolveLog log(db);
        SolveRecord fast;
        fast.size = 4;
        fast.startedMillis = kJan2025;
        fast.millis = 61000;
        fast.moves = 140;
        log.Record(fast);
        // The settings file: a better move count for 4, and a 2x2x2.
        const PersonalBests bests = log.Bests(PersonalBests::FromText("2 5000 12\n4 70000 120\n"));
        EXPECT_EQ(bests.BestMillis(4), 61000);
        EXPECT_EQ(bests.BestMoves(4), 120);
        EXPECT_EQ(bests.BestMillis(2), 5000);
    }
    // A later run whose settings file has lost its bests still has them.
    SolveLog log(db);
    const PersonalBests bests = log.Bests(PersonalBests());
    EXPECT_EQ(bests.BestMillis(4), 61000);
    EXPECT_EQ(bests.BestMoves(4), 120);
    EXPECT_EQ(bests.BestMoves(2), 12);

    // An imported solve, with no move count, can still hold the best time.
    SolveRecord imported;
    imported.size = 4;
    imported.startedMillis = kJan2025 + 1000;
    imported.millis = 55000;
    imported.moves = 0;
    log.Record(imported);
    const PersonalBests withImported = log.Bests(PersonalBests());
    EXPECT_EQ(withImported.BestMillis(4), 55000);
    EXPECT_EQ(withImported.BestMoves(4), 120);
}

// Two windows on one database: a best set in one is known to the other at
// its next scramble, so the other's slower solve is no "new best".
TEST(SolveLog, ABestSetInAnotherWindowCountsFromTheNextScramble)
{
    Folder folder;
    const std::string db = folder.File("solves.sqlite");
    Rig first(db), second(db);
    first.Scramble();
    first.SolveByHand(100);
    EXPECT_NE(first.front.SolveField().find("(new best)"), std::string::npos) << first.front.SolveField();

    second.Scramble();
    second.clock.Advance(std::chrono::seconds(1));
    second.SolveByHand(200);
    const std::string field = second.front.SolveField();
    EXPECT_EQ(field.find("new best"), std::string::npos) << field;
    EXPECT_NE(field.find("(best 0:0"), std::string::npos) << field;
}

TEST(SolveLog, DamagedDatabaseIsSaidOnceAndLeftAlone)
{
    Folder folder;
    const std::string db = folder.File("solves.sqlite");
    std::ofstream(db) << "not a database at all";
    Rig rig(db);
    EXPECT_FALSE(rig.log.Kept());
    for (int round = 0; round < 2; ++round) {
        rig.Scramble();
        rig.SolveByHand(100);
        EXPECT_NE(rig.front.SolveField().find("ao5 -"), std::string::npos) << rig.front.SolveField();
    }
    ASSERT_EQ(rig.front.errors.size(), 1u);
    EXPECT_EQ(rig.front.errors[0].caption, "Solves Not Kept");
    EXPECT_NE(rig.front.errors[0].text.find("is not a database"), std::string::npos)
        << rig.front.errors[0].text;
    // The run's solves are still there to look at.
    EXPECT_EQ(rig.log.Solves().size(), 2u);
    std::ifstream in(db);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "not a database at all");
}

// While one lives, no file may grow (as on a full disk).
class NoFileGrowth {
public:
    NoFileGrowth()
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        none.rlim_cur = 0;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    ~NoFileGrowth()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// A full disk: the solve waits in memory, the user is told, and it is
// written once a write succeeds.
TEST(SolveLog, FailedWriteIsToldAndWrittenLater)
{
    Folder folder;
    const std::string db = folder.File("solves.sqlite");
    Rig rig(db);
    rig.Scramble();
    rig.SolveByHand(100); // the first solve makes the file and its session

    {
        NoFileGrowth full;
        rig.Scramble();
        rig.SolveByHand(200);
    }

    ASSERT_EQ(rig.front.errors.size(), 1u);
    EXPECT_NE(rig.front.errors[0].text.find("1 solve waits in memory"), std::string::npos)
        << rig.front.errors[0].text;
    EXPECT_EQ(rig.log.Unwritten(), 1u);
    EXPECT_EQ(rig.log.Solves().size(), 2u);
    EXPECT_EQ(SolveLog(db).Solves().size(), 1u);

    rig.log.Retry();
    EXPECT_EQ(rig.log.Unwritten(), 0u);
    EXPECT_EQ(SolveLog(db).Solves().size(), 2u);
}

// A penalty or comment given to a solve that waits in memory shows in its
// details while it waits, and goes to the file with it.
TEST(SolveLog, ChangesToAWaitingSolveAreWrittenWithIt)
{
    Folder folder;
    const std::string db = folder.File("solves.sqlite");
    Rig rig(db);
    rig.Scramble();
    rig.SolveByHand(100);
    {
        NoFileGrowth full;
        rig.Scramble();
        rig.SolveByHand(200);
        ASSERT_EQ(rig.log.Unwritten(), 1u);
        rig.log.SetPenalty(1, Penalty::PlusTwo);
        rig.log.SetComment(1, "typed while the disk was full");
        const std::optional<SolveRecord> waiting = rig.log.Details(1);
        ASSERT_TRUE(waiting);
        EXPECT_EQ(waiting->comment, "typed while the disk was full");
        EXPECT_EQ(waiting->penalty, Penalty::PlusTwo);
        EXPECT_FALSE(waiting->twists.empty()); // the waiting copy, with its reconstruction
    }
    rig.log.Retry();
    ASSERT_EQ(rig.log.Unwritten(), 0u);

    SolveLog reopened(db);
    ASSERT_EQ(reopened.Solves().size(), 2u);
    EXPECT_EQ(reopened.Solves()[1].penalty, Penalty::PlusTwo);
    const std::optional<SolveRecord> written = reopened.Details(1);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->comment, "typed while the disk was full");
    EXPECT_EQ(written->penalty, Penalty::PlusTwo);
}

} // namespace
