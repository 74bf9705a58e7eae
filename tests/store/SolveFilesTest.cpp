// The other timers' files: sample csTimer and Twisty Timer files read solve
// by solve, malformed ones refused whole with the entry or line named, and
// the CSV export read back.
#include "store/SolveFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

// VANTOR_TEST_DATA has to be a string literal supplied by the build. The tests append names such
// as "/cstimer-sample.json" to it, so it is used as a folder without a closing slash.
const std::string kData = VANTOR_TEST_DATA;

// One row of an expected table, its fields in the order the tables are written: the start comes
// before the time. Moves and twists have no field here, so these tests do not check them.
struct Expected {
    const char* session;
    int size;
    int64_t startedMillis;
    int64_t millis;
    Penalty penalty;
    const char* scramble;
    const char* comment;
};

// Compares solves by position, so the order in which the reader returns them counts too. The
// ASSERTs leave only this helper, not the calling test: after a failure here the caller still goes
// on to its own checks.
void ExpectSolves(const SolvesFile& file, const std::vector<Expected>& expected)
{
    ASSERT_TRUE(file.error.empty()) << file.error;
    // The loop indexes both lists with one counter, so unequal lengths must stop here.
    ASSERT_EQ(file.solves.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ImportedSolve& s = file.solves[i];
        const Expected& e = expected[i];
        EXPECT_EQ(s.session, e.session) << i;
        EXPECT_EQ(s.record.size, e.size) << i;
        EXPECT_EQ(s.record.startedMillis, e.startedMillis) << i;
        EXPECT_EQ(s.record.millis, e.millis) << i;
        EXPECT_EQ(s.record.penalty, e.penalty) << i;
        EXPECT_EQ(s.record.scramble, e.scramble) << i;
        EXPECT_EQ(s.record.comment, e.comment) << i;
    }
}

TEST(SolveFiles, CsTimerSample)
{
    // ReadSolvesFile takes the file's contents, not its path, which lets the later tests hand it
    // strings built in place.
    const SolvesFile file = ReadSolvesFile(ReadFile(kData + "/cstimer-sample.json"));
    EXPECT_EQ(file.format, "csTimer export");
    // The millis are the clock's time with the penalty kept apart: the +2 solve stays at 12340
    // instead of 14340, and the DNF keeps its 20000.
    ExpectSolves(file, {
        // session  size  started          ms     penalty           scramble        comment
        {"Main",    3,  1546300800000,  10500, Penalty::None,    "R U R' U'",    ""        },
        {"Main",    3,  1546300860000,  12340, Penalty::PlusTwo, "F2 D",         "plus two"},
        {"Main",    3,  1546300920000,  20000, Penalty::Dnf,     "L",            "dnf"     },
        {"Fours",   4,  1546301000000,  65432, Penalty::None,    "Rw U 3Fw'",    "big one" },
    });
    EXPECT_EQ(file.otherPuzzles, 1u); // the pyraminx session
}

TEST(SolveFiles, TwistyTimerSample)
{
    const SolvesFile file = ReadSolvesFile(ReadFile(kData + "/twisty-sample.txt"));
    EXPECT_EQ(file.format, "Twisty Timer backup");
    // The OH row sits between the Normal ones: the category becomes the session's name, and the
    // same name serves both size 3 and size 4. The last two comments show that doubled quotes and
    // a line break inside a quoted field come through.
    ExpectSolves(file, {
        {"Normal",  3,  1546300800000,  10500, Penalty::None,    "R U R'", ""                     },
        {"Normal",  3,  1546300860000,  12340, Penalty::PlusTwo, "F2 D",   "plus two"             }, // 14340 with the +2
        {"OH",      3,  1546300980000,  30000, Penalty::Dnf,     "L",      "dnf; with \"quotes\"" },
        {"Normal",  4,  1546301100000,  65432, Penalty::None,    "Rw U",   "line one\nline two"   },
    });
    EXPECT_EQ(file.otherPuzzles, 2u);

    // Line ends of another system, and a byte-order mark.
    std::string dos = "\xEF\xBB\xBFPuzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\r\n"
                      "\"222\";\"Normal\";\"3000\";\"1000\";\"R U\";\"0\";\"\"\r\n"
                      "\"777\";\"Big\";\"300000\";\"2000\";\"\";\"0\";\"\"\r\n";
    // The records give the time before the date, while Expected has the start first: "3000";"1000"
    // becomes started 1000, millis 3000. The byte-order mark must not spoil the match of the
    // header, and the \r must not end up in the empty last field. An empty scramble is accepted.
    ExpectSolves(ReadSolvesFile(dos), {
        {"Normal", 2, 1000, 3000,   Penalty::None, "R U", ""},
        {"Big",    7, 2000, 300000, Penalty::None, "",    ""},
    });
}

