// --stats, --import-solves and --export-solves: the solves database read and
// written from the command line, before any toolkit starts.
#include "SolvesCommand.h"

#include "store/SolveFiles.h"
#include "store/SolveStore.h"
#include "store/Statistics.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Carries out one request on the solves database from the command line: a table of times by cube
// size, an import from a file or an export of a session. RunSolvesCommand opens the store, goes no
// further if it is not usable, and hands it to Stats, Import or Export. The store reports trouble
// through Problem(), so these look there after a read or when an optional comes back empty. Errors
// end in Failure, which writes one line and gives the exit status to return.
int Failure(std::ostream& err, const std::string& text)
{
    err << "vantor: " << text << '\n';
    return kUsageErrorStatus;
}

std::string SizeName(int size)
{
    const std::string n = std::to_string(size);
    return n + "x" + n + "x" + n;
}

// One line of the table: columns right-aligned under their names.
std::string Row(const std::vector<std::string>& cells)
{
    char line[160];
    // Needs eight cells, as the indexes are not checked. The widths are minimums, so a longer text
    // pushes the columns after it to the right.
    std::snprintf(line, sizeof line, "%-6s %7s %8s %8s %8s %8s %8s %8s\n", cells[0].c_str(),
                  cells[1].c_str(), cells[2].c_str(), cells[3].c_str(), cells[4].c_str(),
                  cells[5].c_str(), cells[6].c_str(), cells[7].c_str());
    return line;
}

int Stats(SolveStore& store, int onlySize, std::ostream& out, std::ostream& err)
{
    std::vector<int> sizes = store.SizesWithSolves();
    if (!store.Problem().empty())
        return Failure(err, store.Problem());
    // A size that was asked for gets its row even with no solves, with a count of 0.
    if (onlySize != 0)
        sizes = {onlySize};
    out << Row({"size", "solves", "best", "mo3", "ao5", "ao12", "ao50", "ao100"});
    for (int size : sizes) {
        std::vector<SolveTime> times;
        for (const SolveRecord& solve : store.SolvesOfSize(size))
            times.push_back(CountedMillis(solve.millis, solve.penalty));
        // Checked before the row is written, so that solves that could not be read do not show as
        // a size without solves.
        if (!store.Problem().empty())
            return Failure(err, store.Problem());
        SessionStats stats;
        stats.Reset(times);
        std::vector<std::string> cells = {SizeName(size), std::to_string(times.size()),
                                          stats.BestSingle().Text()};
        // Fills the columns after the first three, so the order of kAverages has to match the
        // names in the heading.
        for (Average average : kAverages)
            cells.push_back(stats.Current(average).Text());
        out << Row(cells);
    }
    return 0;
}

int Import(SolveStore& store, const std::string& path, std::ostream& out, std::ostream& err)
{
    const std::string problem = ScriptFileProblem(path);
    if (!problem.empty())
        return Failure(err, "cannot open " + path + ": " + problem);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Failure(err, "cannot read " + path);
    const SolvesFile file = ReadSolvesFile(bytes);
    if (!file.error.empty())
        return Failure(err, path + ": " + file.error + "; nothing imported");
    const std::optional<ImportCount> count = store.Import(file.solves);
    if (!count)
        return Failure(err, store.Problem() + "; nothing imported");
    out << "Added " << count->added << (count->added == 1 ? " solve" : " solves") << " from " << path
        << " (" << file.format << ")";
    if (count->duplicates > 0)
        out << "; " << count->duplicates << " already there";
    if (file.otherPuzzles > 0)
        out << "; " << file.otherPuzzles << " of other puzzles skipped";
    out << ".\n";
    return 0;
}

int Export(SolveStore& store, int size, const std::string& path, std::ostream& out, std::ostream& err)
{
    const std::optional<Session> session = store.CurrentSession(size);
    if (!session)
        return Failure(err, store.Problem());
    const std::vector<SolveRecord> solves = store.SessionSolves(session->id, true);
    if (!store.Problem().empty())
        return Failure(err, store.Problem());
    // Opened only after the solves are read, since truncation would otherwise empty an existing
    // file when the database fails.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return Failure(err, "cannot write " + path);
    WriteCsv(file, solves);
    // Closing flushes what is still buffered, so a write that fails late, on a full disk for
    // example, shows in the test below.
    file.close();
    if (!file)
        return Failure(err, "cannot write " + path);
    out << "Wrote " << solves.size() << (solves.size() == 1 ? " solve" : " solves") << " of "
        << SizeName(size) << " session \"" << session->name << "\" to " << path << ".\n";
    return 0;
}

} // namespace

int RunSolvesCommand(const CommandLine& line, const std::string& databasePath, std::ostream& out,
                     std::ostream& err)
{
    SolveStore store(databasePath);
    if (!store.Usable())
        return Failure(err, store.Problem());
    switch (line.action) {
    case CommandLine::Action::Stats:
        return Stats(store, line.size, out, err);
    case CommandLine::Action::ImportSolves:
        return Import(store, line.file, out, err);
    case CommandLine::Action::ExportSolves:
        return Export(store, line.size ? line.size : 3, line.file, out, err);
    default:
        break;
    }
    return Failure(err, "no solves command");
}
