// The wings of one orbit, and the pieces they pair with, as a short array of
// colours: each move is a permutation of it, worked out once a run from the
// twist table (which moves there are is searched for once, then cached).
// A step tries every move A w B w⁻¹ on that array.
#include "EdgePairing.h"

#include "BuiltOnce.h"
#include "FaceTurns.h"
#include "Permutation.h"
#include "PieceSlots.h"
#include "TableCache.h"
#include "TwistTable.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>

namespace {

using Action = RubikCube::Action;

constexpr int kEdges = 12;
constexpr int kFaceMoves = 18;   // face·3 + quarter turns − 1
constexpr int kMostPlaces = 8 * kEdges;
constexpr int kSearchedB = 4;    // face turns between w and w⁻¹ tried in full
// and on an even size's innermost orbit, whose moves are weighed through
// the pairs each makes (see Orbit::PairingsOf): some 290 000 moves, of
// which the longer pair two edges at once (about 3 block turns shorter on
// the 4×4×4 than B of at most 4).
constexpr int kSearchedSelfPairedB = 6;
// and on the orbits paired with a reference piece: some 60 000 moves, whose
// longer ones pair more wings a turn (some 3 block turns fewer on the
// 5×5×5, 5 on the 7×7×7, than B of at most 4, for 2 to 3 times the time).
constexpr int kSearchedReferencedB = 5;
constexpr int kMostB = 7;        // and in the few longer moves
// Each orbit is paired by a beam search (see OrbitSearch::Beam): positions
// kept each round, and moves each tries. The innermost orbit of an even
// size pairs among itself, with half as many moves (w turns half the cube):
// a wide beam, about 2 block turns shorter on the 4×4×4 than steps that
// look one move ahead among the best 4, mostly ending with no edge swap to
// mend, for some 80 ms. The other orbits, which pair with a reference piece
// and whose moves are weighed through their edge views (see
// Orbit::EdgeViewsOf), a wide one too: with B of at most 4, 16 positions
// of 4 moves each paired them in some 4 block turns fewer than 2 of 2 on
// the 5×5×5 and 6×6×6, 6 on the 7×7×7 and 12 on the 8×8×8; with B of at
// most 5, 12 of 4 do about as well as 16 of 4 (8 of 4: one more turn on
// the 7×7×7), some 150 ms an orbit. Wider beams still gain a little, where
// a size has the time (on 30 cubes a size, edges alone): 32 of 6 pair the
// 5×5×5 in 1.1 block turns fewer (41.3) for some 0.2 s more a search, 48
// of 6 the 7×7×7 in 2.6 fewer (83.2) for 0.65 s more; on the 6×6×6, 48 of
// 8 for the innermost orbit and 32 of 6 for the other, 3.7 fewer (64.6)
// for 0.35 s more. The 8×8×8 (with the time the centres' bars took before
// them): 48 of 8 for the innermost orbit and 48 of 6 for the others, 3.9
// fewer in all (468.7 on 20 competition scrambles) for 0.65 s more.
struct BeamSize {
    int width, branch;
};
// Per size, the innermost orbit's beam (even sizes) and the others'.
struct Beams {
    BeamSize selfPaired, referenced;
};
constexpr Beams kBeams[9] = { {}, {}, {}, {},
                              { { 8, 6 }, {} },   // 4×4×4
                              { {}, { 32, 6 } },
                              { { 48, 8 }, { 32, 6 } },
                              { {}, { 48, 6 } },
                              { { 48, 8 }, { 48, 6 } } };

Face Opposite(int face) { return static_cast<Face>((face + 3) % kFaceCount); }

// The face each colour belongs on, read from the centres (home by now).
std::array<int, kFaceCount> FaceOfColour(const Stickers& s)
{
    std::array<int, kFaceCount> faceOf{};
    for (int f = 0; f < kFaceCount; ++f)
        faceOf[static_cast<int>(s.At(static_cast<Face>(f), 1, 1))] = f;
    return faceOf;
}

// Whether the corners stand in an odd permutation of where their colours
// belong.
bool CornersOdd(const Stickers& s, const std::array<int, kFaceCount>& faceOf)
{
    const int n = s.n;
    const TwistTable& table = TwistTableFor(n);
    unsigned facesAt[8] = {}, coloursAt[8] = {};   // per corner (a bit per axis at its positive end)
    for (Place p = 0; p < table.PlaceCount(); ++p) {
        const TwistTable::Where& w = table.Locate(p);
        int corner = 0;
        bool isCorner = true;
        for (int a = 0; a < 3; ++a) {
            isCorner = isCorner && (w.grid[a] == 0 || w.grid[a] == n - 1);
            corner |= (w.grid[a] == n - 1) << a;
        }
        if (!isCorner)
            continue;
        facesAt[corner] |= 1u << (p / (n * n));
        coloursAt[corner] |= 1u << faceOf[static_cast<int>(s.colour[p])];
    }
    std::vector<int> next(8, -1);
    for (int c = 0; c < 8; ++c)
        for (int home = 0; home < 8; ++home)
            if (facesAt[home] == coloursAt[c])
                next[c] = home;
    return IsOddPermutation(next);
}

// Per edge: its low wing (nearer the edge's lower end), its high wing and
// the piece they pair with (on even sizes a pair of wings, the second at
// kRef2), each as its sticker on the edge's lower-numbered face and on the
// other; the index into the colour array is edge·stride + one of these.
enum : int { kLowF, kLowG, kHighF, kHighG, kRefF, kRefG, kRef2F, kRef2G, kPerEdge };

using Colours = std::array<uint8_t, kMostPlaces>;

struct Move {
    std::vector<Action> twists;
    std::array<uint8_t, kMostPlaces> to{};   // where the sticker at each index goes
    int face = 0;                            // whose side the turn is on
};

// One move w B w⁻¹ (A is chosen per step), as what it does to the array.
struct Macro {
    std::array<uint8_t, kMostPlaces> from{};   // the index whose sticker each index gets
    uint16_t touched = 0;                      // the edges it changes, a bit each
    uint8_t w = 0, bLength = 0, cost = 0;
    uint8_t b[kMostB] = {};
    bool turnsCorners = false;   // an odd permutation of the corners: B's quarter turns are odd
};

// The edges in each set of them (a bit each), counted once ahead: no
// population-count instruction is assumed.
struct EdgeCounts {
    uint8_t count[1u << kEdges] = {};
    constexpr EdgeCounts()
    {
        for (unsigned set = 1; set < (1u << kEdges); ++set)
            count[set] = static_cast<uint8_t>(count[set >> 1] + (set & 1u));
    }
    constexpr uint8_t operator[](unsigned set) const { return count[set]; }
};
constexpr EdgeCounts kEdgeCount;

// What one edge's wings score at most (see EdgeScore): a move's score, a
// sum over the edges it touches, then stays below 128, as LanesAbove needs.
constexpr int kMostEdgeScore = 2;
static_assert(kMostEdgeScore * kEdges < 128, "edge scores summed must fit below a byte's top bit");

// A bit for each of the first 24 lanes where a's byte is above b's, every
// byte below 128: eight lanes at a time in a 64-bit word, where
// (b | 128) − a keeps each lane's top bit exactly when b ≥ a.
uint32_t LanesAbove(const uint8_t* a, const uint8_t* b)
{
    constexpr uint64_t kTops = 0x8080808080808080ull;
    constexpr uint64_t kGather = 0x0102040810204080ull;   // lane i's top bit to bit 56 + i
    uint32_t above = 0;
    for (int word = 0; word < 3; ++word) {
        uint64_t x, y;
        std::memcpy(&x, a + 8 * word, 8);
        std::memcpy(&y, b + 8 * word, 8);
        const uint64_t tops = ~((y | kTops) - x) & kTops;
        above |= static_cast<uint32_t>(((tops >> 7) * kGather) >> 56) << (8 * word);
    }
    return above;
}

// A face move (face·3 + quarter turns − 1) is an odd permutation of the
// corners and of the edges unless it is a half turn.
bool OddMove(int move) { return move % 3 != 1; }

// One orbit of one size: the places it follows, the turns and the moves
// w B w⁻¹ that leave the centres home, built once a run.
class Orbit {
public:
    // The orbit at depth k: on even sizes the innermost orbit pairs among
    // itself and the others with it; on odd sizes each pairs with the
    // edges' middle pieces.
    Orbit(int n, int k)
        : n_(n), selfPaired_(n % 2 == 0 && k == n / 2 - 1),
          stride_(selfPaired_ ? kRefF : n % 2 == 1 ? kRef2F : kPerEdge), count_(stride_ * kEdges)
    {
        const TwistTable& table = TwistTableFor(n);
        const int refDepth = n % 2 == 1 ? n / 2 : n / 2 - 1;
        places_.assign(static_cast<size_t>(count_), 0);
        std::map<int, int> edgeOf;   // by the two faces
        const SlotSet wings = WingSlots(table);
        for (const Slot& s : wings.slots) {
            const TwistTable::Where& w = table.Locate(s.first);
            int along = 0;
            while (w.grid[along] == 0 || w.grid[along] == n - 1)
                ++along;
            const int g = w.grid[along];
            if (g != k && g != n - 1 - k)
                continue;
            Place f = s.first, other = s.second;
            if (other / (n * n) < f / (n * n))
                std::swap(f, other);
            const int key = f / (n * n) * kFaceCount + other / (n * n);
            const int edge = edgeOf.emplace(key, static_cast<int>(edgeOf.size())).first->second;
            assert(edge < kEdges);
            const int at = edge * stride_;
            const bool low = g == k;
            edgeFaces_[edge] = static_cast<uint8_t>(1u << (f / (n * n)) | 1u << (other / (n * n)));
            places_[at + (low ? kLowF : kHighF)] = f;
            places_[at + (low ? kLowG : kHighG)] = other;
            if (!selfPaired_ && low) {
                places_[at + kRefF] = Along(table, f, along, refDepth);
                places_[at + kRefG] = Along(table, other, along, refDepth);
                if (stride_ == kPerEdge) {
                    places_[at + kRef2F] = Along(table, f, along, n - 1 - refDepth);
                    places_[at + kRef2G] = Along(table, other, along, n - 1 - refDepth);
                }
            }
        }
        std::vector<int> indexOf(static_cast<size_t>(table.PlaceCount()), -1);
        for (int i = 0; i < count_; ++i) {
            indexOf[places_[i]] = i;
            identity_[i] = static_cast<uint8_t>(i);
        }

        // Face turns, then wide turns of the outer k + 1 layers. Where the
        // two halves of the cube are such blocks (the innermost orbit of an
        // even size), one from each axis is enough: the other is a turn of
        // the whole cube away, which pairs nothing.
        const bool halves = 2 * (k + 1) == n;
        for (bool wide : { false, true })
            for (int f = 0; f < kFaceCount; ++f)
                for (int q = 1; q <= 3; ++q) {
                    if (wide && halves && f >= 3)
                        continue;
                    Move m;
                    m.face = f;
                    m.twists = OuterTwists({ { static_cast<Face>(f), q } }, n);
                    if (wide)
                        for (Action& a : m.twists) {
                            const uint8_t block = static_cast<uint8_t>((1u << (k + 1)) - 1);
                            a.layers = a.layers == 1 ? block : static_cast<uint8_t>(block << (n - 1 - k));
                        }
                    for (int i = 0; i < count_; ++i) {
                        Place p = places_[i];
                        for (const Action& a : m.twists)
                            p = table.Image(p, a);
                        assert(indexOf[p] >= 0);
                        m.to[i] = static_cast<uint8_t>(indexOf[p]);
                    }
                    (wide ? wides_ : faces_).push_back(m);
                }
        LoadOrBuildMacros(k);
        for (const Macro& m : macros_)
            briefs_.push_back({ m.touched, m.cost, m.w });
        if (selfPaired_)
            ListPairings();
        else
            ListEdgeViews();
    }

