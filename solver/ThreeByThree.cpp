// Kociemba's two-phase method for the 3×3×3. Phase 1 brings the cube into the
// group of U, D, R2, L2, F2, B2 (corners untwisted, edges unflipped, slice edges
// in the slice); phase 2 solves it within that group. Phase-1 solutions are
// tried in order of length, each finished by the shortest phase 2, so longer
// phase-1 paths can give shorter totals; the search keeps the best.
//
// Six searches take turns, one phase-1 length at a time: the
// cube seen with each of three axes as up-down, and the inverse of each (whose
// solution, reversed and undone, solves the cube). Which of them finds a short
// solution soonest differs from cube to cube.
#include "ThreeByThree.h"

#include "CubieState.h"
#include "TwoPhaseTables.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

namespace {

// Two phases together never need more than 12 + 18 face turns.
constexpr int kNoSolution = 31;
// Every cube has a solution of 20 face turns, and two phases find one of 21
// soon: longer ones are not worth a phase-2 search.
constexpr int kFirstBound = 22;
// Phase-1 nodes searched for a solution of the target length before one
// more turn will do.
constexpr long kPatientNodes = 150000;
// Phase-1 nodes searched on once a solution of the target length is found:
// the first is often not the shortest by far on a cube a few turns from
// solved (R B first came out as 9 face turns), and the shorter ones there
// come soon.
constexpr long kLookingOnNodes = 4096;
// Phase-2 searches longer than this are tried only until there is an answer.
constexpr int kLongestPhase2 = 10;

int FaceOf(int move) { return move / 3; }

// Turning the same face twice in a row is one turn; of two opposite faces,
// which commute, only the order U before D (R before L, F before B) is tried.
bool MayFollow(int move, int previous)
{
    return previous < 0 || (FaceOf(move) != FaceOf(previous) && FaceOf(move) != FaceOf(previous) - 3);
}

// A phase-1 path ending in a move of phase 2's group was already tried shorter.
bool InPhase2Group(int move)
{
    const Face f = static_cast<Face>(FaceOf(move));
    return f == Face::U || f == Face::D || move % 3 == 1;
}

// The same rules as bit sets, for the searches' inner loops: the moves (bit
// m) that may follow move `previous`, at [previous + 1] (at [0] all of them);
// the phase-2 moves likewise, bit i for phase2Moves[i]; and the moves that
// may end phase 1.
struct MoveSets {
    uint32_t after[kMoveCount + 1];
    uint32_t phase2After[kMoveCount + 1];
    uint32_t phase1Last = 0;

    MoveSets()
    {
        for (int previous = -1; previous < kMoveCount; ++previous) {
            after[previous + 1] = phase2After[previous + 1] = 0;
            for (int m = 0; m < kMoveCount; ++m)
                if (MayFollow(m, previous))
                    after[previous + 1] |= 1u << m;
            for (int i = 0; i < kPhase2MoveCount; ++i)
                if (MayFollow(phase2Moves[i], previous))
                    phase2After[previous + 1] |= 1u << i;
        }
        for (int m = 0; m < kMoveCount; ++m)
            if (!InPhase2Group(m))
                phase1Last |= 1u << m;
    }
};
const MoveSets moveSets;

// The cube turned a third about its U-R-F corner (F goes where R was, R where
// U was, U where F was), its colours then renamed after the centres: the same
// state seen from another side.
Stickers TurnedAboutCorner(const Stickers& s)
{
    const int n = s.n;
    Stickers turned = s;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z)
                for (int axis = -3; axis <= 3; ++axis) {
                    const int grid[3] = { x, y, z };
                    const int a = std::abs(axis);
                    if (axis == 0 || grid[a - 1] != (axis > 0 ? n - 1 : 0))
                        continue;
                    const int moved[3] = { z, x, y };
                    const int movedAxis = (a % 3 + 1) * (axis > 0 ? 1 : -1);
                    const StickerPlace from = PlaceOf(axis, grid, n);
                    const StickerPlace to = PlaceOf(movedAxis, moved, n);
                    turned.colour[(static_cast<size_t>(to.face) * n + to.row) * n + to.col] =
                        s.At(from.face, from.row, from.col);
                }
    std::array<Face, kFaceCount> rename{};
    for (int f = 0; f < kFaceCount; ++f)
        rename[static_cast<int>(turned.At(static_cast<Face>(f), n / 2, n / 2))] = static_cast<Face>(f);
    for (Face& c : turned.colour)
        c = rename[static_cast<int>(c)];
    return turned;
}

