// The solves database at 100 000 solves: importing a csTimer export of that
// many, reading a session's solves and working out its figures (what the
// Statistics window and --stats do first), and one new solve stored with
// the figures brought up to date. No display needed.
//
//   solves_bench [solves]     (default 100000)
#include "store/SolveFiles.h"
#include "store/SolveStore.h"
#include "store/Statistics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double Seconds()
{
    using namespace std::chrono;
    // The steady clock never steps back, so the difference of two readings is a true interval; one
    // reading alone means nothing.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A csTimer export of one 3x3x3 session with `count` solves a minute apart,
// one in 40 a DNF and one in 25 a +2.
std::string CsTimerExport(int count)
{
    // The fixed seed gives the same scrambles and times on each run, so runs can be compared.
    std::mt19937 random(22);
    std::normal_distribution<double> millis(14000, 2500);
    const char* moves[] = {"R", "L", "U", "D", "F", "B"};
    const char* turns[] = {"", "'", "2"};
    std::string json = "{\"session1\":[";
    for (int i = 0; i < count; ++i) {
        std::string scramble;
        for (int m = 0; m < 20; ++m)
            scramble += std::string(m ? " " : "") + moves[random() % 6] + turns[random() % 3];
        // The DNF test comes first and wins where both match: i = 199 is 39 modulo 40 and 24
        // modulo 25, and becomes a DNF (-1), not a +2 (2000 ms).
        const int penalty = i % 40 == 39 ? -1 : i % 25 == 24 ? 2000 : 0;
        // One entry reads [[penalty, milliseconds], "scramble", "comment", start in seconds], with
        // a comma before all but the first. The floor of 3000 ms keeps the tail of the normal
        // distribution from giving tiny or negative times.
        json += (i ? ",[[" : "[[") + std::to_string(penalty) + "," +
                std::to_string(std::max(3000L, std::lround(millis(random)))) + "],\"" + scramble +
                "\",\"\"," + std::to_string(1600000000L + 60L * i) + "]";
    }
    // sessionData is itself JSON held in a string, so its quotes must reach the file escaped;
    // hence the doubled escapes here.
    return json + "],\"properties\":{\"sessionData\":\"{\\\"1\\\":{\\\"name\\\":\\\"Bench\\\",\\\"opt\\\":{}}}\"}}";
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    char folder[] = "/tmp/vantor-solves-bench.XXXXXX";
    // mkdtemp writes the real name over the X's, so folder has to be a writable array and is read
    // only after this call.
    if (!mkdtemp(folder))
        return 1;
    const std::string path = std::string(folder) + "/solves.sqlite";

    // Made before the clock starts, so the cost of generating the text stays out of the reading
    // time.
    const std::string json = CsTimerExport(count);
    double start = Seconds();
    const SolvesFile file = ReadSolvesFile(json);
    const double parsed = Seconds() - start;
    if (!file.error.empty()) {
        std::fprintf(stderr, "%s\n", file.error.c_str());
        return 1;
    }
    // Declared outside the block because the id must outlive the first store, which closes at the
    // block's end.
    int64_t session = 0;
    {
        SolveStore store(path);
        start = Seconds();
        const std::optional<ImportCount> added = store.Import(file.solves);
        const double stored = Seconds() - start;
        // Fewer solves added than generated also counts as failure, since the figures below would
        // then describe a smaller database.
        if (!added || added->added != static_cast<size_t>(count)) {
            std::fprintf(stderr, "import failed: %s\n", store.Problem().c_str());
            return 1;
        }
        session = store.CurrentSession(3)->id;
        std::printf("import of %d solves (%.1f MB of JSON): %.2f s (reading %.2f s, storing %.2f s)\n",
                    count, json.size() / 1e6, parsed + stored, parsed, stored);
    }

    // A fresh start, as the program or --stats makes it.
    start = Seconds();
    // The file now exists and is full, so this times opening it, not creating it.
    SolveStore store(path);
    const double opened = Seconds() - start;
    start = Seconds();
    const std::vector<SolveRecord> solves = store.SessionSolves(session, false);
    const double read = Seconds() - start;
    start = Seconds();
    // Turning times and penalties into counted times is part of the measured cost of the figures,
    // as is the full Reset.
    std::vector<SolveTime> times;
    times.reserve(solves.size());
    for (const SolveRecord& s : solves)
        times.push_back(CountedMillis(s.millis, s.penalty));
    SessionStats stats;
    stats.Reset(times);
    const double figured = Seconds() - start;
    std::printf("opening the session's figures: %.3f s (opening the file %.3f s, reading %zu solves %.3f s, "
                "figures %.3f s); ao5 %s, best ao100 %s\n",
                opened + read + figured, opened, solves.size(), read, figured,
                stats.Current(Average::Ao5).Text().c_str(), stats.Best(Average::Ao100).Text().c_str());

    // New solves, each stored (one transaction, synced to disk) and counted.
    constexpr int kNew = 50;
    double worstFigures = 0, sumFigures = 0, worstStored = 0, sumStored = 0;
    for (int i = 0; i < kNew; ++i) {
        SolveRecord solve;
        solve.size = 3;
        solve.session = session;
        // Continues the export's one-minute spacing, in milliseconds: with count 100000 the first
        // new solve starts at 1606000000000, a minute after the last imported one.
        solve.startedMillis = (1600000000LL + 60LL * (count + i)) * 1000;
        solve.millis = 12000 + i;
        solve.moves = 55;
        solve.scramble = "R U R' U' F2 D L2 B";
        // Sixty twists 200 ms apart end at 11800 ms, inside the solve's 12000 ms or more.
        for (int t = 0; t < 60; ++t)
            solve.twists.push_back({RubikCube::Action(1, static_cast<int8_t>(t % 3 + 1)), 200LL * t});
        start = Seconds();
        if (!store.Add(solve)) {
            std::fprintf(stderr, "add failed: %s\n", store.Problem().c_str());
            return 1;
        }
        const double stored = Seconds() - start;
        start = Seconds();
        // Adds to the figures already worked out instead of resetting them, so this times one
        // update on top of the whole session.
        stats.Add(CountedMillis(solve.millis, solve.penalty));
        const double figures = Seconds() - start;
        worstStored = std::max(worstStored, stored);
        sumStored += stored;
        worstFigures = std::max(worstFigures, figures);
        sumFigures += figures;
    }
    std::printf("a new solve at %zu solves: figures %.3f ms (worst %.3f ms); stored %.2f ms (worst %.2f ms)\n",
                stats.Count(), 1000 * sumFigures / kNew, 1000 * worstFigures, 1000 * sumStored / kNew,
                1000 * worstStored);

    // The store is still open here; Linux lets files in use be unlinked. Removing the whole folder
    // also takes whatever else the database left beside its file.
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
    return 0;
}
