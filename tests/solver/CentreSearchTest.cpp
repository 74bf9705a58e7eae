// The centre search checked on the model: the twists it gives, turned on
// a real cube, bring the orbit home (on odd sizes the T-centres of the depth
// too), keep the deeper orbits home and leave the wings at the orbit's depth
// in an even permutation; stickers no cube can show are refused.
#include "solver/CentreSearch.h"
#include "solver/FaceColours.h"
#include "solver/Permutation.h"
#include "solver/PieceSlots.h"
#include "solver/TwistTable.h"

#include "model/RubikCube.h"
#include "model/Stickers.h"
#include "support/Sanitizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Action = RubikCube::Action;

constexpr int kScramblesPerSize = LighterUnderSanitizers(1, 4);

// Any twist: one layer, a random set of layers, or the whole cube.
Action RandomTwist(int n, std::mt19937& random)
{
    const uint8_t all = static_cast<uint8_t>((1u << n) - 1);
    const int8_t axis = static_cast<int8_t>((random() % 3 + 1) * (random() % 2 ? 1 : -1));
    switch (random() % 4) {
    case 0: return Action(all, axis);
    case 1: return Action(static_cast<uint8_t>(random() % all + 1), axis);
    default: return Action(static_cast<uint8_t>(1u << (random() % n)), axis);
    }
}

Face HomeColour(const FaceColours& colours, Place p, int n)
{
    return colours.colourOf[static_cast<size_t>(p / (n * n))];
}

// The places of the X-centres at depth k: rows and columns k and n−1−k of every face.
std::vector<Place> CrossCentres(int n, int k)
{
    std::vector<Place> places;
    for (int f = 0; f < kFaceCount; ++f)
        for (int row : { k, n - 1 - k })
            for (int col : { k, n - 1 - k })
                places.push_back(static_cast<Place>((f * n + row) * n + col));
    return places;
}

// Whether the wings at depth k stand in an odd permutation of where their
// colours belong (each wing of an orbit shows a pair of colours no other does).
bool WingsOdd(const Stickers& s, const FaceColours& colours, int k)
{
    const TwistTable& table = TwistTableFor(s.n);
    const SlotSet wings = WingSlots(table);
    for (const std::vector<int>& members : wings.members) {
        const TwistTable::Where& w = table.Locate(wings.slots[static_cast<size_t>(members[0])].first);
        int depth = -1;
        for (int a = 0; a < 3; ++a)
            if (w.grid[a] != 0 && w.grid[a] != s.n - 1)
                depth = std::min(w.grid[a], s.n - 1 - w.grid[a]);
        if (depth != k)
            continue;
        std::vector<int> next(members.size(), -1);
        for (size_t i = 0; i < members.size(); ++i) {
            const Slot& at = wings.slots[static_cast<size_t>(members[i])];
            for (size_t j = 0; j < members.size(); ++j) {
                const Slot& home = wings.slots[static_cast<size_t>(members[j])];
                if (s.colour[at.first] == HomeColour(colours, home.first, s.n) &&
                    s.colour[at.second] == HomeColour(colours, home.second, s.n))
                    next[i] = static_cast<int>(j);
            }
            EXPECT_GE(next[i], 0) << "a wing shows colours no wing of its orbit has";
            if (next[i] < 0)
                return false;
        }
        return IsOddPermutation(next);
    }
    ADD_FAILURE() << "no wing orbit at depth " << k;
    return false;
}

// The places of the T-centres at depth k of an odd cube: row or column k or
// n−1−k of every face, the other the middle one.
std::vector<Place> TCentres(int n, int k)
{
    std::vector<Place> places;
    const int m = n / 2;
    for (int f = 0; f < kFaceCount; ++f)
        for (int line : { k, n - 1 - k }) {
            places.push_back(static_cast<Place>((f * n + line) * n + m));
            places.push_back(static_cast<Place>((f * n + m) * n + line));
        }
    return places;
}

FaceColours ColoursOf(const Stickers& s)
{
    return s.n % 2 == 1 ? ColoursOfCentres(s) : ColoursKeepingDownLeftBack(s);
}

// Scrambles an n-cube with `turns` random twists drawn from `seed`, then
// searches its centre orbits depth by depth, innermost first, as the solver
// does, twisting the real cube; after each depth k, `check(after, colours,
// k, before)` looks at it and at how it was before that depth's search.
using DepthCheck = std::function<void(const Stickers&, const FaceColours&, int, const Stickers&)>;
void SearchEachDepth(int n, unsigned seed, int turns, const DepthCheck& check)
{
    std::atomic<bool> cancel{ false };
    std::mt19937 random(seed);
    RubikCube cube(n);
    for (int i = 0; i < turns; ++i)
        cube.Twist(RandomTwist(n, random));
    const FaceColours colours = ColoursOf(ReadStickers(cube));
    for (int k = InnermostCrossDepth(n); k >= 1; --k) {
        const Stickers before = ReadStickers(cube);
        std::vector<Action> twists;
        ASSERT_EQ(SearchCrossCentres(before, k, colours, WingsOdd(before, colours, k), cancel, twists),
                  CentreSearchResult::Done)
            << "n " << n << " depth " << k;
        for (const Action& a : twists)
            cube.Twist(a);
        check(ReadStickers(cube), colours, k, before);
    }
}

