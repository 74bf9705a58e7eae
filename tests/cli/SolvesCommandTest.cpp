// --stats, --import-solves and --export-solves: what the command line asks
// for, what each prints on a database in a temporary folder, and the built
// program doing them with no display.
#include "app/CommandLine.h"
#include "app/SolvesCommand.h"
#include "store/SolveStore.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Exercises the solve commands at two levels. Most tests go through Carry, which parses the
// arguments and calls RunSolvesCommand in this process with string streams; the last one starts
// the built program. Both ways yield a ProgramRun, so status, output and error text are checked
// alike. A test that needs a database makes its own Folder, and its runs share one database path,
// so later expectations rest on what earlier runs stored and the order of the calls matters.
const std::string kData = VANTOR_TEST_DATA;

struct Folder : TempFolder {
    Folder() : TempFolder("vantor-solves") {}
};

CommandLine Parse(const std::vector<std::string>& args)
{
    std::vector<const char*> argv{"vantor"};
    // By reference, because argv keeps pointers into these strings; a copy made for each turn of
    // the loop would be gone before the parser reads it.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    // The count includes the program name. Unlike main's argv this one has no closing null
    // pointer, so the parser must stop at the count.
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

using Ran = ProgramRun;

Ran Carry(const std::string& database, const std::vector<std::string>& args)
{
    const CommandLine line = Parse(args);
    std::ostringstream out, err;
    // A parse error never reaches RunSolvesCommand. It is returned in the shape of a finished run,
    // with the newline that line.text does not carry.
    if (line.action == CommandLine::Action::Error)
        return {kUsageErrorStatus, "", line.text + "\n"};
    const int status = RunSolvesCommand(line, database, out, err);
    return {status, out.str(), err.str()};
}

// The words of each line.
std::vector<std::vector<std::string>> Table(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        // Splitting at whitespace makes the comparison blind to column widths: "3x3x3   4  10.50"
        // gives the three words 3x3x3, 4 and 10.50. An empty line would give an empty row.
        rows.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    return rows;
}

void ExpectOneErrorLine(const Ran& ran, const std::string& mentions)
{
    EXPECT_EQ(ran.status, kUsageErrorStatus) << ran.out;
    EXPECT_EQ(ran.err.rfind("vantor: ", 0), 0u) << ran.err;
    // The first newline has to be the last character, which rules out a second line. Empty text is
    // caught by the prefix check before this, since npos equals size() - 1 when the size is 0.
    EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;
    EXPECT_NE(ran.err.find(mentions), std::string::npos) << ran.err;
}

TEST(SolvesCommand, WhatTheCommandLineAsks)
{
    using A = CommandLine::Action;
    // Size 0 stands for no --size given, and an empty file for an action that takes none.
    struct Case {
        std::vector<std::string> args;
        A action;
        int size;
        const char* file;
    };
    const Case cases[] = {
        {{"--stats"},                                 A::Stats,        0, ""},
        {{"--stats", "--size", "4"},                  A::Stats,        4, ""},
        {{"--import-solves", "backup.txt"},           A::ImportSolves, 0, "backup.txt"},
        {{"--export-solves", "out.csv"},              A::ExportSolves, 0, "out.csv"},
        {{"--size", "7", "--export-solves", "o.csv"}, A::ExportSolves, 7, "o.csv"},
    };
    for (const Case& c : cases) {
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, c.action) << c.args[0] << " " << line.text;
        EXPECT_EQ(line.size, c.size) << c.args[0];
        EXPECT_EQ(line.file, c.file) << c.args[0];
    }
    // Two actions at once, a size that does not exist, options that belong to another action, a
    // stray file, and a file name that is missing or empty.
    const std::vector<std::string> mistakes[] = {
        {"--stats", "--import-solves", "x.json"},
        {"--stats", "--size", "9"},
        {"--import-solves", "x.json", "--size", "3"},
        {"--export-solves", "x.csv", "--moves", "R"},
        {"--stats", "some.dem"},
        {"--stats", "--solve"},
        {"--import-solves"},
        {"--export-solves", ""},
    };
    for (const std::vector<std::string>& args : mistakes) {
        const CommandLine line = Parse(args);
        // Several rows begin with --stats, so the number of arguments helps to tell them apart.
        EXPECT_EQ(line.action, A::Error) << args[0] << " " << args.size();
        // Carry adds the only newline, so one inside the text would break the promise of a single
        // error line.
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    }
}

