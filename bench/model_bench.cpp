// Model and log throughput: quarter twists per second on 3×3×3 and 8×8×8,
// the time of 100000 solved-cube checks, and encoding and saving a log of a
// million moves.
//   build/bench/model_bench [folder for the log file]
#include "model/MoveLog.h"
#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double TwistsPerSecond(int n)
{
    RubikCube cube(n);
    const RubikCube::Action moves[] = {
        {1, +1}, {2, -2}, {4, +3}, {static_cast<uint8_t>(1 << (n - 1)), -1}, {255, +2}, {3, -3},
    };
    long count = 0;
    const double start = Seconds();
    double elapsed = 0;
    while ((elapsed = Seconds() - start) < 1.0)
        for (int i = 0; i < 10000; ++i, ++count)
            cube.Twist(moves[count % 6]);
    // Keep the result observable so the loop is not optimised away.
    std::fprintf(stderr, "%g", cube.cubies[0][12] * 0);
    return count / elapsed;
}

// Milliseconds for 100000 IsSolved calls. A solved cube is the worst case:
// every face is read to its last sticker.
double SolvedChecksMillis(const RubikCube& cube)
{
    int solved = 0;
    const double start = Seconds();
    for (int i = 0; i < 100000; ++i)
        solved += IsSolved(cube);
    const double elapsed = Seconds() - start;
    std::fprintf(stderr, "%s", solved % 100000 == 0 ? "" : "changed?");
    return elapsed * 1000;
}

RubikCube Scrambled(int n)
{
    RubikCube cube(n);
    for (int i = 0; i < 40; ++i)
        cube.Twist(RubikCube::Action(static_cast<uint8_t>(1u << (i * 5 % n)), static_cast<int8_t>(1 + i % 3)));
    return cube;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    std::printf("model twists per second:  3x3x3 %12.0f   8x8x8 %12.0f\n", TwistsPerSecond(3),
                TwistsPerSecond(8));
    std::printf("100000 IsSolved calls:    3x3x3 %9.1f ms   8x8x8 %9.1f ms   (solved cube)\n",
                SolvedChecksMillis(RubikCube(3)), SolvedChecksMillis(RubikCube(8)));
    std::printf("100000 IsSolved calls:    3x3x3 %9.1f ms   8x8x8 %9.1f ms   (scrambled cube)\n",
                SolvedChecksMillis(Scrambled(3)), SolvedChecksMillis(Scrambled(8)));

    History history;
    for (int i = 0; i < 1000000; ++i)
        history.push_back(RubikCube::Action(static_cast<uint8_t>(1 + i % 7), static_cast<int8_t>(1 + i % 3)));
    const double t0 = Seconds();
    const std::string bytes = EncodeLog(3, history, history.end());
    const double t1 = Seconds();
    const std::string path = folder + "/vantor-bench.log";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    const double t2 = Seconds();
    std::printf("log of 1000000 moves: %zu bytes, encoded in %.1f ms, written in %.1f ms, total %.1f ms\n",
                bytes.size(), (t1 - t0) * 1000, (t2 - t1) * 1000, (t2 - t0) * 1000);
    std::remove(path.c_str());
    return 0;
}
