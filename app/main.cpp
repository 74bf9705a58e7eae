// The program's entry point: the command line is read before the toolkit
// starts, since the toolkit ends the program at once when there is no
// display, and --help, --version and mistakes must work without one.
#include "CommandLine.h"
#include "MyApp.h"
#include "SolveCommand.h"
#include "SolvesCommand.h"
#include "store/SolveStore.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <wx/init.h>

namespace {

CommandLine startup;

// The toolkit creates the application object itself, after it has set up a
// log that reports on standard error: an object made earlier would make it
// report a failed start-up (no display) in a message box that cannot open.
wxAppConsole* CreateApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "vantor");
    return new MyApp(startup);
}

// --solve: the scrambles from the file or standard input, no toolkit at all.
int SolveFromCommandLine(const CommandLine& line)
{
    if (line.file.empty())
        return SolveScrambles(std::cin, "standard input", line.size, std::cout, std::cerr);
    std::ifstream in(line.file, std::ios::binary);
    if (!in) {
        std::cerr << "vantor: cannot open " << line.file << "\n";
        return kUsageErrorStatus;
    }
    return SolveScrambles(in, line.file, line.size, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv)
{
    startup = ParseCommandLine(argc, argv);
    switch (startup.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        std::fputs(startup.text.c_str(), stdout);
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "%s\n", startup.text.c_str());
        return kUsageErrorStatus;
    case CommandLine::Action::Stats:
    case CommandLine::Action::ImportSolves:
    case CommandLine::Action::ExportSolves:
        return RunSolvesCommand(startup, SolveStore::StandardPath(), std::cout, std::cerr);
    case CommandLine::Action::Solve:
        return SolveFromCommandLine(startup);
    case CommandLine::Action::Run:
        break;
    }

    // The toolkit sees only the program's name: GTK would take a FILE named
    // like one of its own options (after "--") as that option.
    wxApp::SetInitializerFunction(CreateApp);
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
