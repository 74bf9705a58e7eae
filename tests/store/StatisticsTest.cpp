// The competition averages against values worked out by hand: DNFs, ties,
// fewer solves than the window, and a session's current and best figures
// kept up solve by solve.
#include "store/SolveRecord.h"
#include "store/Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A solve without a time is an empty optional, so tests for a time read as plain truth tests and a
// DNF must not be dereferenced.
const SolveTime DNF = std::nullopt;

// Times are whole milliseconds. The cast cuts off the fraction, so adding 0.5 first rounds
// instead: a product of 10049.999 becomes 10050, not 10049. This holds for zero and positive
// seconds.
SolveTime S(double seconds) { return static_cast<int64_t>(seconds * 1000 + 0.5); }

// Seconds 1, 2, …, n.
std::vector<SolveTime> Counting(int n)
{
    std::vector<SolveTime> times;
    for (int i = 1; i <= n; ++i)
        times.push_back(S(i));
    return times;
}

// Works on its own copy of the list. With Counting(12) and two DNFs, indices 11 and 9 are
// replaced, the solves of 12 and 10 s. `dnfs` may be at most half the list, rounded up: past that
// the unsigned index wraps below zero.
std::vector<SolveTime> WithDnfs(std::vector<SolveTime> times, int dnfs)
{
    for (int i = 0; i < dnfs; ++i)
        times[times.size() - 1 - 2 * i] = DNF; // spread among the slow end
    return times;
}

// One row of the table below. The window must hold as many solves as the average spans, and `what`
// names the row when it fails.
struct WindowCase {
    const char* what;
    Average average;
    std::vector<SolveTime> window;
    const char* expected; // Figure::Text
};

