// Reading and writing standard cube notation.
#include "Notation.h"

#include "CommandRules.h"
#include "Faces.h"
#include "ShownText.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

using Action = RubikCube::Action;
using Twists = std::vector<Action>;

// Which layers a move letter turns.
enum class Span { Face, Wide, Middle, Inner, Whole };

// A move letter: the face it turns as, whose clockwise turn's axis code is
// the letter's (model/Faces.h) and whose side its layers are counted from,
// and the layers it turns.
struct MoveLetter {
    char letter;
    Face turnsAs;
    Span span;
    int Clockwise() const { return ClockwiseAxisOf(turnsAs); }
};

// Lookup is case-sensitive: 'U' and 'u' share a turn but differ in span. 'w' is no entry, being
// only a suffix that Layers takes after a face letter, so a lone 'w' is an unknown move.
const MoveLetter kMoveLetters[] = {
    // letter  turns as  span
    { 'U',     Face::U,  Span::Face   },
    { 'D',     Face::D,  Span::Face   },
    { 'F',     Face::F,  Span::Face   },
    { 'B',     Face::B,  Span::Face   },
    { 'R',     Face::R,  Span::Face   },
    { 'L',     Face::L,  Span::Face   },
    { 'u',     Face::U,  Span::Wide   },
    { 'd',     Face::D,  Span::Wide   },
    { 'f',     Face::F,  Span::Wide   },
    { 'b',     Face::B,  Span::Wide   },
    { 'r',     Face::R,  Span::Wide   },
    { 'l',     Face::L,  Span::Wide   },
    { 'M',     Face::L,  Span::Middle },
    { 'E',     Face::D,  Span::Middle },
    { 'S',     Face::F,  Span::Middle },
    { 'm',     Face::L,  Span::Inner  },
    { 'e',     Face::D,  Span::Inner  },
    { 's',     Face::F,  Span::Inner  },
    { 'x',     Face::R,  Span::Whole  },
    { 'y',     Face::U,  Span::Whole  },
    { 'z',     Face::F,  Span::Whole  },
};

// The result points into the static table. nullptr means that c is no move letter, which covers
// the '\0' that Peek gives at the end of the text.
const MoveLetter* FindMoveLetter(char c)
{
    for (const MoveLetter& m : kMoveLetters)
        if (m.letter == c)
            return &m;
    return nullptr;
}

const char* const kExpectedMove =
    "expected a move (U D F B R L, u d f b r l, M E S, m e s, x y z) or a bracket";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The right single quotation mark that word processors put for an apostrophe.
constexpr std::string_view kTypographicPrime = "\xE2\x80\x99";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Layers a..b counted from the face whose clockwise code is `clockwise`.
uint8_t LayersFromFace(int clockwise, int a, int b, int n)
{
    // A negative clockwise code puts layer 1 at bit n - 1, a positive one at bit 0. With n = 4,
    // layers 1 to 2 give binary 1100 for a negative code and 0011 for a positive one.
    unsigned mask = 0;
    for (int k = a; k <= b; ++k)
        mask |= 1u << (clockwise < 0 ? n - k : k - 1);
    return static_cast<uint8_t>(mask);
}

// Undoing a sequence takes the last twist back first, so both the order and each twist are
// reversed: R U becomes U' R'.
Twists Inverted(const Twists& twists)
{
    Twists inverse;
    inverse.reserve(twists.size());
    for (auto it = twists.rbegin(); it != twists.rend(); ++it)
        inverse.push_back(it->Inverse());
    return inverse;
}

class Parser {
public:
    // The text is viewed, not copied, so it must outlive the parser.
    Parser(std::string_view text, int n) : text_(text), n_(n) {}

