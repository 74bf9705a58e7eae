// The 2×2×2 distance table and the walk down it. With the down-left-back
// corner fixed, the other seven corners' order (7! = 5040) and twists (3⁶ = 729,
// the last one follows) make 3,674,160 states under R, U and F turns.
#include "TwoByTwo.h"

#include "BuiltOnce.h"
#include "CubieState.h"
#include "FaceColours.h"
#include "TableCache.h"
#include "TwoPhaseTables.h"

#include <chrono>
#include <mutex>

namespace {

// Solves by walking down a table of exact distances. Build numbers a state by an order and a
// twists value, tabulates how the nine turns change each number on its own, and lets PairDistances
// search all pairs outward from solved. The solver, the counts and PrepareTwoByTwo read the same
// copy through Tables. SolveTwoByTwo renames the colours to suit the fixed corner, turns the
// stickers into the two numbers, then keeps taking a turn that lowers the distance by one.
constexpr int kFixedCorner = 6;   // DBL
constexpr int kOrderCount = 5040, kTwistsCount = 729;
constexpr int kTurnCount = 9;
constexpr unsigned kMostTurns = 11;   // God's number of the 2×2×2 in face turns
// The cache file, and the version of what it holds (see TwoPhaseTables.h).
constexpr char kTablesFile[] = "two-by-two-tables.bin";
constexpr uint32_t kTablesVersion = 1;
const Face turnFaces[3] = { Face::U, Face::R, Face::F };

struct TwoByTwoTables {
    std::vector<uint16_t> orderMove;    // [order · 9 + turn]
    std::vector<uint16_t> twistsMove;   // [twists · 9 + turn]
    std::vector<uint8_t> distance;      // [order · 729 + twists]
    double buildSeconds = 0;
};

// Turn 5, for instance, has face 5 / 3 = 1, which is R, and 5 % 3 + 1 = 3 quarter turns.
FaceTurn TurnOf(int turn) { return { turnFaces[turn / 3], turn % 3 + 1 }; }

// The order of the seven free corners, DRB counted as the sixth.
int OrderOf(const CubieState& s)
{
    int rank = 0;
    for (int i = 0; i < 8; ++i) {
        if (i == kFixedCorner)
            continue;
        // Each free corner adds a digit, the count of later ones with a lower number, in a radix
        // that falls from 7 to 1. Solved gives 0; swapping just corners 5 and 7 gives 1.
        int smallerAfter = 0;
        for (int j = i + 1; j < 8; ++j)
            smallerAfter += j != kFixedCorner && s.cp[j] < s.cp[i];
        rank = rank * (7 - (i - (i > kFixedCorner))) + smallerAfter;
    }
    return rank;
}

// The inverse of OrderOf. Digits come off last first, then each place takes the unused corner that
// has digits[i] unused ones below it. Rank 1 puts corner 7 at place 5, passing over 5, and corner
// 5 at place 7.
void SetOrder(CubieState& s, int rank)
{
    int digits[7];
    for (int i = 6; i >= 0; --i) {
        digits[i] = rank % (7 - i);
        rank /= 7 - i;
    }
    bool used[8] = {};
    used[kFixedCorner] = true;
    for (int i = 0, place = 0; i < 7; ++i, ++place) {
        if (place == kFixedCorner)
            ++place;
        uint8_t v = 0;
        for (int skip = digits[i];; ++v)
            if (!used[v] && skip-- == 0)
                break;
        used[v] = true;
        s.cp[place] = v;
    }
    s.cp[kFixedCorner] = kFixedCorner;
}

int TwistsOf(const CubieState& s)
{
    int twists = 0;
    for (int i = 0; i < 6; ++i)
        twists = 3 * twists + s.co[i];
    return twists;
}

void SetTwists(CubieState& s, int twists)
{
    int sum = 0;
    for (int i = 5; i >= 0; --i) {
        s.co[i] = static_cast<uint8_t>(twists % 3);
        sum += s.co[i];
        twists /= 3;
    }
    s.co[kFixedCorner] = 0;
    // The twists of a reachable state add up to a multiple of 3, which settles the last corner: a
    // sum of 1 gives 2. The outer % 3 turns a 3 into 0.
    s.co[7] = static_cast<uint8_t>((3 - sum % 3) % 3);
}

void Build(TwoByTwoTables& tables)
{
    CubieState turns[kTurnCount];
    for (int t = 0; t < kTurnCount; ++t)
        for (int q = 0; q < t % 3 + 1; ++q)
            turns[t] = turns[t].Then(FaceQuarterTurn(turnFaces[t / 3]));
    tables.orderMove.resize(kOrderCount * kTurnCount);
    for (int c = 0; c < kOrderCount; ++c) {
        // Only the order is set here, and only the twists in the loop below: a turn changes each
        // without regard to the other, so two small tables do for all states.
        CubieState s;
        SetOrder(s, c);
        for (int t = 0; t < kTurnCount; ++t)
            tables.orderMove[c * kTurnCount + t] = static_cast<uint16_t>(OrderOf(s.Then(turns[t])));
    }
    tables.twistsMove.resize(kTwistsCount * kTurnCount);
    for (int c = 0; c < kTwistsCount; ++c) {
        CubieState s;
        SetTwists(s, c);
        for (int t = 0; t < kTurnCount; ++t)
            tables.twistsMove[c * kTurnCount + t] = static_cast<uint16_t>(TwistsOf(s.Then(turns[t])));
    }
    tables.distance = PairDistances(
        kOrderCount, kTwistsCount, kTurnCount, 0, [&](int c, int t) { return tables.orderMove[c * kTurnCount + t]; },
        [&](int c, int t) { return tables.twistsMove[c * kTurnCount + t]; });
}

const TwoByTwoTables& Tables()
{
    static BuiltOnce<TwoByTwoTables> tables;
    return tables.Get([] {
        auto t = std::make_unique<TwoByTwoTables>();
        TableFile file;
        file.Add(t->orderMove, kOrderCount * kTurnCount, kOrderCount);
        file.Add(t->twistsMove, kTwistsCount * kTurnCount, kTwistsCount);
        // The last argument is one above the largest value a table holds: distances run from 0 to
        // 11, so 12.
        file.Add(t->distance, size_t{ kOrderCount } * kTwistsCount, kMostTurns + 1);
        LoadOrBuild(file, kTablesFile, kTablesVersion, [&t] { Build(*t); });
        return t;
    });
}

} // namespace

