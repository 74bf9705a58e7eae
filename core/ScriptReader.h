// A script being played: its bytes, one command a tick, with '#' comments
// skipped up to the line end. A long comment is skipped over as many ticks
// as it takes, a bounded slice each, so the window never stops answering.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class ScriptReader {
public:
    // `name` is what the user knows the script by (its path), for messages.
    ScriptReader(std::unique_ptr<std::istream> in, std::string name);

    enum class Step {
        Feed,    // `code` holds the next command byte (as a signed byte)
        Nothing, // still inside a comment: nothing this tick
        Ended,   // the script has no more bytes
        Failed,  // reading failed; Error() says why
    };
    // Reads what this tick gives. A comment ends with its line feed, which is
    // fed like any byte. Skipping a comment stops when `outOfTime` says so
    // and goes on at the next call.
    Step Next(int& code, const std::function<bool()>& outOfTime);

    const std::string& Name() const { return name; }
    const std::string& Error() const { return error; }

private:
    // Refills the buffer; false at the end of the bytes or on a read error.
    bool Fill();

    std::unique_ptr<std::istream> in;
    std::string name;
    std::string error;
    std::vector<char> buffer;
    size_t position = 0;
    size_t end = 0;
    bool inComment = false;
};