TEST(CentreSearch, EachOrbitComesHomeAndTheDeeperOnesStay)
{
    for (int n = 4; n <= 8; ++n)
        for (int scramble = 0; scramble < kScramblesPerSize; ++scramble)
            SearchEachDepth(n, static_cast<unsigned>(100 * n + scramble), 150,
                            [n](const Stickers& after, const FaceColours& colours, int k, const Stickers&) {
                                for (int d = k; d <= InnermostCrossDepth(n); ++d)
                                    for (Place p : CrossCentres(n, d))
                                        ASSERT_EQ(after.colour[p], HomeColour(colours, p, n))
                                            << "n " << n << " searched depth " << k << ", X-centre at depth " << d
                                            << " place " << p;
                                EXPECT_FALSE(WingsOdd(after, colours, k)) << "n " << n << " depth " << k;
                            });
}

// Odd sizes: each depth's search brings its X- and T-centres home together
// and keeps those of the deeper depths and the middle centres where they
// are, from scrambles of face and wide turns as well as any twists.
TEST(CentreSearch, OddSizesBringTheTCentresHomeWithTheCross)
{
    for (int n : { 5, 7 })
        for (int scramble = 0; scramble < kScramblesPerSize; ++scramble)
            SearchEachDepth(n, static_cast<unsigned>(7000 + 100 * n + scramble), 120,
                            [n](const Stickers& after, const FaceColours& colours, int k, const Stickers&) {
                                for (int d = k; d <= InnermostCrossDepth(n); ++d)
                                    for (const std::vector<Place>& orbit : { CrossCentres(n, d), TCentres(n, d) })
                                        for (Place p : orbit)
                                            ASSERT_EQ(after.colour[p], HomeColour(colours, p, n))
                                                << "n " << n << " searched depth " << k << ", depth " << d
                                                << " place " << p;
                                for (int f = 0; f < kFaceCount; ++f)
                                    EXPECT_EQ(after.At(static_cast<Face>(f), n / 2, n / 2),
                                              colours.colourOf[static_cast<size_t>(f)]);
                                EXPECT_FALSE(WingsOdd(after, colours, k)) << "n " << n << " depth " << k;
                            });
}

// Several ways on the 4×4×4: each brings every centre home with the wings
// even, no two end alike, and the first is the one search's solution.
TEST(CentreSearch, EveryWayBringsTheCentresHome)
{
    constexpr int n = 4;
    std::atomic<bool> cancel{ false };
    int severalWays = 0;
    for (int scramble = 0; scramble < kScramblesPerSize; ++scramble) {
        SCOPED_TRACE("scramble " + std::to_string(scramble));
        std::mt19937 random(static_cast<unsigned>(900 + scramble));
        RubikCube cube(n);
        for (int i = 0; i < 150; ++i)
            cube.Twist(RandomTwist(n, random));
        const Stickers before = ReadStickers(cube);
        const FaceColours colours = ColoursOf(before);
        const bool odd = WingsOdd(before, colours, 1);
        std::vector<std::vector<Action>> ways;
        ASSERT_EQ(SearchCrossCentresWays(before, 1, colours, odd, 4, cancel, ways), CentreSearchResult::Done);
        ASSERT_GE(ways.size(), 1u);
        ASSERT_LE(ways.size(), 4u);
        std::vector<Action> single;
        ASSERT_EQ(SearchCrossCentres(before, 1, colours, odd, cancel, single), CentreSearchResult::Done);
        EXPECT_EQ(ways.front(), single);
        std::vector<Stickers> ends;
        for (const std::vector<Action>& way : ways) {
            RubikCube copy = cube;
            for (const Action& a : way)
                copy.Twist(a);
            const Stickers after = ReadStickers(copy);
            for (Place p : CrossCentres(n, 1))
                ASSERT_EQ(after.colour[p], HomeColour(colours, p, n)) << "place " << p;
            EXPECT_FALSE(WingsOdd(after, colours, 1));
            EXPECT_EQ(std::count(ends.begin(), ends.end(), after), 0) << "two ways end alike";
            ends.push_back(after);
        }
        severalWays += ways.size() > 1;
    }
    EXPECT_GT(severalWays, 0) << "never more than one way";
}

// The orbits of centres with nearer line k other than the X-centres: on
// odd sizes the T-centres, and each oblique orbit, whose other line j lies
// deeper (k < j < n/2 − 1 or the middle); each lies in row k of the face's
// quarters, its places found by turning (k, column) about the face.
std::vector<std::vector<Place>> TeeLikeOrbits(int n, int k)
{
    std::vector<int> columns;
    if (n % 2 == 1)
        columns.push_back(n / 2);
    for (int j = k + 1; j <= InnermostCrossDepth(n); ++j)
        columns.insert(columns.end(), { j, n - 1 - j });
    std::vector<std::vector<Place>> orbits;
    for (int column : columns) {
        std::vector<Place> places;
        for (int f = 0; f < kFaceCount; ++f) {
            int row = k, col = column;
            for (int q = 0; q < 4; ++q) {
                places.push_back(static_cast<Place>((f * n + row) * n + col));
                const int r = row;
                row = col;
                col = n - 1 - r;
            }
        }
        orbits.push_back(places);
    }
    return orbits;
}

