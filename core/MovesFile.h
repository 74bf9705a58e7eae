// Files a user names for the program to read: the one check that a path is a
// regular file, and the one reader of files of moves in standard notation.
#pragma once

#include <cstddef>
#include <string>

// A file of moves this long holds far more twists than a text may play.
constexpr std::size_t kLargestMovesFile = 4 << 20;

// Why the file at `path` (bytes, as given) cannot be read: missing, a folder,
// no regular file (a pipe would hold the program until something writes into
// it), unreadable; empty when it can be opened.
std::string RegularFileProblem(const std::string& path);

// The whole of the regular file at `path` into `bytes`, or why not: the
// size is checked before anything is read, and more than kLargestMovesFile
// bytes is refused whatever the file claims. Empty when read.
std::string ReadMovesFile(const std::string& path, std::string& bytes);
