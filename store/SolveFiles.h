// Solves moving to and from other timers: reading a csTimer export (JSON) or
// a Twisty Timer backup, and writing a session as the web timer's CSV.
#pragma once

#include "store/SolveRecord.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct SolvesFile {
    std::string format;               // "csTimer export", "Twisty Timer backup"
    std::vector<ImportedSolve> solves;
    size_t otherPuzzles = 0;          // solves of puzzles other than cubes 2..8, skipped
    // Set when the file cannot be read as a whole: then `solves` is empty.
    // Names the line (Twisty Timer) or the entry (csTimer) at fault.
    std::string error;
};

// Reads either format, told apart by their first bytes.
SolvesFile ReadSolvesFile(const std::string& bytes);

// A csTimer export: keys "session1", "session2", … each a list of solves
// [[penalty, ms, …], scramble, comment, unix seconds, …] where the ms leave
// the penalty out and the penalty is 0, 2000 (+2) or −1 (DNF);
// "properties"."sessionData", itself JSON text, gives each session's "name"
// and in "opt"."scrType" its puzzle ("333", "444wca", "222so"); a session
// with none is a 3x3x3 one.
SolvesFile ReadCsTimer(const std::string& bytes);

// A Twisty Timer backup: the line
// Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment
// then one solve a line as quoted fields separated by ';'. The time includes
// a +2; the date is in Unix ms; the penalty is 0 none, 1 +2, 2 DNF; the
// puzzle is "222" … "777"; the category is the session.
SolvesFile ReadTwistyTimer(const std::string& bytes);

// The size of the cube a timer's puzzle code names ("333", "444wca",
// "222so", "777bld"), or 0 for any other puzzle.
int CubeSizeOfPuzzle(const std::string& code);

// A moment in Unix ms as local time: YYYY-MM-DD HH:MM:SS, or YYYY-MM-DD HH:MM
// without the seconds.
std::string LocalDateText(int64_t unixMillis, bool withSeconds = true);

// The solves as the web timer's CSV: the header
// No.;Time;Comment;Scramble;Date;P.1 and one line a solve, numbered from 1.
// Time is the counted time ("12.34", "14.34+" for +2, "DNF(12.34)"), P.1 the
// clock's time, Date the local time of the start as YYYY-MM-DD HH:MM:SS.
void WriteCsv(std::ostream& out, const std::vector<SolveRecord>& solves);

// A solve as text to copy: a line with its size, date (local time), time
// and move count, the comment if any, the scramble, then the moves of the
// solve, each with its time in seconds after it ("R@0.00 U'@0.41").
std::string SolveAsText(const SolveRecord& solve);