    int Count() const { return count_; }
    const std::vector<Place>& Places() const { return places_; }
    const Move& FaceMove(int m) const { return faces_[static_cast<size_t>(m)]; }
    const Move& Wide(int w) const { return wides_[static_cast<size_t>(w)]; }
    int InverseWide(int w) const { return w / 3 * 3 + 2 - w % 3; }
    const std::vector<Macro>& Macros() const { return macros_; }
    size_t Bytes() const
    {
        return macros_.size() * sizeof(Macro) + (faces_.size() + wides_.size()) * sizeof(Move) +
               (pairings_[0].start.size() + pairings_[0].macro.size() + pairings_[1].start.size() +
                pairings_[1].macro.size()) * sizeof(uint32_t) + edgeViews_.size() +
               viewsOfMove_.size() * sizeof(uint16_t) + viewStart_.size() * sizeof(uint32_t) +
               briefs_.size() * sizeof(Brief);
    }

    // Self-paired orbits: the moves (indices into Macros()) that bring the
    // sticker at index i to an edge's low wing and the one at j to its high
    // wing on the same face, once for each edge they do it to, the edge one
    // they touch. Two wings that pair so form a pair after the move. Only
    // those whose B is at most kSearchedB long if `shortOnly`.
    std::pair<const uint32_t*, const uint32_t*> PairingsOf(int i, int j, bool shortOnly) const
    {
        const Pairings& p = pairings_[shortOnly];
        const size_t key = static_cast<size_t>(i * count_ + j);
        return { p.macro.data() + p.start[key], p.macro.data() + p.start[key + 1] };
    }

    // Macros()[i]'s touched, cost and w, kept apart so that the weighing
    // reads a small array (the moves take some tens of megabytes).
    struct Brief {
        uint16_t touched;
        uint8_t cost, w;
    };
    const Brief& BriefOf(size_t i) const { return briefs_[i]; }