    // Meant for one call per Parser: pos_, built_ and error_ carry on from where they stand and
    // are not reset here.
    ParsedMoves Run()
    {
        ParsedMoves result;
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            pos_ = kByteOrderMark.size();
        // A sequence that fails midway leaves the twists read before the error in its output, so
        // they are cleared to keep the rule that an error comes with no twists.
        if (!Sequence(Context::Top, 0, 0, result.twists)) {
            result.twists.clear();
            result.error = error_;
        }
        result.built = built_;
        return result;
    }

private:
    // Where a sequence sits, which decides what ends it and what a comma is.
    enum class Context { Top, Group, BracketFirst, BracketSecond };

    // Needed beside Peek, because a NUL byte inside the text also reads as '\0' and must not pass
    // for the end.
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    // substr throws for a start past the end, so pos_ may reach text_.size() but never go beyond
    // it. At the end it gives an empty view, which matches none of the marks looked for.
    bool LooksAt(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

    // Line and column (1-based, in characters) of byte `at`.
    NotationError PositionOf(std::size_t at) const
    {
        NotationError e;
        e.line = 1;
        e.column = 1;
        std::size_t i = text_.substr(0, kByteOrderMark.size()) == kByteOrderMark
                            ? kByteOrderMark.size() : 0;
        for (; i < at && i < text_.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text_[i]);
            if (c == '\n') {
                ++e.line;
                e.column = 1;
            } else if ((c & 0xC0) != 0x80) { // not a UTF-8 continuation byte
                ++e.column;
            }
        }
        return e;
    }

    std::string Where(std::size_t at) const
    {
        const NotationError e = PositionOf(at);
        return "line " + std::to_string(e.line) + ", column " + std::to_string(e.column);
    }

    // Returns false so that a caller can record the error and give up in one statement. Callers
    // pass that false straight up, so the first error is the one reported.
    bool Fail(std::size_t at, std::string message)
    {
        error_ = PositionOf(at);
        error_->message = std::move(message);
        return false;
    }