// The bytes are a std::string because many cases are joined from the header, a good record and a
// bad one.
struct Malformed {
    const char* what;
    std::string bytes;
    const char* error; // part of the error
};

TEST(SolveFiles, MalformedFilesImportNothingAndSayWhere)
{
    const std::string header = "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n";
    const std::string good = "\"333\";\"Normal\";\"10500\";\"1546300800000\";\"R\";\"0\";\"\"\n";
    const std::vector<Malformed> cases = {
        {"neither format",          "No.;Time;Comment\n1;10.00;\n",          "neither a csTimer export nor a Twisty Timer backup"},
        {"empty",                   "",                                      "neither"},
        {"JSON cut short",          "{\"session1\": [\n[[0, 100], \"R\",",  "line 2"},
        {"JSON not an object",      "[1, 2]",                                "csTimer export"},
        {"session not a list",      "{\"session1\": 5}",                     "session1 is not a list of solves"},
        {"time not a pair",         "{\"session1\": [[[0,100],\"R\",\"\",1], [[0],\"R\",\"\",2]]}", "session1, solve 2: its time"},
        {"penalty unknown",         "{\"session2\": [[[1000,100],\"R\",\"\",1]]}", "session2, solve 1: its penalty"},
        {"scramble not text",       "{\"session1\": [[[0,100],7,\"\",1]]}",  "session1, solve 1: its scramble"},
        {"date negative",           "{\"session1\": [[[0,100],\"R\",\"\",-5]]}", "session1, solve 1: its date"},
        {"too short",               "{\"session1\": [[[0,100],\"R\"]]}",     "session1, solve 1: is not a list"},
        {"session data not JSON",   "{\"session1\": [], \"properties\": {\"sessionData\": \"{oops\"}}", "properties.sessionData"},
        {"header wrong",            "Puzzle,Category,Time\n" + good,         "line 1: the header"},
        {"too few fields",          header + good + "\"333\";\"Normal\";\"1\";\"2\";\"R\";\"0\"\n", "line 3: 6 fields where there are 7"},
        {"unquoted field",          header + "333;\"Normal\";\"1\";\"2\";\"R\";\"0\";\"\"\n", "line 2: a field does not start"},
        {"time not a number",       header + "\"333\";\"Normal\";\"1.5s\";\"2\";\"R\";\"0\";\"\"\n", "line 2: the time \"1.5s\""},
        {"penalty unknown",         header + "\"333\";\"Normal\";\"1500\";\"2\";\"R\";\"3\";\"\"\n", "line 2: the penalty \"3\""},
        {"+2 under two seconds",    header + "\"333\";\"Normal\";\"1500\";\"2\";\"R\";\"1\";\"\"\n", "line 2: a +2 solve"},
        {"quote never closed",      header + good + "\"333\";\"Normal\";\"1\n",  "line 3: a quoted field does not end"},
        {"junk after a field",      header + "\"333\"x;\"Normal\"\n",        "line 2: a field is followed by 'x'"},
        // A comment of two lines before the bad record: the line is the file's.
        {"line counted past a comment", header + "\"333\";\"N\";\"1\";\"2\";\"R\";\"0\";\"a\nb\"\n" + "\"333\";\"N\";\"x\";\"2\";\"R\";\"0\";\"\"\n",
                                    "line 4: the time"},
    };
    for (const Malformed& c : cases) {
        const SolvesFile file = ReadSolvesFile(c.bytes);
        EXPECT_TRUE(file.solves.empty()) << c.what;
        EXPECT_NE(file.error.find(c.error), std::string::npos) << c.what << ": " << file.error;
        // The message has to fit on one line, even where the bytes it complains about contain line
        // breaks.
        EXPECT_EQ(file.error.find('\n'), std::string::npos) << c.what << ": " << file.error;
    }
}

