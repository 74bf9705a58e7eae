// The centre pieces of one size as an array of colours, and each move
// s B s⁻¹ as the few entries of that array it changes, listed once a run;
// each step weighs every move after each sequence the beam keeps. (A face
// turn before s, as the edge search has, was tried: it shortened nothing.
// Searching the centres in stages by tables of each orbit, as the X-centres
// are, was tried too: the orbits share their layers, and a search over
// their sum stalls a turn or two short of each stage's goal, which the
// three-cycles then finish at a cost higher than the bars'.)
#include "CentreBars.h"

#include "BuiltOnce.h"
#include "FaceTurns.h"
#include "TwistTable.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>

namespace {

using Action = RubikCube::Action;

constexpr int kMostB = 2;

struct Turn {
    std::vector<Action> twists;
    std::vector<uint16_t> to;   // where the piece at each index goes
    int cost = 1;
};

// One move s B s⁻¹: the entries it changes, as (index, index whose piece it gets).
struct Move {
    std::vector<std::pair<uint16_t, uint16_t>> changes;
    uint16_t s = 0;
    uint8_t cost = 0, bLength = 0;
    uint8_t b[kMostB] = {};
};

class Library {
public:
    explicit Library(int n) : n_(n)
    {
        const TwistTable& table = TwistTableFor(n);
        indexOf_.assign(static_cast<size_t>(table.PlaceCount()), -1);
        for (int f = 0; f < kFaceCount; ++f)
            for (int row = 1; row < n - 1; ++row)
                for (int col = 1; col < n - 1; ++col) {
                    if (n % 2 == 1 && row == n / 2 && col == n / 2)
                        continue;   // stays
                    const Place p = static_cast<Place>((f * n + row) * n + col);
                    indexOf_[p] = static_cast<int>(places_.size());
                    places_.push_back(p);
                }
        for (int f = 0; f < kFaceCount; ++f)
            for (int q = 1; q <= 3; ++q)
                faces_.push_back(MakeTurn(table, OuterTwists({ { static_cast<Face>(f), q } }, n), 1));
        // Blocks of layers with an inner one: from a face (cost 1) or one
        // inner layer alone (cost 2). Wider inner blocks were tried: they
        // shorten nothing and take long.
        for (int axis = 1; axis <= 3; ++axis)
            for (int low = 0; low < n - 1; ++low)
                for (int high = std::max(low, 1); high < n - (low == 0 ? 1 : 0); ++high) {
                    if (high == n - 1 && low == 0)
                        continue;
                    uint8_t layers = 0;
                    for (int k = low; k <= high; ++k)
                        layers = static_cast<uint8_t>(layers | (1u << k));
                    const bool outer = low == 0 || high == n - 1;
                    if (!outer && high > low)
                        continue;
                    for (int q = 1; q <= 3; ++q) {
                        std::vector<Action> twists(q == 2 ? 2 : 1, Action(layers, static_cast<int8_t>(q == 3 ? -axis : axis)));
                        slices_.push_back(MakeTurn(table, twists, outer ? 1 : 2));
                        sliceAxis_.push_back(axis);
                    }
                }
        std::map<std::vector<std::pair<uint16_t, uint16_t>>, size_t> seen;
        for (int s = 0; s < static_cast<int>(slices_.size()); ++s) {
            std::vector<uint16_t> labels(places_.size());
            for (size_t i = 0; i < labels.size(); ++i)
                labels[i] = static_cast<uint16_t>(i);
            Move m;
            m.s = static_cast<uint16_t>(s);
            Extend(m, Apply(slices_[s], labels), 0, -1, seen);
        }
    }

    size_t Count() const { return places_.size(); }
    const std::vector<Place>& Places() const { return places_; }
    const Turn& FaceTurnAt(int m) const { return faces_[static_cast<size_t>(m)]; }
    const Turn& Slice(int s) const { return slices_[static_cast<size_t>(s)]; }
    int InverseSlice(int s) const { return s / 3 * 3 + 2 - s % 3; }
    const std::vector<Move>& Moves() const { return moves_; }
    size_t Bytes() const
    {
        size_t bytes = moves_.size() * sizeof(Move);
        for (const Move& m : moves_)
            bytes += m.changes.size() * sizeof(m.changes[0]);
        return bytes;
    }

