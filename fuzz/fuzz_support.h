#pragma once

// What the fuzz targets share: failing loudly on a broken invariant. The
// floating-point settings of a caller are set and compared with the tests'
// helpers (support/float_environment.h), on x86.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace brennola::fuzz {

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