TEST(SolveFiles, PuzzleCodes)
{
    // A size of 0 means the code is not a cube the program takes. The accepted codes here repeat
    // one digit from 2 to 8 three times and may add letters, as in "444wca". "3333" fails because
    // a fourth digit is no such ending, "334" because its digits differ, and "111" and "999"
    // because of their size.
    const std::pair<const char*, int> codes[] = {
        {"333", 3}, {"444wca", 4}, {"222so", 2}, {"555wca", 5}, {"777bld", 7}, {"888", 8},
        {"333oh", 3}, {"pyrso", 0}, {"sqrs", 0}, {"3333", 0}, {"334", 0}, {"999", 0}, {"111", 0}, {"", 0},
    };
    for (const auto& [code, size] : codes)
        EXPECT_EQ(CubeSizeOfPuzzle(code), size) << code;
}

// Splits a CSV line of ';'-separated fields, quotes doubled inside quotes.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text)
{
    // Starting with one row of one empty field keeps rows.back().back() valid from the first
    // character on.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Taken afresh for each character, since adding a field or a row changes which one is last
        // and may move the others.
        std::string& field = rows.back().back();
        // The doubled quote must be tested before the single one, or it would close the field and
        // open it again, losing the quote. In `"a"""` the second and third quotes add one quote to
        // the field and the fourth closes it. Separators and line ends inside quotes reach the
        // last branch and are kept as text.
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"')
            field += text[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ';')
            rows.back().emplace_back();
        else if (!quoted && c == '\n')
            rows.emplace_back(1);
        else
            field += c;
    }
    // The final line end has already opened an empty row, which goes here. This relies on the text
    // ending in a line end; without one, the last real row would be dropped.
    rows.pop_back(); // after the last line end
    return rows;
}

