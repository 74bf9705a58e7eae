// The competition averages, over one window and rolling over a session.
#include "Statistics.h"

#include "SolveRecord.h"

#include <algorithm>
#include <cassert>
#include <set>

namespace {

// A DNF among times: slower than any time.
constexpr int64_t kDnfTime = std::numeric_limits<int64_t>::max();

// RuleOf indexes this table by the value of Average, so the rows must keep the enum's order. The
// trim is dropped at each end: ao12 averages the middle 10 of its 12 times.
const AverageRule kRules[kAverageKinds] = {
    // name    count  trim
    {"mo3",      3,    0},
    {"ao5",      5,    1},
    {"ao12",    12,    1},
    {"ao50",    50,    3},
    {"ao100",  100,    5},
};

int64_t Stored(SolveTime time) { return time ? *time : kDnfTime; }

// The average of a window already sorted fastest first (DNFs last).
Figure AverageOfSorted(const std::vector<int64_t>& sorted, const AverageRule& rule)
{
    assert(static_cast<int>(sorted.size()) == rule.count);
    const int kept = rule.count - 2 * rule.trim;
    // The slowest time that counts is a DNF only when there are more DNFs than the trim removes.
    // For ao5 this is index 3, so one DNF is dropped and two make the average a DNF.
    if (sorted[rule.trim + kept - 1] == kDnfTime)
        return Figure::Dnf();
    int64_t sum = 0;
    for (int i = rule.trim; i < rule.trim + kept; ++i)
        sum += sorted[i];
    return Figure::Time(static_cast<double>(sum) / kept);
}

// The window's average from its times kept sorted, with the sum of its
// finite ones: only the few dropped at each end are looked at.
Figure AverageOfWindow(const std::multiset<int64_t>& window, int64_t finiteSum, int dnfs,
                       const AverageRule& rule)
{
    // The same rule as in AverageOfSorted, by count. Past this check the fastest times dropped
    // below are all finite, as each window is longer than twice its trim.
    if (dnfs > rule.trim)
        return Figure::Dnf();
    int64_t sum = finiteSum;
    auto low = window.begin();
    auto high = window.rbegin();
    for (int i = 0; i < rule.trim; ++i, ++low, ++high) {
        sum -= *low;
        // A dropped DNF was never in finiteSum, so there is nothing to take off. For ao5 with
        // 9000, 10000, 11000, 12000 and a DNF, 42000 less 9000 leaves 33000, and a third of that
        // is 11000.
        if (*high != kDnfTime)
            sum -= *high;
    }
    return Figure::Time(static_cast<double>(sum) / (rule.count - 2 * rule.trim));
}

} // namespace

std::string Figure::Text(bool minutes) const
{
    if (IsNone())
        return "-";
    if (IsDnf())
        return "DNF";
    return FormatSeconds(value_, minutes);
}

const AverageRule& RuleOf(Average average) { return kRules[static_cast<int>(average)]; }

// The window may be in any order but must hold exactly rule.count times.
Figure AverageOf(const std::vector<SolveTime>& window, const AverageRule& rule)
{
    std::vector<int64_t> sorted;
    for (const SolveTime& t : window)
        sorted.push_back(Stored(t));
    std::sort(sorted.begin(), sorted.end());
    return AverageOfSorted(sorted, rule);
}

