// The command line: what each form of it asks for, the files it refuses,
// and the built program answering --help, --version and mistakes with no
// display at all.
#include "app/CommandLine.h"
#include "app/SolveCommand.h"
#include "core/MovesFile.h"
#include "model/Notation.h"
#include "model/Stickers.h"
#include "solver/TableCache.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Action = CommandLine::Action;
// A twist as plain numbers: layers bitmask and axis code.
using Action2 = std::pair<int, int>;

// A fresh folder, open to every user, for one test's files.
class Files : public TempFolder {
public:
    Files() : TempFolder("vantor-cli"), dir(path) { chmod(dir.c_str(), 0755); }
    std::string Write(const std::string& name, const std::string& bytes, mode_t mode = 0644)
    {
        const std::string file = File(name);
        WriteFile(file, bytes);
        chmod(file.c_str(), mode);
        return file;
    }
    std::string Path(const std::string& name) const { return File(name); }

    const std::string dir;
};

CommandLine Parse(const std::vector<std::string>& args)
{
    std::vector<const char*> argv{"/some/where/vantor-build"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::string Joined(const std::vector<std::string>& args)
{
    std::string s;
    for (const std::string& a : args)
        s += "[" + a + "]";
    return s;
}

void ExpectOneErrorLine(const CommandLine& line, const std::string& mentions)
{
    EXPECT_EQ(line.action, Action::Error);
    EXPECT_EQ(line.text.rfind("vantor: ", 0), 0u) << line.text;
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(mentions), std::string::npos) << line.text;
}

// What ScriptFileProblem says about `path` to a user who is not root (root
// reads every file): run in a child process with the ids of "nobody".
std::string ProblemForUnprivilegedUser(const std::string& path)
{
    if (geteuid() != 0)
        return ScriptFileProblem(path);
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string answer = "could not drop privileges";
        if (setgid(65534) == 0 && setuid(65534) == 0)
            answer = ScriptFileProblem(path);
        const ssize_t written = write(channel[1], answer.data(), answer.size());
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string answer;
    char buffer[256];
    ssize_t got;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answer;
}

TEST(CommandLine, NoArgumentsStartsAsEver)
{
    const CommandLine line = Parse({});
    EXPECT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.size, 0);
    EXPECT_TRUE(line.file.empty());
    EXPECT_FALSE(line.moves.has_value());
}

TEST(CommandLine, HelpAndVersion)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--size", "5", "--help"}}) {
        const CommandLine line = Parse(args);
        EXPECT_EQ(line.action, Action::Help) << Joined(args);
        for (const char* part : {"Usage: vantor ", "--size", "--moves", "--version", "FILE"})
            EXPECT_NE(line.text.find(part), std::string::npos) << part << " in\n" << line.text;
    }
    const CommandLine version = Parse({"--version"});
    EXPECT_EQ(version.action, Action::Version);
    EXPECT_EQ(version.text, std::string("vantor ") + VANTOR_VERSION + "\n");
}

TEST(CommandLine, SizesTwoToEight)
{
    const struct {
        std::vector<std::string> args;
        int size;
    } valid[] = {
        {{"--size", "2"}, 2},
        {{"--size", "5"}, 5},
        {{"--size=8"}, 8},
        {{"--size", "3"}, 3},
    };
    for (const auto& c : valid) {
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, Action::Run) << Joined(c.args) << ": " << line.text;
        EXPECT_EQ(line.size, c.size) << Joined(c.args);
    }
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } invalid[] = {
        {{"--size", "1"}, "2 to 8"},
        {{"--size", "9"}, "2 to 8"},
        {{"--size", "0"}, "2 to 8"},
        {{"--size=-3"}, "2 to 8"},
        {{"--size", "99999999999999999999"}, "size"},
        {{"--size", "five"}, "five"},
        {{"--size", "5x"}, "5x"},
        {{"--size"}, "size"},
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(Joined(c.args));
        ExpectOneErrorLine(Parse(c.args), c.mentions);
    }
}

