// The figures of a session by the competition rules: best single, mean of 3,
// averages of 5, 12, 50 and 100 with their best and worst solves dropped, the
// session's mean and standard deviation, each current and best.
//
// An average of n drops the t fastest and the t slowest solves (t = 1 for 5
// and 12, 3 for 50, 5 for 100; none for the mean of 3) and takes the mean of
// the rest. A DNF counts as slower than any time, so one DNF is dropped as
// the slowest; more DNFs than are dropped make the average a DNF (for the
// mean of 3, any DNF).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// A figure: a time in ms, DNF, or none at all (too few solves).
class Figure {
public:
    static Figure None() { return Figure(std::numeric_limits<double>::quiet_NaN()); }
    static Figure Dnf() { return Figure(std::numeric_limits<double>::infinity()); }
    static Figure Time(double millis) { return Figure(millis); }

    bool IsNone() const { return std::isnan(value_); }
    bool IsDnf() const { return std::isinf(value_); }
    bool IsTime() const { return std::isfinite(value_); }
    double Millis() const { return value_; } // only for IsTime

    // Faster: any time beats a DNF, and anything beats none.
    bool BetterThan(const Figure& o) const
    {
        if (IsNone())
            return false;
        return o.IsNone() || value_ < o.value_;
    }
    bool operator==(const Figure& o) const
    {
        return (IsNone() && o.IsNone()) || value_ == o.value_;
    }

    // "12.35" (seconds, rounded to hundredths), "DNF" or "-"; from a minute
    // on "1:12.35" when `minutes` is true.
    std::string Text(bool minutes = false) const;

private:
    explicit Figure(double value) : value_(value) {}
    double value_;
};

enum class Average { Mo3, Ao5, Ao12, Ao50, Ao100 };
constexpr int kAverageKinds = 5;
constexpr Average kAverages[kAverageKinds] = {Average::Mo3, Average::Ao5, Average::Ao12,
                                              Average::Ao50, Average::Ao100};

struct AverageRule {
    const char* name; // "mo3", "ao5", …
    int count;        // solves in the window
    int trim;         // solves dropped at each end
};
const AverageRule& RuleOf(Average average);

// A count of solves in words: "1 solve", "0 solves", "12 solves".
std::string SolveCountText(size_t count);

// A solve's counted time in ms, or nullopt for a DNF.
using SolveTime = std::optional<int64_t>;

// The average by `rule` of exactly rule.count solves, in any order.
Figure AverageOf(const std::vector<SolveTime>& window, const AverageRule& rule);

// The figures of one session, kept up to date solve by solve: adding a solve
// costs a few hundred steps whatever the session's length; changing or
// removing an old one recomputes everything (Reset).
class SessionStats {
public:
    void Reset(const std::vector<SolveTime>& times);
    void Add(SolveTime time);

    size_t Count() const { return times_.size(); }
    SolveTime At(size_t index) const;

    Figure BestSingle() const { return bestSingle_; }
    // The average of the latest solves; none while there are fewer.
    Figure Current(Average average) const;
    Figure Best(Average average) const { return best_[static_cast<int>(average)]; }
    // The average of the window that ends with solve `index`; none for the
    // first count − 1 solves.
    Figure Rolling(Average average, size_t index) const;

    // Mean and standard deviation (of the whole population) of the solves
    // that are not DNF; DNF when every solve is one, none when there are none.
    Figure Mean() const;
    Figure StandardDeviation() const;

private:
    // The solve's time, the best single, the mean and the deviation.
    void AddSingle(SolveTime time);
    void AddRolling(Average average);

    std::vector<int64_t> times_; // counted ms, kDnfTime for a DNF
    Figure bestSingle_ = Figure::None();
    std::vector<Figure> rolling_[kAverageKinds];
    Figure best_[kAverageKinds] = {Figure::None(), Figure::None(), Figure::None(),
                                   Figure::None(), Figure::None()};
    // Welford's running mean and sum of squared deviations of the times.
    size_t timed_ = 0;
    double mean_ = 0;
    double squares_ = 0;
};
