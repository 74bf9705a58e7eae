// Cubies from and to stickers, their product, and the search coordinates.
#include "CubieState.h"

#include "ThreeByThree.h"

#include <cassert>

namespace {

// Sticker numbers 0..53: face·9 + row·3 + column, faces in the order U R F D L B
// and each face laid out as in Stickers.h. Each corner's stickers run clockwise
// seen from outside, starting at its U or D one; each edge's start at its U or
// D one, or F or B for the slice edges.
const int cornerStickers[8][3] = {
    {  8,  9, 20 },   // URF   U9 R1 F3
    {  6, 18, 38 },   // UFL   U7 F1 L3
    {  0, 36, 47 },   // ULB   U1 L1 B3
    {  2, 45, 11 },   // UBR   U3 B1 R3
    { 29, 26, 15 },   // DFR   D3 F9 R7
    { 27, 44, 24 },   // DLF   D1 L9 F7
    { 33, 53, 42 },   // DBL   D7 B9 L7
    { 35, 17, 51 },   // DRB   D9 R9 B7
};
const int edgeStickers[12][2] = {
    {  5, 10 },   // UR   U6 R2
    {  7, 19 },   // UF   U8 F2
    {  3, 37 },   // UL   U4 L2
    {  1, 46 },   // UB   U2 B2
    { 32, 16 },   // DR   D6 R8
    { 28, 25 },   // DF   D2 F8
    { 30, 43 },   // DL   D4 L8
    { 34, 52 },   // DB   D8 B8
    { 23, 12 },   // FR   F6 R4
    { 21, 41 },   // FL   F4 L6
    { 50, 39 },   // BL   B6 L4
    { 48, 14 },   // BR   B4 R6
};

Face FaceOfSticker(int sticker) { return static_cast<Face>(sticker / 9); }

// Colour shown at a 3×3×3 sticker number on a cube of size n: the rows and
// columns 0, 1, 2 become 0, the middle, n − 1.
Face ColourAt(const Stickers& s, int sticker)
{
    const int along[3] = { 0, (s.n - 1) / 2, s.n - 1 };
    const int within = sticker % 9;
    return s.At(FaceOfSticker(sticker), along[within / 3], along[within % 3]);
}

void SetColour(Stickers& s, int sticker, Face colour)
{
    s.colour[static_cast<size_t>(sticker)] = colour;
}

bool IsUpOrDown(Face f) { return f == Face::U || f == Face::D; }

int Binomial(int n, int k)
{
    if (k > n)
        return 0;
    int result = 1;
    for (int i = 0; i < k; ++i)
        result = result * (n - i) / (i + 1);
    return result;
}

// Rank of an ordering of 0..k−1 among the k! orderings (Lehmer code), and back.
template <size_t K>
int RankOrder(const std::array<uint8_t, K>& order)
{
    int rank = 0;
    for (size_t i = 0; i < K; ++i) {
        int smallerAfter = 0;
        for (size_t j = i + 1; j < K; ++j)
            smallerAfter += order[j] < order[i];
        rank = rank * static_cast<int>(K - i) + smallerAfter;
    }
    return rank;
}

template <size_t K>
std::array<uint8_t, K> UnrankOrder(int rank)
{
    std::array<uint8_t, K> digits{};
    for (size_t i = K; i-- > 0;) {
        const int base = static_cast<int>(K - i);
        digits[i] = static_cast<uint8_t>(rank % base);
        rank /= base;
    }
    std::array<bool, K> used{};
    std::array<uint8_t, K> order{};
    for (size_t i = 0; i < K; ++i) {
        // The digits[i]-th value not used yet.
        uint8_t v = 0;
        for (int skip = digits[i];; ++v)
            if (!used[v] && skip-- == 0)
                break;
        used[v] = true;
        order[i] = v;
    }
    return order;
}

bool SetError(std::string* whyNot, const char* reason)
{
    if (whyNot)
        *whyNot = reason;
    return false;
}

bool ReadCorners(const Stickers& s, CubieState& state, std::string* whyNot)
{
    std::array<bool, 8> seen{};
    int twistSum = 0;
    for (int place = 0; place < 8; ++place) {
        Face shown[3];
        int ori = -1;
        for (int k = 0; k < 3; ++k) {
            shown[k] = ColourAt(s, cornerStickers[place][k]);
            if (IsUpOrDown(shown[k]))
                ori = k;
        }
        int piece = -1;
        for (int j = 0; j < 8 && ori >= 0; ++j)
            if (FaceOfSticker(cornerStickers[j][0]) == shown[ori] &&
                FaceOfSticker(cornerStickers[j][1]) == shown[(ori + 1) % 3] &&
                FaceOfSticker(cornerStickers[j][2]) == shown[(ori + 2) % 3])
                piece = j;
        if (piece < 0)
            return SetError(whyNot, "a corner shows colours that no corner has");
        if (seen[piece])
            return SetError(whyNot, "the same corner shows twice");
        seen[piece] = true;
        state.cp[place] = static_cast<uint8_t>(piece);
        state.co[place] = static_cast<uint8_t>(ori);
        twistSum += ori;
    }
    if (twistSum % 3 != 0)
        return SetError(whyNot, "a corner is twisted in its place");
    return true;
}

bool ReadEdges(const Stickers& s, CubieState& state, std::string* whyNot)
{
    std::array<bool, 12> seen{};
    int flipSum = 0;
    for (int place = 0; place < 12; ++place) {
        const Face a = ColourAt(s, edgeStickers[place][0]);
        const Face b = ColourAt(s, edgeStickers[place][1]);
        int piece = -1, flip = 0;
        for (int j = 0; j < 12; ++j) {
            const Face first = FaceOfSticker(edgeStickers[j][0]);
            const Face second = FaceOfSticker(edgeStickers[j][1]);
            if (first == a && second == b)
                piece = j, flip = 0;
            if (first == b && second == a)
                piece = j, flip = 1;
        }
        if (piece < 0)
            return SetError(whyNot, "an edge shows colours that no edge has");
        if (seen[piece])
            return SetError(whyNot, "the same edge shows twice");
        seen[piece] = true;
        state.ep[place] = static_cast<uint8_t>(piece);
        state.eo[place] = static_cast<uint8_t>(flip);
        flipSum += flip;
    }
    if (flipSum % 2 != 0)
        return SetError(whyNot, "an edge is flipped in its place");
    return true;
}

bool CentresAndCounts(const Stickers& s, std::string* whyNot)
{
    std::array<int, kFaceCount> count{};
    for (Face c : s.colour)
        ++count[static_cast<int>(c)];
    for (int c : count)
        if (c != 9)
            return SetError(whyNot, "each colour must show on nine stickers");
    for (int f = 0; f < kFaceCount; ++f)
        if (s.At(static_cast<Face>(f), 1, 1) != static_cast<Face>(f))
            return SetError(whyNot, "a centre does not show its own face's colour");
    return true;
}

} // namespace

