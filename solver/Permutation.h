// The parity of a permutation, given as an ordering or as where each index
// goes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Whether an ordering of 0..K−1 is an odd permutation (an odd count of
// pairs out of order).
template <size_t K>
bool IsOddPermutation(const std::array<uint8_t, K>& perm)
{
    int inversions = 0;
    for (size_t i = 0; i < K; ++i)
        for (size_t j = i + 1; j < K; ++j)
            inversions += perm[j] < perm[i];
    return inversions % 2 == 1;
}

// Whether the permutation that sends each index i to next[i] (all
// different) is odd: the count of indices less the count of cycles. An
// entry of −1, a piece with nowhere to go, makes no permutation: false.
inline bool IsOddPermutation(const std::vector<int>& next)
{
    std::vector<bool> seen(next.size());
    size_t cycles = 0;
    for (size_t i = 0; i < next.size(); ++i) {
        if (next[i] < 0)
            return false;
        if (seen[i])
            continue;
        ++cycles;
        for (size_t j = i; !seen[j]; j = static_cast<size_t>(next[j]))
            seen[j] = true;
    }
    return (next.size() - cycles) % 2 == 1;
}
