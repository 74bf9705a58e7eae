// The status bar's text, owned by the core: field 0 says what the running
// mode is doing (the help text when nothing is), or a short note of what was
// just done in place of the help text until the note expires; field 1 is the
// solve clock and whatever joins it. A field goes to the front end only when
// its text changes.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>

class Frontend;

// The status bar's fields.
constexpr int kStatusField = 0;      // help, scrambling, tracing, a script's name, notes
constexpr int kSolveStatusField = 1; // the solve clock

// The parts of field 1, in the order they show, joined by two spaces. A new
// part is a new name before Count.
enum class SolveFieldPart { Clock, Count };

class StatusLine {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;
    using Clock = std::function<TimePoint()>;

    StatusLine(Frontend& front, Clock clock);

    // A mode's own text (scrambling, tracing, a script's name, moves being
    // played): shown as it is, whatever note is live.
    void ShowMode(const std::string& text);
    // Nothing is running: `own`, what the idle puzzle has to say (a New
    // Solve's scramble, the speed keys' depths), if any; else the help text,
    // or the live note in its place.
    void ShowIdle(const std::string& own = std::string());
    // A note of what was just done: shown now, then in place of the help
    // text until `lasts` has passed. A later note replaces it.
    void Note(const std::string& text, Duration lasts);
    // The live note stays up for `lasts` from now (a solve keeps its note
    // while it goes on).
    void KeepNote(Duration lasts);
    // The note goes at once; the field keeps its text until the next one.
    void ClearNote();
    // The note still in force, or "".
    std::string LiveNote() const;

    // Field 1's part `part`; "" leaves it out.
    void SetSolveField(SolveFieldPart part, std::string text);

    // The text each field shows now.
    const std::string& Shown(int field) const { return shown[field]; }

private:
    void Send(int field, std::string text);

    Frontend& front;
    Clock clock;
    std::string note;
    TimePoint noteUntil{};
    std::array<std::string, static_cast<size_t>(SolveFieldPart::Count)> solveParts;
    std::array<std::string, 2> shown;
};
