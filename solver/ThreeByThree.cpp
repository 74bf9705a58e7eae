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

// The signed axis code of each face's outward normal, and back.
const int faceAxis[kFaceCount] = { +3, +2, +1, -3, -2, -1 };   // U R F D L B

Face FaceOfAxis(int axis)
{
    for (int f = 0; f < kFaceCount; ++f)
        if (faceAxis[f] == axis)
            return static_cast<Face>(f);
    return Face::U;
}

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
    const int axis = faceAxis[static_cast<int>(f)];
    const int a = std::abs(axis);
    return FaceOfAxis((a == 1 ? 3 : a - 1) * (axis > 0 ? 1 : -1));
}

// What the six searches share: the best solution so far, and when to stop.
class SearchLimits {
public:
    SearchLimits(const std::atomic<bool>& cancel, double timeLimitSeconds, int targetLength, SolveProgress* progress)
        : cancel_(cancel), timeLimit_(timeLimitSeconds), target_(targetLength), progress_(progress),
          begin_(std::chrono::steady_clock::now())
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
        found_ = true;
        if (static_cast<int>(best.size()) <= target_)
            stop_ = true;
        Report(kStageShortening);
    }

    void Check()
    {
        if (cancel_.load(std::memory_order_relaxed)) {
            cancelled_ = stop_ = true;
            return;
        }
        // The time limit only cuts the search short once it has an answer.
        if (found_ && Elapsed() > timeLimit_)
            stop_ = true;
        Report(found_ ? kStageShortening : kStageThreeByThree);
    }

    std::vector<FaceTurn> best;

private:
    double Elapsed() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    }

    void Report(int stage)
    {
        if (!progress_)
            return;
        progress_->stage = stage;
        progress_->permille = timeLimit_ > 0 ? static_cast<int>(std::min(1.0, Elapsed() / timeLimit_) * 1000) : 0;
    }

    const std::atomic<bool>& cancel_;
    const double timeLimit_;
    const int target_;
    SolveProgress* const progress_;
    const std::chrono::steady_clock::time_point begin_;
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
        if ((++nodes_ & 1023) == 0)
            limits_.Check();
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
        for (; moves != 0; moves &= moves - 1) {
            const int m = __builtin_ctz(moves);
            Next& n = next[count++];
            n = { m, t_.twistMove[twist * kMoveCount + m], t_.flipMove[flip * kMoveCount + m],
                  t_.sliceMove[slice * kMoveCount + m] };
            t_.twistSliceDistance.Prefetch(n.twist, n.slice);
            t_.flipSliceDistance.Prefetch(n.flip, n.slice);
            t_.twistFlipDistance.Prefetch(n.twist, n.flip);
        }
        for (int i = 0; i < count && !limits_.Stopped(); ++i) {
            const Next& n = next[i];
            const int twistSlice2 = t_.twistSliceDistance.StepDistance(twistSlice, n.twist, n.slice);
            if (twistSlice2 >= togo)
                continue;
            const int flipSlice2 = t_.flipSliceDistance.StepDistance(flipSlice, n.flip, n.slice);
            if (flipSlice2 >= togo)
                continue;
            const int twistFlip2 = t_.twistFlipDistance.StepDistance(twistFlip, n.twist, n.flip);
            if (twistFlip2 >= togo)
                continue;
            path_[depth] = n.move;
            Phase1(n.twist, n.flip, n.slice, twistSlice2, flipSlice2, twistFlip2, depth + 1, togo - 1);
        }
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
        for (int togo = std::max(cornerSlice, edgeSlice); depth + togo < best; ++togo)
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
        for (uint32_t moves = moveSets.phase2After[depth > 0 ? path_[depth - 1] + 1 : 0]; moves != 0;
             moves &= moves - 1) {
            const int i = __builtin_ctz(moves);
            const int m = phase2Moves[i];
            Next& n = next[count++];
            n = { m, t_.cornerPhase2Move[corners * kPhase2MoveCount + i],
                  t_.udEdgePermMove[edges * kPhase2MoveCount + i], t_.slicePermMove[slicePerm * kPhase2MoveCount + i] };
            t_.cornerSlicePacked.Prefetch(n.corners, n.slicePerm);
            t_.edgeSlicePacked.Prefetch(n.edges, n.slicePerm);
            if (togo > 1) {   // the rows the next level reads
                __builtin_prefetch(&t_.cornerPhase2Move[n.corners * kPhase2MoveCount]);
                __builtin_prefetch(&t_.udEdgePermMove[n.edges * kPhase2MoveCount]);
            }
        }
        for (int i = 0; i < count; ++i) {
            const Next& n = next[i];
            const int cornerSlice2 = t_.cornerSlicePacked.StepDistance(cornerSlice, n.corners, n.slicePerm);
            if (cornerSlice2 >= togo)
                continue;
            const int edgeSlice2 = t_.edgeSlicePacked.StepDistance(edgeSlice, n.edges, n.slicePerm);
            if (edgeSlice2 >= togo)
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
                                                       SolveProgress* progress)
{
    if (!CubiesFromStickers(s) || cancel)
        return std::nullopt;
    if (progress) {
        progress->stage = kStageTables;
        progress->permille = 0;
    }
    GetTwoPhaseTables();

    SearchLimits limits(cancel, timeLimitSeconds, targetLength, progress);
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
