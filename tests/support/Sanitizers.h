// Loops that run many rounds do fewer under the sanitizers, which make them
// ten to twenty times slower; the fewer rounds still run every path.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif

// `sanitized` under the sanitizers, `plain` otherwise.
template <typename T>
constexpr T LighterUnderSanitizers(T sanitized, T plain)
{
    return kUnderSanitizers ? sanitized : plain;
}
