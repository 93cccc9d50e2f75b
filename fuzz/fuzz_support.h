#pragma once

// What the fuzz targets share: failing loudly on a broken invariant, and how
// long a text the exact model is asked about. The floating-point settings of
// a caller are set and compared with the tests' helpers
// (support/float_environment.h), on x86.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace brennola::fuzz {

// The model is exact and so slow on very long inputs; those are checked for
// the other invariants only.
inline constexpr std::size_t kModelLimit = 512;

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "broken invariant: %s\n", what.c_str());
    std::abort();
}

inline void Require(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

inline std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace brennola::fuzz
