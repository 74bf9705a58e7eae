// Writing a whole file so that a failure is never mistaken for success, and
// never costs the file that was there before.
#pragma once

#include <cstddef>
#include <wx/string.h>

// Writes `size` bytes to `path`, creating it or replacing the file there.
// The bytes go to a temporary file in the same folder, which takes the place
// of the old file only once it is completely written, flushed to the disk
// and closed: on any failure the old file is as it was, the temporary file
// is removed and `error` says why. A replaced file keeps its mode (and, as
// far as the user may, its owner). A symbolic link stays a link: the file
// it leads to is replaced. A device such as /dev/full is written into and
// never removed. No toolkit message is logged.
bool WriteWholeFile(const wxString& path, const void* data, size_t size, wxString& error);

// The steps of writing a file, for tests that make one of them fail.
enum class SaveStep { None, Write, Sync, Close, Rename };

// Makes every later WriteWholeFile fail at `step` with `error` as errno (a
// Write after half of the bytes), until called again with SaveStep::None.
// For tests only.
void FailSaveStepForTests(SaveStep step, int error);