    // The index of the other sticker of the wing at index i (self-paired orbits).
    static int OtherSticker(int i) { return i ^ 1; }
    // The moves from here on are the edge flips.
    size_t FlipsFrom() const { return flipsFrom_; }

    // Orbits paired with a reference piece: what a move shows at an edge
    // it touches is one of a few thousand views (the indices whose stickers
    // the edge's places get), so a step scores each view once. The views,
    // `stride` indices each, and per move the view of each edge it touches,
    // in the order of its bits, from EdgeViewsOf(move).
    int EdgeViewCount() const { return static_cast<int>(edgeViews_.size()) / stride_; }
    const uint8_t* EdgeView(int v) const { return edgeViews_.data() + static_cast<size_t>(v) * stride_; }
    const uint16_t* EdgeViewsOf(size_t move) const { return viewsOfMove_.data() + viewStart_[move]; }

    void Apply(const Move& m, const Colours& from, Colours& to) const
    {
        for (int i = 0; i < count_; ++i)
            to[m.to[i]] = from[i];
    }

    // Wings in place at edge e of c (read through `from`, where not null):
    // in a pair (self-paired orbits: 2 or 0) or each showing the colours of
    // the piece it pairs with, so a step may gain by pairing one wing.
    int EdgeScore(const Colours& c, const uint8_t* from, int e) const
    {
        const uint8_t* at = (from ? from : identity_.data()) + e * stride_;
        switch (stride_) {
        case kRefF: return ScoreAt<kRefF>(c, at);
        case kRef2F: return ScoreAt<kRef2F>(c, at);
        default: return ScoreAt<kPerEdge>(c, at);
        }
    }

    // The same for an orbit of `Stride` places per edge, `at` the indices
    // of the edge's places.
    template <int Stride> static int ScoreAt(const Colours& c, const uint8_t* at)
    {
        if constexpr (Stride == kRefF)
            return 2 * (c[at[kLowF]] == c[at[kHighF]] && c[at[kLowG]] == c[at[kHighG]]);
        const uint8_t refF = c[at[kRefF]], refG = c[at[kRefG]];
        if constexpr (Stride == kPerEdge)
            if (c[at[kRef2F]] != refF || c[at[kRef2G]] != refG)
                return 0;   // the pair to pair with is not paired itself
        return (c[at[kLowF]] == refF && c[at[kLowG]] == refG) + (c[at[kHighF]] == refF && c[at[kHighG]] == refG);
    }

    int Stride() const { return stride_; }
    bool SelfPaired() const { return selfPaired_; }

    // Whether the edges of a self-paired orbit, all paired, stand in an odd
    // permutation of the edges their colours belong to (`faceOf` says which
    // face each colour belongs on).
    bool EdgesOdd(const Colours& c, const std::array<int, kFaceCount>& faceOf) const
    {
        assert(selfPaired_);
        std::vector<int> next(kEdges, -1);
        for (int e = 0; e < kEdges; ++e) {
            const unsigned faces = 1u << faceOf[c[e * stride_ + kLowF]] | 1u << faceOf[c[e * stride_ + kLowG]];
            for (int home = 0; home < kEdges; ++home)
                if (edgeFaces_[home] == faces)
                    next[e] = home;
        }
        return IsOddPermutation(next);
    }

    int Score(const Colours& c) const
    {
        int score = 0;
        for (int e = 0; e < kEdges; ++e)
            score += EdgeScore(c, nullptr, e);
        return score;
    }

private:
    int SearchedB() const { return selfPaired_ ? kSearchedSelfPairedB : kSearchedReferencedB; }

    // Every B of at most kMostB face turns, starting and ending across w's
    // axis (a turn about it could as well go outside), that turns each face
    // across the axis back as it was: between w and w⁻¹ those faces show
    // other centres. Moves that do the same keep the cheapest.
    void BuildMacros()
    {
        macros_.clear();
        std::map<std::string, size_t> seen;
        for (int w = 0; w < static_cast<int>(wides_.size()); ++w) {
            Macro m;
            m.w = static_cast<uint8_t>(w);
            Colours labels;
            for (int i = 0; i < count_; ++i)
                labels[i] = static_cast<uint8_t>(i);
            Colours afterW;
            Apply(wides_[w], labels, afterW);
            int turn[kFaceCount] = {};
            Extend(m, afterW, 0, -1, 0, turn, seen);
        }
        flipsFrom_ = macros_.size();
        AddFlips(seen);
    }

    // The moves are slow to find (the search above tries millions of B)
    // and quick to make again from their w and B: the cache keeps those,
    // and a file is taken only when each move it lists is one the search
    // could have listed (see RebuildMacros).
    void LoadOrBuildMacros(int k)
    {
        std::vector<uint64_t> entries;
        TableFile file;
        const size_t wides = wides_.size();
        file.AddList(entries, kMostMacros, [wides](uint64_t entry) { return EntrySound(entry, wides); });
        const std::string name = "edge-moves-" + std::to_string(n_) + "-" + std::to_string(k) + ".bin";
        const auto build = [&] {
            BuildMacros();
            entries.clear();
            for (const Macro& m : macros_)
                entries.push_back(EntryOf(m));
        };
        LoadOrBuild(file, name, kMovesVersion, build, [&] { return RebuildMacros(entries); });
    }

    // A move as the cache keeps it: w in the lowest kTurnBits, then B's
    // length in 3 bits, then B's turns, kTurnBits each.
    static constexpr int kTurnBits = 5;
    static constexpr int kLengthAt = kTurnBits, kTurnsAt = kTurnBits + 3;
    static constexpr uint64_t kTurnMask = (1u << kTurnBits) - 1;
    // More moves than any orbit has (some 290 000 the most): a bound on
    // what a damaged file makes us read.
    static constexpr size_t kMostMacros = size_t{ 1 } << 20;
    // A change to the moves searched (how B is formed, its lengths, the
    // flips, the order of the face or wide turns or of the indices) makes
    // the next one.
    static constexpr uint32_t kMovesVersion = 1;

    static uint64_t EntryOf(const Macro& m)
    {
        uint64_t entry = m.w | uint64_t{ m.bLength } << kLengthAt;
        for (int i = 0; i < m.bLength; ++i)
            entry |= uint64_t{ m.b[i] } << (kTurnsAt + kTurnBits * i);
        return entry;
    }

    // Whether the entry names a wide turn, a B of 1 to kMostB face turns and
    // nothing more.
    static bool EntrySound(uint64_t entry, size_t wides)
    {
        const int length = static_cast<int>(entry >> kLengthAt & 7u);
        if ((entry & kTurnMask) >= wides || length < 1 || length > kMostB ||
            entry >> (kTurnsAt + kTurnBits * length) != 0)
            return false;
        for (int i = 0; i < length; ++i)
            if ((entry >> (kTurnsAt + kTurnBits * i) & kTurnMask) >= static_cast<uint64_t>(kFaceMoves))
                return false;
        return true;
    }