    // Blanks, comments and, where they only separate moves, commas.
    void SkipSeparators(Context context)
    {
        // Directly inside square brackets a comma splits the two parts, so it must stay visible to
        // Sequence. Inside a group nested in them it separates again: in [(R, U), F] only the
        // second comma splits.
        const bool commaSeparates = context == Context::Top || context == Context::Group;
        while (!AtEnd()) {
            const char c = Peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' ||
                (c == ',' && commaSeparates)) {
                ++pos_;
            } else if (LooksAt(kNoBreakSpace)) {
                pos_ += kNoBreakSpace.size();
            } else if (LooksAt("//")) {
                while (!AtEnd() && Peek() != '\n')
                    ++pos_;
            } else {
                return;
            }
        }
    }

    // Reads moves and nested brackets into `out` until something ends the sequence. On success
    // pos_ still stands on the closing bracket or separator, which the caller checks and steps
    // over. `opening` is the byte of the open bracket, used for messages, and means nothing at the
    // top level.
    bool Sequence(Context context, std::size_t opening, int depth, Twists& out)
    {
        for (;;) {
            SkipSeparators(context);
            const char c = Peek();
            // Running out of text is a proper end only at the top level; elsewhere the error
            // points at the bracket left open.
            if (AtEnd())
                return context == Context::Top || Unclosed(context, opening);
            if (c == ')' || c == ']')
                return Closing(context, opening, c);
            // SkipSeparators has already taken commas at the top level and in groups, so there
            // only ':' gets this far, as the last message assumes.
            if (c == ',' || c == ':') {
                if (context == Context::BracketFirst)
                    return true;
                if (context == Context::BracketSecond)
                    return Fail(pos_, std::string("unexpected '") + c + "': brackets take one ',' or ':',"
                                      " so expected ']' to close the '[' at " + Where(opening));
                return Fail(pos_, "unexpected ':': it belongs inside [A: B]");
            }
            // Whatever is not a bracket goes to Move, which also reports characters that fit
            // nowhere.
            const bool ok = c == '(' ? Group(depth, out) : c == '[' ? Bracket(depth, out) : Move(out);
            if (!ok)
                return false;
        }
    }

    bool Unclosed(Context context, std::size_t opening)
    {
        return Fail(opening, context == Context::Group
                                 ? "this '(' is never closed: expected ')'"
                                 : "this '[' is never closed: expected ']'");
    }

    // A ']' also ends the first part of a bracket successfully; Bracket then sees that no
    // separator was found and words that error itself.
    bool Closing(Context context, std::size_t opening, char c)
    {
        if ((c == ')' && context == Context::Group) ||
            (c == ']' && (context == Context::BracketFirst || context == Context::BracketSecond)))
            return true;
        if (context == Context::Top)
            return Fail(pos_, std::string("unexpected '") + c + "': no '" + (c == ')' ? '(' : '[') +
                                  "' is open");
        if (context == Context::Group)
            return Fail(pos_, "expected ')' to close the '(' at " + Where(opening));
        return Fail(pos_, "expected ']' to close the '[' at " + Where(opening));
    }

    bool Group(int depth, Twists& out)
    {
        const std::size_t open = pos_++;
        // The top level has depth 0, so 64 nested brackets are read and the 65th is refused. This
        // also bounds the recursion through Sequence.
        if (depth >= kMaxNesting)
            return NestedTooDeep(open);
        // The contents go into a list of their own because the count and prime that follow the
        // bracket apply to all of them at once.
        Twists inner;
        if (!Sequence(Context::Group, open, depth + 1, inner))
            return false;
        ++pos_; // ')'
        return Repeat(inner, open, out);
    }

    bool Bracket(int depth, Twists& out)
    {
        const std::size_t open = pos_++;
        if (depth >= kMaxNesting)
            return NestedTooDeep(open);
        Twists a, b;
        if (!Sequence(Context::BracketFirst, open, depth + 1, a))
            return false;
        // The first part stopped on ',', ':' or ']' without consuming it, and this character
        // decides between A B A' B' and A B A'.
        const char separator = Peek();
        if (separator == ']')
            return Fail(pos_, "expected ',' (as in [A, B]) or ':' (as in [A: B]) before ']'");
        ++pos_;
        if (!Sequence(Context::BracketSecond, open, depth + 1, b))
            return false;
        ++pos_; // ']'
        if (2 * (a.size() + b.size()) > kMaxParsedTwists)
            return TooMany(open);
        // A is copied three times: into its inverse, into `whole`, and from the inverse into
        // `whole`. With ',' the same holds for B; with ':' B is copied once. [R, U] therefore
        // counts 3 + 3 twists plus one for the step.
        if (!Build(open, 3 * a.size() + (separator == ',' ? 3 : 1) * b.size()))
            return false;
        const Twists aInverse = Inverted(a);
        Twists whole = a;
        whole.insert(whole.end(), b.begin(), b.end());
        whole.insert(whole.end(), aInverse.begin(), aInverse.end());
        if (separator == ',') {
            const Twists bInverse = Inverted(b);
            whole.insert(whole.end(), bInverse.begin(), bInverse.end());
        }
        // The expanded bracket is treated like a group from here, so [R, U]2 and [R, U]' need no
        // code of their own.
        return Repeat(whole, open, out);
    }

    bool NestedTooDeep(std::size_t at)
    {
        return Fail(at, "brackets nested too deep: expected at most " + std::to_string(kMaxNesting) + " levels");
    }

    // Counts `twists` more about to be built (and one for the step itself,
    // so that repeating nothing costs too) against kMaxBuiltTwists; fails
    // before building what would cross it.
    bool Build(std::size_t at, std::size_t twists)
    {
        // built_ never exceeds kMaxBuiltTwists, so the subtraction cannot wrap. The strict
        // comparison leaves room for the extra one added below.
        if (twists < kMaxBuiltTwists - built_) {
            built_ += twists + 1;
            return true;
        }
        return Fail(at, "too much to expand: expected at most " + std::to_string(kMaxBuiltTwists) +
                            " twists built in all, counting those that a count of 0 or 4 drops and"
                            " those each bracket repeats");
    }

    bool TooMany(std::size_t at)
    {
        return Fail(at, "too many twists: expected at most " + std::to_string(kMaxParsedTwists) + " in all");
    }

    // A bracket's count and `'`, then its twists that many times.
    bool Repeat(const Twists& inner, std::size_t open, Twists& out)
    {
        int count = 1;
        bool inverse = false;
        if (!Suffix(count, inverse))
            return false;
        // `inner` holds at most 100000 twists and count is at most 9999, so the product stays
        // under a thousand million and fits even a 32-bit size_t.
        const std::size_t total = inner.size() * static_cast<std::size_t>(count);
        // Written as a subtraction because `out` is kept within the limit by this check and the
        // one in Move, so the right side cannot wrap.
        if (total > kMaxParsedTwists - out.size())
            return TooMany(open);
        // Playing backwards first builds an inverted copy of the contents, which is charged on top
        // of the repeats.
        if (!Build(open, total + (inverse ? inner.size() : 0)))
            return false;
        // Returns only after Build has charged the step, so that a long row of empty or zero-count
        // brackets still uses up the allowance.
        if (inner.empty() || count == 0)
            return true;
        // Inverting once before the loop is enough, since (A B)2' is B' A' B' A'. The reference
        // keeps the temporary list alive until the loop is done.
        const Twists& played = inverse ? Inverted(inner) : inner;
        for (int k = 0; k < count; ++k)
            out.insert(out.end(), played.begin(), played.end());
        return true;
    }

    // An optional count and an optional `'`, in either order.
    bool Suffix(int& count, bool& inverse)
    {
        count = 1;
        inverse = Prime();
        if (IsDigit(Peek())) {
            if (!Count(count))
                return false;
            // One prime at most is taken: after R'2 a further prime is left in the text and
            // becomes an error as the start of the next move.
            if (!inverse)
                inverse = Prime();
        }
        return true;
    }

    bool Prime()
    {
        if (Peek() == '\'') {
            ++pos_;
            return true;
        }
        if (LooksAt(kTypographicPrime)) {
            pos_ += kTypographicPrime.size();
            return true;
        }
        return false;
    }

    bool Count(int& count)
    {
        const std::size_t start = pos_;
        const int value = Number();
        if (value > kMaxMoveCount)
            return Fail(start, "count too large: expected at most " + std::to_string(kMaxMoveCount));
        count = value;
        return true;
    }

    // A run of digits; anything past kMaxMoveCount reads as kMaxMoveCount + 1.
    int Number()
    {
        int value = 0;
        while (IsDigit(Peek())) {
            // Holding the value at 10000 keeps a digit run of any length from overflowing, as the
            // largest intermediate is 100009. It still fails both the count limit and the layer
            // range.
            value = std::min(value * 10 + (Peek() - '0'), kMaxMoveCount + 1);
            ++pos_;
        }
        return value;
    }

    bool LayerNumber(int& value, std::size_t& start)
    {
        start = pos_;
        value = Number();
        // Rejects 0 as well as numbers past the cube. The message quotes the digits from the text,
        // because `value` may have been capped.
        if (value < 1 || value > n_)
            return Fail(start, "no layer " + std::string(text_.substr(start, pos_ - start)) + " on a " +
                                   SizeName(n_) + " cube: expected a layer from 1 to " + std::to_string(n_));
        return true;
    }

    // The layer numbers before a face letter: none, `k` or `a-b`.
    struct Prefix {
        bool numbered = false;
        // Kept apart from first and last because 3-3Rw turns layer 3 alone while 3Rw turns layers
        // 1 to 3, though both have first and last equal to 3.
        bool range = false;
        int first = 0, last = 0;
    };

    bool ReadPrefix(Prefix& p)
    {
        if (!IsDigit(Peek()))
            return true;
        p.numbered = true;
        std::size_t firstAt = 0, lastAt = 0;
        if (!LayerNumber(p.first, firstAt))
            return false;
        p.last = p.first;
        // The hyphen is taken only with a digit after it. In 2-R it stays unread, and the check
        // for a move letter below reports it.
        if (Peek() == '-' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1])) {
            ++pos_;
            p.range = true;
            if (!LayerNumber(p.last, lastAt))
                return false;
            if (p.last < p.first)
                return Fail(firstAt, "backward layer range: expected the lower layer first");
        }
        // Any move letter passes here, even M or x; Move refuses those with a message that names
        // the letter.
        if (!FindMoveLetter(Peek()))
            return Fail(pos_, "expected a face letter after the layer number");
        return true;
    }

    // The layers that the letter just read selects, taking a face's `w`.
    bool Layers(const MoveLetter& letter, const Prefix& p, std::size_t letterAt, uint8_t& layers)
    {
        const std::string name(1, letter.letter);
        switch (letter.span) {
        case Span::Face:
        case Span::Wide: {
            const bool wide = letter.span == Span::Wide || Peek() == 'w';
            // Only a capital face letter takes a 'w'. After a small letter it is left unread, so
            // rw fails on the 'w'.
            if (letter.span == Span::Face && wide)
                ++pos_;
            // A lone number is the depth of a wide move but the position of a plain one: 3Rw gives
            // 1 to 3, 3R gives 3 to 3. A range keeps its own start with or without 'w', and
            // without a number R gives 1 to 1 and Rw 1 to 2.
            const int first = p.numbered && (p.range || !wide) ? p.first : 1;
            const int last = p.numbered ? p.last : wide ? 2 : 1;
            layers = LayersFromFace(letter.Clockwise(), first, last, n_);
            return true;
        }
        case Span::Middle:
            if (n_ % 2 == 0)
                return Fail(letterAt, name + " needs a middle layer, which a " + SizeName(n_) +
                                          " cube does not have: expected a numbered layer, such as"
                                          " 2R, or m e s for all inner layers");
            // For odd n the middle index is n / 2 rounded down, such as bit 2 of 0 to 4 on a
            // 5x5x5.
            layers = static_cast<uint8_t>(1u << (n_ / 2));
            return true;
        case Span::Inner:
            if (n_ < 3)
                return Fail(letterAt, name + " turns the inner layers, which a " + SizeName(n_) +
                                          " cube does not have: expected a face move");
            // Clears the two outer layers; on a 4x4x4 bits 1 and 2 remain. The size check above
            // ensures that at least one layer is left.
            layers = static_cast<uint8_t>(AllLayers(n_) & ~1u & ~(1u << (n_ - 1)));
            return true;
        case Span::Whole:
            layers = AllLayers(n_);
            return true;
        }
        return false;
    }

    bool Move(Twists& out)
    {
        const std::size_t start = pos_;
        Prefix prefix;
        if (!ReadPrefix(prefix))
            return false;
        const MoveLetter* letter = FindMoveLetter(Peek());
        if (!letter)
            return Unexpected();
        const std::size_t letterAt = pos_++;
        // Slices and rotations have fixed layers, so 2M is refused, with the error placed at the
        // number.
        if (prefix.numbered && letter->span != Span::Face && letter->span != Span::Wide)
            return Fail(start, std::string(1, letter->letter) +
                                   " takes no layer number: expected a face letter after the number");
        uint8_t layers = 0;
        int count = 1;
        bool inverse = false;
        // The order matters: Layers must take the 'w' first, since the count and prime follow it,
        // as in Rw2'.
        if (!Layers(*letter, prefix, letterAt, layers) || !Suffix(count, inverse))
            return false;
        // R5 gives one twist, R9999 gives three, and R4 none, though Build still charges one for
        // the step.
        count %= 4; // a quarter turn four times is no turn
        if (static_cast<std::size_t>(count) > kMaxParsedTwists - out.size())
            return TooMany(start);
        if (!Build(start, static_cast<std::size_t>(count)))
            return false;
        // A half turn is stored as two equal quarter twists, and a prime only flips the sign of
        // the axis code.
        const Action twist(layers, static_cast<int8_t>(inverse ? -letter->Clockwise() : letter->Clockwise()));
        out.insert(out.end(), static_cast<std::size_t>(count), twist);
        return true;
    }

    bool Unexpected()
    {
        const char c = Peek();
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        std::size_t length = 1; // the whole UTF-8 character, for the message
        // Takes in the continuation bytes, so that the message shows a whole character and not its
        // first byte alone.
        while (pos_ + length < text_.size() &&
               (static_cast<unsigned char>(text_[pos_ + length]) & 0xC0) == 0x80)
            ++length;
        const std::string shown = Escaped(text_.substr(pos_, length));
        return Fail(pos_, (letter ? "unknown move '" : "unexpected '") + shown + "': " + kExpectedMove);
    }

    std::string_view text_;
    int n_;
    std::size_t pos_ = 0;
    std::size_t built_ = 0; // twists built so far, see kMaxBuiltTwists
    std::optional<NotationError> error_;
};

