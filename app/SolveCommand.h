// `vantor --solve`: scrambles in standard notation in, one solution a line
// out, with no window. Toolkit-free, so that tests drive it with streams.
#pragma once

#include <iosfwd>
#include <string>

// Exit status when the solver itself fails on a line it could read (a fault
// of ours, never expected): distinct from a line that cannot be read (2).
constexpr int kSolveFailedStatus = 1;

// Reads scrambles, one a line, from `in` and writes for each line one line
// to `out`: a solution in standard notation that, played after the
// scramble, leaves the cube solved (a line with no moves, blank or a comment,
// gets an empty one). A first line "// NxNxN" gives the size unless `size`
// (2..8, 0 for none) does, and gets no line; else the size is 3. A line that
// cannot be read stops the run with one line on `err` naming `name` and the
// line's number, after the solutions of the lines before it, and returns 2.
// Every solution is parsed back from its text and replayed on a copy of the
// scrambled cube before it is written. Returns 0 when every line was solved.
int SolveScrambles(std::istream& in, const std::string& name, int size, std::ostream& out, std::ostream& err);
