// Checking and reading the files a user names.
#include "MovesFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks and reads the files a user names, giving trouble back as text and success as an empty
// string. ReadMovesFile first runs the check on the path, then opens the file itself, checks the
// descriptor and reads at most one byte past the limit.
std::string RegularFileProblem(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return "it is a folder";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    // Only a trial open shows whether reading is permitted. It follows the type check because
    // opening a pipe would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    close(fd);
    return std::string();
}

std::string ReadMovesFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const std::string problem = RegularFileProblem(path);
    if (!problem.empty())
        return problem;
    // If the path has become a pipe since the check, O_NONBLOCK keeps this open from waiting.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::strerror(errno);
    struct stat info;
    // Checked again on what was opened: the path may have changed meanwhile.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return "it is not a regular file";
    }
    const std::string tooLarge = "it is too large for a file of moves (more than " +
                                 std::to_string(kLargestMovesFile >> 20) + " MB)";
    if (static_cast<std::size_t>(info.st_size) > kLargestMovesFile) {
        close(fd);
        return tooLarge;
    }
    // A file that grows while it is read still stops at the bound.
    bytes.resize(kLargestMovesFile + 1);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, &bytes[done], bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first, since close may change errno.
            const int error = errno;
            close(fd);
            bytes.clear();
            return std::string("it cannot be read: ") + std::strerror(error);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    bytes.resize(done);
    // The extra byte tells a file of exactly 4194304 bytes, which is accepted, from a longer one.
    if (done > kLargestMovesFile) {
        bytes.clear();
        return tooLarge;
    }
    bytes.shrink_to_fit();
    return std::string();
}