// One written move: a block of adjacent layers on an axis (1..3), turned
// `turns` quarter turns the way a positive axis code turns (1..3).
struct Block {
    // Bit k stands for layer k. BlocksOf makes each mask one unbroken run of set bits, and
    // MoveName relies on that when it describes a block by its lowest and highest bit.
    uint8_t layers;
    int axis;
    int turns;
};

// Gives -1 for an empty mask; otherwise it counts the shifts until nothing is left, so 0110 gives
// 2.
int HighestBit(unsigned mask)
{
    int k = -1;
    for (; mask; mask >>= 1)
        ++k;
    return k;
}

// The mask must have a bit set, because the loop ends only on finding one. BlocksOf makes no empty
// blocks.
int LowestBit(unsigned mask)
{
    int k = 0;
    for (; !(mask & 1u); mask >>= 1)
        ++k;
    return k;
}

// Adds a block. Turns about one axis commute, so it combines with a block
// of the same layers anywhere in the run of blocks on its axis at the end
// ("B F' B F'" is "B2 F2"); a combination that turns nothing disappears, so
// that its neighbours meet.
void AddBlock(std::vector<Block>& blocks, const Block& b)
{
    // The walk back stops at the first block on another axis, since turns about different axes do
    // not commute: in R U R the two R stay apart.
    for (auto it = blocks.rbegin(); it != blocks.rend() && it->axis == b.axis; ++it) {
        if (it->layers != b.layers)
            continue;
        // Turns add modulo 4, so 3 + 3 becomes 2: two turns back equal a half turn.
        it->turns = (it->turns + b.turns) % 4;
        // A reverse iterator's base() points one element past the one it refers to, so
        // next(it).base() is the forward position of this block. erase invalidates the iterator,
        // and the return that follows avoids using it again.
        if (it->turns == 0)
            blocks.erase(std::next(it).base());
        return;
    }
    blocks.push_back(b);
}

