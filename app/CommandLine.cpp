// Reading the command line with the toolkit's parser from its base library,
// which needs neither a display nor an application object.
#include "CommandLine.h"

#include "core/MovesFile.h"
#include "model/Notation.h"
#include "model/ShownText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/cmdline.h>
#include <wx/msgout.h>

namespace {

const char kProgram[] = "vantor";

// The parser reports its errors through the message output, which without
// an application object does not exist yet; this one keeps them.
class CollectedMessages : public wxMessageOutput {
public:
    CollectedMessages() : previous(wxMessageOutput::Set(this)) {}
    ~CollectedMessages() override { wxMessageOutput::Set(previous); }
    void Output(const wxString& text) override { collected += text; }
    // The first line of what was reported.
    std::string FirstLine() const
    {
        const std::string all = collected.utf8_string();
        return all.substr(0, all.find('\n'));
    }

private:
    wxMessageOutput* previous;
    wxString collected;
};

const wxCmdLineEntryDesc kOptions[] = {
    { wxCMD_LINE_SWITCH, "h", "help", "show this help and exit",
      wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP },
    { wxCMD_LINE_SWITCH, nullptr, "version", "show the version and exit",
      wxCMD_LINE_VAL_NONE, 0 },
    { wxCMD_LINE_OPTION, nullptr, "size", "start with a cube of this size, 2 to 8",
      wxCMD_LINE_VAL_NUMBER, 0 },
    { wxCMD_LINE_OPTION, nullptr, "moves", "play these moves in standard notation (R U R' U')",
      wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, nullptr, "solve", "print a solution for each scramble in FILE, with no window",
      wxCMD_LINE_VAL_NONE, 0 },
    { wxCMD_LINE_SWITCH, nullptr, "stats", "print the statistics of your solves and exit",
      wxCMD_LINE_VAL_NONE, 0 },
    { wxCMD_LINE_OPTION, nullptr, "import-solves", "import a csTimer export or Twisty Timer backup and exit",
      wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_OPTION, nullptr, "export-solves", "write the current session (of --size, or 3x3x3) as CSV and exit",
      wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_PARAM, nullptr, nullptr, "FILE",
      wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL },
    wxCMD_LINE_DESC_END
};

CommandLine Outcome(CommandLine::Action action, const std::string& text)
{
    CommandLine line;
    line.action = action;
    line.text = text;
    return line;
}

CommandLine Error(const std::string& text)
{
    return Outcome(CommandLine::Action::Error, std::string(kProgram) + ": " + text);
}

// The arguments as the toolkit's parser sees them, and their bytes as given.
// The parser decodes what it is given by the locale, so a file name that is
// not UTF-8 (or any non-ASCII text under the C locale) would come back as
// another name. Each argument, or the value after "--option=", that is not
// plain ASCII goes to the parser as a placeholder, and the original bytes are
// taken back from it.
class Arguments {
public:
    Arguments(int argc, const char* const* argv)
    {
        // The usage and the messages always name the program "vantor",
        // however it was started.
        held.emplace_back(kProgram);
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
            const size_t valueAt = equals == std::string::npos ? 0 : equals + 1;
            if (IsAscii(arg)) {
                held.push_back(arg);
                continue;
            }
            const std::string placeholder = kPlaceholder + std::to_string(originals.size());
            originals.push_back(arg.substr(valueAt));
            held.push_back(arg.substr(0, valueAt) + placeholder);
        }
        for (const std::string& arg : held)
            pointers.push_back(arg.c_str());
    }

    // The bytes of an argument or option value the parser gave back.
    std::string Bytes(const wxString& parsed) const
    {
        const std::string text = parsed.utf8_string();
        if (text.rfind(kPlaceholder, 0) == 0) {
            const std::string index = text.substr(std::string(kPlaceholder).size());
            if (!index.empty() && index.find_first_not_of("0123456789") == std::string::npos &&
                std::stoul(index) < originals.size())
                return originals[std::stoul(index)];
        }
        return text;
    }

