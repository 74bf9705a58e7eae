// The application object: builds the main window at start-up and applies
// what the command line asked for.
#pragma once

#include "CommandLine.h"

#include <string>
#include <vector>
#include <wx/app.h>

class RubikCanvas;

class MyApp : public wxApp {
public:
    explicit MyApp(const CommandLine& line = CommandLine()) : startup(line) {}
    bool OnInit() override;

private:
    CommandLine startup;
};

// Starts the canvas as the command line asks: a new cube of the given size
// (0: leave it), then the moves or the script FILE (empty: none) playing
// from the next tick. False when the script could not be opened (the user
// was told).
bool ApplyStartup(RubikCanvas& canvas, const CommandLine& line);

// The twists as a script in the program's key language (a log) that plays
// them on a fresh cube of size n, one key a tick.
std::string MovesScript(const std::vector<RubikCube::Action>& twists, int n);