TEST(SolvesCommand, ImportThenStatsThenExport)
{
    Folder folder;
    // Nothing in the test makes the folders data and vantor; the commands have to manage with the
    // path as it is.
    const std::string db = folder.File("data/vantor/solves.sqlite");

    const Ran empty = Carry(db, {"--stats"});
    EXPECT_EQ(empty.status, 0) << empty.err;
    // Without --size, a size that has no solves gets no row, so only the heading is left.
    EXPECT_EQ(Table(empty.out), (std::vector<std::vector<std::string>>{
                                    {"size", "solves", "best", "mo3", "ao5", "ao12", "ao50", "ao100"}}));

    const Ran cs = Carry(db, {"--import-solves", kData + "/cstimer-sample.json"});
    EXPECT_EQ(cs.status, 0) << cs.err;
    EXPECT_EQ(cs.out, "Added 4 solves from " + kData +
                          "/cstimer-sample.json (csTimer export); 1 of other puzzles skipped.\n");
    const Ran tt = Carry(db, {"--import-solves", kData + "/twisty-sample.txt"});
    EXPECT_EQ(tt.status, 0) << tt.err;
    // The first two solves of the backup have the start and size of two in
    // the csTimer file.
    EXPECT_EQ(tt.out, "Added 2 solves from " + kData +
                          "/twisty-sample.txt (Twisty Timer backup); 2 already there; 2 of other puzzles skipped.\n");
    // Importing the same file again must find every solve already stored, or each repeat would
    // double the statistics.
    const Ran again = Carry(db, {"--import-solves", kData + "/twisty-sample.txt"});
    EXPECT_NE(again.out.find("Added 0 solves"), std::string::npos) << again.out;

    // 3x3x3: 10.50, 14.34 (+2), DNF (csTimer), DNF (Twisty Timer's OH);
    // mo3 of the last three is a DNF. 4x4x4: 65.43 twice (one each).
    const Ran stats = Carry(db, {"--stats"});
    EXPECT_EQ(stats.status, 0) << stats.err;
    // The counts add up to the 4 + 2 solves imported. A DNF counts as a solve but cannot be the
    // best, and an average without enough solves shows "-": four are too few for ao5, two for mo3.
    EXPECT_EQ(Table(stats.out), (std::vector<std::vector<std::string>>{
        {"size",  "solves", "best",  "mo3", "ao5", "ao12", "ao50", "ao100"},
        {"3x3x3", "4",      "10.50", "DNF", "-",   "-",    "-",    "-"},
        {"4x4x4", "2",      "65.43", "-",   "-",   "-",    "-",    "-"},
    })) << stats.out;
    // A size asked for by name gets its row even with no solves. at() throws if the row is
    // missing, which fails the test instead of reading past the end.
    const Ran five = Carry(db, {"--stats", "--size", "5"});
    EXPECT_EQ(Table(five.out).at(1), (std::vector<std::string>{"5x5x5", "0", "-", "-", "-", "-", "-", "-"}));

    const std::string csv = folder.File("fours.csv");
    const Ran exported = Carry(db, {"--export-solves", csv, "--size", "4"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    // The statistics count two 4x4x4 solves, but the export covers a single session, and "Fours"
    // holds one of them.
    EXPECT_EQ(exported.out, "Wrote 1 solve of 4x4x4 session \"Fours\" to " + csv + ".\n");
    const std::string text = ReadFile(csv);
    EXPECT_EQ(text.substr(0, text.find('\n')), "No.;Time;Comment;Scramble;Date;P.1");
    // The leading newline ties the match to the start of a record. The time is written with
    // minutes here: 65.43 s becomes 1:05.43.
    EXPECT_NE(text.find("\n1;1:05.43;big one;Rw U 3Fw';"), std::string::npos) << text;
}

TEST(SolvesCommand, ErrorsAreOneLine)
{
    Folder folder;
    const std::string db = folder.File("solves.sqlite");
    const std::string bad = folder.File("bad.json");
    // The first solve is well formed and the second is a bare string, so the import fails after a
    // good entry and must still store nothing. The temporary stream closes at the end of the
    // statement, before the file is read.
    std::ofstream(bad) << "{\"session1\": [[[0, 100], \"R\", \"\", 1], \"oops\"]}";
    const Ran malformed = Carry(db, {"--import-solves", bad});
    ExpectOneErrorLine(malformed, "session1, solve 2");
    EXPECT_NE(malformed.err.find("nothing imported"), std::string::npos);
    EXPECT_EQ(Table(Carry(db, {"--stats"}).out).size(), 1u); // nothing came in

    ExpectOneErrorLine(Carry(db, {"--import-solves", folder.File("missing.json")}), "missing.json");
    ExpectOneErrorLine(Carry(db, {"--import-solves", folder.path}), "folder");
    // Export does not create missing folders for its file.
    ExpectOneErrorLine(Carry(db, {"--export-solves", folder.File("no/such/folder/x.csv")}), "cannot write");

    const std::string notOurs = folder.File("notes.sqlite");
    std::ofstream(notOurs) << "my notes";
    // One command that reads and one that writes; both must refuse the file and leave its bytes
    // alone. Only the first list names its type, from which the loop's element type is deduced.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--stats"}, {"--import-solves", kData + "/twisty-sample.txt"}}) {
        ExpectOneErrorLine(Carry(notOurs, args), "is not a database");
        EXPECT_EQ(ReadFile(notOurs), "my notes");
    }
}

// The built program with XDG_DATA_HOME in a temporary folder and no display.
Ran RunProgram(const std::string& dataHome, const std::vector<std::string>& args)
{
    // Moving the data folder keeps the run away from the database of whoever runs the tests.
    return RunWithoutDisplay(VANTOR_PROGRAM, args, {"XDG_DATA_HOME=" + dataHome});
}

TEST(SolvesCommand, TheProgramWithoutADisplay)
{
    Folder folder;
    const std::string data = folder.File("data");
    const Ran imported = RunProgram(data, {"--import-solves", kData + "/cstimer-sample.json"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("Added 4 solves"), std::string::npos) << imported.out;
    EXPECT_EQ(imported.err, "");
    EXPECT_FALSE(ReadFile(data + "/vantor/solves.sqlite").empty());

    // A second process, so the solves must have reached the disk. Three rows are the heading,
    // 3x3x3 and 4x4x4.
    const Ran stats = RunProgram(data, {"--stats"});
    EXPECT_EQ(stats.status, 0) << stats.err;
    EXPECT_EQ(Table(stats.out).size(), 3u) << stats.out;

    const Ran bad = RunProgram(data, {"--import-solves", kData + "/nonexistent.json"});
    EXPECT_EQ(bad.status, kUsageErrorStatus);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << bad.err;
}

} // namespace
