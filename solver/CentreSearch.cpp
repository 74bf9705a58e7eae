// The centre stages. A stage's state is, per orbit, a set of the orbit's 24
// slots (those showing some colours) as a 24-bit mask, and for stage 2 the
// parity of the wings too; each orbit's table holds each state's distance
// from the stage's goal in the stage's turns, by breadth-first search from
// the goal. An orbit moves alike on every size, and every orbit but the
// X-centres as the T-centres do, so the tables are built once, the
// X-centres' on the 4×4×4 and the T-centres' on the 5×5×5, with the slots in
// an order every size shares: face·4 + which of the face's four. They are
// small enough (16 MB, 128 kB, 16 MB an orbit) and quick enough (about a
// second each) to build on first use; the cache keeps them for the next
// run. The two orbits of a depth are searched together, with the larger of
// their distances as the bound.
#include "CentreSearch.h"

#include "BuiltOnce.h"
#include "FaceTurns.h"
#include "MergeTwists.h"
#include "TableCache.h"
#include "ThreeCycles.h"
#include "TwistTable.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_set>

namespace {

using Action = RubikCube::Action;

constexpr int kCentreCount = 24;
constexpr uint32_t kAllSlots = (1u << kCentreCount) - 1;
constexpr uint8_t kUnreached = 255;
constexpr int kCentreStageCount = 3;
constexpr unsigned kAnyDistance = 256;
constexpr int kMoveCount = 36;
// The positions of both orbits whose exact distance each joint stage knows
// (all those within some turns of its goal, as many as fit): 32, 32 and
// 64 MB. The last stage gains most from more.
constexpr size_t kNearGoalMost[kCentreStageCount] = { 1500000, 1500000, 3000000 };

// The orbits a depth k searches are of two kinds. The X-centres (rows and
// columns k and n−1−k of every face). And those with one line k or n−1−k
// and the other deeper, at some column c of row k and the same quarter turned
// about the face: on odd sizes the T-centres (c the middle), and every
// oblique orbit of depth k (c = j or n−1−j, k < j < n/2 − 1 or the middle).
// Turns of the outer k + 1 layers never move the deeper line alone, so each
// of these orbits moves under the search's turns just as the T-centres do:
// one table serves them all.
enum OrbitKind { kCross, kTee, kOrbitKindCount };
constexpr int kMostOrbits = 2;   // the X-centres and one more

struct OrbitAt {
    OrbitKind kind;
    int column;   // of slot 0, in row k (a T-like orbit's)
};

// The place of an orbit's slot: quarter slot % 4 of face slot / 4, in an
// order every size shares.
Place SlotPlace(const OrbitAt& orbit, int slot, int n, int k)
{
    int row = 0, col = 0;
    if (orbit.kind == kCross) {
        // Quarter 0..3 of the face by its row and column.
        row = slot & 2 ? n - 1 - k : k;
        col = slot & 1 ? n - 1 - k : k;
    } else {
        // (k, column), then the same a quarter turn on about the face each
        // slot: for the T-centres top, right, bottom, left.
        row = k;
        col = orbit.column;
        for (int q = 0; q < slot % 4; ++q) {
            const int r = row;
            row = col;
            col = n - 1 - r;
        }
    }
    return static_cast<Place>(((slot / 4) * n + row) * n + col);
}

// The T-like orbits whose nearer line is k: the columns of their slot 0.
// They all lie in row k of each face's quarters, so the search's turns move
// them in step (one slot's pieces together); only one of them can be
// brought home with the X-centres, the others going where it takes them.
std::vector<int> TeeColumnsOfDepth(int n, int k)
{
    std::vector<int> columns;
    if (n % 2 == 1)
        columns.push_back(n / 2);
    for (int j = k + 1; j <= InnermostCrossDepth(n); ++j)
        for (int column : { j, n - 1 - j })
            columns.push_back(column);
    return columns;
}

struct OrbitShape {
    int size;   // the cube its tables are built on (at depth 1)
    OrbitAt at;
};

const OrbitShape kShapes[kOrbitKindCount] = {
    { 4, { kCross, 0 } },
    { 5, { kTee, 2 } },
};

// Where a move takes an orbit's slots, per byte of a mask: the mask of the
// slots its bits go to.
struct SlotImage {
    std::array<std::array<uint32_t, 256>, 3> byByte;

