// Stickers printed as letters, face by face, for readable test failures.
#pragma once

#include "model/Stickers.h"

#include <ostream>

inline void PrintTo(const Stickers& s, std::ostream* out)
{
    static const char letters[kFaceCount + 1] = "URFDLB";
    for (int f = 0; f < kFaceCount; ++f) {
        *out << "\n  " << letters[f] << ":";
        for (int row = 0; row < s.n; ++row) {
            *out << ' ';
            for (int col = 0; col < s.n; ++col)
                *out << letters[static_cast<int>(s.At(static_cast<Face>(f), row, col))];
        }
    }
}
