// Personal bests per cube size: the shortest time and the fewest moves of
// any counted solve, and the small text form they are stored in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What one solve improved on.
struct BestsImprovement {
    bool time = false;
    bool moves = false;

    bool Any() const { return time || moves; }
    bool operator==(const BestsImprovement& o) const { return time == o.time && moves == o.moves; }
};

class PersonalBests {
public:
    static constexpr int kMinSize = 2;
    static constexpr int kMaxSize = 8;
    // Bounds of a record: a longer or longer-winded solve is no best worth
    // keeping, and a stored text claiming more is not ours.
    static constexpr int64_t kMaxMillis = 100LL * 60 * 60 * 1000; // 100 hours
    static constexpr int kMaxMoves = 1000000;
    // The text holds at most seven short lines; anything much longer is not
    // ours and is ignored whole.
    static constexpr size_t kMaxTextBytes = 4096;

    // A counted solve. Time and move count are kept apart: each improves on
    // its own. A size outside 2..8, a negative time, fewer than one move or
    // a value beyond the bounds records nothing.
    BestsImprovement Record(int size, int64_t millis, int moves);
    // A solve whose move count is not known (one imported from a timer):
    // only its time can be a best.
    BestsImprovement RecordTime(int size, int64_t millis);

    // Takes the better time and the fewer moves of each size from `other`.
    void Merge(const PersonalBests& other);

    std::optional<int64_t> BestMillis(int size) const;
    std::optional<int> BestMoves(int size) const;

    // One line per size that has both records, smallest first, each ended
    // by '\n': "3 38900 57\n" is size 3, best time 38.9 s, fewest moves 57.
    // Store it as it is: the last '\n' is part of the text.
    std::string ToText() const;
    // Reads ToText's form. A line that is not three whole numbers (a size
    // 2..8 and values within bounds) followed by '\n' is skipped; a text
    // longer than kMaxTextBytes gives no bests at all. A size given twice
    // keeps the better of each value. Never fails.
    static PersonalBests FromText(const std::string& text);

    bool operator==(const PersonalBests& o) const;

private:
    struct Best {
        int64_t millis = -1; // -1: none yet
        int moves = -1;
    };
    Best bests_[kMaxSize + 1];
};