    uint32_t Apply(uint32_t mask) const
    {
        return byByte[0][mask & 0xff] | byByte[1][(mask >> 8) & 0xff] | byByte[2][mask >> 16];
    }
};

// A face turn or a wide turn of the outer k + 1 layers. Moves 0..17: the
// faces U R F D L B a quarter, half and three quarters; 18..35: the wide
// turns of the same faces likewise.
struct CentreMove {
    Face face = Face::U;
    int quarterTurns = 1;
    bool wide = false;
    bool flipsWings = false;   // odd on the wings: a wide quarter turn
    int axis = 0;              // 0..2; turns of one axis commute
    int rankOnAxis = 0;        // face, wide, opposite face, its wide: 0..3
};

std::vector<CentreMove> MakeMoves()
{
    std::vector<CentreMove> moves;
    for (bool wide : { false, true })
        for (int f = 0; f < kFaceCount; ++f)
            for (int q = 1; q <= 3; ++q) {
                CentreMove m;
                m.face = static_cast<Face>(f);
                m.quarterTurns = q;
                m.wide = wide;
                m.flipsWings = wide && q != 2;
                m.axis = f % 3;
                m.rankOnAxis = (f / 3) * 2 + (wide ? 1 : 0);
                moves.push_back(m);
            }
    return moves;
}

int FaceMove(Face f, int q) { return static_cast<int>(f) * 3 + q - 1; }
int WideMove(Face f, int q) { return 18 + static_cast<int>(f) * 3 + q - 1; }

// The twists of `move` on an n-cube whose orbits lie at depth k: a wide
// turn takes the outer k + 1 layers.
std::vector<Action> TwistsOf(const CentreMove& move, int n, int k)
{
    std::vector<Action> twists = OuterTwists({ { move.face, move.quarterTurns } }, n);
    if (move.wide)
        for (Action& a : twists) {
            const uint8_t block = static_cast<uint8_t>((1u << (k + 1)) - 1);
            a.layers = a.layers == 1 ? block : static_cast<uint8_t>(block << (n - 1 - k));
        }
    return twists;
}

// Where `move` takes the slots of `orbit` at depth k of the table's cube.
SlotImage MakeImage(const TwistTable& table, const OrbitAt& orbit, int k, const CentreMove& move)
{
    const int n = table.Size();
    int dest[kCentreCount];
    for (int s = 0; s < kCentreCount; ++s) {
        Place p = SlotPlace(orbit, s, n, k);
        for (const Action& a : TwistsOf(move, n, k))
            p = table.Image(p, a);
        dest[s] = -1;
        for (int t = 0; t < kCentreCount; ++t)
            if (SlotPlace(orbit, t, n, k) == p)
                dest[s] = t;
        assert(dest[s] >= 0);
    }
    SlotImage image;
    for (int b = 0; b < 3; ++b)
        for (uint32_t v = 0; v < 256; ++v) {
            uint32_t to = 0;
            for (int bit = 0; bit < 8; ++bit)
                if ((v >> bit) & 1u)
                    to |= 1u << dest[8 * b + bit];
            image.byByte[b][v] = to;
        }
    return image;
}

uint32_t SlotsOn(std::initializer_list<Face> faces)
{
    uint32_t mask = 0;
    for (Face f : faces)
        mask |= 0xfu << (4 * static_cast<int>(f));
    return mask;
}

// The colours each stage gathers (its state is the set of slots showing
// them), which are also the faces of its goal.
const std::initializer_list<Face> kStageColours[kCentreStageCount] = {
    { Face::U, Face::D }, { Face::R, Face::L }, { Face::U, Face::R, Face::F },
};

struct Stage {
    std::vector<uint8_t> distance;   // by Key
    bool withParity = false;         // stage 2 keeps the wings' parity in its state
    uint32_t compressFrom = kAllSlots;   // the slots that make the key (stage 2: the side faces')

    size_t KeyCount() const
    {
        return withParity ? size_t{ 2 } << __builtin_popcount(compressFrom) : size_t{ 1 } << kCentreCount;
    }

    size_t Key(uint32_t mask, bool parity) const
    {
        if (!withParity)
            return mask;
        uint32_t key = 0;
        int bit = 0;
        for (int s = 0; s < kCentreCount; ++s)
            if ((compressFrom >> s) & 1u)
                key |= ((mask >> s) & 1u) << bit++;
        return (static_cast<size_t>(key) << 1) | (parity ? 1u : 0u);
    }
};

// The moves each stage may make, into the move list. With `sideQuarters`,
// stage 2 also turns the side faces a quarter (the T-centres of a side
// face's middle row leave it no other way, those of the middle slice
// being turned by no wide turn).
struct StageMoves {
    std::vector<int> of[kCentreStageCount];

    explicit StageMoves(bool sideQuarters)
    {
        for (int m = 0; m < kMoveCount; ++m)
            of[0].push_back(m);
        for (int q = 1; q <= 3; ++q)
            for (Face f : { Face::U, Face::D })
                of[1].insert(of[1].end(), { FaceMove(f, q), WideMove(f, q) });
        for (Face f : { Face::R, Face::L, Face::F, Face::B }) {
            of[1].insert(of[1].end(), { FaceMove(f, 2), WideMove(f, 2) });
            if (sideQuarters)
                of[1].insert(of[1].end(), { FaceMove(f, 1), FaceMove(f, 3) });
        }
        for (int m = 0; m < 18; ++m)
            of[2].push_back(m);
        for (int f = 0; f < kFaceCount; ++f)
            of[2].push_back(WideMove(static_cast<Face>(f), 2));
        for (std::vector<int>& moves : of)
            std::sort(moves.begin(), moves.end());
    }
};

// One orbit's moves and distances (those of the stages built).
struct OrbitTables {
    double buildSeconds = 0;   // or loading them
    std::vector<SlotImage> images;   // by move
    Stage stages[kCentreStageCount];