    // Makes the moves again from the cache's entries (each sound), in their
    // order, taking them only when each is a move the search makes: B
    // starts and ends across w's axis, turns each face across it back as
    // it was, never turns one face twice running nor opposite faces out of
    // order, is at most the searched length or else an edge flip (those
    // last), and moves some wing; no two moves do the same. A sample is
    // tried on the whole cube too: it leaves every centre its colour and
    // moves the orbit as worked out. False, with no moves, otherwise.
    bool RebuildMacros(const std::vector<uint64_t>& entries)
    {
        macros_.clear();
        macros_.reserve(entries.size());
        flipsFrom_ = entries.size();
        bool sound = !entries.empty();
        // The labels after w and the first d turns of B, at d, kept while
        // the next move starts the same (as the search's neighbours do).
        Colours after[kMostB + 1];
        uint64_t previous = 0;
        int kept = -1;
        for (size_t e = 0; e < entries.size() && sound; ++e) {
            const uint64_t entry = entries[e];
            Macro m;
            m.w = static_cast<uint8_t>(entry & kTurnMask);
            const int length = static_cast<int>(entry >> kLengthAt & 7u);
            const int axis = wides_[m.w].face % 3;
            if (kept < 0 || m.w != (previous & kTurnMask)) {
                Colours labels;
                for (int i = 0; i < count_; ++i)
                    labels[i] = static_cast<uint8_t>(i);
                Apply(wides_[m.w], labels, after[0]);
                kept = 0;
            }
            int turn[kFaceCount] = {};
            int lastFace = -1;
            for (int i = 0; i < length && sound; ++i) {
                const int move = static_cast<int>(entry >> (kTurnsAt + kTurnBits * i) & kTurnMask);
                const int f = move / 3;
                sound = f != lastFace && !(lastFace >= 0 && Opposite(f) == static_cast<Face>(lastFace) && f < lastFace);
                turn[f] = (turn[f] + move % 3 + 1) % 4;
                m.b[i] = static_cast<uint8_t>(move);
                if (i >= kept || move != static_cast<int>(previous >> (kTurnsAt + kTurnBits * i) & kTurnMask)) {
                    Apply(faces_[move], after[i], after[i + 1]);
                    kept = i + 1;
                }
                lastFace = f;
            }
            kept = std::min(kept, length);
            previous = entry;
            for (int f = 0; f < kFaceCount; ++f)
                sound = sound && (f % 3 == axis || turn[f] == 0);
            sound = sound && m.b[0] / 3 % 3 != axis && lastFace % 3 != axis;
            if (length == kMostB)
                flipsFrom_ = std::min(flipsFrom_, e);
            else
                sound = sound && length <= SearchedB() && flipsFrom_ == entries.size();
            if (sound)
                macros_.push_back(Finished(m, after[length], length));
            sound = sound && macros_.back().touched != 0;
        }
        sound = sound && flipsFrom_ > 0 && flipsFrom_ < macros_.size() && AllDiffer() && SampleOnCube();
        if (!sound)
            macros_.clear();
        return sound;
    }

    // Whether no two moves do the same.
    bool AllDiffer() const
    {
        std::vector<std::pair<uint64_t, uint32_t>> hashes;
        hashes.reserve(macros_.size());
        for (uint32_t i = 0; i < macros_.size(); ++i) {
            uint64_t hash = 14695981039346656037u;   // FNV-1a
            for (int j = 0; j < count_; ++j)
                hash = (hash ^ macros_[i].from[j]) * 1099511628211u;
            hashes.emplace_back(hash, i);
        }
        std::sort(hashes.begin(), hashes.end());
        for (size_t i = 1; i < hashes.size(); ++i)
            if (hashes[i].first == hashes[i - 1].first &&
                std::equal(macros_[hashes[i].second].from.begin(), macros_[hashes[i].second].from.begin() + count_,
                           macros_[hashes[i - 1].second].from.begin()))
                return false;
        return true;
    }

    // Whether every so many moves (and the last) make, turned on the whole
    // cube, what was worked out on the orbit's indices, and leave each
    // centre sticker on its face.
    bool SampleOnCube() const
    {
        constexpr size_t kEvery = 509;
        const TwistTable& table = TwistTableFor(n_);
        std::vector<Place> labels(static_cast<size_t>(table.PlaceCount()));
        const auto sound = [&](const Macro& m) {
            std::iota(labels.begin(), labels.end(), Place{ 0 });
            std::vector<const Move*> moves{ &wides_[m.w] };
            for (int j = 0; j < m.bLength; ++j)
                moves.push_back(&faces_[m.b[j]]);
            moves.push_back(&wides_[InverseWide(m.w)]);
            for (const Move* move : moves)
                for (const Action& a : move->twists)
                    table.Apply(labels, a);
            for (Place p = 0; p < table.PlaceCount(); ++p)
                if (table.IsCentrePlace(p) && labels[p] / (n_ * n_) != p / (n_ * n_))
                    return false;
            for (int j = 0; j < count_; ++j)
                if (labels[places_[j]] != places_[m.from[j]])
                    return false;
            return true;
        };
        for (size_t i = 0; i < macros_.size(); i += kEvery)
            if (!sound(macros_[i]))
                return false;
        return sound(macros_.back());
    }

    // The move m with B of `depth` turns, whose labels after w B are `labels`.
    void Add(const Macro& m, const Colours& labels, int depth, std::map<std::string, size_t>& seen)
    {
        const Macro done = Finished(m, labels, depth);
        const std::string key(reinterpret_cast<const char*>(done.from.data()), static_cast<size_t>(count_));
        const auto [it, fresh] = seen.emplace(key, macros_.size());
        if (done.touched != 0) {
            if (fresh)
                macros_.push_back(done);
            else if (macros_[it->second].cost > done.cost)
                macros_[it->second] = done;
        }
    }

    // The move m (its w and B) with B `depth` turns long, whose labels
    // after w B are `labels`, with what it does worked out.
    Macro Finished(const Macro& m, const Colours& labels, int depth) const
    {
        Macro done = m;
        done.bLength = static_cast<uint8_t>(depth);
        done.cost = static_cast<uint8_t>(2 + depth);
        for (int i = 0; i < depth; ++i)
            done.turnsCorners = done.turnsCorners != OddMove(m.b[i]);
        Colours from;
        Apply(wides_[InverseWide(m.w)], labels, from);
        for (int i = 0; i < count_; ++i) {
            done.from[i] = from[i];
            if (from[i] != i)
                done.touched = static_cast<uint16_t>(done.touched | (1u << (i / stride_)));
        }
        return done;
    }

