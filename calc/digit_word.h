#pragma once

// Eight characters of a number text as one 64-bit word, the first in the
// lowest byte whatever the byte order: both directions read and write
// digits eight at a time this way. Internal to the numeric core.

#include <bit>
#include <cstdint>
#include <cstring>

namespace brennola::detail {

// Eight "0" characters; a word of digit values 0…9 plus this is their text.
inline constexpr std::uint64_t kAsciiZeros = 0x3030'3030'3030'3030ULL;

// Eight characters from p.
inline std::uint64_t Load8(const char* p) noexcept {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, p, 8);
    } else {
        for (int i = 0; i < 8; ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
        }
    }
    return word;
}

// Eight characters to out.
inline void Store8(char* out, std::uint64_t characters) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &characters, 8);
    } else {
        for (int i = 0; i < 8; ++i) {
            out[i] = static_cast<char>(characters >> (8 * i));
        }
    }
}

}  // namespace brennola::detail