    size_t Bytes() const
    {
        size_t bytes = images.size() * sizeof(SlotImage);
        for (const Stage& s : stages)
            bytes += s.distance.size();
        return bytes;
    }
};

// Distances to `goal` (and even wings, for a stage with parity) over the
// stage's moves, breadth first.
void FillDistances(const OrbitTables& t, const std::vector<CentreMove>& moves, const std::vector<int>& stageMoves,
                   Stage& stage, uint32_t goal)
{
    stage.distance.assign(stage.KeyCount(), kUnreached);
    std::vector<uint32_t> frontier{ goal }, next;   // mask | parity << 24
    stage.distance[stage.Key(goal, false)] = 0;
    for (uint8_t depth = 1; !frontier.empty(); ++depth) {
        next.clear();
        for (uint32_t state : frontier) {
            const uint32_t mask = state & kAllSlots;
            const bool parity = state >> kCentreCount;
            for (int m : stageMoves) {
                const uint32_t mask2 = t.images[m].Apply(mask);
                const bool parity2 = parity != (stage.withParity && moves[m].flipsWings);
                uint8_t& d = stage.distance[stage.Key(mask2, parity2)];
                if (d == kUnreached) {
                    d = depth;
                    next.push_back(mask2 | (static_cast<uint32_t>(parity2) << kCentreCount));
                }
            }
        }
        frontier.swap(next);
    }
}

// The tables one cache file holds: an orbit's stages (a bit each in
// `stages`) over the stages' moves, with or without the side faces'
// quarter turns in stage 2. The version of what a file holds changes with
// the moves, the slot order or the stages.
struct TableSet {
    OrbitKind orbit;
    bool sideQuarters;
    unsigned stages;
    const char* file;
    uint32_t version;
};

enum TableSetId { kCrossAlone, kTeeJoint, kCrossJoint, kTableSetCount };
const TableSet kTableSets[kTableSetCount] = {
    { kCross, false, 7, "cross-centre-tables.bin", 1 },   // the X-centres searched alone
    { kTee, true, 7, "t-centre-tables.bin", 1 },          // the T-centres, searched with the X-centres
    { kCross, true, 2, "cross-centre-sides.bin", 1 },     // the X-centres' stage 2, searched with the T-centres
};

OrbitTables BuildTables(const TableSet& set)
{
    const OrbitShape& shape = kShapes[set.orbit];
    const TwistTable& table = TwistTableFor(shape.size);
    const std::vector<CentreMove> moves = MakeMoves();
    const StageMoves stageMoves(set.sideQuarters);
    OrbitTables t;
    for (const CentreMove& m : moves)
        t.images.push_back(MakeImage(table, shape.at, 1, m));
    t.stages[1].withParity = true;
    t.stages[1].compressFrom = SlotsOn({ Face::R, Face::L, Face::F, Face::B });
    // The distances come from the cache when it has them (and sound).
    TableFile file;
    for (int i = 0; i < kCentreStageCount; ++i)
        if ((set.stages >> i) & 1u)
            file.Add(t.stages[i].distance, t.stages[i].KeyCount(), kAnyDistance);
    LoadOrBuild(file, set.file, set.version, [&] {
        for (int i = 0; i < kCentreStageCount; ++i)
            if ((set.stages >> i) & 1u)
                FillDistances(t, moves, stageMoves.of[i], t.stages[i], SlotsOn(kStageColours[i]));
    });
    return t;
}

const OrbitTables& GetTables(TableSetId id)
{
    static BuiltOnce<OrbitTables> tables[kTableSetCount];
    return tables[id].Get([id] { return std::make_unique<OrbitTables>(BuildTables(kTableSets[id])); });
}

// The centres as every stage sees them, per orbit, and the wings' parity.
struct Position {
    uint32_t mask[kMostOrbits][kCentreStageCount] = {};
    bool parity = false;
};

// The search's view of the orbits it brings home: the X-centres first, then
// any T-like ones.
class Orbits {
public:
    explicit Orbits(const std::vector<OrbitAt>& orbits)
        : moves_(MakeMoves()), stageMoves_(orbits.size() > 1), at_(orbits)
    {
        assert(!orbits.empty() && orbits[0].kind == kCross && orbits.size() <= kMostOrbits);
        const OrbitTables& cross = GetTables(kCrossAlone);
        images_[0] = &cross.images;
        for (int i = 0; i < kCentreStageCount; ++i)
            stages_[0][i] = &cross.stages[i];
        if (orbits.size() > 1) {
            const OrbitTables& tee = GetTables(kTeeJoint);
            for (size_t o = 1; o < orbits.size(); ++o) {
                assert(orbits[o].kind == kTee);
                images_[o] = &tee.images;
                for (int i = 0; i < kCentreStageCount; ++i)
                    stages_[o][i] = &tee.stages[i];
            }
            stages_[0][1] = &GetTables(kCrossJoint).stages[1];
        }
    }

    int Count() const { return static_cast<int>(at_.size()); }
    const OrbitAt& At(int o) const { return at_[static_cast<size_t>(o)]; }
    const CentreMove& Move(int m) const { return moves_[m]; }
    uint32_t Image(int orbit, int m, uint32_t mask) const { return (*images_[orbit])[m].Apply(mask); }
    const std::vector<int>& MovesOf(int stage) const { return stageMoves_.of[stage]; }

    Position After(const Position& p, int m) const
    {
        Position to;
        for (int o = 0; o < Count(); ++o)
            for (int i = 0; i < kCentreStageCount; ++i)
                to.mask[o][i] = (*images_[o])[m].Apply(p.mask[o][i]);
        to.parity = p.parity != moves_[m].flipsWings;
        return to;
    }

    // One orbit's distance from a stage's goal; kUnreached if the stage's
    // moves cannot get there.
    int OrbitDistance(int o, int stage, const Position& p) const
    {
        const Stage& s = *stages_[o][stage];
        return s.distance[s.Key(p.mask[o][stage], p.parity)];
    }

    // Asks memory for what OrbitDistance(o, stage, p) will read.
    void PrefetchDistance(int o, int stage, const Position& p) const
    {
        const Stage& s = *stages_[o][stage];
        __builtin_prefetch(s.distance.data() + s.Key(p.mask[o][stage], p.parity));
    }

    // The position's distance from a stage's goal, at least.
    int Distance(int stage, const Position& p) const
    {
        int d = 0;
        for (int o = 0; o < Count(); ++o)
            d = std::max(d, OrbitDistance(o, stage, p));
        return d;
    }

private:
    std::vector<CentreMove> moves_;
    StageMoves stageMoves_;
    std::vector<OrbitAt> at_;
    const std::vector<SlotImage>* images_[kMostOrbits] = {};
    const Stage* stages_[kMostOrbits][kCentreStageCount] = {};
};

// The turns of one stage, chosen among its shortest (and those a turn or two
// longer) so that this stage and the next take the fewest together.
// The paths to a stage's goal worth keeping: of those found, the `keep`
// that with the next stage's distance from where they end promise fewest
// turns, best first (the first found among equals).
struct GoalPath {
    explicit GoalPath(size_t keep = 1) : keep(keep) {}

    size_t keep;
    bool found = false;
    int total = 0; // the best path's turns and the next stage's distance
    std::vector<int> path;   // the best
    std::vector<std::pair<int, std::vector<int>>> kept;   // total, path; best first

    bool Full() const { return kept.size() == keep; }
    int WorstTotal() const { return kept.back().first; }