    // The edge flip P Y P' Q P' Q' P (P and Q faces across w's axis and
    // next to each other, Y a face about it) as B, in every orientation:
    // the last two edges often need it.
    void AddFlips(std::map<std::string, size_t>& seen)
    {
        for (int w = 0; w < static_cast<int>(wides_.size()); ++w) {
            const int axis = wides_[w].face % 3;
            for (int p = 0; p < kFaceCount; ++p)
                for (int q = 0; q < kFaceCount; ++q)
                    for (int y = 0; y < kFaceCount; ++y)
                        for (int pTurn : { 1, 3 })
                            for (int qTurn : { 1, 3 })
                                for (int yTurn = 1; yTurn <= 3; ++yTurn) {
                                    if (p % 3 == axis || q % 3 == axis || q % 3 == p % 3 || y % 3 != axis)
                                        continue;
                                    auto move = [](int face, int turn) { return face * 3 + turn - 1; };
                                    const int b[7] = { move(p, pTurn),     move(y, yTurn), move(p, 4 - pTurn),
                                                       move(q, qTurn),     move(p, 4 - pTurn), move(q, 4 - qTurn),
                                                       move(p, pTurn) };
                                    Macro m;
                                    m.w = static_cast<uint8_t>(w);
                                    Colours labels, next;
                                    for (int i = 0; i < count_; ++i)
                                        labels[i] = static_cast<uint8_t>(i);
                                    Apply(wides_[w], labels, next);
                                    for (int i = 0; i < 7; ++i) {
                                        m.b[i] = static_cast<uint8_t>(b[i]);
                                        labels = next;
                                        Apply(faces_[b[i]], labels, next);
                                    }
                                    Add(m, next, 7, seen);
                                }
        }
    }

    void Extend(Macro& m, const Colours& labels, int depth, int lastFace, int open, int turn[],
                std::map<std::string, size_t>& seen)
    {
        const int axis = wides_[m.w].face % 3;
        if (depth > 0 && open == 0 && lastFace % 3 != axis)
            Add(m, labels, depth, seen);
        if (depth == SearchedB())
            return;
        for (int f = 0; f < kFaceCount; ++f) {
            if (f == lastFace || (lastFace >= 0 && Opposite(f) == static_cast<Face>(lastFace) && f < lastFace))
                continue;
            if (depth == 0 && f % 3 == axis)
                continue;
            for (int q = 1; q <= 3; ++q) {
                int nextOpen = open;
                const int was = turn[f];
                if (f % 3 != axis) {
                    turn[f] = (was + q) % 4;
                    nextOpen += (turn[f] != 0) - (was != 0);
                }
                if (nextOpen <= SearchedB() - depth - 1) {
                    Colours next;
                    const int move = f * 3 + q - 1;
                    Apply(faces_[move], labels, next);
                    m.b[depth] = static_cast<uint8_t>(move);
                    Extend(m, next, depth + 1, f, nextOpen, turn, seen);
                }
                turn[f] = was;
            }
        }
    }

    // The lists behind PairingsOf, one after another by key i·count + j:
    // of every move, and of those whose B is at most kSearchedB long.
    void ListPairings()
    {
        static_assert(kLowF + 1 == kLowG && kHighF + 1 == kHighG && kLowF % 2 == 0 && kHighF % 2 == 0,
                      "a wing's two stickers differ in the lowest bit of their index");
        for (bool shortOnly : { false, true }) {
            Pairings& p = pairings_[shortOnly];
            const size_t keys = static_cast<size_t>(count_ * count_);
            p.start.assign(keys + 1, 0);
            auto key = [this](const Macro& m, int e) {
                return static_cast<size_t>(m.from[e * stride_ + kLowF] * count_ + m.from[e * stride_ + kHighF]);
            };
            auto listed = [shortOnly](const Macro& m) { return !shortOnly || m.bLength <= kSearchedB; };
            for (const Macro& m : macros_)
                for (unsigned t = m.touched; t != 0 && listed(m); t &= t - 1)
                    ++p.start[key(m, __builtin_ctz(t)) + 1];
            for (size_t k = 0; k < keys; ++k)
                p.start[k + 1] += p.start[k];
            p.macro.resize(p.start[keys]);
            std::vector<uint32_t> next(p.start.begin(), p.start.end() - 1);
            for (uint32_t i = 0; i < macros_.size(); ++i)
                for (unsigned t = macros_[i].touched; t != 0 && listed(macros_[i]); t &= t - 1)
                    p.macro[next[key(macros_[i], __builtin_ctz(t))]++] = i;
        }
    }

    // The views behind EdgeViewsOf.
    void ListEdgeViews()
    {
        std::map<std::string, uint16_t> ids;
        for (const Macro& m : macros_) {
            viewStart_.push_back(static_cast<uint32_t>(viewsOfMove_.size()));
            for (unsigned t = m.touched; t != 0; t &= t - 1) {
                const uint8_t* at = m.from.data() + __builtin_ctz(t) * stride_;
                const std::string key(reinterpret_cast<const char*>(at), static_cast<size_t>(stride_));
                const auto [it, fresh] = ids.emplace(key, static_cast<uint16_t>(ids.size()));
                if (fresh)
                    edgeViews_.insert(edgeViews_.end(), at, at + stride_);
                viewsOfMove_.push_back(it->second);
            }
        }
        assert(ids.size() < 65536);
    }

    // The place on the same face as `p`, on the same edge, at `depth` along it.
    Place Along(const TwistTable& table, Place p, int along, int depth) const
    {
        const TwistTable::Where& w = table.Locate(p);
        const int face = p / (n_ * n_);
        for (int q = face * n_ * n_; q < (face + 1) * n_ * n_; ++q) {
            const TwistTable::Where& v = table.Locate(static_cast<Place>(q));
            bool same = v.grid[along] == depth;
            for (int a = 0; a < 3; ++a)
                same = same && (a == along || v.grid[a] == w.grid[a]);
            if (same)
                return static_cast<Place>(q);
        }
        assert(false && "no such place");
        return p;
    }

    int n_;
    bool selfPaired_;
    int stride_;   // places per edge
    int count_;
    std::array<uint8_t, kEdges> edgeFaces_{};   // per edge: its two faces, a bit each
    std::vector<Place> places_;
    std::array<uint8_t, kMostPlaces> identity_{};
    std::vector<Move> faces_, wides_;
    std::vector<Macro> macros_;
    size_t flipsFrom_ = 0;
    struct Pairings {
        std::vector<uint32_t> start, macro;
    };
    Pairings pairings_[2];   // of every move, of the short ones
    std::vector<Brief> briefs_;
    std::vector<uint8_t> edgeViews_;
    std::vector<uint16_t> viewsOfMove_;
    std::vector<uint32_t> viewStart_;
};


BuiltOnce<Orbit>& OrbitCache(int n, int k)
{
    assert(n >= 4 && n <= 8 && k >= 1 && k <= n / 2 - 1);
    static BuiltOnce<Orbit> orbits[9][4];
    return orbits[n][k];
}

const Orbit& OrbitOf(int n, int k)
{
    return OrbitCache(n, k).Get([n, k] { return std::make_unique<Orbit>(n, k); });
}

// A move A w B w⁻¹ weighed.
struct Candidate {
    int gain = 0, cost = 1;
    std::array<int, 2> a{ -1, -1 };   // the setup's face turns, −1 for none
    const Macro* macro = nullptr;
    uint32_t order = 0;   // among equals the lower goes first, where set