TEST(Statistics, SolveCountsInWords)
{
    struct Case {
        size_t count;
        const char* text;
    };
    // The singular goes with a count of exactly one. 11 and 21 would catch a rule that looks at
    // the last digit, and 0 takes the plural.
    const Case cases[] = {
        { 0, "0 solves" }, { 1, "1 solve" }, { 2, "2 solves" }, { 11, "11 solves" },
        { 21, "21 solves" }, { 100000, "100000 solves" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SolveCountText(c.count), c.text);
}

TEST(Statistics, AverageOfOneWindowByTheCompetitionRules)
{
    // Equal numbers are dropped from both ends before the mean: one for ao5 and ao12, three for
    // ao50, five for ao100, none for mo3. A DNF counts as the slowest, so it costs nothing while
    // it falls among the dropped: ao5 of 10, DNF, 12, 13, 14 keeps 12, 13 and 14. One DNF more
    // than the trim reaches the kept solves and makes the whole average a DNF.
    const std::vector<WindowCase> cases = {
        {"ao5 drops the best and worst",  Average::Ao5,  {S(10), S(11), S(12), S(13), S(14)}, "12.00"},
        {"ao5 in any order",              Average::Ao5,  {S(14), S(12), S(10), S(13), S(11)}, "12.00"},
        {"ao5 one DNF is the worst",      Average::Ao5,  {S(10), DNF, S(12), S(13), S(14)},   "13.00"},
        {"ao5 two DNFs",                  Average::Ao5,  {S(10), DNF, S(12), DNF, S(14)},     "DNF"},
        {"ao5 ties at both ends",         Average::Ao5,  {S(12), S(12), S(12), S(15), S(9)},  "12.00"},
        {"ao5 all equal",                 Average::Ao5,  {S(8.5), S(8.5), S(8.5), S(8.5), S(8.5)}, "8.50"},
        {"ao5 rounds to hundredths",      Average::Ao5,  {S(10), S(10.01), S(10.02), S(10.05), S(20)}, "10.03"},
        {"mo3 keeps every solve",         Average::Mo3,  {S(1), S(2), S(4)},                  "2.33"},
        {"mo3 half up",                   Average::Mo3,  {S(10.005), S(10.005), S(10.005)},   "10.01"},
        {"mo3 any DNF",                   Average::Mo3,  {S(1), DNF, S(4)},                   "DNF"},
        {"ao12 of 1..12 s",               Average::Ao12, Counting(12),                        "6.50"},
        {"ao12 one DNF",                  Average::Ao12, WithDnfs(Counting(12), 1),           "6.50"},
        {"ao12 two DNFs",                 Average::Ao12, WithDnfs(Counting(12), 2),           "DNF"},
        {"ao50 of 1..50 s",               Average::Ao50, Counting(50),                        "25.50"},
        // 50, 48 and 46 are DNFs: kept 4..45, 47 and 49, (1029 + 96) / 44
        {"ao50 three DNFs dropped",       Average::Ao50, WithDnfs(Counting(50), 3),           "25.57"},
        {"ao50 four DNFs",                Average::Ao50, WithDnfs(Counting(50), 4),           "DNF"},
        {"ao100 of 1..100 s",             Average::Ao100, Counting(100),                      "50.50"},
        // 100, 98, …, 92 are DNFs: kept 6..91, 93, 95, 97 and 99, (4171 + 384) / 90
        {"ao100 five DNFs dropped",       Average::Ao100, WithDnfs(Counting(100), 5),         "50.61"},
        {"ao100 six DNFs",                Average::Ao100, WithDnfs(Counting(100), 6),         "DNF"},
        {"over a minute",                 Average::Mo3,  {S(61), S(62), S(63.5)},             "62.17"},
    };
    for (const WindowCase& c : cases) {
        const Figure figure = AverageOf(c.window, RuleOf(c.average));
        EXPECT_EQ(figure.Text(), c.expected) << c.what;
    }
}

TEST(Statistics, FiguresShowInSecondsWithTwoDecimals)
{
    // `millis` is a double because a mean need not be a whole number of milliseconds.
    struct Case { double millis; bool minutes; const char* text; };
    // Rounding to hundredths is half up, so 5 ms shows as 0.01 and 4.99 ms as 0.00. It has to come
    // before the split into minutes, or 59995 ms would show sixty seconds. Minutes run on past 60
    // without an hours part: 3723.45 s is 62 minutes and 3.45 s.
    const Case cases[] = {
        {    9870, false, "9.87"    },
        {   72350, false, "72.35"   },
        {   72350, true,  "1:12.35" },
        {   59994, true,  "59.99"   },
        {   59995, true,  "1:00.00" }, // rounds up into the next minute
        {    4.99, false, "0.00"    },
        {       5, false, "0.01"    },
        { 3723450, true,  "62:03.45" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSeconds(c.millis, c.minutes), c.text) << c.millis;
    // A dash means there is no figure yet, while DNF is a figure that has no time. The session
    // tests below depend on that difference.
    EXPECT_EQ(Figure::None().Text(), "-");
    EXPECT_EQ(Figure::Dnf().Text(), "DNF");
}

// A session of 12, 10, DNF, 11, 15, 9, 13 s, solve by solve: the current
// and best of each figure, worked out by hand.
TEST(Statistics, SessionFiguresSolveBySolve)
{
    // One solve and every figure expected right after it is added, as shown text.
    struct After {
        SolveTime solve;
        const char* best;
        const char* mo3;
        const char* bestMo3;
        const char* ao5;
        const char* bestAo5;
        const char* mean;
    };
    // The mean leaves DNFs out of both the sum and the count: after five solves it is (12 + 10 +
    // 11 + 15) / 4 = 12.00. A best figure can be DNF while no window has done better, as with mo3
    // until the sixth solve. After that it holds its value when the current one gets slower, 11.67
    // against 12.33.
    const After steps[] = {
        // solve   best     mo3      best mo3  ao5      best ao5  mean
        {S(12),   "12.00", "-",     "-",      "-",     "-",      "12.00"},
        {S(10),   "10.00", "-",     "-",      "-",     "-",      "11.00"},
        {DNF,     "10.00", "DNF",   "DNF",    "-",     "-",      "11.00"},
        {S(11),   "10.00", "DNF",   "DNF",    "-",     "-",      "11.00"},
        // ao5 of 12 10 DNF 11 15: (12 + 11 + 15) / 3
        {S(15),   "10.00", "DNF",   "DNF",    "12.67", "12.67",  "12.00"},
        // mo3 of 11 15 9; ao5 of 10 DNF 11 15 9: (10 + 11 + 15) / 3
        {S(9),    "9.00",  "11.67", "11.67",  "12.00", "12.00",  "11.40"},
        // mo3 of 15 9 13; ao5 of DNF 11 15 9 13: (11 + 15 + 13) / 3
        {S(13),   "9.00",  "12.33", "11.67",  "13.00", "12.00",  "11.67"},
    };
    SessionStats stats;
    // Keeps the same solves in order, for the reading at once further down.
    std::vector<SolveTime> so_far;
    for (const After& step : steps) {
        stats.Add(step.solve);
        so_far.push_back(step.solve);
        const std::string at = "after " + std::to_string(so_far.size()) + " solves";
        EXPECT_EQ(stats.BestSingle().Text(), step.best) << at;
        EXPECT_EQ(stats.Current(Average::Mo3).Text(), step.mo3) << at;
        EXPECT_EQ(stats.Best(Average::Mo3).Text(), step.bestMo3) << at;
        EXPECT_EQ(stats.Current(Average::Ao5).Text(), step.ao5) << at;
        EXPECT_EQ(stats.Best(Average::Ao5).Text(), step.bestAo5) << at;
        EXPECT_EQ(stats.Mean().Text(), step.mean) << at;
        // Seven solves do not fill a window of twelve or a hundred, so these stay a dash
        // throughout.
        EXPECT_EQ(stats.Current(Average::Ao12).Text(), "-") << at;
        EXPECT_EQ(stats.Best(Average::Ao100).Text(), "-") << at;
    }
    // Deviations from 70/6 s: 1/3, −5/3, −2/3, 10/3, −8/3, 4/3; their squares
    // sum to 210/9, over 6 solves 35/9: σ = 1.972 s.
    EXPECT_EQ(stats.StandardDeviation().Text(), "1.97");

    // The same session read at once gives the same figures.
    SessionStats read;
    // Reset takes the whole list in one go, a second way to the same state. Both ways must agree
    // on the current and best of each average, or a session would show other figures once it is
    // read again.
    read.Reset(so_far);
    for (Average average : kAverages) {
        EXPECT_EQ(read.Current(average), stats.Current(average)) << RuleOf(average).name;
        EXPECT_EQ(read.Best(average), stats.Best(average)) << RuleOf(average).name;
    }
    EXPECT_EQ(read.Mean(), stats.Mean());
    EXPECT_EQ(read.StandardDeviation().Text(), "1.97");
}

TEST(Statistics, EmptyAndAllDnfSessions)
{
    // With no solves there is nothing to average, so each figure is a dash and the mean must not
    // divide by zero.
    SessionStats empty;
    EXPECT_EQ(empty.BestSingle().Text(), "-");
    EXPECT_EQ(empty.Mean().Text(), "-");
    EXPECT_EQ(empty.StandardDeviation().Text(), "-");
    for (Average average : kAverages)
        EXPECT_EQ(empty.Current(average).Text(), "-");

    SessionStats dnfs;
    // Five DNFs fill the windows of mo3 and ao5 but not that of ao12, so the first two read DNF
    // and the last a dash.
    for (int i = 0; i < 5; ++i)
        dnfs.Add(DNF);
    EXPECT_EQ(dnfs.BestSingle().Text(), "DNF");
    EXPECT_EQ(dnfs.Mean().Text(), "DNF");
    EXPECT_EQ(dnfs.Current(Average::Mo3).Text(), "DNF");
    EXPECT_EQ(dnfs.Current(Average::Ao5).Text(), "DNF");
    EXPECT_EQ(dnfs.Best(Average::Ao5).Text(), "DNF");
    EXPECT_EQ(dnfs.Current(Average::Ao12).Text(), "-");
    // A time after them: the best single is that time, the best ao5 still DNF
    // (four DNFs in the window).
    dnfs.Add(S(20));
    EXPECT_EQ(dnfs.BestSingle().Text(), "20.00");
    EXPECT_EQ(dnfs.Best(Average::Ao5).Text(), "DNF");
}

// The rolling averages of a long session with DNFs, solve by solve and read
// at once, against each window sorted afresh.
TEST(Statistics, RollingAveragesMatchEachWindow)
{
    // The fixed seed repeats the same run each time with a given standard library. The expected
    // figures are worked out from the drawn times, so another library's numbers would do as well.
    std::mt19937 random(22);
    std::uniform_int_distribution<int64_t> millis(8000, 30000);
    std::vector<SolveTime> times;
    // About one solve in thirteen is a DNF. A window of a hundred then holds near eight on average
    // against the five that can be dropped, while short windows often have none, so both outcomes
    // can be expected.
    for (int i = 0; i < 700; ++i)
        times.push_back(random() % 13 == 0 ? DNF : SolveTime(millis(random)));

    SessionStats added, read;
    for (const SolveTime& t : times)
        added.Add(t);
    read.Reset(times);
    for (Average average : kAverages) {
        const AverageRule& rule = RuleOf(average);
        // The best is tracked alongside, from the freshly worked out figures, and compared after
        // the last solve.
        Figure best = Figure::None();
        for (size_t i = 0; i < times.size(); ++i) {
            Figure expected = Figure::None();
            // Solve `i` closes the window that ends with it. For ao5, i = 3 has just four solves
            // and stays without a figure, and i = 4 covers indices 0 to 4.
            if (i + 1 >= static_cast<size_t>(rule.count)) {
                // DNFs last, as the slowest.
                std::vector<SolveTime> window(times.begin() + (i + 1 - rule.count), times.begin() + i + 1);
                std::sort(window.begin(), window.end(), [](const SolveTime& a, const SolveTime& b) {
                    // Two DNFs compare as equal, since neither comes before the other; std::sort
                    // needs that strict ordering. The tests on `a` and `b` come first so that an
                    // empty time is not dereferenced.
                    return a && (!b || *a < *b);
                });
                // For ao50 this is 50 - 2 * 3 = 44; for ao5 it is 3, at sorted positions 1 to 3.
                const int kept = rule.count - 2 * rule.trim;
                double sum = 0;
                bool dnf = false;
                for (int k = rule.trim; k < rule.trim + kept; ++k) {
                    dnf = dnf || !window[k];
                    // A DNF adds zero to keep the loop simple; the flag then discards the sum.
                    sum += window[k] ? static_cast<double>(*window[k]) : 0;
                }
                expected = dnf ? Figure::Dnf() : Figure::Time(sum / kept);
            }
            // ASSERT ends the test at the first wrong window, as one slip in a rolling sum could
            // spoil hundreds after it.
            ASSERT_EQ(added.Rolling(average, i).Text(), expected.Text()) << rule.name << " at " << i;
            ASSERT_EQ(read.Rolling(average, i).Text(), expected.Text()) << rule.name << " at " << i;
            if (expected.BetterThan(best))
                best = expected;
        }
        EXPECT_EQ(added.Best(average).Text(), best.Text()) << rule.name;
        EXPECT_EQ(read.Best(average).Text(), best.Text()) << rule.name;
    }
}

} // namespace