// Gives the same figures as calling Add for each time, but keeps one sorted window per average
// instead of sorting afresh at every solve. The singles go in first because the windows read
// times_.
void SessionStats::Reset(const std::vector<SolveTime>& times)
{
    *this = SessionStats();
    times_.reserve(times.size());
    for (const SolveTime& t : times)
        AddSingle(t);

    // Each window slides over the session with its times kept sorted.
    for (Average average : kAverages) {
        const AverageRule& rule = RuleOf(average);
        std::vector<Figure>& rolling = rolling_[static_cast<int>(average)];
        Figure& best = best_[static_cast<int>(average)];
        rolling.reserve(times_.size());
        // A multiset, because equal times and several DNFs must each keep their own place.
        std::multiset<int64_t> window;
        int64_t finiteSum = 0;
        int dnfs = 0;
        for (size_t i = 0; i < times_.size(); ++i) {
            const auto enter = [&](int64_t t, int sign) {
                if (t == kDnfTime)
                    dnfs += sign;
                else
                    finiteSum += sign * t;
            };
            window.insert(times_[i]);
            enter(times_[i], +1);
            if (window.size() > static_cast<size_t>(rule.count)) {
                // The new time is already in, so the window is one too long and the oldest leaves.
                // For ao5 at index 5 that is the time at index 0.
                const int64_t leaving = times_[i - rule.count];
                // Erasing through the iterator removes a single entry; erasing by value would
                // remove every equal time.
                window.erase(window.find(leaving));
                enter(leaving, -1);
            }
            // Solves before the first full window get a None, so that rolling has one entry per
            // solve and shares its index with times_.
            const Figure figure = window.size() == static_cast<size_t>(rule.count)
                                      ? AverageOfWindow(window, finiteSum, dnfs, rule)
                                      : Figure::None();
            rolling.push_back(figure);
            if (figure.BetterThan(best))
                best = figure;
        }
    }
}

// The time has to be in times_ before AddRolling, which reads the window from its end.
void SessionStats::Add(SolveTime time)
{
    AddSingle(time);
    for (Average average : kAverages)
        AddRolling(average);
}

void SessionStats::AddSingle(SolveTime time)
{
    times_.push_back(Stored(time));
    const Figure single = time ? Figure::Time(static_cast<double>(*time)) : Figure::Dnf();
    if (single.BetterThan(bestSingle_))
        bestSingle_ = single;
    if (time) {
        ++timed_;
        // Running mean and sum of squared deviations, with DNFs left out. The delta is from the
        // old mean, while squares_ also needs the new one, so the order matters. Times 10000 and
        // 12000 give a delta of 2000, a mean of 11000 and squares_ of 2000000.
        const double delta = static_cast<double>(*time) - mean_;
        mean_ += delta / static_cast<double>(timed_);
        squares_ += delta * (static_cast<double>(*time) - mean_);
    }
}

void SessionStats::AddRolling(Average average)
{
    const AverageRule& rule = RuleOf(average);
    std::vector<Figure>& rolling = rolling_[static_cast<int>(average)];
    if (times_.size() < static_cast<size_t>(rule.count)) {
        rolling.push_back(Figure::None());
        return;
    }
    // Sorts a copy, since times_ must stay in solve order.
    std::vector<int64_t> window(times_.end() - rule.count, times_.end());
    std::sort(window.begin(), window.end());
    const Figure figure = AverageOfSorted(window, rule);
    rolling.push_back(figure);
    Figure& best = best_[static_cast<int>(average)];
    if (figure.BetterThan(best))
        best = figure;
}

SolveTime SessionStats::At(size_t index) const
{
    // An index past the end throws std::out_of_range.
    const int64_t t = times_.at(index);
    return t == kDnfTime ? SolveTime() : SolveTime(t);
}

Figure SessionStats::Current(Average average) const
{
    const std::vector<Figure>& rolling = rolling_[static_cast<int>(average)];
    return rolling.empty() ? Figure::None() : rolling.back();
}

Figure SessionStats::Rolling(Average average, size_t index) const
{
    return rolling_[static_cast<int>(average)].at(index);
}

Figure SessionStats::Mean() const
{
    // With no finite time, an empty session has no mean, and one of DNFs alone has a DNF.
    if (timed_ == 0)
        return times_.empty() ? Figure::None() : Figure::Dnf();
    return Figure::Time(mean_);
}

Figure SessionStats::StandardDeviation() const
{
    if (timed_ == 0)
        return times_.empty() ? Figure::None() : Figure::Dnf();
    // Divides by the number of timed solves, not one less, so a single time gives 0. Times 10000
    // and 12000 give 1000.
    return Figure::Time(std::sqrt(squares_ / static_cast<double>(timed_)));
}

std::string SolveCountText(size_t count)
{
    return std::to_string(count) + (count == 1 ? " solve" : " solves");
}