// The face of the cube as given that a face of the cube turned about its
// corner was: the turn takes axis a to axis a % 3 + 1, so this goes back.
Face FaceBeforeTurn(Face f)
{
    const int axis = NormalOf(f);
    const int a = std::abs(axis);
    return FaceWithNormal((a == 1 ? 3 : a - 1) * (axis > 0 ? 1 : -1));
}

// What the six searches share: the best solution so far, and when to stop.
class SearchLimits {
public:
    SearchLimits(const std::atomic<bool>& cancel, double timeLimitSeconds, long nodeLimit, int targetLength,
                 SolveProgress* progress)
        : cancel_(cancel), timeLimit_(timeLimitSeconds), nodeLimit_(nodeLimit), target_(targetLength),
          progress_(progress), begin_(std::chrono::steady_clock::now())
    {
        Report(kStageThreeByThree);
    }

    int BestLength() const { return found_ ? static_cast<int>(best.size()) : kNoSolution; }
    bool Found() const { return found_; }
    bool Stopped() const { return stop_; }
    bool Cancelled() const { return cancelled_; }

    void Record(std::vector<FaceTurn> turns)
    {
        best = std::move(turns);
        if (!found_)
            firstFoundAt_ = nodes_;
        found_ = true;
        Report(kStageShortening);
    }

    // Called every kCheckNodes phase-1 nodes.
    void Check()
    {
        if (cancel_.load(std::memory_order_relaxed)) {
            cancelled_ = stop_ = true;
            return;
        }
        nodes_ += kCheckNodes;
        // The limits only cut the search short once it has an answer; so
        // does the target once one more turn will do.
        if (found_ && ((nodeLimit_ > 0 && nodes_ >= nodeLimit_) || Elapsed() > timeLimit_ ||
                       (static_cast<int>(best.size()) <= Target() && nodes_ - firstFoundAt_ >= kLookingOnNodes)))
            stop_ = true;
        Report(found_ ? kStageShortening : kStageThreeByThree);
    }

    std::vector<FaceTurn> best;

    static constexpr int kCheckNodes = 1024;

private:
    // After a while one more turn will do: the few cubes whose solutions of
    // the target length take long to find would otherwise take most of the
    // time (kPatientNodes take some tens of milliseconds).
    int Target() const { return target_ + (nodes_ >= kPatientNodes ? 1 : 0); }

    double Elapsed() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    }

    void Report(int stage)
    {
        if (!progress_)
            return;
        progress_->stage = stage;
        double share = timeLimit_ > 0 ? Elapsed() / timeLimit_ : 0;
        if (nodeLimit_ > 0)
            share = std::max(share, static_cast<double>(nodes_) / static_cast<double>(nodeLimit_));
        progress_->permille = static_cast<int>(std::min(1.0, share) * 1000);
    }

    const std::atomic<bool>& cancel_;
    const double timeLimit_;
    const long nodeLimit_;
    const int target_;
    SolveProgress* const progress_;
    const std::chrono::steady_clock::time_point begin_;
    long nodes_ = 0, firstFoundAt_ = 0;
    bool found_ = false;
    bool stop_ = false;
    bool cancelled_ = false;
};

// One of the six searches: a start state, how many thirds it was turned about
// the corner, and whether it is the inverse.
class TwoPhaseSearch {
public:
    TwoPhaseSearch(const CubieState& start, int thirds, bool inverse, SearchLimits& limits)
        : t_(GetTwoPhaseTables()), start_(start), thirds_(thirds), inverse_(inverse), limits_(limits),
          twist_(start.Twist()), flip_(start.Flip()), sliceSorted_(start.SliceSorted()), corners_(start.CornerPerm())
    {
        for (int f = 0; f < kFaceCount; ++f) {
            CubieState s;
            for (int q = 0; q < 3; ++q)
                moves_[f * 3 + q] = s = s.Then(FaceQuarterTurn(static_cast<Face>(f)));
        }
        const auto twist = [this](int c, int m) { return t_.twistMove[c * kMoveCount + m]; };
        const auto flip = [this](int c, int m) { return t_.flipMove[c * kMoveCount + m]; };
        const auto slice = [this](int c, int m) { return t_.sliceMove[c * kMoveCount + m]; };
        const int slicePlaces = sliceSorted_ / 24;
        twistSlice_ = t_.twistSliceDistance.WalkDistance(twist_, slicePlaces, kSliceHome, kMoveCount, twist, slice);
        flipSlice_ = t_.flipSliceDistance.WalkDistance(flip_, slicePlaces, kSliceHome, kMoveCount, flip, slice);
        twistFlip_ = t_.twistFlipDistance.WalkDistance(twist_, flip_, 0, kMoveCount, twist, flip);
    }