    template <class T> std::vector<T> Apply(const Turn& t, const std::vector<T>& from) const
    {
        std::vector<T> to(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            to[t.to[i]] = from[i];
        return to;
    }

private:
    Turn MakeTurn(const TwistTable& table, const std::vector<Action>& twists, int cost) const
    {
        Turn t;
        t.twists = twists;
        t.cost = cost;
        for (Place p : places_) {
            Place q = p;
            for (const Action& a : twists)
                q = table.Image(q, a);
            assert(indexOf_[q] >= 0);
            t.to.push_back(static_cast<uint16_t>(indexOf_[q]));
        }
        return t;
    }

    void Extend(Move& m, const std::vector<uint16_t>& labels, int depth, int lastFace,
                std::map<std::vector<std::pair<uint16_t, uint16_t>>, size_t>& seen)
    {
        if (depth > 0) {
            const std::vector<uint16_t> from = Apply(slices_[InverseSlice(m.s)], labels);
            Move done = m;
            done.bLength = static_cast<uint8_t>(depth);
            done.cost = static_cast<uint8_t>(2 * slices_[m.s].cost + depth);
            for (size_t i = 0; i < from.size(); ++i)
                if (from[i] != i)
                    done.changes.emplace_back(static_cast<uint16_t>(i), from[i]);
            if (!done.changes.empty()) {
                const auto [it, fresh] = seen.emplace(done.changes, moves_.size());
                if (fresh)
                    moves_.push_back(std::move(done));
                else if (moves_[it->second].cost > done.cost)
                    moves_[it->second] = std::move(done);
            }
        }
        if (depth == kMostB)
            return;
        const int axis = sliceAxis_[m.s];
        for (int f = 0; f < kFaceCount; ++f) {
            if (f == lastFace || (lastFace >= 0 && (f + 3) % kFaceCount == lastFace && f < lastFace))
                continue;
            if (std::abs(NormalOf(static_cast<Face>(f))) == axis)
                continue;   // turns with s
            for (int q = 1; q <= 3; ++q) {
                const int move = f * 3 + q - 1;
                m.b[depth] = static_cast<uint8_t>(move);
                Extend(m, Apply(faces_[move], labels), depth + 1, f, seen);
            }
        }
    }

    int n_;
    std::vector<Place> places_;
    std::vector<int> indexOf_;
    std::vector<Turn> faces_, slices_;
    std::vector<int> sliceAxis_;
    std::vector<Move> moves_;
};

BuiltOnce<Library>& LibraryCache(int n)
{
    assert(n >= 4 && n <= 8);
    static BuiltOnce<Library> libraries[9];
    return libraries[n];
}

const Library& LibraryOf(int n)
{
    return LibraryCache(n).Get([n] { return std::make_unique<Library>(n); });
}

} // namespace

namespace {

// What the three-cycles after the bars cost for each centre piece not home,
// in block turns (about: they take 4 to 5).
constexpr int kCycleTurnsPerPiece = 4;
// How many sequences of moves the search keeps, and how many moves each
// extends by. (16 left some 9 block turns more on 7×7×7 and 8×8×8, in
// 0.4 s less on the 8×8×8.)
constexpr size_t kBeamWidth = 64;

// Block turns so far and those the three-cycles would add.
int Estimate(int cost, int away) { return cost + kCycleTurnsPerPiece * away; }

// A sequence of moves: the last, the one it extends, and the pieces after it.
struct Bars {
    int parent = -1;
    const Move* move = nullptr;
    int cost = 0;
    int away = 0;   // pieces not home
    std::vector<uint8_t> now;
};

struct Extension {
    int estimate;
    int parent;
    const Move* move;
    int away;

