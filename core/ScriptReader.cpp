// Reading a script a block at a time.
#include "ScriptReader.h"

#include <cerrno>
#include <cstring>

namespace {
constexpr size_t kBlockSize = 64 * 1024;
} // namespace

ScriptReader::ScriptReader(std::unique_ptr<std::istream> in_, std::string name_)
    : in(std::move(in_)), name(std::move(name_)), buffer(kBlockSize)
{
}

bool ScriptReader::Fill()
{
    if (!error.empty() || !in->good())
        return false;
    errno = 0;
    in->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const int readErrno = errno;
    position = 0;
    end = static_cast<size_t>(in->gcount());
    if (in->bad()) {
        // What was read before the failure is dropped with the rest: the
        // script stops where the file could no longer be trusted.
        error = readErrno != 0 ? std::strerror(readErrno) : "the file could not be read";
        end = 0;
        return false;
    }
    return end > 0;
}

ScriptReader::Step ScriptReader::Next(int& code, const std::function<bool()>& outOfTime)
{
    for (;;) {
        if (position == end && !Fill()) {
            if (!error.empty())
                return Step::Failed;
            if (inComment) {
                // The file ends inside a comment: that tick gives nothing,
                // the next one the end.
                inComment = false;
                return Step::Nothing;
            }
            return Step::Ended;
        }
        if (!inComment) {
            const char c = buffer[position++];
            if (c != '#') {
                code = static_cast<signed char>(c);
                return Step::Feed;
            }
            inComment = true;
        }
        const void* lineEnd = std::memchr(&buffer[position], '\n', end - position);
        if (lineEnd) {
            position = static_cast<const char*>(lineEnd) - buffer.data() + 1;
            inComment = false;
            code = '\n';
            return Step::Feed;
        }
        position = end;
        if (outOfTime())
            return Step::Nothing;
    }
}
