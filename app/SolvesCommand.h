// The command-line modes that work on the solves database with no display:
// --stats, --import-solves and --export-solves.
#pragma once

#include "CommandLine.h"

#include <ostream>
#include <string>

// Carries out line.action (Stats, ImportSolves or ExportSolves) on the
// database at `databasePath`, reporting on `out`. An error is one line on
// `err` starting "vantor: ". Returns the exit status: 0, or
// kUsageErrorStatus.
int RunSolvesCommand(const CommandLine& line, const std::string& databasePath, std::ostream& out,
                     std::ostream& err);
