// Writing a whole file so that a failure is never mistaken for success.
#pragma once

#include <cstddef>
#include <wx/string.h>

// Writes `size` bytes to `path`, creating or truncating it. On any failure
// (cannot create, short write, error on close) the partial file is removed
// and `error` says why. No toolkit message is logged.
bool WriteWholeFile(const wxString& path, const void* data, size_t size, wxString& error);