    void Offer(const std::vector<int>& candidate, int next)
    {
        const int candidateTotal = static_cast<int>(candidate.size()) + next;
        if (next == kUnreached || (Full() && candidateTotal >= WorstTotal()))
            return;
        for (const auto& k : kept)
            if (k.second == candidate)
                return;   // found again by a search with a longer limit
        auto at = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return candidateTotal < k.first; });
        kept.emplace(at, candidateTotal, candidate);
        if (kept.size() > keep)
            kept.pop_back();
        found = true;
        total = kept.front().first;
        path = kept.front().second;
    }
};

class StagePath {
public:
    // Keeps the `keep` best paths (see Kept).
    StagePath(const Orbits& orbits, int stage, const std::atomic<bool>& cancel, size_t keep = 1)
        : o_(orbits), stage_(stage), cancel_(cancel), goal_(keep)
    {
    }

    std::vector<int> Best(const Position& start)
    {
        const int fewest = o_.Distance(stage_, start);
        if (fewest == kUnreached)
            return {};
        // Longer limits until some path ends where the next stage can go on
        // (there always is one), then while slack and budget allow, and the
        // paths kept could still be bettered.
        for (int limit = fewest; limit <= fewest + kMostExtra; ++limit) {
            path_.clear();
            Search(start, limit);
            if (cancelled_)
                return {};
            if (goal_.found &&
                (limit >= fewest + kSlack || (goal_.Full() && goal_.WorstTotal() <= limit + 1) || nodes_ > kNodeBudget))
                break;
        }
        return goal_.path;
    }

    // After Best: the paths kept, the best first.
    std::vector<std::vector<int>> Kept() const
    {
        std::vector<std::vector<int>> paths;
        for (const auto& k : goal_.kept)
            paths.push_back(k.second);
        return paths;
    }

    bool Unreached() const { return !goal_.found; }
    bool Cancelled() const { return cancelled_; }

private:
    // Each path of at most `limit` turns to the goal, scored with the next
    // stage's distance from where it ends.
    void Search(const Position& p, int limit)
    {
        const int d = o_.Distance(stage_, p);
        if (d == 0) {
            goal_.Offer(path_, stage_ + 1 < kCentreStageCount ? o_.Distance(stage_ + 1, p) : 0);
            return;
        }
        if (static_cast<int>(path_.size()) + d > limit || (++nodes_ > kNodeBudget && goal_.found) || cancelled_)
            return;
        if (nodes_ % kNodesBetweenLooks == 0 && cancel_.load(std::memory_order_relaxed)) {
            cancelled_ = true;
            return;
        }
        // Every child first, its distance asked for from memory (tables of
        // megabytes, read at random), then each searched in turn.
        int moves[kMoveCount];
        Position next[kMoveCount];
        int count = 0;
        for (int m : o_.MovesOf(stage_)) {
            if (!path_.empty()) {
                // Turns of one axis commute: take them in one order only.
                const CentreMove &last = o_.Move(path_.back()), &move = o_.Move(m);
                if (move.axis == last.axis && move.rankOnAxis <= last.rankOnAxis)
                    continue;
            }
            moves[count] = m;
            next[count] = o_.After(p, m);
            for (int o = 0; o < o_.Count(); ++o)
                o_.PrefetchDistance(o, stage_, next[count]);
            ++count;
        }
        for (int i = 0; i < count; ++i) {
            path_.push_back(moves[i]);
            Search(next[i], limit);
            path_.pop_back();
        }
    }

    static constexpr int kSlack = 2;           // turns beyond the fewest worth trying
    static constexpr int kMostExtra = 8;       // a stop in case no path is ever found (never seen)
    static constexpr long kNodeBudget = 30000;
    static constexpr long kNodesBetweenLooks = 1024;   // at the cancel flag

    const Orbits& o_;
    const int stage_;
    const std::atomic<bool>& cancel_;
    bool cancelled_ = false;
    std::vector<int> path_;
    GoalPath goal_;
    long nodes_ = 0;
};

// Both orbits of a stage as one number: their masks and the wings' parity.
uint64_t JointKey(const Position& p, int stage)
{
    return p.mask[0][stage] | static_cast<uint64_t>(p.mask[1][stage]) << kCentreCount |
           static_cast<uint64_t>(p.parity) << (2 * kCentreCount);
}

// The exact distances of the positions of both orbits near a stage's goal:
// all those within a few turns, by breadth-first search from the goal, in
// an open-addressed table of keys (distance in the top byte). The cache
// keeps the entries (not the empty slots) and the radius; loaded entries
// go back into the table, which refuses a file with two of one key or
// without the goal.
class NearStageGoal {
public:
    NearStageGoal(const Orbits& o, int stage, size_t most)
    {
        size_t capacity = 1;
        while (capacity < 2 * (most + 64))
            capacity *= 2;
        const uint64_t goalKey = JointKey(GoalOf(stage), stage);
        std::vector<uint64_t> entries;
        std::vector<uint8_t> radius;
        TableFile file;
        file.Add(radius, 1, kErased);
        file.AddList(entries, most + 1, [&radius](uint64_t entry) {
            const uint64_t key = (entry & kKeyBits) - 1;   // wraps to huge for a zero entry
            return key < kKeyLimit && (entry >> 56) <= radius[0];
        });
        const auto build = [&] {
            Build(o, stage, most, capacity);
            entries.clear();
            for (uint64_t slot : slots_)
                if (slot != 0 && slot >> 56 != kErased)
                    entries.push_back(slot);
            radius.assign(1, static_cast<uint8_t>(radius_));
        };
        const std::string name = "centre-near-goal-" + std::to_string(stage + 1) + ".bin";
        LoadOrBuild(file, name, kCacheVersion, build,
                    [&] { return Refill(entries, radius[0], capacity, goalKey); });
    }

