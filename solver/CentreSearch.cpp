// The centre stages. A stage's state is a set of the orbit's 24 slots (those
// showing some colours) as a 24-bit mask, and for stage 2 the parity of the
// wings too; its table holds each state's distance from the stage's goal in
// the stage's turns, by breadth-first search from the goal. The orbit moves
// alike on every size, so the tables are built once, on the 4×4×4, with the
// slots in an order every size shares: face·4 + quarter of the face (its
// row and column each at depth k or n−1−k). They are small enough (16 MB,
// 128 kB, 16 MB) and quick enough (about a second) to build on first use;
// the cache keeps them for the next run.
#include "CentreSearch.h"

#include "BuiltOnce.h"
#include "FaceTurns.h"
#include "TableCache.h"
#include "TwistTable.h"

#include <array>
#include <cassert>
#include <chrono>
#include <mutex>

namespace {

using Action = RubikCube::Action;

constexpr int kSize = 4;
constexpr int kCentreCount = 24;
constexpr uint32_t kAllSlots = (1u << kCentreCount) - 1;
constexpr uint8_t kUnreached = 255;
constexpr int kCentreStageCount = 3;
constexpr unsigned kAnyDistance = 256;
// The cache file of the distances, and the version of what it holds: a change
// to the moves, the slot order or the stages makes the next one.
constexpr char kTablesFile[] = "cross-centre-tables.bin";
constexpr uint32_t kTablesVersion = 1;

// A face turn or a wide turn of the outer k + 1 layers, as it moves the orbit's slots.
struct CentreMove {
    Face face = Face::U;
    int quarterTurns = 1;
    bool wide = false;
    bool flipsWings = false;                        // odd on the wings: a wide quarter turn
    std::array<std::array<uint32_t, 256>, 3> image; // per byte of a mask: the mask of the slots its bits go to

    uint32_t Apply(uint32_t mask) const
    {
        return image[0][mask & 0xff] | image[1][(mask >> 8) & 0xff] | image[2][mask >> 16];
    }
};

struct Stage {
    std::vector<int> moves;          // into Tables::moves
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

struct Tables {
    double buildSeconds = 0;   // or loading them
    std::array<Face, kCentreCount> faceOf{};
    std::vector<CentreMove> moves;
    Stage stages[kCentreStageCount];

