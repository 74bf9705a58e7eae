// Bytes from outside (a file's name or text) made fit to show: whatever is
// not UTF-8 is written as an escape, so that a message is never cut short.
#pragma once

#include <string>
#include <string_view>

// `bytes` as UTF-8, each byte that does not belong to a well-formed UTF-8
// character written as "\xNN" (lower-case hex); the rest as it is.
std::string Escaped(std::string_view bytes);