    // Fewest phase-1 moves this start needs.
    int Phase1Start() const { return std::max({ twistSlice_, flipSlice_, twistFlip_ }); }

    // Every phase-1 path of exactly `length` moves, each finished by phase 2.
    void Phase1OfLength(int length)
    {
        Phase1(twist_, flip_, sliceSorted_ / 24, twistSlice_, flipSlice_, twistFlip_, 0, length);
    }

private:
    // `twistSlice`, `flipSlice` and `twistFlip` are the exact distances in the
    // three tables of where the path stands; each is a lower bound for `togo`.
    void Phase1(int twist, int flip, int slice, int twistSlice, int flipSlice, int twistFlip, int depth, int togo)
    {
        if (togo == 0) {
            if (depth == 0 || !InPhase2Group(path_[depth - 1]))
                StartPhase2(depth);
            return;
        }
        if (++nodes_ % SearchLimits::kCheckNodes == 0) {
            limits_.Check();
            if (limits_.Stopped())
                return;
        }
        // Where each move leads, and a word to the memory to fetch the
        // distances there, all at once rather than one after the other.
        struct Next {
            int move, twist, flip, slice;
        } next[kMoveCount];
        int count = 0;
        // A last move within phase 2's group left a path tried shorter.
        uint32_t moves = moveSets.after[depth > 0 ? path_[depth - 1] + 1 : 0];
        if (togo == 1)
            moves &= moveSets.phase1Last;
        const uint16_t* const twistRow = twistMove_ + twist * kMoveCount;
        const uint16_t* const flipRow = flipMove_ + flip * kMoveCount;
        const uint16_t* const sliceRow = sliceMove_ + slice * kMoveCount;
        for (; moves != 0; moves &= moves - 1) {
            const int m = __builtin_ctz(moves);
            Next& n = next[count++];
            n = { m, twistRow[m], flipRow[m], sliceRow[m] };
            __builtin_prefetch(twistSliceBits_ + ((n.twist * kSliceCount + n.slice) >> 2));
            __builtin_prefetch(flipSliceBits_ + ((n.flip * kSliceCount + n.slice) >> 2));
            __builtin_prefetch(twistFlipBits_ + ((n.twist * kFlipCount + n.flip) >> 2));
        }
        // The smaller tables first: most moves end there.
        struct Kept {
            int move, twist, flip, slice, twistSlice, flipSlice, twistFlip;
        } kept[kMoveCount];
        int keptCount = 0;
        for (int i = 0; i < count; ++i) {
            const Next& n = next[i];
            const int twistSlice2 = Step(twistSlice, twistSliceBits_, n.twist * kSliceCount + n.slice);
            if (twistSlice2 >= togo)
                continue;
            const int flipSlice2 = Step(flipSlice, flipSliceBits_, n.flip * kSliceCount + n.slice);
            if (flipSlice2 >= togo)
                continue;
            const int twistFlip2 = Step(twistFlip, twistFlipBits_, n.twist * kFlipCount + n.flip);
            if (twistFlip2 >= togo)
                continue;
            kept[keptCount++] = { n.move, n.twist, n.flip, n.slice, twistSlice2, flipSlice2, twistFlip2 };
            if (togo <= nearPhase2Reach_ + 1)
                t_.nearPhase2.Prefetch(Phase1Key(n.twist, n.flip, n.slice));
        }
        for (int i = 0; i < keptCount; ++i) {
            const Kept& k = kept[i];
            // Near the end, the states near phase 2's group.
            if (togo <= nearPhase2Reach_ + 1 && t_.nearPhase2.Bound(Phase1Key(k.twist, k.flip, k.slice)) >= togo)
                continue;
            path_[depth] = k.move;
            Phase1(k.twist, k.flip, k.slice, k.twistSlice, k.flipSlice, k.twistFlip, depth + 1, togo - 1);
            if (limits_.Stopped())
                return;
        }
    }