TEST(CommandLine, BadOptionsAndExtraFiles)
{
    Files files;
    const std::string a = files.Write("a.dem", "1j\n");
    const std::string b = files.Write("b.dem", "2k\n");
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "bogus"},
        {{"-x"}, "x"},
        {{"--version=3"}, "version"},
        {{a, b}, "b.dem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        ExpectOneErrorLine(Parse(c.args), c.mentions);
    }
}

TEST(CommandLine, FileToPlay)
{
    Files files;
    const std::string script = files.Write("superflip.dem", "3N\n1j\n");
    const std::string log = files.Write("Saved.LOG", "3N\n 1j\n");
    const std::string dashed = files.Write("-dashed.dem", "1j\n");
    const std::string unicode = files.Write("w\xc3\xbcrfel.dem", "1j\n");
    const struct {
        std::vector<std::string> args;
        std::string file;
        int size;
    } cases[] = {
        {{script}, script, 0},
        {{"--size", "4", log}, log, 4},
        {{log, "--size", "6"}, log, 6},
        {{"--", dashed}, dashed, 0},
        {{unicode}, unicode, 0},
    };
    for (const auto& c : cases) {
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, Action::Run) << Joined(c.args) << ": " << line.text;
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.size, c.size);
    }
}

TEST(CommandLine, FilesThatCannotBePlayed)
{
    Files files;
    const std::string fifo = files.Path("pipe.dem");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string folder = files.Path("folder.dem");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string loop = files.Path("loop.dem");
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    const struct {
        std::string path;
        std::string mentions;
    } cases[] = {
        {files.Path("missing.dem"), std::strerror(ENOENT)},
        {folder, "folder"},
        {fifo, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {loop, std::strerror(ELOOP)},
        {"", std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const CommandLine line = Parse({c.path});
        ExpectOneErrorLine(line, c.mentions);
        EXPECT_NE(line.text.find(c.path), std::string::npos) << line.text;
    }
    // The files themselves were not touched.
    struct stat info;
    EXPECT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// File names are bytes: one that is not UTF-8 opens the file of that name,
// not another decoded from it, and messages show its bad bytes escaped.
TEST(CommandLine, FileNamesArePassedAsTheBytesTheyAre)
{
    Files files;
    const struct {
        std::string name;
        std::string shown; // in a message
    } cases[] = {
        {"bad\xff.dem", "bad\\xff.dem"},
        {"only\xe9.dem", "only\\xe9.dem"},
        {"w\xc3\xbcrfel.dem", "w\xc3\xbcrfel.dem"},
        {"moves\xff.txt", "moves\\xff.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string path = files.Write(c.name, c.name.find(".txt") != std::string::npos ? "R\n" : "1j\n");
        const CommandLine line = Parse({path});
        ASSERT_EQ(line.action, Action::Run) << line.text;
        if (IsNotationFile(path)) {
            ASSERT_TRUE(line.moves.has_value());
            EXPECT_EQ(line.moves->size(), 1u);
            EXPECT_EQ(line.movesName, path);
        } else {
            EXPECT_EQ(line.file, path);
        }
        // Also after "--" and as --import-solves' value.
        EXPECT_EQ(Parse({"--", path}).action, Action::Run);
        EXPECT_EQ(Parse({"--import-solves=" + path}).file, path);
        // The same name, missing: said with the bad byte escaped.
        const std::string missing = files.Path("missing-" + c.name);
        const CommandLine refused = Parse({missing});
        ExpectOneErrorLine(refused, std::strerror(ENOENT));
        EXPECT_NE(refused.text.find("missing-" + c.shown), std::string::npos) << refused.text;
    }
    // Moves with a byte that is no UTF-8 are refused where it stands.
    ExpectOneErrorLine(Parse({"--moves", "R \xff U"}), "--moves: line 1, column 3: unexpected '\\xff'");
}

// One rule for size comments: any stated size but 2x2x2..8x8x8 is refused
// with its line and column, with or without --size.
TEST(CommandLine, SizeCommentsOutsideTwoToEightAreRefusedAlike)
{
    Files files;
    const struct {
        std::string comment;
        std::string says;
    } cases[] = {
        {"// 0x0x0", "no 0x0x0 cube"},
        {"// 1x1x1", "no 1x1x1 cube"},
        {"// 9x9x9", "no 9x9x9 cube"},
        {"// 100x100x100", "no 100x100x100 cube"},
        {"// 4x4x5", "a size of 4x4x5 is no cube of NxNxN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        const std::string path = files.Write("sized.txt", "\n" + c.comment + "\nR\n");
        ExpectOneErrorLine(Parse({path}), path + ": line 2, column 4: " + c.says);
        ExpectOneErrorLine(Parse({"--size", "4", path}), path + ": line 2, column 4: " + c.says);
    }
}

// A file of moves is measured before it is read: a huge one is refused
// without reading it (a sparse file of 200 MB takes no room on disk, but
// reading it whole would take 200 MB of memory).
TEST(CommandLine, HugeMovesFileIsRefusedWithoutReadingIt)
{
    Files files;
    const std::string path = files.Path("huge.txt");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(200) << 20), 0);
    close(fd);
    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    ExpectOneErrorLine(Parse({path}), "too large for a file of moves (more than 4 MB)");
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 50 * 1024) << "kB more at the peak";
    // Just over the bound is refused too; just under it is read.
    const std::string over = files.Write("over.txt", std::string(kLargestMovesFile + 1, ' '));
    ExpectOneErrorLine(Parse({over}), "too large");
    const std::string under = files.Write("under.txt", std::string(kLargestMovesFile - 2, ' ') + "R\n");
    EXPECT_EQ(Parse({under}).moves->size(), 1u);
}

TEST(CommandLine, UnreadableFileIsRefused)
{
    Files files;
    const std::string secret = files.Write("secret.dem", "1j\n", 0);
    EXPECT_EQ(ProblemForUnprivilegedUser(secret), std::strerror(EACCES));
    const std::string open = files.Write("open.dem", "1j\n", 0644);
    EXPECT_EQ(ProblemForUnprivilegedUser(open), "");
}

// Moves in standard notation, checked against the real puzzle's turns (on
// an n-cube: R = (bit n-1, -2), U = (bit n-1, -3), F = (bit n-1, -1);
// x turns the whole cube as R; a prime turns the other way).
TEST(CommandLine, MovesInStandardNotation)
{
    Files files;
    const std::string sized = files.Write("sized.TXT", "// 4x4x4\nR\n");
    const std::string plain = files.Write("plain.txt", "U2 // a comment\n");
    const struct {
        std::vector<std::string> args;
        int size;
        std::vector<Action2> moves;
        std::string name;
    } cases[] = {
        {{"--moves", "R U R' U'"}, 0, {{4, -2}, {4, -3}, {4, +2}, {4, +3}}, "--moves"},
        {{"--size", "4", "--moves", "R 2R"}, 4, {{8, -2}, {4, -2}}, "--moves"},
        {{"--moves", "x F'"}, 0, {{7, -2}, {4, +1}}, "--moves"},
        {{"--moves", ""}, 0, {}, "--moves"},
        {{sized}, 4, {{8, -2}}, sized},
        {{"--size", "5", sized}, 5, {{16, -2}}, sized},
        {{plain}, 3, {{4, -3}, {4, -3}}, plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const CommandLine line = Parse(c.args);
        ASSERT_EQ(line.action, Action::Run) << line.text;
        EXPECT_EQ(line.size, c.size);
        EXPECT_TRUE(line.file.empty()) << "notation is not played as keys";
        ASSERT_TRUE(line.moves.has_value());
        std::vector<Action2> got;
        for (const RubikCube::Action& a : *line.moves)
            got.push_back({a.layers, a.axis});
        EXPECT_EQ(got, c.moves);
        EXPECT_EQ(line.movesName, c.name);
    }
}

TEST(CommandLine, NotationThatCannotBePlayed)
{
    Files files;
    const std::string bad = files.Write("bad.txt", "R\nU Q\n");
    const std::string big = files.Write("big.txt", "// 9x9x9\nR\n");
    const std::string script = files.Write("script.dem", "1j\n");
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--moves", "Q"}, "--moves: line 1, column 1: "},
        {{"--moves", "R 4R"}, "--moves: line 1, column 3: "},
        {{"--size", "2", "--moves", "M"}, "--moves: line 1, column 1: "},
        {{"--moves"}, "moves"},
        {{bad}, bad + ": line 2, column 3: "},
        {{big}, big + ": line 1, column 4: no 9x9x9 cube in this program"},
        {{"--moves", "R", script}, "--moves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        ExpectOneErrorLine(Parse(c.args), c.mentions);
    }
    EXPECT_TRUE(IsNotationFile("a.txt"));
    EXPECT_TRUE(IsNotationFile("/x/A.Txt"));
    EXPECT_FALSE(IsNotationFile("a.dem"));
    EXPECT_FALSE(IsNotationFile("txt"));
}

TEST(CommandLine, SolveOptions)
{
    Files files;
    const std::string scrambles = files.Write("scrambles.txt", "R U\n");
    const std::string named = files.Write("scrambles.dem", "R U\n");
    const struct {
        std::vector<std::string> args;
        std::string file;
        int size;
    } cases[] = {
        {{"--solve"}, "", 0},
        {{"--solve", "-"}, "", 0},
        {{"--solve", "--size", "4"}, "", 4},
        {{"--solve", scrambles}, scrambles, 0},
        {{"--size=7", scrambles, "--solve"}, scrambles, 7},
        {{"--solve", named}, named, 0},   // any name: the file holds notation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const CommandLine line = Parse(c.args);
        ASSERT_EQ(line.action, Action::Solve) << line.text;
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.size, c.size);
        EXPECT_FALSE(line.moves.has_value());
    }
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } bad[] = {
        {{"--solve", "--moves", "R"}, "--moves"},
        {{"--solve", "--size", "9"}, "2 to 8"},
        {{"--solve", files.Path("missing.txt")}, std::strerror(ENOENT)},
        {{"--solve", files.dir}, "folder"},
        {{"--solve", scrambles, named}, "scrambles.dem"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(Joined(c.args));
        ExpectOneErrorLine(Parse(c.args), c.mentions);
    }
    const CommandLine help = Parse({"--help"});
    for (const char* part : {"--solve", "down-left-back corner", "centres"})
        EXPECT_NE(help.text.find(part), std::string::npos) << part;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each solution, played after its scramble on an n-cube, leaves it solved.
void ExpectSolutionsSolve(int n, const std::vector<std::string>& scrambles, const std::string& out)
{
    const std::vector<std::string> solutions = Lines(out);
    ASSERT_EQ(solutions.size(), scrambles.size()) << out;
    for (size_t i = 0; i < scrambles.size(); ++i) {
        SCOPED_TRACE(scrambles[i] + " / " + solutions[i]);
        const ParsedMoves scramble = ParseMoves(scrambles[i], n);
        const ParsedMoves solution = ParseMoves(solutions[i], n);
        ASSERT_FALSE(scramble.error);
        ASSERT_FALSE(solution.error) << solution.error->message;
        RubikCube cube(n);
        for (const auto* twists : {&scramble.twists, &solution.twists})
            for (const RubikCube::Action& a : *twists)
                cube.Twist(a);
        EXPECT_TRUE(IsSolved(cube));
    }
}

// The scrambles as the solver reads them: sizes from the option, the first
// line's comment or neither; blank and comment lines; lines that cannot be
// read, after which nothing more is solved.
TEST(SolveCommand, SolvesLineByLine)
{
    const struct {
        std::string input;
        int size;                          // as --size gives it, 0 for none
        int n;                             // the size solved
        std::vector<std::string> scrambles;   // the lines that get a solution
        int status;
        std::string err;                   // what the error line holds
    } cases[] = {
        {"R U R' U'\nF2 D\n", 0, 3, {"R U R' U'", "F2 D"}, 0, ""},
        {"// 2x2x2\nR U F'\n", 0, 2, {"R U F'"}, 0, ""},
        {"// 5x5x5\n2R u'\n3-4Fw\n", 0, 5, {"2R u'", "3-4Fw"}, 0, ""},
        {"// 5x5x5\nR U\n", 4, 4, {"R U"}, 0, ""},
        {"R 2R\n", 4, 4, {"R 2R"}, 0, ""},
        {"x y R\n\n// just a comment\nL\n", 0, 3, {"x y R", "", "// just a comment", "L"}, 0, ""},
        {"R\r\nU\r\n", 0, 3, {"R\r", "U\r"}, 0, ""},
        {"", 0, 3, {}, 0, ""},
        {"R U\nR Q\nF\n", 0, 3, {"R U"}, 2, "vantor: in: line 2, column 3: "},
        {"// 4x4x4\nR\n[R, U\n", 0, 4, {"R"}, 2, "vantor: in: line 3, column "},
        {"// 2x2x2\nM\n", 0, 2, {}, 2, "vantor: in: line 2, column 1: "},
        {"// 9x9x9\nR\n", 0, 9, {}, 2, "vantor: in: line 1, column 4: no 9x9x9 cube in this program"},
        {"// 4x4x5\nR\n", 3, 9, {}, 2, "vantor: in: line 1, column 4: a size of 4x4x5 is no cube"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        std::istringstream in(c.input);
        std::ostringstream out, err;
        EXPECT_EQ(SolveScrambles(in, "in", c.size, out, err), c.status);
        if (c.err.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_EQ(err.str().rfind(c.err, 0), 0u) << err.str();
            EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
        }
        if (c.n <= 8)
            ExpectSolutionsSolve(c.n, c.scrambles, out.str());
    }
}

// ------------------------------------------------------------ the program

using Outcome = ProgramRun;

// Runs the built program with `args`, `input` on its standard input, and an
// environment without any display. The solver's cache folder is the tests'
// own (so the tables are built once, not for every run) or else a fresh one,
// never the user's.
Outcome RunProgram(const std::vector<std::string>& args, const std::string& input = "")
{
    TempFolder cache("vantor-cache");
    std::vector<std::string> settings;
    if (!std::getenv("XDG_CACHE_HOME"))
        settings.push_back("XDG_CACHE_HOME=" + cache.path);
    return RunWithoutDisplay(VANTOR_PROGRAM, args, settings, input);
}

TEST(Program, HelpAndVersionWithoutADisplay)
{
    const Outcome help = RunProgram({"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("Usage: vantor "), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const Outcome version = RunProgram({"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string("vantor ") + VANTOR_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

TEST(Program, MistakesGiveOneLineAndStatusTwo)
{
    const std::vector<std::string> cases[] = {
        {"--size", "9"},
        {"--bogus"},
        {"/nonexistent/script.dem"},
        {"/"},
        {"--size", "4", "/dev/null"},
    };
    for (const std::vector<std::string>& args : cases) {
        const Outcome run = RunProgram(args);
        EXPECT_EQ(run.status, kUsageErrorStatus) << Joined(args) << ": " << run.err;
        EXPECT_EQ(run.out, "") << Joined(args);
        ASSERT_FALSE(run.err.empty()) << Joined(args);
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << Joined(args) << ": " << run.err;
        EXPECT_EQ(run.err.rfind("vantor: ", 0), 0u) << run.err;
    }
}

// Good arguments reach the toolkit, which then needs the display.
TEST(Program, GoodArgumentsGoOnToTheToolkit)
{
    const Outcome run = RunProgram({"--size", "5"});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.status, kUsageErrorStatus);
    EXPECT_NE(run.err.find("DISPLAY"), std::string::npos) << run.err;
}

// --solve end to end, with no display: scrambles of every size from a file
// with a size comment and from standard input, and a bad line.
TEST(Program, SolvesScramblesWithoutADisplay)
{
    Files files;
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const std::vector<std::string> scrambles = {"R U2 F' L D B2", "Rw 2U' x F 3B2 E"};
        std::vector<std::string> playable;
        for (const std::string& s : scrambles)
            if (!ParseMoves(s, n).error)
                playable.push_back(s);
        std::string text = "// " + std::to_string(n) + "x" + std::to_string(n) + "x" + std::to_string(n) + "\n";
        for (const std::string& s : playable)
            text += s + "\n";
        const std::string path = files.Write("size" + std::to_string(n) + ".txt", text);
        const Outcome run = RunProgram({"--solve", path});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        ExpectSolutionsSolve(n, playable, run.out);
    }

    const Outcome piped = RunProgram({"--solve", "--size", "4"}, "R U\nD' Lw2\n");
    EXPECT_EQ(piped.status, 0) << piped.err;
    ExpectSolutionsSolve(4, {"R U", "D' Lw2"}, piped.out);

    const Outcome bad = RunProgram({"--solve"}, "R U\nF\nR Q\nU\n");
    EXPECT_EQ(bad.status, kUsageErrorStatus);
    ExpectSolutionsSolve(3, {"R U", "F"}, bad.out);
    EXPECT_EQ(bad.err.rfind("vantor: standard input: line 3, column 3: ", 0), 0u) << bad.err;
    EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << bad.err;
}

// The exact distances near the big cubes' centre goals are kept in the
// cache too: written at the first solve, and a damaged, cut short or
// unsound file (sound checksum, but no goal among its entries) is built
// anew and written again as it was, the solutions right as ever.
TEST(Program, NearGoalCacheIsWrittenAndRebuiltWhenBad)
{
    TempFolder cache("vantor-near-goal");
    const std::vector<std::string> settings = {"XDG_CACHE_HOME=" + cache.path};
    const std::vector<std::string> scrambles = {"Rw U2 3Fw' L D Bw2 2R", "U"};
    const std::string input = scrambles[0] + "\n" + scrambles[1] + "\n";
    const Outcome first = RunWithoutDisplay(VANTOR_PROGRAM, {"--solve", "--size", "5"}, settings, input);
    ASSERT_EQ(first.status, 0) << first.err;
    ExpectSolutionsSolve(5, scrambles, first.out);

    const auto path = [&](int stage) {
        return cache.File("vantor/centre-near-goal-" + std::to_string(stage + 1) + ".bin");
    };
    std::string written[3];
    for (int stage = 0; stage < 3; ++stage) {
        written[stage] = ReadFile(path(stage));
        ASSERT_GT(written[stage].size(), 1000u) << stage;
    }
    std::string damaged = written[0];
    damaged[damaged.size() / 2] ^= 0x10;
    WriteFile(path(0), damaged);
    WriteFile(path(1), written[1].substr(0, written[1].size() - 8));
    std::vector<uint8_t> radius{ 3 };
    std::vector<uint64_t> entries{ 6 | uint64_t{ 1 } << 56 };   // a position one turn off, and no goal
    TableFile unsound;
    unsound.Add(radius, 1, 255);
    unsound.AddList(entries, 10, [](uint64_t) { return true; });
    ASSERT_TRUE(unsound.Save(path(2), 1));

    const Outcome second = RunWithoutDisplay(VANTOR_PROGRAM, {"--solve", "--size", "5"}, settings, input);
    ASSERT_EQ(second.status, 0) << second.err;
    ExpectSolutionsSolve(5, scrambles, second.out);
    for (int stage = 0; stage < 3; ++stage)
        EXPECT_TRUE(ReadFile(path(stage)) == written[stage]) << stage;
}

// The list a cache file of the solver's moves holds (its only table), read
// or written as the files are now (version 1); false when it does not load.
constexpr uint32_t kMoveListVersion = 1;

bool ReadMoveList(const std::string& path, std::vector<uint64_t>& entries)
{
    TableFile file;
    file.AddList(entries, size_t{ 1 } << 22, [](uint64_t) { return true; });
    return file.Load(path, kMoveListVersion);
}

void WriteMoveList(const std::string& path, std::vector<uint64_t> entries, uint32_t version)
{
    TableFile file;
    file.AddList(entries, size_t{ 1 } << 22, [](uint64_t) { return true; });
    ASSERT_TRUE(file.Save(path, version)) << path;
}

ino_t FileNumber(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The edge search's moves and which of the centres' commutators make cycles
// are kept in the cache too: written at the first solve and used as they
// are after; a file missing, damaged, cut short, of another version, or
// sound by its checksum but listing a move twice or one that no search
// lists is built anew and written again as it was, the solutions right as
// ever.
TEST(Program, MoveCachesAreWrittenAndRebuiltWhenBad)
{
    TempFolder cache("vantor-moves");
    const std::vector<std::string> settings = {"XDG_CACHE_HOME=" + cache.path};
    const std::vector<std::string> scrambles = {"Rw U2 3Fw' L D Bw2 2R", "U"};
    const std::string input = scrambles[0] + "\n" + scrambles[1] + "\n";
    const auto solve = [&] {
        const Outcome run = RunWithoutDisplay(VANTOR_PROGRAM, {"--solve", "--size", "5"}, settings, input);
        EXPECT_EQ(run.status, 0) << run.err;
        ExpectSolutionsSolve(5, scrambles, run.out);
    };
    // Each file, and an entry that passes the file's own range checks but
    // that no search lists: a move whose B is one quarter turn (which
    // leaves a face across w's axis turned), and a try of frame 0 (they
    // count from 1).
    const struct {
        std::string name;
        uint64_t madeUp;
    } files[] = {
        { "vantor/edge-moves-5-1.bin", 1u << 5 | 3u << 8 },
        { "vantor/centre-commutators-5.bin", 1u << 8 | 2u },
    };
    constexpr size_t kFiles = std::size(files);
    solve();
    std::string written[kFiles];
    ino_t number[kFiles];
    for (size_t f = 0; f < kFiles; ++f) {
        written[f] = ReadFile(cache.File(files[f].name));
        number[f] = FileNumber(cache.File(files[f].name));
        ASSERT_GT(written[f].size(), 1000u) << files[f].name;
    }
    // Used as they are: a file written again would be a new one renamed over.
    solve();
    for (size_t f = 0; f < kFiles; ++f)
        EXPECT_EQ(FileNumber(cache.File(files[f].name)), number[f]) << files[f].name;

    using Spoil = std::function<void(const std::string& path, const std::string& bytes, uint64_t madeUp)>;
    const auto changeList = [](std::function<void(std::vector<uint64_t>&, uint64_t)> change, uint32_t version) {
        return [change, version](const std::string& path, const std::string&, uint64_t madeUp) {
            std::vector<uint64_t> entries;
            ASSERT_TRUE(ReadMoveList(path, entries)) << path;
            change(entries, madeUp);
            WriteMoveList(path, entries, version);
        };
    };
    const std::pair<const char*, Spoil> spoils[] = {
        { "missing", [](const std::string& path, const std::string&, uint64_t) { std::remove(path.c_str()); } },
        { "a bit flipped",
          [](const std::string& path, const std::string& bytes, uint64_t) {
              std::string damaged = bytes;
              damaged[damaged.size() / 2] ^= 0x10;
              WriteFile(path, damaged);
          } },
        { "cut short",
          [](const std::string& path, const std::string& bytes, uint64_t) {
              WriteFile(path, bytes.substr(0, bytes.size() - 8));
          } },
        { "another version", changeList([](std::vector<uint64_t>&, uint64_t) {}, kMoveListVersion + 1) },
        { "a move listed twice",
          changeList([](std::vector<uint64_t>& entries, uint64_t) { entries.insert(entries.begin() + 1, entries[0]); },
                     kMoveListVersion) },
        { "a move made up",
          changeList([](std::vector<uint64_t>& entries, uint64_t madeUp) { entries.insert(entries.begin(), madeUp); },
                     kMoveListVersion) },
    };
    for (const auto& [what, spoil] : spoils) {
        SCOPED_TRACE(what);
        for (size_t f = 0; f < kFiles; ++f)
            spoil(cache.File(files[f].name), written[f], files[f].madeUp);
        solve();
        for (size_t f = 0; f < kFiles; ++f)
            EXPECT_TRUE(ReadFile(cache.File(files[f].name)) == written[f]) << files[f].name;
    }
}

} // namespace
