// Personal bests: recording solves, and the line-per-size text form.
#include "PersonalBests.h"

#include <vector>

namespace {

// Keeps the shortest time and the fewest moves for each cube size and converts them to and from
// text. New solves, merged bests and stored lines all pass through Record or RecordTime, so the
// same bounds and the same strictly-better rule hold for each. The array is indexed by the size
// itself, so a size from a caller is range-checked before it is used as an index.
bool InRange(int size) { return size >= PersonalBests::kMinSize && size <= PersonalBests::kMaxSize; }

// Splits a line at blanks (spaces, tabs, a carriage return left by another
// system's line ends).
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word, so nothing is left over after the loop.
    for (char c : line + ' ') {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// A whole number of at most 12 digits (no sign), or nothing; the bounds
// are checked by the caller, the digit limit keeps the value from
// overflowing.
std::optional<int64_t> WholeNumber(const std::string& word)
{
    if (word.empty() || word.size() > 12)
        return std::nullopt;
    int64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

BestsImprovement PersonalBests::Record(int size, int64_t millis, int moves)
{
    BestsImprovement improved;
    if (!InRange(size) || millis < 0 || millis > kMaxMillis || moves < 1 || moves > kMaxMoves)
        return improved;
    Best& best = bests_[size];
    // A tie improves nothing. With 38900 ms and 57 moves stored, a solve of 40000 ms in 55 moves
    // betters the moves alone.
    improved.time = best.millis < 0 || millis < best.millis;
    improved.moves = best.moves < 0 || moves < best.moves;
    if (improved.time)
        best.millis = millis;
    if (improved.moves)
        best.moves = moves;
    return improved;
}

// Leaves the move count as it is, so a size can have a time and no moves.
BestsImprovement PersonalBests::RecordTime(int size, int64_t millis)
{
    BestsImprovement improved;
    if (!InRange(size) || millis < 0 || millis > kMaxMillis)
        return improved;
    Best& best = bests_[size];
    improved.time = best.millis < 0 || millis < best.millis;
    if (improved.time)
        best.millis = millis;
    return improved;
}

// Feeds the other's bests in as if they were solves. The time and moves passed together may come
// from different solves, which does no harm because each is judged alone. Moves without a time
// cannot occur, as Record sets both on a size's first solve.
void PersonalBests::Merge(const PersonalBests& other)
{
    for (int size = kMinSize; size <= kMaxSize; ++size) {
        const Best& theirs = other.bests_[size];
        if (theirs.millis >= 0 && theirs.moves >= 0)
            Record(size, theirs.millis, theirs.moves);
        else if (theirs.millis >= 0)
            RecordTime(size, theirs.millis);
    }
}

std::optional<int64_t> PersonalBests::BestMillis(int size) const
{
    if (!InRange(size) || bests_[size].millis < 0)
        return std::nullopt;
    return bests_[size].millis;
}

std::optional<int> PersonalBests::BestMoves(int size) const
{
    if (!InRange(size) || bests_[size].moves < 0)
        return std::nullopt;
    return bests_[size].moves;
}

std::string PersonalBests::ToText() const
{
    std::string text;
    // A size with only a time is left out, since a line needs all three numbers; such a time does
    // not survive a round trip through the text.
    for (int size = kMinSize; size <= kMaxSize; ++size)
        if (bests_[size].millis >= 0 && bests_[size].moves >= 0)
            text += std::to_string(size) + ' ' + std::to_string(bests_[size].millis) + ' ' +
                    std::to_string(bests_[size].moves) + '\n';
    return text;
}

PersonalBests PersonalBests::FromText(const std::string& text)
{
    PersonalBests bests;
    if (text.size() > kMaxTextBytes)
        return bests;
    // A line without its '\n' may have been cut short, "3 38900 57" to
    // "3 38900 5", and would claim a best never made.
    size_t start = 0;
    size_t end = 0;
    while ((end = text.find('\n', start)) != std::string::npos) {
        const std::vector<std::string> words = Words(text.substr(start, end - start));
        // Moved on before the line is judged, so a skipped line is not found again.
        start = end + 1;
        if (words.size() != 3)
            continue;
        const std::optional<int64_t> size = WholeNumber(words[0]);
        const std::optional<int64_t> millis = WholeNumber(words[1]);
        const std::optional<int64_t> moves = WholeNumber(words[2]);
        // Size and moves are bounded while still 64 bits wide: 4294967299 would otherwise narrow
        // to size 3. Record checks the time and the lower bounds.
        if (size && millis && moves && *size <= kMaxSize && *moves <= kMaxMoves)
            bests.Record(static_cast<int>(*size), *millis, static_cast<int>(*moves));
    }
    return bests;
}

// Slots 0 and 1 lie outside the size range and are never written, so they are not compared.
bool PersonalBests::operator==(const PersonalBests& o) const
{
    for (int size = kMinSize; size <= kMaxSize; ++size)
        if (bests_[size].millis != o.bests_[size].millis || bests_[size].moves != o.bests_[size].moves)
            return false;
    return true;
}
