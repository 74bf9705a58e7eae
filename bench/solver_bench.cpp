// Solver benchmark: solution lengths (in twists and in the block-turn
// metric, which for 2 and 3 is face turns), solving times (wall clock and
// CPU), table-building times and sizes, and peak memory.
//   build/bench/solver_bench [--fresh-tables] [count] [sizes...]
//   e.g. solver_bench 100 2 3 (all sizes if none)
// Per size, `count` cubes of each kind:
//   "200 twists"   200 random twists on any layers (whole-cube turns among them);
//   "random state" (2, 3) drawn evenly from all reachable states (random
//                  cubies, turned into a cube by replaying a solution backwards);
//   "competition"  (4..8) 40, 60, 80, 100, 120 random block turns, as
//                  competition scrambles have: a face or a wide block from it,
//                  never about the axis of the turn before.
// --fresh-tables builds every table in a new, empty cache folder; otherwise
// tables come from the cache folder where it has them.
#include "model/RubikCube.h"
#include "model/Stickers.h"
#include "solver/CubieState.h"
#include "solver/MergeTwists.h"
#include "solver/Reduction.h"
#include "solver/Solver.h"
#include "solver/ThreeByThree.h"
#include "solver/TwoByTwo.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6;
}

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Builds a size's tables ahead of the first solve; sizes without tables
// (or not solvable yet) report nothing built.
SolverTables PrepareTables(int n)
{
    switch (n) {
    case 2: return PrepareTwoByTwo();
    case 3: return PrepareThreeByThree();
    default: return PrepareReduction(n);
    }
}

// Random block turns: a face, or a block of up to half the layers from it
// (2..n/2 layers), a quarter, half or three quarters, never about the axis
// of the one before.
RubikCube CompetitionScramble(int n, std::mt19937& random)
{
    static const int kMovesOfSize[9] = { 0, 0, 0, 0, 40, 60, 80, 100, 120 };
    RubikCube cube(n);
    int previousAxis = 0;
    for (int i = 0; i < kMovesOfSize[n]; ++i) {
        int axis;
        do
            axis = 1 + static_cast<int>(random() % 3);
        while (axis == previousAxis);
        previousAxis = axis;
        const int width = 1 + static_cast<int>(random() % (n / 2));
        const bool fromTop = random() % 2;
        uint8_t layers = 0;
        for (int k = 0; k < width; ++k)
            layers |= static_cast<uint8_t>(1u << (fromTop ? n - 1 - k : k));
        const int8_t code = static_cast<int8_t>(random() % 2 ? axis : -axis);
        const int quarters = 1 + static_cast<int>(random() % 3);
        for (int q = 0; q < quarters; ++q)
            cube.Twist({ layers, code });
    }
    return cube;
}

RubikCube Scramble(int n, std::mt19937& random)
{
    RubikCube cube(n);
    for (int i = 0; i < 200; ++i) {
        const uint8_t layers = static_cast<uint8_t>(1 + random() % ((1u << n) - 1));
        const int8_t axis = static_cast<int8_t>((1 + random() % 3) * (random() % 2 ? 1 : -1));
        cube.Twist({ layers, axis });
    }
    return cube;
}

// Uniform over the reachable cubie states (corner and edge orders of equal
// parity, any twists and flips that add up).
CubieState RandomCubies(std::mt19937& random, bool cornersOnly)
{
    CubieState s;
    std::shuffle(s.cp.begin(), s.cp.end(), random);
    std::shuffle(s.ep.begin(), s.ep.end(), random);
    int inversions = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j)
            inversions += s.cp[j] < s.cp[i];
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            inversions += s.ep[j] < s.ep[i];
    if (inversions % 2 && !cornersOnly)
        std::swap(s.ep[10], s.ep[11]);
    s.SetTwist(static_cast<int>(random() % kTwistCount));
    s.SetFlip(static_cast<int>(random() % kFlipCount));
    return s;
}

// The corner stickers of a 3×3×3 state as a 2×2×2.
Stickers CornersAsTwoByTwo(const Stickers& three)
{
    Stickers two = SolvedStickers(2);
    for (int f = 0; f < kFaceCount; ++f)
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                two.colour[(f * 2 + r) * 2 + c] = three.At(static_cast<Face>(f), 2 * r, 2 * c);
    return two;
}

// A cube in the state the stickers show: their solution, undone from solved.
RubikCube CubeShowing(const std::vector<FaceTurn>& solution, int n)
{
    std::vector<RubikCube::Action> twists = OuterTwists(solution, n);
    RubikCube cube(n);
    for (auto it = twists.rbegin(); it != twists.rend(); ++it)
        cube.Twist(it->Inverse());
    return cube;
}