    // The exact distance at entry `i` of a packed table, next to one at `from`.
    static int Step(int from, const uint8_t* bits, int i)
    {
        return PackedDistances::Step(from, (bits[i >> 2] >> ((i & 3) * 2)) & 3);
    }

    void StartPhase2(int depth)
    {
        const int best = std::min(limits_.BestLength(), kFirstBound);
        // The corners and the slice edges' order, followed along the path.
        int corners = corners_, sliceSorted = sliceSorted_;
        for (int i = 0; i < depth; ++i) {
            corners = t_.cornerPermMove[corners * kMoveCount + path_[i]];
            sliceSorted = t_.sliceSortedMove[sliceSorted * kMoveCount + path_[i]];
        }
        const int slicePerm = sliceSorted - kSliceHome * 24;
        if (depth + t_.cornerSliceDistance[corners * kSlicePermCount + slicePerm] >= best)
            return;
        CubieState s = start_;
        for (int i = 0; i < depth; ++i)
            s = s.Then(moves_[path_[i]]);
        const int edges = s.UdEdgePerm();
        const int cornerSlice = t_.cornerSliceDistance[corners * kSlicePermCount + slicePerm];
        const int edgeSlice = t_.edgeSliceDistance[edges * kSlicePermCount + slicePerm];
        // Once there is an answer, long phase-2 searches are left out: they
        // take far longer than shorter ones after a longer phase 1, which find
        // as short solutions as often.
        const int most = limits_.Found() ? kLongestPhase2 : kNoSolution;
        for (int togo = std::max(cornerSlice, edgeSlice); depth + togo < best && togo <= most; ++togo)
            if (Phase2(corners, edges, slicePerm, cornerSlice, edgeSlice, depth, togo)) {
                limits_.Record(Turns(depth + togo));
                return;
            }
    }

    // `cornerSlice` and `edgeSlice` are the exact distances in the two
    // tables of where the path stands; each is a lower bound for `togo`.
    bool Phase2(int corners, int edges, int slicePerm, int cornerSlice, int edgeSlice, int depth, int togo)
    {
        if (togo == 0)
            return true;   // a bound of 0 means solved
        struct Next {
            int move, corners, edges, slicePerm;
        } next[kPhase2MoveCount];
        int count = 0;
        const uint16_t* const cornerRow = cornerMove_ + corners * kPhase2MoveCount;
        const uint16_t* const edgeRow = edgeMove_ + edges * kPhase2MoveCount;
        const uint8_t* const sliceRow = slicePermMove_ + slicePerm * kPhase2MoveCount;
        for (uint32_t moves = moveSets.phase2After[depth > 0 ? path_[depth - 1] + 1 : 0]; moves != 0;
             moves &= moves - 1) {
            const int i = __builtin_ctz(moves);
            Next& n = next[count++];
            n = { phase2Moves[i], cornerRow[i], edgeRow[i], sliceRow[i] };
            __builtin_prefetch(cornerSliceBits_ + ((n.corners * kSlicePermCount + n.slicePerm) >> 2));
            __builtin_prefetch(edgeSliceBits_ + ((n.edges * kSlicePermCount + n.slicePerm) >> 2));
            if (togo <= nearSolvedReach_ + 1)
                t_.nearSolved.Prefetch(Phase2Key(n.corners, n.edges, n.slicePerm));
            if (togo > 1) {   // the rows the next level reads
                __builtin_prefetch(cornerMove_ + n.corners * kPhase2MoveCount);
                __builtin_prefetch(edgeMove_ + n.edges * kPhase2MoveCount);
            }
        }
        for (int i = 0; i < count; ++i) {
            const Next& n = next[i];
            const int cornerSlice2 = Step(cornerSlice, cornerSliceBits_, n.corners * kSlicePermCount + n.slicePerm);
            if (cornerSlice2 >= togo)
                continue;
            const int edgeSlice2 = Step(edgeSlice, edgeSliceBits_, n.edges * kSlicePermCount + n.slicePerm);
            if (edgeSlice2 >= togo)
                continue;
            if (togo <= nearSolvedReach_ + 1 && t_.nearSolved.Bound(Phase2Key(n.corners, n.edges, n.slicePerm)) >= togo)
                continue;
            path_[depth] = n.move;
            if (Phase2(n.corners, n.edges, n.slicePerm, cornerSlice2, edgeSlice2, depth + 1, togo - 1))
                return true;
        }
        return false;
    }

