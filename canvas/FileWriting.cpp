// Careful file writing for logs and images: a file that is replaced stays
// whole until its successor has been written completely.
#include "FileWriting.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

namespace {

SaveStep failingStep = SaveStep::None;
int failingErrno = 0;

// The test seam: true, with errno set, when `step` is to fail.
bool Injected(SaveStep step)
{
    if (step != failingStep)
        return false;
    errno = failingErrno;
    return true;
}

wxString Failure(const char* what, const wxString& path, int error)
{
    return wxString::Format("Cannot %s %s: %s.", what, path, std::strerror(error));
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links from `path` to the name the bytes must go to,
// which need not exist yet. False, with errno set, when that name cannot be
// found: a circle of links, a file taken for a folder, a name too long.
bool FollowLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) { // the kernel's own limit
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            return errno == ENOENT; // a new file (or its folder is missing)
        if (!S_ISLNK(info.st_mode))
            return true;
        char text[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), text, sizeof text);
        if (length < 0)
            return false;
        if (length == static_cast<ssize_t>(sizeof text)) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string target(text, static_cast<size_t>(length));
        path = target[0] == '/' ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

// 0 when all bytes are written, else the errno. An injected failure comes
// after half of the bytes, so that a partial file is there to clean up.
int WriteAll(int fd, const char* bytes, size_t size)
{
    size_t left = failingStep == SaveStep::Write ? size / 2 : size;
    while (left > 0) {
        const ssize_t n = write(fd, bytes, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes += n;
        left -= static_cast<size_t>(n);
    }
    return Injected(SaveStep::Write) ? errno : 0;
}

// Gives the temporary file, which mkstemp makes for its owner alone, the
// mode a new file gets, or the owner and mode of the file it replaces. Only
// root may give a file away (others may still keep its group); where the
// user may not, the new file is the user's own, which is no reason to fail
// the save. False when not everything could be taken over.
bool TakeOverAttributes(int fd, const struct stat* old)
{
    if (!old) {
        const mode_t mask = umask(0);
        umask(mask);
        return fchmod(fd, 0666 & ~mask) == 0;
    }
    const bool owner = (old->st_uid == geteuid() && old->st_gid == getegid()) ||
                       fchown(fd, old->st_uid, old->st_gid) == 0 ||
                       fchown(fd, static_cast<uid_t>(-1), old->st_gid) == 0;
    // After the owner: changing it clears the set-user and set-group bits.
    return fchmod(fd, old->st_mode & 07777) == 0 && owner;
}

// Writes the bytes to a temporary file beside `target` and renames it over
// `target`. Messages name `shown`, the path the user chose.
bool WriteAndReplace(const wxString& shown, const std::string& target, const struct stat* old,
                     const void* data, size_t size, wxString& error)
{
    std::string temporary = FolderOf(target) + "/.vantor-save-XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        error = Failure("create", shown, errno);
        return false;
    }
    TakeOverAttributes(fd, old); // as far as allowed
    int failure = WriteAll(fd, static_cast<const char*>(data), size);
    if (failure == 0 && (Injected(SaveStep::Sync) || fsync(fd) != 0))
        failure = errno;
    const bool closed = close(fd) == 0 && !Injected(SaveStep::Close);
    if (!closed && failure == 0)
        failure = errno;
    if (failure == 0) {
        if (!Injected(SaveStep::Rename) && std::rename(temporary.c_str(), target.c_str()) == 0)
            return true;
        error = Failure("create", shown, errno);
    } else {
        error = Failure("write", shown, failure);
    }
    unlink(temporary.c_str());
    return false;
}

// Writes into what is there, as into a device: nothing to replace, and
// nothing to remove on failure.
bool WriteInPlace(const wxString& path, const void* data, size_t size, wxString& error)
{
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file) {
        error = Failure("create", path, errno);
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    const int writeErrno = errno;
    const bool flushed = std::fflush(file) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && flushed && closed)
        return true;
    error = Failure("write", path, !written ? writeErrno : !flushed ? flushErrno : errno);
    return false;
}

} // namespace

void FailSaveStepForTests(SaveStep step, int error)
{
    failingStep = step;
    failingErrno = error;
}

bool WriteWholeFile(const wxString& path, const void* data, size_t size, wxString& error)
{
    if (wxFileName::DirExists(path)) {
        error = wxString::Format("%s is a folder.", path);
        return false;
    }
    // Opening a named pipe would hold the program until something reads it.
    if (wxFileName::Exists(path, wxFILE_EXISTS_FIFO | wxFILE_EXISTS_SOCKET)) {
        error = wxString::Format("%s is not a file.", path);
        return false;
    }
    std::string target(path.fn_str());
    if (!FollowLinks(target)) {
        error = Failure("create", path, errno);
        return false;
    }
    struct stat old;
    if (stat(target.c_str(), &old) != 0)
        return WriteAndReplace(path, target, nullptr, data, size, error);
    if (!S_ISREG(old.st_mode))
        return WriteInPlace(path, data, size, error);
    // Renaming over a file needs no right to write into it; writing into it
    // did, and a file the user may not change stays unchanged.
    if (access(target.c_str(), W_OK) != 0) {
        error = Failure("create", path, errno);
        return false;
    }
    return WriteAndReplace(path, target, &old, data, size, error);
}
