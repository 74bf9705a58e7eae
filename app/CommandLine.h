// The program's command line: what it asks for, decided before the toolkit
// opens the display, so that --help, --version and mistakes need no screen.
#pragma once

#include "model/RubikCube.h"

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action {
        Run,     // open the window with the options below
        Help,    // print `text` on standard output, exit 0
        Version, // print `text` on standard output, exit 0
        Error,   // print `text` (one line) on standard error, exit 2
        Solve,   // solve the scrambles in `file` (standard input if empty), print the solutions
        // With no display, on the solves database (RunSolvesCommand):
        Stats,        // print the statistics of each size, or of `size`
        ImportSolves, // import `file` (a csTimer export or Twisty Timer backup)
        ExportSolves, // write the current session of `size` (3 if 0) to `file` as CSV
    };
    Action action = Action::Run;
    std::string text;
    // The cube size to start with; 0 keeps the default. A notation file's
    // size comment ("// 4x4x4") gives it when --size does not.
    int size = 0;
    // A keystroke script (.dem, .log or any other name but .txt) to play from
    // the first tick; empty: none. For Solve: the scrambles to solve; for
    // ImportSolves and ExportSolves: the file to read or write.
    std::string file;
    // Twists to play from the first tick, read from --moves or a .txt FILE
    // in standard notation; `movesName` says where they came from.
    std::optional<std::vector<RubikCube::Action>> moves;
    std::string movesName;
};

// Exit status for a command line that cannot be carried out.
constexpr int kUsageErrorStatus = 2;

// Decides what `vantor [--size N] [--moves TEXT] [FILE]`,
// `vantor --solve [--size N] [FILE]`, `--stats [--size N]`,
// `--import-solves FILE`, `--export-solves FILE.csv [--size N]`, --help or
// --version asks for. Checks that the size is 2..8, that FILE is a regular
// file that can be read, and that standard notation parses for the size.
// Error texts start with "vantor: " and are one line.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Why the file at `path` cannot be played (missing, a folder, not a regular
// file, unreadable), or empty when it can be opened.
std::string ScriptFileProblem(const std::string& path);

// True for a file of standard notation (".txt", any case) rather than one of
// the program's keystroke scripts.
bool IsNotationFile(const std::string& path);