RubikCube RandomState(int n, std::mt19937& random)
{
    static const std::atomic<bool> notCancelled{ false };
    if (n == 3) {
        const Stickers s = StickersOf(RandomCubies(random, false));
        return CubeShowing(*SolveThreeByThree(s, notCancelled, 1.0, 30), 3);
    }
    if (n == 2) {
        // The cubie at down-left-back holds still; corner parity is free.
        CubieState s = RandomCubies(random, true);
        const auto fixed = std::find(s.cp.begin(), s.cp.end(), 6);
        std::iter_swap(fixed, s.cp.begin() + 6);
        s.co[7] = static_cast<uint8_t>((s.co[7] + s.co[6]) % 3);
        s.co[6] = 0;
        return CubeShowing(*SolveTwoByTwo(CornersAsTwoByTwo(StickersOf(s))), 2);
    }
    return CompetitionScramble(n, random);
}

struct Tally {
    int solved = 0, failed = 0;
    long twists = 0, blockTurns = 0;
    int maxTwists = 0, maxBlockTurns = 0;
    double seconds = 0, cpuSeconds = 0, maxCpuSeconds = 0;
    std::string firstFailure;
};

Tally Run(int n, int count, unsigned seed, const std::function<RubikCube(int, std::mt19937&)>& make)
{
    std::mt19937 random(seed);
    Tally t;
    for (int i = 0; i < count; ++i) {
        const RubikCube cube = make(n, random);
        SolveProgress progress;
        const double start = Seconds(), cpuStart = CpuSeconds();
        const Solution solution = Solve(cube, progress);
        const double seconds = Seconds() - start, cpuSeconds = CpuSeconds() - cpuStart;
        if (solution.status != SolveStatus::Solved) {
            ++t.failed;
            if (t.firstFailure.empty())
                t.firstFailure = solution.message;
            continue;
        }
        const int turns = BlockTurnCount(solution.twists, n);
        ++t.solved;
        t.twists += static_cast<long>(solution.twists.size());
        t.blockTurns += turns;
        t.maxTwists = std::max(t.maxTwists, static_cast<int>(solution.twists.size()));
        t.maxBlockTurns = std::max(t.maxBlockTurns, turns);
        t.seconds += seconds;
        t.cpuSeconds += cpuSeconds;
        t.maxCpuSeconds = std::max(t.maxCpuSeconds, cpuSeconds);
    }
    return t;
}

void Print(int n, const char* kind, const Tally& t)
{
    const double solved = std::max(1, t.solved);
    std::printf("%dx%dx%d %-12s | %3d solved %d failed | twists %6.1f max %4d | %s %6.2f max %4d"
                " | cpu %7.1f ms max %7.1f ms | wall %7.1f ms\n",
                n, n, n, kind, t.solved, t.failed, t.twists / solved, t.maxTwists, n <= 3 ? "face turns " : "block turns",
                t.blockTurns / solved, t.maxBlockTurns, 1000 * t.cpuSeconds / solved, 1000 * t.maxCpuSeconds,
                1000 * t.seconds / solved);
    if (!t.firstFailure.empty())
        std::printf("    first failure: %s\n", t.firstFailure.c_str());
}

// Points the cache at a new, empty folder, so that every table is built.
void UseFreshCache()
{
    char folder[] = "/tmp/vantor-bench-cache.XXXXXX";
    if (mkdtemp(folder))
        setenv("XDG_CACHE_HOME", folder, 1);
    std::printf("tables cached in a fresh folder: %s\n", folder);
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    if (argc > 1 && std::string(argv[1]) == "--fresh-tables") {
        UseFreshCache();
        first = 2;
    }
    const int count = argc > first ? std::atoi(argv[first]) : 100;
    std::vector<int> sizes;
    for (int i = first + 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = { 2, 3, 4, 5, 6, 7, 8 };
    for (int n : sizes) {
        if (n < 2 || n > 8) {
            std::fprintf(stderr, "sizes are 2..8, not %d\n", n);
            return 1;
        }
        const double cpuStart = CpuSeconds();
        const SolverTables tables = PrepareTables(n);
        std::printf("%dx%dx%d tables: ready in %.2f s (%.2f s cpu here), %.1f MB in memory\n", n, n, n,
                    tables.buildSeconds, CpuSeconds() - cpuStart, tables.bytes / 1e6);
        Print(n, "200 twists", Run(n, count, 1000u + n, [](int size, std::mt19937& r) { return Scramble(size, r); }));
        Print(n, n <= 3 ? "random state" : "competition", Run(n, count, 2000u + n, RandomState));
        std::printf("peak RSS so far: %.1f MB\n", PeakRssMb());
    }
    return 0;
}