    std::vector<const char*> pointers;

private:
    static bool IsAscii(const std::string& s)
    {
        return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    // Unlikely to be typed; ASCII, so the parser passes it unchanged.
    static constexpr const char* kPlaceholder = "\x01vantor-argument-";
    std::vector<std::string> held;
    std::vector<std::string> originals;
};

std::string HelpText(const wxCmdLineParser& parser)
{
    return parser.GetUsageString().utf8_string() +
           "\nFILE is a move script (.dem) or a saved log (.log), or moves in standard\n"
           "notation (.txt), played from the start. With no arguments the program\n"
           "starts with a solved 3x3x3 cube.\n"
           "\n"
           "With --solve, FILE (or standard input, when there is no FILE or it is -)\n"
           "holds scrambles in standard notation, one a line; a first line \"// 4x4x4\"\n"
           "gives the size unless --size does (else 3). Each line gets one line of\n"
           "moves that, played after its scramble, leaves the cube solved: odd sizes\n"
           "with their centres where the scramble left them, even sizes with the\n"
           "down-left-back corner piece where the scramble left it, so the solved cube\n"
           "may stand turned as a whole. A line that cannot be read ends the run with\n"
           "its number on standard error and exit status 2.\n"
           "\n"
           "--stats, --import-solves and --export-solves need no display: they work on\n"
           "the solves kept in $XDG_DATA_HOME/vantor/solves.sqlite and exit.\n";
}

// Reads `text` as standard notation for `line` (for the size its comment
// states when `followStated`), or gives the reason it cannot be played,
// prefixed with `where`.
std::string ReadMoves(CommandLine& line, const std::string& text, const std::string& where, bool followStated)
{
    MovesText read = ReadMovesText(text, line.size ? line.size : 3, followStated);
    if (read.error)
        return Escaped(where) + ": " + DescribeError(*read.error);
    if (followStated)
        line.size = read.size;
    line.moves = std::move(read.twists);
    line.movesName = where;
    return std::string();
}

// Why a FILE named on the command line cannot be opened, as the error line
// but for the program's name, or empty when it is a regular file.
std::string CannotOpen(const std::string& path)
{
    const std::string problem = RegularFileProblem(path);
    return problem.empty() ? std::string() : "cannot open " + Escaped(path) + ": " + problem;
}

// Checks FILE and, for standard notation, reads its moves into `line`.
// Gives the whole error line but for the program's name, or empty.
std::string TakeFile(CommandLine& line, const std::string& path)
{
    const std::string problem = CannotOpen(path);
    if (!problem.empty())
        return problem;
    if (!IsNotationFile(path)) {
        line.file = path;
        return std::string();
    }
    std::string text;
    const std::string unread = ReadMovesFile(path, text);
    if (!unread.empty())
        return "cannot read " + Escaped(path) + ": " + unread;
    // The file's own size comment ("// 4x4x4") gives the size, unless
    // --size has given one.
    return ReadMoves(line, text, path, line.size == 0);
}

// --stats, --import-solves or --export-solves, alone or with --size.
CommandLine SolvesOptions(const wxCmdLineParser& parser, CommandLine line, const Arguments& args)
{
    wxString importFile, exportFile;
    const bool stats = parser.Found("stats");
    const bool importing = parser.Found("import-solves", &importFile);
    const bool exporting = parser.Found("export-solves", &exportFile);
    if (stats + importing + exporting > 1)
        return Error("--stats, --import-solves and --export-solves go one at a time");
    if (parser.Found("moves") || parser.Found("solve") || parser.GetParamCount() > 0)
        return Error("--stats, --import-solves and --export-solves take no --moves, --solve or FILE");
    if (importing && line.size != 0)
        return Error("--import-solves takes the sizes from the file, not from --size");
    line.action = stats ? CommandLine::Action::Stats
                  : importing ? CommandLine::Action::ImportSolves
                              : CommandLine::Action::ExportSolves;
    if (stats)
        return line;
    line.file = args.Bytes(importing ? importFile : exportFile);
    if (line.file.empty())
        return Error(std::string(importing ? "--import-solves" : "--export-solves") + " needs a file name");
    return line;
}

// --solve: the file of scrambles (none or "-": standard input), checked.
CommandLine SolveOptions(const wxCmdLineParser& parser, CommandLine line, const Arguments& args)
{
    if (parser.Found("moves"))
        return Error("--moves and --solve cannot go together; give the scrambles in FILE or on standard input");
    line.action = CommandLine::Action::Solve;
    if (parser.GetParamCount() == 0)
        return line;
    const std::string path = args.Bytes(parser.GetParam(0));
    if (path == "-")
        return line;
    const std::string problem = CannotOpen(path);
    if (!problem.empty())
        return Error(problem);
    line.file = path;
    return line;
}

// The size, moves and file of a command line that parsed, each checked.
CommandLine RunOptions(const wxCmdLineParser& parser, const Arguments& args)
{
    CommandLine line;
    long size = 0;
    if (parser.Found("size", &size)) {
        if (size < 2 || size > 8)
            return Error("--size must be 2 to 8, not " + std::to_string(size));
        line.size = static_cast<int>(size);
    }
    if (parser.Found("stats") || parser.Found("import-solves") || parser.Found("export-solves"))
        return SolvesOptions(parser, line, args);
    if (parser.Found("solve"))
        return SolveOptions(parser, line, args);

    wxString moves;
    const bool movesGiven = parser.Found("moves", &moves);
    if (movesGiven && parser.GetParamCount() > 0)
        return Error("--moves and a FILE cannot be played both; give one of them");
    if (movesGiven) {
        const std::string problem = ReadMoves(line, args.Bytes(moves), "--moves", false);
        if (!problem.empty())
            return Error(problem);
    }

    if (parser.GetParamCount() > 0) {
        const std::string problem = TakeFile(line, args.Bytes(parser.GetParam(0)));
        if (!problem.empty())
            return Error(problem);
    }
    return line;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    // The usage and the messages always name the program "vantor", however
    // it was started.
    const Arguments args(argc, argv);
    CollectedMessages messages;
    wxCmdLineParser parser(kOptions, static_cast<int>(args.pointers.size()),
                           const_cast<char**>(args.pointers.data()));
    parser.SetLogo(wxString::Format("Vantor %s, a simulator of the NxNxN twisting cube.\n",
                                    VANTOR_VERSION));
    const int parsed = parser.Parse(false);
    if (parsed < 0)
        return Outcome(CommandLine::Action::Help, HelpText(parser));
    if (parsed > 0) {
        const std::string what = messages.FirstLine();
        return Error((what.empty() ? std::string("bad command line") : what) +
                     " (see vantor --help)");
    }
    if (parser.Found("version"))
        return Outcome(CommandLine::Action::Version,
                       std::string(kProgram) + " " + VANTOR_VERSION + "\n");
    return RunOptions(parser, args);
}

std::string ScriptFileProblem(const std::string& path)
{
    return RegularFileProblem(path);
}

bool IsNotationFile(const std::string& path)
{
    const std::string suffix = ".txt";
    if (path.size() < suffix.size())
        return false;
    return std::equal(suffix.rbegin(), suffix.rend(), path.rbegin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}