    bool BetterThan(const Candidate& o) const
    {
        return o.macro == nullptr || gain * o.cost > o.gain * cost ||
               (gain * o.cost == o.gain * cost && (gain > o.gain || (gain == o.gain && order < o.order)));
    }
};

// The wings of an orbit in one solve.
class OrbitSearch {
public:
    OrbitSearch(const Orbit& orbit, const Stickers& state) : orbit_(orbit)
    {
        for (int i = 0; i < orbit.Count(); ++i)
            now_[i] = static_cast<uint8_t>(state.colour[orbit.Places()[i]]);
        if (orbit.SelfPaired()) {
            faceOf_ = FaceOfColour(state);
            cornersOdd_ = CornersOdd(state, faceOf_);
        }
    }

    int ScoreNow() const { return orbit_.Score(now_); }

    // Pairs the orbit by a beam search: each round every kept position
    // tries its `branch` best moves, and the `width` children likeliest to
    // end shortest go on, judged by their block turns so far and what their
    // unpaired wings will cost. On a self-paired orbit an ending whose edges
    // stand in the other permutation parity than the corners pays for the
    // edge swap that would mend it, so endings without it win. Appends the
    // twists of the best ending (or, where every path gets stuck, of the one
    // that paired most); false once `cancel` is set.
    bool Beam(std::vector<Action>& twists, int width, int branch, const std::atomic<bool>& cancel,
              std::atomic<int>& permille)
    {
        std::vector<Node> nodes{ Node{ now_, 0, ScoreNow(), cornersOdd_, -1, -1, {} } };
        std::vector<int> beam{ 0 };
        int best = 0;   // the best ending so far, else the best stuck position
        bool ended = Ended(nodes[0]);
        for (int round = 0; round < kMostRounds && !beam.empty() && !ended; ++round) {
            std::vector<Node> children;
            for (int i : beam) {
                std::vector<Candidate> kept;
                if (!WeighAll(nodes[i].colours, kept, static_cast<size_t>(branch), cancel, nodes[i].lastWide))
                    return false;
                if (kept.empty() && nodes[i].score > nodes[best].score)
                    best = i;
                for (const Candidate& c : kept) {
                    Node child{ After(nodes[i].colours, c), nodes[i].cost + c.cost, 0, nodes[i].cornersOdd, c.macro->w, i, c };
                    child.score = orbit_.Score(child.colours);
                    for (int a : c.a)
                        child.cornersOdd = child.cornersOdd != (a >= 0 && OddMove(a));
                    child.cornersOdd = child.cornersOdd != c.macro->turnsCorners;
                    children.push_back(child);
                }
            }
            std::stable_sort(children.begin(), children.end(),
                             [this](const Node& x, const Node& y) { return Estimate(x) < Estimate(y); });
            beam.clear();
            for (const Node& child : children) {
                const bool better = !ended || Estimate(child) < Estimate(nodes[best]);
                if (Ended(child)) {
                    if (better) {
                        nodes.push_back(child);
                        best = static_cast<int>(nodes.size()) - 1;
                        ended = true;
                    }
                    continue;
                }
                if (beam.size() == static_cast<size_t>(width) || !better)
                    continue;
                const bool seen = std::any_of(beam.begin(), beam.end(),
                                              [&](int j) { return nodes[j].colours == child.colours; });
                if (seen)
                    continue;
                nodes.push_back(child);
                beam.push_back(static_cast<int>(nodes.size()) - 1);
                if (child.score > nodes[best].score && !ended)
                    best = beam.back();
                permille = std::max(permille.load(), child.score * 1000 / (2 * kEdges));
            }
            ended = ended && (beam.empty() || Estimate(nodes[beam[0]]) >= Estimate(nodes[best]));
        }
        std::vector<Candidate> steps;
        for (int i = best; nodes[i].parent >= 0; i = nodes[i].parent)
            steps.push_back(nodes[i].step);
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            Take(*it, twists);
        return true;
    }

private:
    // A position of the beam search: how it was reached and what it cost.
    struct Node {
        Colours colours;
        int cost, score;
        bool cornersOdd;
        int lastWide;   // the w of the move that led here, −1 for none
        int parent;     // into the search's nodes, −1 for the start
        Candidate step;
    };

    static constexpr int kMostRounds = 30;
    // Block turns a wing left unpaired is weighed at (more than it costs,
    // about 1.1: so the children that paired most go on first), and those of
    // the edge swap an ending with the wrong parity needs (8, one often
    // merged; weighed at twice that, the search looks further for an ending
    // without it, and with the long moves of the 4×4×4 nearly always finds
    // one, for about as many turns in all).
    static constexpr int kTurnsPerWing = 40;   // tenths
    static constexpr int kParityTurns = 16;

    bool Ended(const Node& x) const { return x.score == 2 * kEdges; }

    // Tenths of block turns the whole orbit will take, about.
    int Estimate(const Node& x) const
    {
        if (!Ended(x))
            return 10 * x.cost + kTurnsPerWing * (2 * kEdges - x.score);
        const bool swap = orbit_.SelfPaired() && orbit_.EdgesOdd(x.colours, faceOf_) != x.cornersOdd;
        return 10 * (x.cost + (swap ? kParityTurns : 0));
    }

    // Makes the move c, appending its twists.
    void Take(const Candidate& c, std::vector<Action>& twists)
    {
        auto add = [&twists](const Move& m) { twists.insert(twists.end(), m.twists.begin(), m.twists.end()); };
        for (int a : c.a)
            if (a >= 0)
                add(orbit_.FaceMove(a));
        add(orbit_.Wide(c.macro->w));
        for (int i = 0; i < c.macro->bLength; ++i)
            add(orbit_.FaceMove(c.macro->b[i]));
        add(orbit_.Wide(orbit_.InverseWide(c.macro->w)));
        const int scoreBefore = ScoreNow();
        now_ = After(now_, c);
        assert(ScoreNow() == scoreBefore + c.gain);
        (void)scoreBefore;
    }

    Colours After(const Colours& from, const Candidate& c) const
    {
        Colours afterA = from;
        for (int a : c.a)
            if (a >= 0) {
                const Colours before = afterA;
                orbit_.Apply(orbit_.FaceMove(a), before, afterA);
            }
        Colours after{};
        for (int i = 0; i < orbit_.Count(); ++i)
            after[i] = afterA[c.macro->from[i]];
        return after;
    }