TEST(SolveFiles, CsvExportReadsBack)
{
    // Dates are written in local time: here UTC.
    const char* tz = std::getenv("TZ");
    // Copied, because setenv may invalidate the text getenv pointed to. Afterwards `tz` itself
    // serves only to tell whether the variable was set.
    const std::string oldTz = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read TZ again; not every local time function is bound to do so by
    // itself.
    tzset();

    std::vector<SolveRecord> solves(4);
    solves[0].millis = 10500;
    solves[0].startedMillis = 1546300800000;
    solves[0].scramble = "R U R' U'";
    solves[1].millis = 12340;
    solves[1].penalty = Penalty::PlusTwo;
    // 60999 ms after the first solve: the export shows 00:01:00, with the 999 ms cut off.
    solves[1].startedMillis = 1546300860999;
    solves[1].comment = "plus two";
    solves[2].millis = 20000;
    solves[2].penalty = Penalty::Dnf;
    solves[2].startedMillis = 1546300920000;
    // A separator, quotes and a line break in one field, so the export has to quote it and double
    // the quotes inside.
    solves[2].comment = "pop; \"bad\"\nday";
    solves[3].millis = 65432;
    solves[3].startedMillis = 1546301000000;
    std::ostringstream out;
    WriteCsv(out, solves);

    // The zone is put back before anything is checked, and a variable that was not set is removed
    // instead of being left empty.
    if (tz)
        setenv("TZ", oldTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // Checked on the raw text, since ReadCsv drops quotes and could not tell a quoted header from
    // a plain one.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "No.;Time;Comment;Scramble;Date;P.1");
    // Time carries the penalty and P.1 does not: 12340 + 2000 gives "14.34+" beside "12.34", and
    // the DNF shows its time in brackets beside the bare 20.00. From a minute up the form changes,
    // so 65432 ms is 1:05.43.
    const std::vector<std::vector<std::string>> expected = {
        {"No.", "Time",       "Comment",          "Scramble",  "Date",                "P.1"},
        {"1",   "10.50",      "",                 "R U R' U'", "2019-01-01 00:00:00", "10.50"},
        {"2",   "14.34+",     "plus two",         "",          "2019-01-01 00:01:00", "12.34"},
        {"3",   "DNF(20.00)", "pop; \"bad\"\nday", "",         "2019-01-01 00:02:00", "20.00"},
        {"4",   "1:05.43",    "",                 "",          "2019-01-01 00:03:20", "1:05.43"},
    };
    EXPECT_EQ(ReadCsv(out.str()), expected) << out.str();
}

TEST(SolveFiles, DatesAreLocalTimeWithOrWithoutSeconds)
{
    struct Case {
        const char* zone; // a POSIX zone: "<+02>-2" is two hours east of UTC
        int64_t unixMillis;
        const char* withSeconds;
        const char* withoutSeconds;
    };
    const Case cases[] = {
        { "UTC",     1546300800000, "2019-01-01 00:00:00", "2019-01-01 00:00" },
        { "UTC",     1546300860999, "2019-01-01 00:01:00", "2019-01-01 00:01" }, // ms cut, not rounded
        { "UTC",     1546301000000, "2019-01-01 00:03:20", "2019-01-01 00:03" },
        { "<+02>-2", 1546300800000, "2019-01-01 02:00:00", "2019-01-01 02:00" },
        { "<-05>5",  1546300800000, "2018-12-31 19:00:00", "2018-12-31 19:00" },
    };
    const char* tz = std::getenv("TZ");
    const std::string oldTz = tz ? tz : "";
    // Only EXPECTs are used in this loop: an ASSERT would leave the test with the case's zone
    // still set for the tests that follow.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.unixMillis));
        setenv("TZ", c.zone, 1);
        tzset();
        const std::string with = LocalDateText(c.unixMillis);
        // Without seconds the text is cut, not rounded: 00:03:20 becomes 00:03.
        const std::string without = LocalDateText(c.unixMillis, false);
        EXPECT_EQ(with, c.withSeconds);
        EXPECT_EQ(without, c.withoutSeconds);
    }
    if (tz)
        setenv("TZ", oldTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(SolveFiles, SolveAsTextHasTheScrambleThenTheMovesWithTheirTimes)
{
    const char* tz = std::getenv("TZ");
    const std::string oldTz = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    SolveRecord solve;
    solve.size = 3;
    solve.startedMillis = 1546300800000;
    solve.millis = 1234;
    solve.penalty = Penalty::PlusTwo;
    solve.moves = 3;
    solve.scramble = "R U";
    solve.comment = "easy";
    // On the 3x3x3: U is the top layer of z turning -3, R that of y turning
    // -2; the whole cube about x turning +1 is z' (z turns as F).
    solve.twists = {{RubikCube::Action(4, 3), 0}, {RubikCube::Action(4, -2), 410}, {RubikCube::Action(7, 1), 1234}};
    const std::string text = SolveAsText(solve);
    if (tz)
        setenv("TZ", oldTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // The time in the first line includes the penalty, 1234 + 2000 = 3234 ms shown as 3.23, while
    // the moments after the @ stay on the clock: 410 ms is 0.41 and 1234 ms is 1.23.
    EXPECT_EQ(text, "3x3x3 solve of 2019-01-01 00:00:00: 3.23 (+2), 3 moves\n"
                    "Comment: easy\n"
                    "Scramble: R U\n"
                    "Solve: U'@0.00 R@0.41 z'@1.23\n");
}

} // namespace