bool Home(const Stickers& s, const FaceColours& colours, const std::vector<Place>& places)
{
    for (Place p : places)
        if (s.colour[p] != HomeColour(colours, p, s.n))
            return false;
    return true;
}

// Every orbit but the X-centres moves under a depth's turns just as the
// 5×5×5's T-centres do; the X-centres as the 4×4×4's.
TEST(CentreSearch, EveryOrbitMovesAsItsTablesHaveIt)
{
    for (int n = 4; n <= 8; ++n)
        for (int k = 1; k <= InnermostCrossDepth(n); ++k)
            EXPECT_TRUE(CentreOrbitsMoveAsTheirTables(n, k)) << "n " << n << " depth " << k;
}

// From 6×6×6 up, each depth's search brings one orbit besides the X-centres
// home (an oblique one, or the T-centres), and keeps those the deeper
// searches brought home where they are: the oblique orbits of a depth move
// in step under its turns, so one of them is all it can do.
TEST(CentreSearch, OneMoreOrbitOfEachDepthComesHome)
{
    for (int n : { 6, 7, 8 })
        for (int scramble = 0; scramble < kScramblesPerSize; ++scramble)
            SearchEachDepth(n, static_cast<unsigned>(9000 + 100 * n + scramble), 200,
                            [n](const Stickers& after, const FaceColours& colours, int k, const Stickers&) {
                                for (int d = k; d <= InnermostCrossDepth(n); ++d) {
                                    EXPECT_TRUE(Home(after, colours, CrossCentres(n, d)))
                                        << "n " << n << " searched depth " << k << ", X-centres at " << d;
                                    const std::vector<std::vector<Place>> others = TeeLikeOrbits(n, d);
                                    const bool oneHome =
                                        std::any_of(others.begin(), others.end(), [&](const std::vector<Place>& orbit) {
                                            return Home(after, colours, orbit);
                                        });
                                    EXPECT_TRUE(others.empty() || oneHome)
                                        << "n " << n << " searched depth " << k << ", none home at " << d;
                                }
                                EXPECT_FALSE(WingsOdd(after, colours, k)) << "n " << n << " depth " << k;
                            });
}

// The orbits of a depth move in step under its search's turns: the piece at
// place i of one orbit goes wherever the piece at place i of another goes.
// So once the search has brought one of them home, another shows its own
// colour at place i exactly where, before the search, it showed the colour
// of the one brought home; the solver counts what the three-cycles will
// have left on this, before searching.
TEST(CentreSearch, OrbitsOfADepthStayInStep)
{
    int compared = 0;
    for (int n : { 6, 7, 8 })
        for (int scramble = 0; scramble < kScramblesPerSize; ++scramble)
            SearchEachDepth(n, static_cast<unsigned>(5000 + 100 * n + scramble), 200,
                            [n, &compared](const Stickers& after, const FaceColours& colours, int k,
                                           const Stickers& before) {
                                const std::vector<std::vector<Place>> orbits = TeeLikeOrbits(n, k);
                                const auto home =
                                    std::find_if(orbits.begin(), orbits.end(),
                                                 [&](const std::vector<Place>& o) { return Home(after, colours, o); });
                                if (home == orbits.end())
                                    return;
                                for (const std::vector<Place>& other : orbits) {
                                    if (&other == &*home)
                                        continue;
                                    int matched = 0, homeAfter = 0;
                                    for (size_t i = 0; i < other.size(); ++i) {
                                        matched += before.colour[other[i]] == before.colour[(*home)[i]];
                                        homeAfter += after.colour[other[i]] == HomeColour(colours, other[i], n);
                                    }
                                    EXPECT_EQ(homeAfter, matched) << "n " << n << " depth " << k;
                                    ++compared;
                                }
                            });
    EXPECT_GT(compared, 0);
}

// Five centres of one colour in an orbit (the X-centres, the T-centres or
// an oblique one, searched or not): no cube shows that.
TEST(CentreSearch, RefusesAnOrbitNoCubeCanShow)
{
    std::atomic<bool> cancel{ false };
    for (int n = 4; n <= 8; ++n) {
        std::vector<std::vector<Place>> orbits = TeeLikeOrbits(n, 1);
        orbits.insert(orbits.begin(), CrossCentres(n, 1));
        for (const std::vector<Place>& orbit : orbits) {
            Stickers s = SolvedStickers(n);
            const Place p = orbit[0];
            s.colour[p] = s.colour[p] == Face::R ? Face::U : Face::R;
            std::vector<Action> twists;
            EXPECT_EQ(SearchCrossCentres(s, 1, FaceColours{}, false, cancel, twists), CentreSearchResult::Impossible)
                << "n " << n << " place " << p;
        }
    }
}

} // namespace