    // Distance from the goal, or -1 beyond the radius.
    int Distance(uint64_t key) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            const uint64_t slot = slots_[i];
            if (slot == 0)
                return -1;
            if ((slot & kKeyBits) == key + 1)
                return slot >> 56 == kErased ? -1 : static_cast<int>(slot >> 56);
        }
    }

    // Asks memory for the slot where a look-up of `key` starts.
    void Prefetch(uint64_t key) const { __builtin_prefetch(slots_.data() + (Hash(key) & (slots_.size() - 1))); }

    // Every position beyond it is at least this far.
    int Beyond() const { return radius_ + 1; }

    size_t Bytes() const { return slots_.size() * sizeof(uint64_t); }

    double buildSeconds = 0;

private:
    static constexpr uint64_t kKeyBits = (uint64_t{ 1 } << 56) - 1;
    static constexpr uint64_t kKeyLimit = uint64_t{ 1 } << (2 * kCentreCount + 1);   // what JointKey gives
    static constexpr uint8_t kErased = 255;   // in place of a distance
    // A change to the orbits' moves, the stages or how many positions are
    // kept makes the next one.
    static constexpr uint32_t kCacheVersion = 1;

    static Position GoalOf(int stage)
    {
        Position goal;
        for (int orbit = 0; orbit < kMostOrbits; ++orbit)
            goal.mask[orbit][stage] = SlotsOn(kStageColours[stage]);
        return goal;
    }

    void Build(const Orbits& o, int stage, size_t most, size_t capacity)
    {
        const Position goal = GoalOf(stage);
        slots_.assign(capacity, 0);
        radius_ = 0;
        Insert(JointKey(goal, stage), 0);
        std::vector<Position> frontier{ goal }, next;
        size_t count = 1;
        for (int depth = 1; !frontier.empty(); ++depth) {
            next.clear();
            for (size_t i = 0; i < frontier.size() && count + next.size() <= most; ++i)
                for (int m : o.MovesOf(stage)) {
                    const Position& p = frontier[i];
                    Position to;
                    for (int orbit = 0; orbit < kMostOrbits; ++orbit)
                        to.mask[orbit][stage] = o.Image(orbit, m, p.mask[orbit][stage]);
                    to.parity = p.parity != o.Move(m).flipsWings;
                    if (Insert(JointKey(to, stage), depth))
                        next.push_back(to);
                }
            count += next.size();
            if (count > most) {
                // This depth would not fit: it is left out.
                for (const Position& p : next)
                    Erase(JointKey(p, stage));
                break;
            }
            radius_ = depth;
            frontier.swap(next);
        }
    }

    // The table again from the cache's entries; false if they cannot be
    // what Build made.
    bool Refill(const std::vector<uint64_t>& entries, int radius, size_t capacity, uint64_t goalKey)
    {
        slots_.assign(capacity, 0);
        radius_ = radius;
        for (uint64_t entry : entries)
            if (!Insert((entry & kKeyBits) - 1, static_cast<int>(entry >> 56)))
                return false;
        return Distance(goalKey) == 0;
    }

    static size_t Hash(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20); }

    bool Insert(uint64_t key, int depth)
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == 0) {
                slots_[i] = (key + 1) | static_cast<uint64_t>(depth) << 56;
                return true;
            }
            if ((slots_[i] & kKeyBits) == key + 1)
                return false;
        }
    }

    void Erase(uint64_t key)
    {
        // Marks it beyond the radius (a tombstone keeps the probe chains).
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask)
            if ((slots_[i] & kKeyBits) == key + 1) {
                slots_[i] = (key + 1) | uint64_t{ kErased } << 56;
                return;
            }
    }

    std::vector<uint64_t> slots_;
    int radius_ = 0;
};

// Both orbits' turns of one stage, by a beam search: from each kept
// position every turn, and of the positions reached the closest to the goal
// kept (exactly near the goal, else by the larger of the orbits' distances,
// then their sum). Near the goal the path goes on by turns that bring it
// nearer, scored with the next stage's distance where it ends.
class JointStagePath {
public:
    JointStagePath(const Orbits& orbits, const NearStageGoal& near, int stage, const std::atomic<bool>& cancel)
        : o_(orbits), near_(near), stage_(stage), cancel_(cancel)
    {
    }

    std::vector<int> Best(const Position& start)
    {
        if (o_.Distance(stage_, start) == kUnreached)
            return {};
        nodes_.clear();
        nodes_.push_back({ start, -1, -1, 0 });
        std::vector<int> beam{ 0 };
        for (int depth = 0; !beam.empty() && depth <= kMostTurns; ++depth) {
            for (int index : beam) {
                const int d = NearDistance(nodes_[static_cast<size_t>(index)].p);
                if (d < 0 || (goal_.found && depth + d >= goal_.total))
                    continue;
                path_.clear();
                for (int i = index; nodes_[static_cast<size_t>(i)].move >= 0; i = nodes_[static_cast<size_t>(i)].parent)
                    path_.push_back(nodes_[static_cast<size_t>(i)].move);
                std::reverse(path_.begin(), path_.end());
                descents_ = 0;
                Descend(nodes_[static_cast<size_t>(index)].p, d);
            }
            if (goal_.found && (depth + near_.Beyond() >= goal_.total || depth >= firstFound_ + kSlack))
                break;
            if (cancel_.load(std::memory_order_relaxed)) {
                cancelled_ = true;
                return {};
            }
            beam = Expand(beam);
            if (goal_.found && firstFound_ < 0)
                firstFound_ = depth;
        }
        return goal_.path;
    }

    bool Unreached() const { return !goal_.found; }
    bool Cancelled() const { return cancelled_; }

private:
    struct Node {
        Position p;
        int parent;
        int move;
        int score;   // exact distance, or larger distance · 64 + sum of distances
    };

    int NearDistance(const Position& p) const { return near_.Distance(JointKey(p, stage_)); }