CubieState CubieState::Then(const CubieState& move) const
{
    CubieState r = *this;
    r.CornersThen(move);
    r.EdgesThen(move);
    return r;
}

void CubieState::CornersThen(const CubieState& move)
{
    const CubieState before = *this;
    for (int i = 0; i < 8; ++i) {
        cp[i] = before.cp[move.cp[i]];
        co[i] = static_cast<uint8_t>((before.co[move.cp[i]] + move.co[i]) % 3);
    }
}

void CubieState::EdgesThen(const CubieState& move)
{
    const CubieState before = *this;
    for (int i = 0; i < 12; ++i) {
        ep[i] = before.ep[move.ep[i]];
        eo[i] = static_cast<uint8_t>((before.eo[move.ep[i]] + move.eo[i]) % 2);
    }
}

CubieState CubieState::Inverse() const
{
    CubieState r;
    for (int i = 0; i < 8; ++i) {
        r.cp[cp[i]] = static_cast<uint8_t>(i);
        r.co[cp[i]] = static_cast<uint8_t>((3 - co[i]) % 3);
    }
    for (int i = 0; i < 12; ++i) {
        r.ep[ep[i]] = static_cast<uint8_t>(i);
        r.eo[ep[i]] = eo[i];
    }
    return r;
}

int CubieState::Twist() const
{
    int twist = 0;
    for (int i = 0; i < 7; ++i)
        twist = 3 * twist + co[i];
    return twist;
}

int CubieState::Flip() const
{
    int flip = 0;
    for (int i = 0; i < 11; ++i)
        flip = 2 * flip + eo[i];
    return flip;
}

void CubieState::SetTwist(int twist)
{
    int sum = 0;
    for (int i = 6; i >= 0; --i) {
        co[i] = static_cast<uint8_t>(twist % 3);
        sum += co[i];
        twist /= 3;
    }
    co[7] = static_cast<uint8_t>((3 - sum % 3) % 3);
}