std::vector<Block> BlocksOf(const std::vector<Action>& twists, int n)
{
    std::vector<Block> blocks;
    for (const Action& t : twists) {
        // Bits for layers the cube does not have are dropped first, so they can neither form a
        // block nor widen one.
        const unsigned mask = t.layers & AllLayers(n);
        if (t.axis == 0 || mask == 0)
            continue;
        // Splits the mask into runs of adjacent layers, as one written move cannot skip a layer.
        // On a 5x5x5, 11011 gives 00011 and 11000. The parts share an axis, so their order does
        // not change the result.
        for (int k = 0; k < n;) {
            if (!((mask >> k) & 1u)) {
                ++k;
                continue;
            }
            unsigned run = 0;
            for (; k < n && ((mask >> k) & 1u); ++k)
                run |= 1u << k;
            // A negative quarter turn is stored as three positive ones, which lets AddBlock
            // combine turns by plain addition.
            AddBlock(blocks, { static_cast<uint8_t>(run), std::abs(t.axis), t.axis > 0 ? 1 : 3 });
        }
    }
    return blocks;
}

// The move that turns a block clockwise, and the axis code of that turn.
// Faces at either end of the axis (model/Faces.h), slices S M E (turning as
// F, L, D), rotations z x y (as F, R, U).
std::string MoveName(const Block& b, int n, int& clockwise)
{
    const int low = LowestBit(b.layers), high = HighestBit(b.layers);
    const int width = high - low + 1;
    const char positiveFace = LetterOf(FaceWithNormal(b.axis));
    // Must come before the face test, because a block of full width touches both ends and would
    // otherwise be written as a wide move.
    if (width == n) {
        clockwise = -b.axis;
        return std::string(1, "zxy"[b.axis - 1]);
    }
    // The top layer belongs to the face on the positive side, the bottom one to the opposite face.
    // On a 5x5x5, layers 00111 on axis 2 are counted from the negative side, giving the wide form
    // with the number 3.
    if (high == n - 1 || low == 0) {
        const bool positive = high == n - 1;
        clockwise = positive ? -b.axis : b.axis;
        const std::string face(1, positive ? positiveFace : LetterOf(FaceWithNormal(-b.axis)));
        if (width == 1)
            return face;
        return (width == 2 ? "" : std::to_string(width)) + face + "w";
    }
    if (n % 2 == 1 && width == 1 && low == n / 2) {
        // S turns as F, the positive face of its axis, so its code is negative; M and E turn as L
        // and D on the negative side, so theirs are positive.
        clockwise = b.axis == 1 ? -1 : b.axis;
        return std::string(1, "SME"[b.axis - 1]);
    }
    // Other inner blocks are counted from F, R or U.
    clockwise = -b.axis;
    // The high bit is nearest the positive face, so the numbers run the other way: on a 5x5x5,
    // bits 1 to 2 become layers 3 to 4, which LayersFromFace turns back into the same bits.
    const int from = n - high, to = n - low;
    if (from == to)
        return std::to_string(from) + positiveFace;
    return std::to_string(from) + "-" + std::to_string(to) + positiveFace + "w";
}

} // namespace