    // From a position `d` turns from the goal, the turns that bring it nearer
    // down to the goal, each path's end scored by the next stage.
    void Descend(const Position& p, int d)
    {
        if (d == 0) {
            goal_.Offer(path_, stage_ + 1 < kCentreStageCount ? o_.Distance(stage_ + 1, p) : 0);
            return;
        }
        for (int m : o_.MovesOf(stage_)) {
            if (++descents_ > kDescentBudget && goal_.found)
                return;
            const Position to = o_.After(p, m);
            if (NearDistance(to) != d - 1)
                continue;
            path_.push_back(m);
            Descend(to, d - 1);
            path_.pop_back();
        }
    }

    int Score(const Position& p) const
    {
        const int d = NearDistance(p);
        if (d >= 0)
            return d;
        int larger = near_.Beyond(), sum = 0;
        for (int o = 0; o < o_.Count(); ++o) {
            const int od = o_.OrbitDistance(o, stage_, p);
            larger = std::max(larger, od);
            sum += od;
        }
        return larger * 64 + sum;
    }

    // The positions one turn on from the beam's, the closest kept.
    std::vector<int> Expand(const std::vector<int>& beam)
    {
        children_.clear();
        for (int index : beam) {
            const Node& node = nodes_[static_cast<size_t>(index)];
            for (int m : o_.MovesOf(stage_)) {
                if (node.move >= 0) {
                    const CentreMove &last = o_.Move(node.move), &move = o_.Move(m);
                    if (move.axis == last.axis && move.rankOnAxis <= last.rankOnAxis)
                        continue;
                }
                children_.push_back({ o_.After(node.p, m), index, m, 0 });
            }
        }
        // Each child's look-up in the near-goal table is a trip to memory:
        // they are asked for some way ahead, so that many overlap.
        constexpr size_t kAhead = 16;
        for (size_t i = 0; i < children_.size(); ++i) {
            if (i + kAhead < children_.size()) {
                const Position& ahead = children_[i + kAhead].p;
                near_.Prefetch(JointKey(ahead, stage_));
                for (int o = 0; o < o_.Count(); ++o)
                    o_.PrefetchDistance(o, stage_, ahead);
            }
            children_[i].score = Score(children_[i].p);
        }
        // By score, in the order they came among equals: the scores are
        // small numbers, so counted rather than compared.
        int most = 0;
        for (const Node& child : children_)
            most = std::max(most, child.score);
        std::vector<int> start(static_cast<size_t>(most) + 2, 0), order(children_.size());
        for (const Node& child : children_)
            ++start[static_cast<size_t>(child.score) + 1];
        for (size_t k = 1; k < start.size(); ++k)
            start[k] += start[k - 1];
        for (size_t i = 0; i < children_.size(); ++i)
            order[static_cast<size_t>(start[static_cast<size_t>(children_[i].score)]++)] = static_cast<int>(i);
        std::vector<int> kept;
        for (int i : order) {
            if (kept.size() == kBeamWidth)
                break;
            if (seen_.insert(Hash(children_[static_cast<size_t>(i)].p)).second) {
                kept.push_back(static_cast<int>(nodes_.size()));
                nodes_.push_back(children_[static_cast<size_t>(i)]);
            }
        }
        return kept;
    }

    uint64_t Hash(const Position& p) const
    {
        uint64_t h = p.parity;
        for (int o = 0; o < o_.Count(); ++o)
            for (int i = 0; i < kCentreStageCount; ++i)
                h = (h ^ p.mask[o][i]) * 0x9E3779B97F4A7C15ull;
        return h;
    }

    static constexpr size_t kBeamWidth = 5000;
    static constexpr int kSlack = 1;
    static constexpr int kMostTurns = 40;
    static constexpr long kDescentBudget = 2000;

    const Orbits& o_;
    const NearStageGoal& near_;
    const int stage_;
    const std::atomic<bool>& cancel_;
    bool cancelled_ = false;
    GoalPath goal_;
    int firstFound_ = -1;
    long descents_ = 0;
    std::vector<int> path_;
    std::vector<Node> nodes_;      // the positions kept, each with its way back
    std::vector<Node> children_;   // those one turn on, while the beam expands
    std::unordered_set<uint64_t> seen_;   // positions kept so far, by Hash
};

const NearStageGoal& NearGoalOf(int stage)
{
    static BuiltOnce<NearStageGoal> near[kCentreStageCount];
    return near[stage].Get([stage] {
        return std::make_unique<NearStageGoal>(Orbits({ kShapes[kCross].at, kShapes[kTee].at }), stage,
                                               kNearGoalMost[stage]);
    });
}

} // namespace

int InnermostCrossDepth(int n) { return n / 2 - 1; }