    uint32_t SlotsOn(std::initializer_list<Face> faces) const
    {
        uint32_t mask = 0;
        for (int s = 0; s < kCentreCount; ++s)
            for (Face f : faces)
                if (faceOf[s] == f)
                    mask |= 1u << s;
        return mask;
    }
};

// The orbit's slots on an n-cube at depth k, in the shared order.
Place SlotPlace(int slot, int n, int k)
{
    const int row = slot & 2 ? n - 1 - k : k, col = slot & 1 ? n - 1 - k : k;
    return static_cast<Place>(((slot / 4) * n + row) * n + col);
}

int SlotOfPlace(Place p, int n, int k)
{
    const int face = p / (n * n), row = p / n % n, col = p % n;
    if ((row != k && row != n - 1 - k) || (col != k && col != n - 1 - k))
        return -1;
    return face * 4 + (row == k ? 0 : 2) + (col == k ? 0 : 1);
}

// The twists of `move` on an n-cube whose orbit lies at depth k: a wide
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

CentreMove MakeMove(const TwistTable& table, Face face, int quarterTurns, bool wide)
{
    CentreMove move;
    move.face = face;
    move.quarterTurns = quarterTurns;
    move.wide = wide;
    move.flipsWings = wide && quarterTurns != 2;
    const int n = table.Size(), k = 1;
    int dest[kCentreCount];
    for (int s = 0; s < kCentreCount; ++s) {
        Place p = SlotPlace(s, n, k);
        for (const Action& a : TwistsOf(move, n, k))
            p = table.Image(p, a);
        dest[s] = SlotOfPlace(p, n, k);
        assert(dest[s] >= 0);
    }
    for (int b = 0; b < 3; ++b)
        for (uint32_t v = 0; v < 256; ++v) {
            uint32_t image = 0;
            for (int bit = 0; bit < 8; ++bit)
                if ((v >> bit) & 1u)
                    image |= 1u << dest[8 * b + bit];
            move.image[b][v] = image;
        }
    return move;
}

// Distances to `goal` (and even wings, for a stage with parity) over the
// stage's moves, breadth first.
void FillDistances(const Tables& t, Stage& stage, uint32_t goal)
{
    stage.distance.assign(stage.KeyCount(), kUnreached);
    std::vector<uint32_t> frontier{ goal }, next;   // mask | parity << 24
    stage.distance[stage.Key(goal, false)] = 0;
    for (uint8_t depth = 1; !frontier.empty(); ++depth) {
        next.clear();
        for (uint32_t state : frontier) {
            const uint32_t mask = state & kAllSlots;
            const bool parity = state >> kCentreCount;
            for (int m : stage.moves) {
                const CentreMove& move = t.moves[m];
                const uint32_t mask2 = move.Apply(mask);
                const bool parity2 = parity != (stage.withParity && move.flipsWings);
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

Tables Build()
{
    const TwistTable& table = TwistTableFor(kSize);
    Tables t;
    for (int s = 0; s < kCentreCount; ++s)
        t.faceOf[s] = static_cast<Face>(s / 4);

    // Moves 0..17: the faces U R F D L B a quarter, half and three quarters;
    // 18..35: the wide turns of the same faces likewise.
    for (bool isWide : { false, true })
        for (int f = 0; f < kFaceCount; ++f)
            for (int q = 1; q <= 3; ++q)
                t.moves.push_back(MakeMove(table, static_cast<Face>(f), q, isWide));
    const auto face = [](Face f, int q) { return static_cast<int>(f) * 3 + q - 1; };
    const auto wide = [](Face f, int q) { return 18 + static_cast<int>(f) * 3 + q - 1; };
    const Face sideFaces[4] = { Face::R, Face::L, Face::F, Face::B };

    Stage& ud = t.stages[0];
    for (int m = 0; m < 36; ++m)
        ud.moves.push_back(m);
    Stage& sides = t.stages[1];
    sides.withParity = true;
    sides.compressFrom = t.SlotsOn({ Face::R, Face::L, Face::F, Face::B });
    for (int q = 1; q <= 3; ++q)
        for (Face f : { Face::U, Face::D })
            sides.moves.insert(sides.moves.end(), { face(f, q), wide(f, q) });
    for (Face f : sideFaces)
        sides.moves.insert(sides.moves.end(), { face(f, 2), wide(f, 2) });
    Stage& faces = t.stages[2];
    for (int m = 0; m < 18; ++m)
        faces.moves.push_back(m);
    for (int f = 0; f < kFaceCount; ++f)
        faces.moves.push_back(wide(static_cast<Face>(f), 2));

    const uint32_t goals[kCentreStageCount] = {
        t.SlotsOn({ Face::U, Face::D }), t.SlotsOn({ Face::R, Face::L }), t.SlotsOn({ Face::U, Face::R, Face::F }),
    };
    // The distances come from the cache when it has them (and sound).
    TableFile file;
    for (Stage& stage : t.stages)
        file.Add(stage.distance, stage.KeyCount(), kAnyDistance);
    LoadOrBuild(file, kTablesFile, kTablesVersion, [&t, &goals] {
        for (int i = 0; i < kCentreStageCount; ++i)
            FillDistances(t, t.stages[i], goals[i]);
    });
    return t;
}

const Tables& GetTables()
{
    static BuiltOnce<Tables> tables;
    return tables.Get([] { return std::make_unique<Tables>(Build()); });
}


// The colours each stage gathers: its state is the set of slots showing them.
const std::initializer_list<Face> kStageColours[kCentreStageCount] = {
    { Face::U, Face::D }, { Face::R, Face::L }, { Face::U, Face::R, Face::F },
};

// The centres as every stage sees them, and the wings' parity.
struct Position {
    uint32_t mask[kCentreStageCount] = {};
    bool parity = false;

    Position After(const CentreMove& move) const
    {
        Position p;
        for (int i = 0; i < kCentreStageCount; ++i)
            p.mask[i] = move.Apply(mask[i]);
        p.parity = parity != move.flipsWings;
        return p;
    }
};

// Distance from a stage's goal; kUnreached if its moves cannot get there.
uint8_t StageDistance(const Tables& t, int stage, const Position& p)
{
    const Stage& s = t.stages[stage];
    return s.distance[s.Key(p.mask[stage], p.parity)];
}

// The turns of one stage, chosen among its shortest (and those a turn or two
// longer) so that this stage and the next take the fewest together.
class StagePath {
public:
    StagePath(const Tables& t, int stage, const std::atomic<bool>& cancel) : t_(t), stage_(stage), cancel_(cancel) {}

    std::vector<int> Best(const Position& start)
    {
        const int fewest = StageDistance(t_, stage_, start);
        if (fewest == kUnreached)
            return {};
        // Longer limits until some path ends where the next stage can go on
        // (there always is one), then while slack and budget allow.
        for (int limit = fewest; limit <= fewest + kMostExtra; ++limit) {
            path_.clear();
            Search(start, limit);
            if (cancelled_)
                return {};
            if (found_ && (limit >= fewest + kSlack || bestTotal_ <= limit + 1 || nodes_ > kNodeBudget))
                break;
        }
        return best_;
    }

    bool Unreached() const { return !found_; }
    bool Cancelled() const { return cancelled_; }

private:
    // Each path of at most `limit` turns to the goal, scored with the next
    // stage's distance from where it ends.
    void Search(const Position& p, int limit)
    {
        const int d = StageDistance(t_, stage_, p);
        if (d == 0) {
            const int next = stage_ + 1 < kCentreStageCount ? StageDistance(t_, stage_ + 1, p) : 0;
            const int total = static_cast<int>(path_.size()) + next;
            if (next != kUnreached && (!found_ || total < bestTotal_)) {
                found_ = true;
                bestTotal_ = total;
                best_ = path_;
            }
            return;
        }
        if (static_cast<int>(path_.size()) + d > limit || (++nodes_ > kNodeBudget && found_) || cancelled_)
            return;
        if (nodes_ % kNodesBetweenLooks == 0 && cancel_.load(std::memory_order_relaxed)) {
            cancelled_ = true;
            return;
        }
        for (int m : t_.stages[stage_].moves) {
            if (!path_.empty() && m / 3 == path_.back() / 3)
                continue;   // the same face (or wide block) twice
            path_.push_back(m);
            Search(p.After(t_.moves[m]), limit);
            path_.pop_back();
        }
    }

    static constexpr int kSlack = 2;           // turns beyond the fewest worth trying
    static constexpr int kMostExtra = 8;       // a stop in case no path is ever found (never seen)
    static constexpr long kNodeBudget = 30000;
    static constexpr long kNodesBetweenLooks = 1024;   // at the cancel flag

    const Tables& t_;
    const int stage_;
    const std::atomic<bool>& cancel_;
    bool cancelled_ = false;
    std::vector<int> path_, best_;
    bool found_ = false;
    int bestTotal_ = 0;
    long nodes_ = 0;
};

} // namespace

int InnermostCrossDepth(int n) { return n / 2 - 1; }

CentreSearchResult SearchCrossCentres(const Stickers& state, int k, const FaceColours& colours, bool wingsOdd,
                                      const std::atomic<bool>& cancel, std::vector<Action>& twists)
{
    const int n = state.n;
    assert(n >= 4 && n <= 8 && k >= 1 && k <= InnermostCrossDepth(n));
    const Tables& t = GetTables();
    Position now;
    now.parity = wingsOdd;
    for (int i = 0; i < kCentreStageCount; ++i)
        for (int s = 0; s < kCentreCount; ++s)
            for (Face f : kStageColours[i])
                if (state.colour[SlotPlace(s, n, k)] == colours.colourOf[static_cast<int>(f)])
                    now.mask[i] |= 1u << s;
    for (int i = 0; i < kCentreStageCount; ++i) {
        StagePath search(t, i, cancel);
        const std::vector<int> path = search.Best(now);
        if (search.Cancelled())
            return CentreSearchResult::Cancelled;
        if (search.Unreached())
            return CentreSearchResult::Impossible;
        for (int m : path) {
            now = now.After(t.moves[m]);
            const std::vector<Action> turn = TwistsOf(t.moves[m], n, k);
            twists.insert(twists.end(), turn.begin(), turn.end());
        }
        assert(StageDistance(t, i, now) == 0);
    }
    return CentreSearchResult::Done;
}

SolverTables PrepareCrossCentres()
{
    const Tables& t = GetTables();
    SolverTables prepared;
    prepared.buildSeconds = t.buildSeconds;
    prepared.bytes = t.moves.size() * sizeof(CentreMove);
    for (const Stage& s : t.stages)
        prepared.bytes += s.distance.size();
    return prepared;
}