    bool operator<(const Extension& o) const
    {
        return estimate != o.estimate ? estimate < o.estimate : move != o.move ? move < o.move : parent < o.parent;
    }
};

// The best moves that gain from one sequence, at most kBeamWidth.
std::vector<Extension> Extensions(const Library& lib, const std::vector<Bars>& all, int index,
                                  const std::vector<uint8_t>& want)
{
    const Bars& from = all[static_cast<size_t>(index)];
    std::vector<Extension> found;
    for (const Move& m : lib.Moves()) {
        int gain = 0;
        for (const auto& [to, source] : m.changes)
            gain += (from.now[source] == want[to]) - (from.now[to] == want[to]);
        if (gain > 0)
            found.push_back({ Estimate(from.cost + m.cost, from.away - gain), index, &m, from.away - gain });
    }
    const size_t kept = std::min(found.size(), kBeamWidth);
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end());
    found.resize(kept);
    return found;
}

} // namespace

std::vector<std::vector<Action>> CentreBarsCandidates(const Stickers& state, const std::vector<Face>& home,
                                                     size_t most, const std::atomic<bool>& cancel)
{
    assert(state.n >= 4 && state.n <= 8 && most >= 1);
    const Library& lib = LibraryOf(state.n);
    const size_t count = lib.Count();
    Bars start;
    start.now.resize(count);
    std::vector<uint8_t> want(count);
    for (size_t i = 0; i < count; ++i) {
        start.now[i] = static_cast<uint8_t>(state.colour[lib.Places()[i]]);
        want[i] = static_cast<uint8_t>(home[lib.Places()[i]]);
        start.away += start.now[i] != want[i];
    }
    std::vector<Bars> all{ start };
    std::vector<int> beam{ 0 };
    while (!beam.empty()) {
        if (cancel.load(std::memory_order_relaxed))
            return {};
        std::vector<Extension> next;
        for (int index : beam) {
            const std::vector<Extension> found = Extensions(lib, all, index, want);
            next.insert(next.end(), found.begin(), found.end());
        }
        std::sort(next.begin(), next.end());
        beam.clear();
        for (const Extension& e : next) {
            if (beam.size() == kBeamWidth)
                break;
            const Bars& parent = all[static_cast<size_t>(e.parent)];
            Bars bars{ e.parent, e.move, parent.cost + e.move->cost, e.away, parent.now };
            for (const auto& [to, source] : e.move->changes)
                bars.now[to] = parent.now[source];
            if (std::any_of(beam.begin(), beam.end(), [&](int b) { return all[static_cast<size_t>(b)].now == bars.now; }))
                continue;   // the same pieces by other moves
            beam.push_back(static_cast<int>(all.size()));
            all.push_back(std::move(bars));
        }
    }
    // The sequences that promise least, the first found first among equals.
    std::vector<int> order(all.size());
    std::iota(order.begin(), order.end(), 0);
    auto estimate = [&all](int i) { return Estimate(all[static_cast<size_t>(i)].cost, all[static_cast<size_t>(i)].away); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return estimate(a) < estimate(b); });
    order.resize(std::min(order.size(), most));
    std::vector<std::vector<Action>> candidates;
    for (int best : order) {
        std::vector<const Move*> moves;
        for (int i = best; all[static_cast<size_t>(i)].parent >= 0; i = all[static_cast<size_t>(i)].parent)
            moves.push_back(all[static_cast<size_t>(i)].move);
        std::reverse(moves.begin(), moves.end());
        std::vector<Action>& twists = candidates.emplace_back();
        auto add = [&twists](const Turn& t) { twists.insert(twists.end(), t.twists.begin(), t.twists.end()); };
        for (const Move* m : moves) {
            add(lib.Slice(m->s));
            for (int i = 0; i < m->bLength; ++i)
                add(lib.FaceTurnAt(m->b[i]));
            add(lib.Slice(lib.InverseSlice(m->s)));
        }
    }
    return candidates;
}

bool SolveCentresInBars(const Stickers& state, const std::vector<Face>& home, std::vector<Action>& twists,
                        const std::atomic<bool>& cancel)
{
    const std::vector<std::vector<Action>> found = CentreBarsCandidates(state, home, 1, cancel);
    if (found.empty())
        return false;
    twists.insert(twists.end(), found[0].begin(), found[0].end());
    return true;
}

SolverTables PrepareCentreBars(int n)
{
    SolverTables tables;
    tables.bytes = LibraryOf(n).Bytes();
    tables.buildSeconds = LibraryCache(n).Seconds();
    return tables;
}
