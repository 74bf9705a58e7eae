// Careful file writing for logs and images.
#include "FileWriting.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <wx/filename.h>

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
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file) {
        error = wxString::Format("Cannot create %s: %s.", path, std::strerror(errno));
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    const int writeErrno = errno;
    const bool flushed = std::fflush(file) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && flushed && closed)
        return true;
    error = wxString::Format("Cannot write %s: %s.", path,
                             std::strerror(!written ? writeErrno : !flushed ? flushErrno : errno));
    // Only a regular file can hold a partial write; a device such as
    // /dev/full must stay where it is.
    struct stat info;
    if (stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode))
        std::remove(path.fn_str());
    return false;
}
