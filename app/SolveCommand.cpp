// Solving scrambles from a stream, line by line, through the solver facade.
#include "SolveCommand.h"

#include "model/Notation.h"
#include "model/ShownText.h"
#include "model/RubikCube.h"
#include "model/Stickers.h"
#include "solver/Solver.h"

#include <istream>
#include <ostream>

namespace {

constexpr int kUnreadableLineStatus = 2;   // as for a command line that cannot be carried out
constexpr int kDefaultSize = 3;

std::string Where(const std::string& name, int line)
{
    return "vantor: " + name + ": line " + std::to_string(line);
}

// The solution of `scramble` on an n-cube as text, checked by reading the
// text back and playing it after the scramble; empty with `why` set if the
// solver fails.
bool SolutionText(int n, const std::vector<RubikCube::Action>& scramble, std::string& text, std::string& why)
{
    RubikCube cube(n);
    for (const RubikCube::Action& a : scramble)
        cube.Twist(a);
    SolveProgress progress;
    const Solution solution = Solve(cube, progress);
    if (solution.status != SolveStatus::Solved) {
        why = solution.message;
        return false;
    }
    text = WriteMoves(solution.twists, n);
    const ParsedMoves back = ParseMoves(text, n);
    RubikCube copy(cube);
    for (const RubikCube::Action& a : back.twists)
        copy.Twist(a);
    if (back.error || !IsSolved(copy)) {
        why = "the solver's moves, as written, do not solve this cube (a fault of the solver)";
        return false;
    }
    return true;
}

} // namespace

int SolveScrambles(std::istream& in, const std::string& name, int size, std::ostream& out, std::ostream& err)
{
    int n = size;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1) {
            const StatedSize stated = ReadStatedSize(line);
            if (stated.error) {
                err << "vantor: " << Escaped(name) << ": " << DescribeError(*stated.error) << "\n";
                return kUnreadableLineStatus;
            }
            if (n == 0)
                n = stated.size != 0 ? stated.size : kDefaultSize;
            if (stated.size != 0)
                continue;   // --size, if given, has the say
        }
        const ParsedMoves scramble = ParseMoves(line, n);
        if (scramble.error) {
            NotationError where = *scramble.error;
            where.line = number;
            err << "vantor: " << Escaped(name) << ": " << DescribeError(where) << "\n";
            return kUnreadableLineStatus;
        }
        std::string text, why;
        if (!SolutionText(n, scramble.twists, text, why)) {
            err << Where(name, number) << ": cannot solve: " << why << "\n";
            return kSolveFailedStatus;
        }
        out << text << "\n" << std::flush;
    }
    if (in.bad()) {
        err << "vantor: " << name << ": cannot read\n";
        return kUnreadableLineStatus;
    }
    return 0;
}