    // The `keep` moves from `state` that gain most per block turn, best
    // first: A at most one face turn, or where that finds nothing two
    // before an edge flip; on a self-paired orbit, one face turn as A goes
    // only with B of at most kSearchedB (no edge flip). False once cancelled.
    // A move with no A right after one whose w turned the same block costs
    // less: w⁻¹ and the next w merge (`lastWide`, −1 for none).
    bool WeighAll(const Colours& state, std::vector<Candidate>& kept, size_t keep, const std::atomic<bool>& cancel,
                  int lastWide = -1)
    {
        if (!orbit_.SelfPaired()) {
            if (!WeighEverySetup(state, kept, keep, cancel, lastWide))
                return false;
        } else {
            for (int a = -1; a < kFaceMoves; ++a)
                if (!Weigh(state, { a, -1 }, 0, kept, keep, cancel, a < 0 ? lastWide : -1))
                    return false;
        }
        for (int a = 0; a < kFaceMoves && kept.empty(); ++a)
            for (int a2 = 0; a2 < kFaceMoves; ++a2) {
                if (a2 / 3 == a / 3 || (Opposite(a2 / 3) == static_cast<Face>(a / 3) && a2 < a))
                    continue;
                if (!Weigh(state, { a, a2 }, orbit_.FlipsFrom(), kept, keep, cancel))
                    return false;
            }
        return true;
    }

    // The first loop of WeighAll on an orbit paired with a reference
    // piece: every move after every setup of at most one face turn, the
    // edges it touches scored through their views, each view once a setup
    // (some 5 times faster). The same moves are kept, in the same order, as
    // Weigh would keep setup by setup.
    bool WeighEverySetup(const Colours& state, std::vector<Candidate>& kept, size_t keep,
                         const std::atomic<bool>& cancel, int lastWide)
    {
        return orbit_.Stride() == kRef2F ? WeighEverySetupAs<kRef2F>(state, kept, keep, cancel, lastWide)
                                         : WeighEverySetupAs<kPerEdge>(state, kept, keep, cancel, lastWide);
    }

    template <int Stride>
    bool WeighEverySetupAs(const Colours& state, std::vector<Candidate>& kept, size_t keep,
                           const std::atomic<bool>& cancel, int lastWide)
    {
        constexpr int kSetups = 1 + kFaceMoves;   // none, then each face turn
        constexpr int kLanes = 32;                 // kSetups, rounded up for the adds
        Colours afterA[kSetups];
        int before[kSetups][kEdges];
        for (int s = 0; s < kSetups; ++s) {
            if (s == 0)
                afterA[s] = state;
            else
                orbit_.Apply(orbit_.FaceMove(s - 1), state, afterA[s]);
            for (int e = 0; e < kEdges; ++e)
                before[s][e] = orbit_.EdgeScore(afterA[s], nullptr, e);
        }
        // Per view, what it scores after each setup; per set of edges, what
        // they score before the move after each setup: a row of kLanes
        // each, so a move's gains after every setup are a few row sums.
        const int views = orbit_.EdgeViewCount();
        std::vector<uint8_t> viewScore(static_cast<size_t>(views) * kLanes);
        std::vector<uint8_t> scoreOfEdges(static_cast<size_t>(kLanes) << kEdges);
        for (int s = 0; s < kSetups; ++s) {
            for (int v = 0; v < views; ++v) {
                const int score = Orbit::ScoreAt<Stride>(afterA[s], orbit_.EdgeView(v));
                assert(score <= kMostEdgeScore);
                viewScore[static_cast<size_t>(v) * kLanes + s] = static_cast<uint8_t>(score);
            }
            for (unsigned t = 1; t < (1u << kEdges); ++t)
                scoreOfEdges[t * kLanes + s] =
                    static_cast<uint8_t>(scoreOfEdges[(t & (t - 1)) * kLanes + s] + before[s][__builtin_ctz(t)]);
        }
        const std::vector<Macro>& macros = orbit_.Macros();
        for (size_t i = 0; i < macros.size(); ++i) {
            if (i % 1024 == 0 && cancel.load(std::memory_order_relaxed))
                return false;
            const Orbit::Brief& m = orbit_.BriefOf(i);   // the move itself only if kept
            const uint16_t* ids = orbit_.EdgeViewsOf(i);
            const int touched = kEdgeCount[m.touched];
            uint8_t after[kLanes];
            std::copy_n(viewScore.data() + static_cast<size_t>(ids[0]) * kLanes, kLanes, after);
            for (int j = 1; j < touched; ++j) {
                const uint8_t* row = viewScore.data() + static_cast<size_t>(ids[j]) * kLanes;
                for (int l = 0; l < kLanes; ++l)
                    after[l] = static_cast<uint8_t>(after[l] + row[l]);
            }
            const uint8_t* wasRow = scoreOfEdges.data() + static_cast<size_t>(m.touched) * kLanes;
            // The setups after which the move gains, found without a branch
            // each: most gain nothing, in no order a guess would follow.
            uint32_t gaining = LanesAbove(after, wasRow) & ((1u << kSetups) - 1);
            for (; gaining != 0; gaining &= gaining - 1) {
                const int s = __builtin_ctz(gaining);
                const int gain = after[s] - wasRow[s];
                Candidate c;
                c.gain = gain;
                c.cost = (s > 0) + m.cost;
                if (s == 0 && lastWide >= 0 && m.w / 3 == lastWide / 3)
                    c.cost -= m.w == lastWide ? 2 : 1;   // w⁻¹ w cancel, or make one turn
                c.order = static_cast<uint32_t>(static_cast<size_t>(s) * macros.size() + i);
                if (kept.size() == keep && !c.BetterThan(kept.back()))
                    continue;
                c.a = { s - 1, -1 };
                c.macro = &macros[i];
                auto at = std::find_if(kept.begin(), kept.end(), [&c](const Candidate& o) { return c.BetterThan(o); });
                kept.insert(at, c);
                if (kept.size() > keep)
                    kept.pop_back();
            }
        }
        return true;
    }

    // Weighs the moves from `first` on after the setup `a`.
    bool Weigh(const Colours& state, std::array<int, 2> a, size_t first, std::vector<Candidate>& kept, size_t keep,
               const std::atomic<bool>& cancel, int lastWide = -1)
    {
        switch (orbit_.Stride()) {
        case kRefF: return WeighAs<kRefF>(state, a, first, kept, keep, cancel, lastWide);
        case kRef2F: return WeighAs<kRef2F>(state, a, first, kept, keep, cancel, lastWide);
        default: return WeighAs<kPerEdge>(state, a, first, kept, keep, cancel, lastWide);
        }
    }