SolverTables PrepareTwoByTwo()
{
    const TwoByTwoTables& t = Tables();
    return { t.buildSeconds, 2 * (t.orderMove.size() + t.twistsMove.size()) + t.distance.size() };
}

std::vector<long> TwoByTwoDistanceCounts()
{
    std::vector<long> counts;
    for (uint8_t d : Tables().distance) {
        if (static_cast<size_t>(d) >= counts.size())
            counts.resize(d + 1);
        ++counts[d];
    }
    return counts;
}

std::optional<std::vector<FaceTurn>> SolveTwoByTwo(const Stickers& s)
{
    if (s.n != 2)
        return std::nullopt;
    const std::optional<CubieState> state =
        CornersFromStickers(RenameColours(s, ColoursKeepingDownLeftBack(s)));
    // OrderOf and TwistsOf pass over the fixed corner, so without this check a state with that
    // corner out of place would be looked up as a different state.
    if (!state || state->cp[kFixedCorner] != kFixedCorner || state->co[kFixedCorner] != 0)
        return std::nullopt;
    const TwoByTwoTables& t = Tables();
    int order = OrderOf(*state), twists = TwistsOf(*state);
    std::vector<FaceTurn> solution;
    // Each step takes a turn to a state one nearer; there always is one.
    for (int d = t.distance[order * kTwistsCount + twists]; d > 0; --d)
        for (int turn = 0; turn < kTurnCount; ++turn) {
            const int order2 = t.orderMove[order * kTurnCount + turn];
            const int twists2 = t.twistsMove[twists * kTurnCount + turn];
            // Where several turns lead one nearer, the lowest-numbered is taken. A solved cube
            // never gets here and returns an empty list, not std::nullopt.
            if (t.distance[order2 * kTwistsCount + twists2] == d - 1) {
                solution.push_back(TurnOf(turn));
                order = order2, twists = twists2;
                break;
            }
        }
    return solution;
}