namespace {

// Paths of the last stage kept per way asked for: some end where another
// does (turns of different axes that commute on the whole cube, say).
constexpr size_t kPathsPerWay = 2;

// The centres the searches leave for the three-cycles, which take some 3.5
// block turns (7 half turns) a piece out of place. The orbits of a depth
// move in step under its search's turns, so which of their pieces are out of
// place once one of them is home is settled before that search, by the
// searches of the deeper orbits. So a search whose next depth out has such
// orbits keeps several ways out of its second stage, several paths of its
// last stage from each, and takes the way that promises fewest turns in
// all; and of the orbits a depth's search may bring home with its
// X-centres, the one that does. On 16 scrambles of the 6×6×6 (64
// candidates) this took a candidate's centres from 122.4 block turns to
// 114.6, for some 0.1 s; on 12 of the 8×8×8, from 323.6 to 316.8. The
// searches of two orbits weighed so (the 7×7×7's and the 8×8×8's second
// depth) gained some 3 block turns for 0.5 s: not done.
constexpr size_t kPrefixesWeighed = 16;
constexpr size_t kPathsWeighed = 24;

// The T-like orbits of depth k, those the search of that depth may bring
// home with its X-centres first (see HomeChoices).
std::vector<OrbitAt> TeeOrbitsOfDepth(int n, int k)
{
    std::vector<OrbitAt> orbits;
    for (int column : TeeColumnsOfDepth(n, k))
        orbits.push_back({ kTee, column });
    return orbits;
}

// How many of the orbits of depth k the three-cycles will find out of place
// once the search of depth k has brought home its X-centres and `home` (an
// index into TeeOrbitsOfDepth), the others going along.
int LeftOutOfPlace(const Stickers& s, int k, size_t home)
{
    const std::vector<OrbitAt> orbits = TeeOrbitsOfDepth(s.n, k);
    int count = 0;
    for (size_t o = 0; o < orbits.size(); ++o)
        if (o != home)
            for (int slot = 0; slot < kCentreCount; ++slot)
                count += s.colour[SlotPlace(orbits[o], slot, s.n, k)] !=
                         s.colour[SlotPlace(orbits[home], slot, s.n, k)];
    return count;
}

// The orbits a depth's search may bring home with its X-centres (the first
// of TeeOrbitsOfDepth): on odd sizes the T-centres, else either oblique orbit
// of the next line in, k + 1 (those further in gave no shorter solutions on
// the 8×8×8, in more time).
size_t HomeChoices(int n, int k) { return std::min<size_t>(TeeColumnsOfDepth(n, k).size(), n % 2 == 1 ? 1 : 2); }

// What a depth's search leaves for the three-cycles: of its own orbits
// (`home` searched with the X-centres; none when there is none) and of the
// next depth out's, at the least.
int Leftover(const Stickers& s, int k, std::optional<size_t> home)
{
    int left = home ? LeftOutOfPlace(s, k, *home) : 0;
    if (k > 1 && HomeChoices(s.n, k - 1) > 0) {
        int least = LeftOutOfPlace(s, k - 1, 0);
        for (size_t c = 1; c < HomeChoices(s.n, k - 1); ++c)
            least = std::min(least, LeftOutOfPlace(s, k - 1, c));
        left += least;
    }
    return left;
}

// The last stage's `ways` best paths (one on odd sizes) that end
// differently, each appended to the earlier stages' turns, as one list of
// twists each.
CentreSearchResult SearchOrbits(const Orbits& orbits, const Stickers& state, int k, const FaceColours& colours,
                                bool wingsOdd, size_t ways, std::optional<size_t> home,
                                const std::atomic<bool>& cancel, std::vector<std::vector<Action>>& twists)
{
    // Whether the last stage's paths differ in what they leave.
    const bool weigh = ways == 1 && orbits.Count() == 1 && k > 1 && HomeChoices(state.n, k - 1) > 0;
    const int n = state.n;
    Position now;
    now.parity = wingsOdd;
    for (int o = 0; o < orbits.Count(); ++o)
        for (int i = 0; i < kCentreStageCount; ++i)
            for (int s = 0; s < kCentreCount; ++s)
                for (Face f : kStageColours[i])
                    if (state.colour[SlotPlace(orbits.At(o), s, n, k)] == colours.colourOf[static_cast<int>(f)])
                        now.mask[o][i] |= 1u << s;
    auto append = [&](Position& p, const std::vector<int>& path, std::vector<Action>& to) {
        for (int m : path) {
            p = orbits.After(p, m);
            const std::vector<Action> turn = TwistsOf(orbits.Move(m), n, k);
            to.insert(to.end(), turn.begin(), turn.end());
        }
    };
    // Where the earlier stages leave the orbits: one way, or when the last
    // stage's ends are weighed, a few ways out of the stage before it.
    struct Prefix {
        Position now;
        std::vector<Action> before;   // the earlier stages' twists
        int turns = 0;
    };
    // The paths of stage i from `from`, the `keep` best (see the searches);
    // when cancelled, the twists so far are the answer.
    auto search = [&](int i, const Prefix& from, size_t keep, std::vector<std::vector<int>>& paths) {
        bool cancelled = false, unreached = false;
        if (orbits.Count() == 1) {
            StagePath stage(orbits, i, cancel, keep);
            stage.Best(from.now);
            paths = stage.Kept();
            cancelled = stage.Cancelled();
            unreached = stage.Unreached();
        } else {
            assert(keep == 1);
            JointStagePath stage(orbits, NearGoalOf(i), i, cancel);
            paths = { stage.Best(from.now) };
            cancelled = stage.Cancelled();
            unreached = stage.Unreached();
        }
        if (cancelled)
            twists = { from.before };
        return cancelled ? CentreSearchResult::Cancelled
                         : unreached ? CentreSearchResult::Impossible : CentreSearchResult::Done;
    };
    std::vector<Prefix> prefixes{ { now, {}, 0 } };
    for (int i = 0; i + 1 < kCentreStageCount; ++i) {
        const size_t branch = weigh && i + 2 == kCentreStageCount ? kPrefixesWeighed : 1;
        std::vector<Prefix> next;
        for (const Prefix& from : prefixes) {
            std::vector<std::vector<int>> paths;
            const CentreSearchResult result = search(i, from, branch, paths);
            if (result != CentreSearchResult::Done)
                return result;
            for (const std::vector<int>& path : paths) {
                Prefix p = from;
                append(p.now, path, p.before);
                p.turns += static_cast<int>(path.size());
                assert(orbits.Distance(i, p.now) == 0);
                next.push_back(std::move(p));
            }
        }
        prefixes = std::move(next);
    }
    // Each way's twists and where they leave the cube; when they differ in
    // what they leave for the three-cycles, those that promise fewest turns
    // in all first.
    const int last = kCentreStageCount - 1;
    std::vector<std::tuple<int, std::vector<Action>, Stickers>> done;
    for (const Prefix& prefix : prefixes) {
        std::vector<std::vector<int>> paths;
        const size_t keep = ways > 1 ? kPathsPerWay * ways : weigh ? kPathsWeighed : 1;
        const CentreSearchResult result = search(last, prefix, keep, paths);
        if (result != CentreSearchResult::Done)
            return result;
        // The cube after the earlier stages, turned once for all the paths.
        Stickers afterPrefix = state;
        for (const Action& a : prefix.before)
            TwistTableFor(n).Apply(afterPrefix, a);
        for (const std::vector<int>& path : paths) {
            Position end = prefix.now;
            std::vector<Action> way = prefix.before;
            append(end, path, way);
            assert(orbits.Distance(last, end) == 0);
            Stickers after = afterPrefix;
            for (size_t t = prefix.before.size(); t < way.size(); ++t)
                TwistTableFor(n).Apply(after, way[t]);
            const int turns = prefix.turns + static_cast<int>(path.size());
            const int promise = 2 * turns + (weigh ? kHalfTurnsPerCentreLeft * Leftover(after, k, home) : 0);
            done.emplace_back(promise, std::move(way), std::move(after));
        }
    }
    std::stable_sort(done.begin(), done.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    twists.clear();
    std::vector<Stickers> ends;
    for (auto& [promise, way, after] : done) {
        if (std::find(ends.begin(), ends.end(), after) != ends.end())
            continue;
        ends.push_back(std::move(after));
        twists.push_back(std::move(way));
        if (twists.size() == ways)
            break;
    }
    return CentreSearchResult::Done;
}

} // namespace

CentreSearchResult SearchCrossCentresWays(const Stickers& state, int k, const FaceColours& colours, bool wingsOdd,
                                          size_t ways, const std::atomic<bool>& cancel,
                                          std::vector<std::vector<Action>>& twists)
{
    const int n = state.n;
    assert(n >= 4 && n <= 8 && k >= 1 && k <= InnermostCrossDepth(n) && ways >= 1);
    // Every orbit of depth k must show four of each colour, though the
    // search brings only two of them home.
    std::vector<OrbitAt> all{ { kCross, 0 } };
    for (const OrbitAt& orbit : TeeOrbitsOfDepth(n, k))
        all.push_back(orbit);
    assert(CentreOrbitsMoveAsTheirTables(n, k));
    for (const OrbitAt& orbit : all) {
        int count[kFaceCount] = {};
        for (int s = 0; s < kCentreCount; ++s)
            ++count[static_cast<int>(state.colour[SlotPlace(orbit, s, n, k)])];
        if (std::any_of(std::begin(count), std::end(count), [](int c) { return c != 4; }))
            return CentreSearchResult::Impossible;
    }
    // The X-centres with one of the others (see HomeChoices): whichever
    // promises fewest turns in all, its search's and the three-cycles' (see
    // Leftover). Should the beam find no way for any, the X-centres alone
    // (whose search always ends).
    std::vector<std::optional<size_t>> tries;
    for (size_t home = 0; home < HomeChoices(n, k); ++home)
        tries.push_back(home);
    tries.push_back(std::nullopt);
    std::vector<std::vector<Action>> best;
    int bestPromise = 0;
    bool found = false;
    for (const std::optional<size_t>& home : tries) {
        if (found && !home)
            break;
        std::vector<OrbitAt> orbits{ all[0] };
        if (home)
            orbits.push_back(all[*home + 1]);
        std::vector<std::vector<Action>> tried;
        const CentreSearchResult result =
            SearchOrbits(Orbits(orbits), state, k, colours, wingsOdd, ways, home, cancel, tried);
        if (result == CentreSearchResult::Cancelled)
            return result;
        if (result != CentreSearchResult::Done)
            continue;
        Stickers after = state;
        for (const Action& a : tried.front())
            TwistTableFor(n).Apply(after, a);
        const int promise = 2 * BlockTurnCount(tried.front(), n) + kHalfTurnsPerCentreLeft * Leftover(after, k, home);
        if (!found || promise < bestPromise) {
            best = std::move(tried);
            bestPromise = promise;
            found = true;
        }
    }
    if (found) {
        twists = std::move(best);
        return CentreSearchResult::Done;
    }
    return CentreSearchResult::Impossible;
}

CentreSearchResult SearchCrossCentres(const Stickers& state, int k, const FaceColours& colours, bool wingsOdd,
                                      const std::atomic<bool>& cancel, std::vector<Action>& twists)
{
    std::vector<std::vector<Action>> ways;
    const CentreSearchResult result = SearchCrossCentresWays(state, k, colours, wingsOdd, 1, cancel, ways);
    if (!ways.empty())
        twists.insert(twists.end(), ways.front().begin(), ways.front().end());
    return result;
}

bool CentreOrbitsMoveAsTheirTables(int n, int k)
{
    std::vector<OrbitAt> orbits{ { kCross, 0 } };
    for (const OrbitAt& orbit : TeeOrbitsOfDepth(n, k))
        orbits.push_back(orbit);
    const TwistTable& table = TwistTableFor(n);
    const std::vector<CentreMove> moves = MakeMoves();
    for (const OrbitAt& orbit : orbits) {
        const OrbitTables& tables = GetTables(orbit.kind == kCross ? kCrossAlone : kTeeJoint);
        for (size_t m = 0; m < moves.size(); ++m)
            if (MakeImage(table, orbit, k, moves[m]).byByte != tables.images[m].byByte)
                return false;
    }
    return true;
}

SolverTables PrepareCrossCentres(int n)
{
    SolverTables prepared;
    // Every size from the 5×5×5 up has T-like orbits.
    for (int id = 0; id < (n >= 5 ? kTableSetCount : 1); ++id) {
        const OrbitTables& t = GetTables(static_cast<TableSetId>(id));
        prepared.buildSeconds += t.buildSeconds;
        prepared.bytes += t.Bytes();
    }
    if (n >= 5)
        for (int stage = 0; stage < kCentreStageCount; ++stage) {
            const NearStageGoal& near = NearGoalOf(stage);
            prepared.buildSeconds += near.buildSeconds;
            prepared.bytes += near.Bytes();
        }
    return prepared;
}