    // The path as face turns of the cube as given.
    std::vector<FaceTurn> Turns(int length) const
    {
        std::vector<FaceTurn> turns;
        for (int i = 0; i < length; ++i) {
            Face face = static_cast<Face>(FaceOf(path_[i]));
            for (int k = 0; k < thirds_; ++k)
                face = FaceBeforeTurn(face);
            turns.push_back({ face, path_[i] % 3 + 1 });
        }
        if (inverse_) {
            std::reverse(turns.begin(), turns.end());
            for (FaceTurn& t : turns)
                t.quarterTurns = 4 - t.quarterTurns;
        }
        return turns;
    }

    const TwoPhaseTables& t_;
    const CubieState start_;
    const int thirds_;
    const bool inverse_;
    SearchLimits& limits_;
    std::array<CubieState, kMoveCount> moves_;
    const int twist_, flip_, sliceSorted_, corners_;
    // The tables the inner loops read, at hand.
    const uint16_t* const twistMove_ = t_.twistMove.data();
    const uint16_t* const flipMove_ = t_.flipMove.data();
    const uint16_t* const sliceMove_ = t_.sliceMove.data();
    const uint8_t* const twistSliceBits_ = t_.twistSliceDistance.bits.data();
    const uint8_t* const flipSliceBits_ = t_.flipSliceDistance.bits.data();
    const uint8_t* const twistFlipBits_ = t_.twistFlipDistance.bits.data();
    const uint16_t* const cornerMove_ = t_.cornerPhase2Move.data();
    const uint16_t* const edgeMove_ = t_.udEdgePermMove.data();
    const uint8_t* const slicePermMove_ = t_.slicePermMove.data();
    const uint8_t* const cornerSliceBits_ = t_.cornerSlicePacked.bits.data();
    const uint8_t* const edgeSliceBits_ = t_.edgeSlicePacked.bits.data();
    const int nearPhase2Reach_ = t_.nearPhase2.Reach();   // moves from the end the bounds reach
    const int nearSolvedReach_ = t_.nearSolved.Reach();
    int twistSlice_ = 0, flipSlice_ = 0, twistFlip_ = 0;
    std::array<int, kNoSolution + 1> path_{};
    long nodes_ = 0;
};

} // namespace

SolverTables PrepareThreeByThree()
{
    const TwoPhaseTables& t = GetTwoPhaseTables();
    return { t.buildSeconds, t.Bytes() };
}

std::optional<std::vector<FaceTurn>> SolveThreeByThree(const Stickers& s, const std::atomic<bool>& cancel,
                                                       double timeLimitSeconds, int targetLength,
                                                       SolveProgress* progress, long nodeLimit)
{
    if (!CubiesFromStickers(s) || cancel)
        return std::nullopt;
    if (progress) {
        progress->stage = kStageTables;
        progress->permille = 0;
    }
    GetTwoPhaseTables();

    SearchLimits limits(cancel, timeLimitSeconds, nodeLimit, targetLength, progress);
    std::vector<TwoPhaseSearch> searches;
    std::vector<CubieState> starts;
    // A symmetric cube looks the same from several sides: search each look once.
    const auto add = [&](const CubieState& start, int thirds, bool inverse) {
        if (std::find(starts.begin(), starts.end(), start) != starts.end())
            return;
        starts.push_back(start);
        searches.emplace_back(start, thirds, inverse, limits);
    };
    Stickers seen = s;
    for (int thirds = 0; thirds < 3; ++thirds, seen = TurnedAboutCorner(seen)) {
        const CubieState start = *CubiesFromStickers(seen);
        add(start, thirds, false);
        add(start.Inverse(), thirds, true);
    }
    for (int length = 0; length < limits.BestLength() && !limits.Stopped(); ++length)
        for (TwoPhaseSearch& search : searches)
            if (length >= search.Phase1Start() && !limits.Stopped())
                search.Phase1OfLength(length);
    if (limits.Cancelled() || !limits.Found())
        return std::nullopt;
    return limits.best;
}
