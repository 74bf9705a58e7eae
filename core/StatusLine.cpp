// The status line: notes that expire, and each field sent on change only.
#include "StatusLine.h"

#include "Frontend.h"

extern const char kHelpText[];

StatusLine::StatusLine(Frontend& f, Clock c) : front(f), clock(std::move(c)) {}

void StatusLine::ShowMode(const std::string& text)
{
    Send(kStatusField, text);
}

void StatusLine::ShowIdle(const std::string& own)
{
    if (!own.empty()) {
        Send(kStatusField, own);
        return;
    }
    const std::string live = LiveNote();
    Send(kStatusField, live.empty() ? std::string(kHelpText) : live);
}

void StatusLine::Note(const std::string& text, Duration lasts)
{
    note = text;
    noteUntil = clock() + lasts;
    Send(kStatusField, text);
}

void StatusLine::KeepNote(Duration lasts)
{
    if (!note.empty())
        noteUntil = clock() + lasts;
}

void StatusLine::ClearNote()
{
    note.clear();
}

std::string StatusLine::LiveNote() const
{
    // The clock is read only when there is a note: the headless tests' clock
    // moves at every read.
    if (note.empty() || clock() >= noteUntil)
        return std::string();
    return note;
}

void StatusLine::SetSolveField(SolveFieldPart part, std::string text)
{
    solveParts[static_cast<size_t>(part)] = std::move(text);
    std::string joined;
    for (const std::string& p : solveParts) {
        if (p.empty())
            continue;
        if (!joined.empty())
            joined += "  ";
        joined += p;
    }
    Send(kSolveStatusField, std::move(joined));
}

void StatusLine::Send(int field, std::string text)
{
    if (shown[field] == text)
        return;
    shown[field] = std::move(text);
    front.ShowStatus(field, shown[field]);
}