void CubieState::SetFlip(int flip)
{
    int sum = 0;
    for (int i = 10; i >= 0; --i) {
        eo[i] = static_cast<uint8_t>(flip % 2);
        sum += eo[i];
        flip /= 2;
    }
    eo[11] = static_cast<uint8_t>(sum % 2);
}

// The slice edges' places p0 < p1 < p2 < p3 rank as Σ C(p_k, k+1) (so their
// home places 8..11 rank last, 494), times 24, plus the rank of their order.
int CubieState::SliceSorted() const
{
    int places = 0, k = 0;
    std::array<uint8_t, 4> order{};
    for (int p = 0; p < 12; ++p)
        if (ep[p] >= 8) {
            places += Binomial(p, k + 1);
            order[k++] = static_cast<uint8_t>(ep[p] - 8);
        }
    return places * 24 + RankOrder(order);
}

void CubieState::SetSliceSorted(int sliceSorted)
{
    int places = sliceSorted / 24;
    const std::array<uint8_t, 4> order = UnrankOrder<4>(sliceSorted % 24);
    std::array<bool, 12> isSlice{};
    for (int k = 3, p = 11; k >= 0; --k) {
        while (Binomial(p, k + 1) > places)
            --p;
        places -= Binomial(p, k + 1);
        isSlice[p--] = true;
    }
    uint8_t other = 0;
    int k = 0;
    for (int p = 0; p < 12; ++p)
        ep[p] = isSlice[p] ? static_cast<uint8_t>(8 + order[k++]) : other++;
    eo = {};
}

int CubieState::CornerPerm() const { return RankOrder(cp); }

int CubieState::UdEdgePerm() const
{
    std::array<uint8_t, 8> order{};
    for (int i = 0; i < 8; ++i) {
        assert(ep[i] < 8);
        order[i] = ep[i];
    }
    return RankOrder(order);
}

void CubieState::SetCornerPerm(int perm) { cp = UnrankOrder<8>(perm); }

void CubieState::SetUdEdgePerm(int perm)
{
    const std::array<uint8_t, 8> order = UnrankOrder<8>(perm);
    for (int i = 0; i < 8; ++i)
        ep[i] = order[i];
    for (int i = 8; i < 12; ++i)
        ep[i] = static_cast<uint8_t>(i);
}

std::optional<CubieState> CubiesFromStickers(const Stickers& s, std::string* whyNot)
{
    if (s.n != 3) {
        SetError(whyNot, "not a 3x3x3");
        return std::nullopt;
    }
    CubieState state;
    if (!CentresAndCounts(s, whyNot) || !ReadCorners(s, state, whyNot) || !ReadEdges(s, state, whyNot))
        return std::nullopt;
    if (IsOddPermutation(state.cp) != IsOddPermutation(state.ep)) {
        SetError(whyNot, "two pieces are swapped");
        return std::nullopt;
    }
    return state;
}

std::optional<CubieState> CornersFromStickers(const Stickers& s, std::string* whyNot)
{
    CubieState state;
    if (!ReadCorners(s, state, whyNot))
        return std::nullopt;
    return state;
}

Stickers StickersOf(const CubieState& state)
{
    Stickers s = SolvedStickers(3);
    for (int place = 0; place < 8; ++place)
        for (int k = 0; k < 3; ++k)
            SetColour(s, cornerStickers[place][(k + state.co[place]) % 3],
                      FaceOfSticker(cornerStickers[state.cp[place]][k]));
    for (int place = 0; place < 12; ++place)
        for (int k = 0; k < 2; ++k)
            SetColour(s, edgeStickers[place][(k + state.eo[place]) % 2],
                      FaceOfSticker(edgeStickers[state.ep[place]][k]));
    return s;
}

const CubieState& FaceQuarterTurn(Face face)
{
    // Read off the model itself, so the search turns faces exactly as the cube does.
    static const std::array<CubieState, kFaceCount> turns = [] {
        std::array<CubieState, kFaceCount> result;
        for (int f = 0; f < kFaceCount; ++f) {
            RubikCube cube(3);
            for (const RubikCube::Action& a : OuterTwists({ { static_cast<Face>(f), 1 } }, 3))
                cube.Twist(a);
            const std::optional<CubieState> state = CubiesFromStickers(ReadStickers(cube));
            assert(state);
            result[f] = *state;
        }
        return result;
    }();
    return turns[static_cast<int>(face)];
}
