// One solve as the solves database keeps it, and the small text forms of its
// parts: the penalty, the reconstruction (twists with their times) and the
// times as the statistics show them.
#pragma once

#include "model/RubikCube.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The numbers are the ones stored in the database: never change them.
enum class Penalty { None = 0, PlusTwo = 1, Dnf = 2 };

constexpr int64_t kPlusTwoMillis = 2000;

// A twist of the solve and when it was applied, in ms from the solve's start.
struct TimedTwist {
    RubikCube::Action action;
    int64_t offsetMillis = 0;

    bool operator==(const TimedTwist& o) const
    {
        return action == o.action && offsetMillis == o.offsetMillis;
    }
};

struct SolveRecord {
    int64_t id = 0;              // the database's row, 0 while not stored
    int size = 3;
    int64_t session = 0;         // the session's row
    int64_t startedMillis = 0;   // when the solve started: Unix time in ms, UTC
    int64_t millis = 0;          // the time on the clock, without any penalty
    Penalty penalty = Penalty::None;
    int moves = 0;               // 0 when not known (imported solves)
    std::string scramble;        // standard notation; may be empty
    std::vector<TimedTwist> twists; // the reconstruction; empty when not known
    std::string comment;
};

// A solve read from another timer's file, for the session of this name.
struct ImportedSolve {
    std::string session;
    SolveRecord record; // size, start, time, penalty, scramble, comment
};

// The time that counts for a solve: the clock's time, 2 s more for +2, and
// nullopt for a DNF.
std::optional<int64_t> CountedMillis(int64_t millis, Penalty penalty);

// The reconstruction as stored: "layers:axis@ms" per twist, separated by
// single spaces ("1:3@0 4:-2@312"); the empty text for none.
std::string EncodeTwists(const std::vector<TimedTwist>& twists);
// Reads EncodeTwists' form; nullopt for anything else (a damaged row).
std::optional<std::vector<TimedTwist>> DecodeTwists(const std::string& text);

// A time in seconds with two decimals, rounded to the nearest hundredth:
// "9.87", "72.35"; from a minute on "1:12.35" when `minutes` is true.
std::string FormatSeconds(double millis, bool minutes = false);