ParsedMoves ParseMoves(std::string_view text, int n)
{
    return Parser(text, n).Run();
}

std::string WriteMoves(const std::vector<RubikCube::Action>& twists, int n)
{
    std::string text;
    for (const Block& b : BlocksOf(twists, n)) {
        int clockwise = 0;
        const std::string name = MoveName(b, n, clockwise);
        // Block turns are counted in the positive direction. If the named move turns the negative
        // way, 3 positive turns are 1 clockwise turn, so the count is taken from 4. The result
        // stays within 1 to 3, as blocks with no turns were removed.
        const int quarterTurns = clockwise > 0 ? b.turns : 4 - b.turns;
        if (!text.empty())
            text += ' ';
        text += name;
        text += quarterTurns == 1 ? "" : quarterTurns == 2 ? "2" : "'";
    }
    return text;
}

std::string DescribeError(const NotationError& error)
{
    return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": " +
           error.message;
}

StatedSize ReadStatedSize(std::string_view text)
{
    StatedSize stated;
    std::size_t i = 0;
    int line = 1;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        i = kByteOrderMark.size();
    // Set after the byte order mark, so that the mark adds nothing to the error column.
    std::size_t lineStart = i;
    // With lineEnds it crosses whole lines and keeps line and lineStart up to date; without it, it
    // stops at the line end, so the size must stand on the same line as the slashes.
    const auto blank = [&](bool lineEnds) {
        for (; i < text.size(); ++i) {
            if (text[i] == '\n' && lineEnds) {
                ++line;
                lineStart = i + 1;
            } else if (!(text[i] == ' ' || text[i] == '\t' || (lineEnds && text[i] == '\r'))) {
                return;
            }
        }
    };
    // A whole number, held at 1000 once it passes it; -1 when there is none.
    const auto number = [&]() {
        if (i >= text.size() || !IsDigit(text[i]))
            return -1;
        int value = 0;
        // The cap keeps long digit runs from overflowing and lies far above any supported size.
        for (; i < text.size() && IsDigit(text[i]); ++i)
            value = std::min(value * 10 + (text[i] - '0'), 1000);
        return value;
    };
    const auto times = [&]() {
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
            ++i;
            return true;
        }
        if (text.substr(i, 2) == "\xC3\x97") { // ×
            i += 2;
            return true;
        }
        return false;
    };
    blank(true);
    if (text.substr(i, 2) != "//")
        return stated;
    i += 2;
    blank(false);
    const std::size_t start = i;
    std::vector<int> sides;
    // A comment that does not begin with a digit gives -1 at once and leaves `sides` empty.
    // Otherwise one of the breaks ends the loop.
    for (int side = number(); side >= 0; side = number()) {
        sides.push_back(side);
        const std::size_t before = i;
        if (!times()) // the numbers end here
            break;
        if (i >= text.size() || !IsDigit(text[i])) {
            // Puts back a times sign with no digit after it. In "4x4x4x" the last x then follows
            // the numbers directly, so the comment counts as ordinary text.
            i = before;
            break;
        }
    }
    const bool endsThere = i == text.size() || text[i] == ' ' || text[i] == '\t' ||
                           text[i] == '\r' || text[i] == '\n';
    // Two numbers, as in "// 3x3", or text stuck to the last one do not state a size, so this is
    // no error. "// 4x4x4 solved" does state one, as a blank ends it.
    if (sides.size() < 3 || !endsThere)
        return stated; // a comment like any other
    const bool cube = sides.size() == 3 && sides[0] == sides[1] && sides[1] == sides[2];
    if (cube && IsCubeSize(sides[0])) {
        stated.size = sides[0];
        return stated;
    }
    std::string written(text.substr(start, i - start));
    if (written.size() > 40)
        written = written.substr(0, 40) + "...";
    NotationError e;
    e.line = line;
    e.column = 1;
    // Counts characters, not bytes, from the line's start to the first number: for "// 4x4x5" at
    // the start of a line the column is 4.
    for (std::size_t k = lineStart; k < start; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80)
            ++e.column;
    // Equal sides of an unsupported size, such as 9x9x9, get the first wording; unequal sides or
    // more than three numbers get the second.
    e.message = (cube ? "no " + written + " cube in this program"
                      : "a size of " + written + " is no cube of NxNxN") +
                ": expected a size from " + SizeName(kSmallestCube) + " to " + SizeName(kLargestCube);
    stated.error = e;
    return stated;
}

MovesText ReadMovesText(std::string_view text, int size, bool followStated)
{
    MovesText read;
    const StatedSize stated = ReadStatedSize(text);
    read.size = size;
    // Checked before any move is read, so a wrong size comment hides errors in the moves; the size
    // then stays the one passed in.
    if (stated.error) {
        read.error = stated.error;
        return read;
    }
    if (followStated && stated.size != 0) {
        read.size = stated.size;
        read.sizeStated = true;
    }
    // The whole text is passed on, size comment included: the parser skips it like other comments,
    // and error positions still refer to the full text.
    ParsedMoves parsed = ParseMoves(text, read.size);
    read.twists = std::move(parsed.twists);
    read.error = std::move(parsed.error);
    return read;
}

std::string MovesFile(const std::vector<RubikCube::Action>& twists, int n)
{
    // The first line has the form ReadStatedSize looks for, so reading the file with followStated
    // set returns to the same cube size. With no twists the second line is empty.
    return "// " + SizeName(n) + "\n" + WriteMoves(twists, n) + "\n";
}