    template <int Stride>
    bool WeighAs(const Colours& state, std::array<int, 2> a, size_t first, std::vector<Candidate>& kept, size_t keep,
                 const std::atomic<bool>& cancel, int lastWide)
    {
        if (cancel.load(std::memory_order_relaxed))
            return false;
        Colours afterA = state;
        int setupCost = 0;
        for (int turn : a)
            if (turn >= 0) {
                const Colours before = afterA;
                orbit_.Apply(orbit_.FaceMove(turn), before, afterA);
                ++setupCost;
            }
        // Inlined: called for every move that gains, most of them turned away at once.
        auto offer = [&](size_t i, int gain) __attribute__((always_inline)) {
            const Orbit::Brief& m = orbit_.BriefOf(i);
            Candidate c;
            c.gain = gain;
            c.cost = setupCost + m.cost;
            if (lastWide >= 0 && m.w / 3 == lastWide / 3)
                c.cost -= m.w == lastWide ? 2 : 1;   // w⁻¹ w cancel, or make one turn
            if (kept.size() == keep && !c.BetterThan(kept.back()))
                return;
            c.a = a;
            c.macro = &orbit_.Macros()[i];
            auto at = std::find_if(kept.begin(), kept.end(), [&c](const Candidate& o) { return c.BetterThan(o); });
            kept.insert(at, c);
            if (kept.size() > keep)
                kept.pop_back();
        };
        if constexpr (Stride == kRefF)
            if (first == 0) {
                WeighByPairings(afterA, setupCost > 0, offer);
                return true;
            }
        int before[kEdges];
        for (int e = 0; e < kEdges; ++e)
            before[e] = orbit_.EdgeScore(afterA, nullptr, e);
        if constexpr (Stride != kRefF) {
            // Many moves show the same views at the edges they touch: each
            // view is scored once (−1: not yet).
            viewScores_.assign(static_cast<size_t>(orbit_.EdgeViewCount()), -1);
            for (size_t i = first; i < orbit_.Macros().size(); ++i) {
                const unsigned touched = orbit_.BriefOf(i).touched;
                const uint16_t* ids = orbit_.EdgeViewsOf(i);
                int gain = 0;
                for (unsigned t = touched; t != 0; t &= t - 1, ++ids) {
                    int8_t& score = viewScores_[*ids];
                    if (score < 0)
                        score = static_cast<int8_t>(Orbit::ScoreAt<Stride>(afterA, orbit_.EdgeView(*ids)));
                    gain += score - before[__builtin_ctz(t)];
                }
                if (gain > 0)
                    offer(i, gain);
            }
            return true;
        }
        for (size_t i = first; i < orbit_.Macros().size(); ++i) {
            const Macro& m = orbit_.Macros()[i];
            int gain = 0;
            for (unsigned t = m.touched; t != 0; t &= t - 1) {
                const int e = __builtin_ctz(t);
                gain += Orbit::ScoreAt<Stride>(afterA, m.from.data() + e * Stride) - before[e];
            }
            if (gain > 0)
                offer(i, gain);
        }
        return true;
    }

    // A self-paired orbit's moves that gain, each offered
    // with its gain: the pairs a move makes are found from the wings that
    // pair (each sticker and the like sticker of its partner wing) through
    // the orbit's lists, rather than by trying every move.
    template <typename Offer> void WeighByPairings(const Colours& c, bool shortOnly, Offer& offer)
    {
        const int count = orbit_.Count();
        // Per colours (on this sticker, on the wing's other): the indices showing them.
        std::array<std::array<int8_t, 2>, kFaceCount * kFaceCount> showing;
        for (auto& two : showing)
            two = { -1, -1 };
        for (int i = 0; i < count; ++i) {
            auto& two = showing[c[i] * kFaceCount + c[Orbit::OtherSticker(i)]];
            two[two[0] < 0 ? 0 : 1] = static_cast<int8_t>(i);
        }
        unsigned paired = 0;   // the edges paired now
        for (int e = 0; e < kEdges; ++e)
            if (orbit_.EdgeScore(c, nullptr, e) != 0)
                paired |= 1u << e;
        // Every move is listed as its first hit, without a branch: which
        // moves are hit first is all but random. (Local pointers, as a
        // byte store could change a vector's own.)
        std::vector<uint8_t>& hitsOf = scratch_.hits;
        std::vector<uint32_t>& hitList = scratch_.hit;
        hitsOf.resize(orbit_.Macros().size());
        hitList.resize(orbit_.Macros().size() + 1);   // the last write may land past the moves
        uint8_t* const hits = hitsOf.data();
        uint32_t* const hit = hitList.data();
        size_t hitCount = 0;
        for (const auto& two : showing) {
            if (two[0] < 0 || two[1] < 0)
                continue;
            for (int way = 0; way < 2; ++way) {
                const auto [begin, end] = orbit_.PairingsOf(two[way], two[1 - way], shortOnly);
                for (const uint32_t* m = begin; m != end; ++m) {
                    const uint8_t was = hits[*m];
                    hits[*m] = static_cast<uint8_t>(was + 1);
                    hit[hitCount] = *m;
                    hitCount += was == 0;
                }
            }
        }
        for (size_t h = 0; h < hitCount; ++h) {
            const uint32_t i = hit[h];
            const int gain = 2 * (hits[i] - kEdgeCount[orbit_.BriefOf(i).touched & paired]);
            hits[i] = 0;
            if (gain > 0)
                offer(i, gain);
        }
    }

    const Orbit& orbit_;
    std::vector<int8_t> viewScores_;   // WeighAs' own, per edge view
    // WeighByPairings' own, kept from search to search (some megabytes to
    // clear otherwise): per move, the pairs it makes (all 0 between calls),
    // and the moves that make some.
    struct PairingScratch {
        std::vector<uint8_t> hits;
        std::vector<uint32_t> hit;
    };
    static thread_local PairingScratch scratch_;
    Colours now_{};
    std::array<int, kFaceCount> faceOf_{};
    bool cornersOdd_ = false;
};

thread_local OrbitSearch::PairingScratch OrbitSearch::scratch_;

} // namespace

bool PairEdgesBySearch(const Stickers& state, std::vector<Action>& twists, const std::atomic<bool>& cancel,
                       std::atomic<int>& permille)
{
    const int n = state.n;
    assert(n >= 4 && n <= 8);
    const TwistTable& table = TwistTableFor(n);
    Stickers now = state;
    const int deepest = n / 2 - 1;   // the orbit nearest the edges' middle
    for (int k = deepest; k >= 1; --k) {
        OrbitSearch search(OrbitOf(n, k), now);
        std::vector<Action> orbitTwists;
        permille = search.ScoreNow() * 1000 / (2 * kEdges);
        const BeamSize& beam = n % 2 == 0 && k == deepest ? kBeams[n].selfPaired : kBeams[n].referenced;
        if (!search.Beam(orbitTwists, beam.width, beam.branch, cancel, permille))
            return false;
        if (cancel.load())
            return false;
        for (const Action& a : orbitTwists)
            table.Apply(now, a);
        twists.insert(twists.end(), orbitTwists.begin(), orbitTwists.end());
    }
    return true;
}

SolverTables PrepareEdgePairing(int n)
{
    SolverTables tables;
    for (int k = 1; k <= n / 2 - 1; ++k) {
        tables.bytes += OrbitOf(n, k).Bytes();
        tables.buildSeconds += OrbitCache(n, k).Seconds();
    }
    return tables;
}
