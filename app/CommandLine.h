// The program's command line: what it asks for, decided before the toolkit
// opens the display, so that --help, --version and mistakes need no screen.
#pragma once

#include <optional>
#include <string>

struct CommandLine {
    enum class Action {
        Run,     // open the window with the options below
        Help,    // print `text` on standard output, exit 0
        Version, // print `text` on standard output, exit 0
        Error,   // print `text` (one line) on standard error, exit 2
    };
    Action action = Action::Run;
    std::string text;
    int size = 0;                      // cube size to start with; 0 keeps the default
    std::optional<std::string> moves; // standard notation to play at start
    std::string file;                  // script to play from the first tick; empty: none
};

// Exit status for a command line that cannot be carried out.
constexpr int kUsageErrorStatus = 2;

// Decides what `vantor [--size N] [--moves TEXT] [FILE]`, --help or
// --version asks for. Checks that FILE is a regular file that can be read,
// and that the size is 2..8. Error texts start with "vantor: ".
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Why the script at `path` cannot be played (missing, a folder, not a
// regular file, unreadable), or empty when it can be opened.
std::string ScriptFileProblem(const std::string& path);

// Why `text` cannot be played as standard notation on a cube of size `n`,
// or empty when it can.
std::string MovesProblem(const std::string& text, int n);

// True for a file that holds standard notation (".txt", any case) rather
// than the program's keystroke scripts.
bool IsNotationFile(const std::string& path);
