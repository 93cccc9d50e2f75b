#include "decimal_layout.h"

#include <bit>
#include <cstdint>

#include "digit_word.h"
#include "uint128.h"

namespace brennola::detail {

namespace {

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTen14 = 100'000'000'000'000ULL;
constexpr std::uint32_t kTen8 = 100'000'000;

// The eight decimal digits of v < 10^8, leading zeros included, as eight
// byte values 0…9, the first digit in the lowest byte. All lanes at once:
// v splits into two four-digit halves, each half into two pairs, each pair
// into two digits, by multiplications that are exact division for these
// ranges (n × 10486 >> 20 is n / 100 below 10^4, n × 103 >> 10 is n / 10
// below 100) and leave no bit in a neighbouring lane.
constexpr std::uint64_t EightDigits(std::uint32_t v) noexcept {
    const std::uint64_t halves = (v / 10000) | (std::uint64_t{v % 10000} << 32);
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000'007F'0000'007FULL;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000FULL;
    return tens | ((pairs - tens * 10) << 8);
}

// Trailing zero digits of an EightDigits word.
int TrailingZeroDigits(std::uint64_t digits) noexcept {
    return std::countl_zero(digits) / 8;
}

// Writes an exponent n < 10^4 (the extended range needs four digits)
// without leading zeros and returns the end; `out` must have room for 8
// characters whatever n is.
char* WriteExponent(char* out, std::uint32_t n) noexcept {
    const int length = 1 + (n >= 10 ? 1 : 0) + (n >= 100 ? 1 : 0) + (n >= 1000 ? 1 : 0);
    Store8(out, (EightDigits(n) + kAsciiZeros) >> (8 * (8 - length)));
    return out + length;
}

}  // namespace

std::string LayOutDecimal(bool negative, Decimal18 rounded, char mark) {
    // 18 digits to 15 by the 16th digit alone: it is 5 or more exactly when
    // adding 500 carries into the 15th place.
    std::uint64_t fifteen = (rounded.digits + 500) / 1000;
    int exponent = rounded.exponent;
    if (fifteen == kTen15) {
        // 999…9 became 10^15: the single digit 1, one place up.
        fifteen = kTen14;
        ++exponent;
    }
    const std::uint64_t upper = fifteen / kTen8;
    const auto lower = static_cast<std::uint32_t>(fifteen - upper * kTen8);
    // 10^14 ≤ digits < 10^15: a leading zero and 7 digits, then 8.
    const std::uint64_t high = EightDigits(static_cast<std::uint32_t>(upper));
    const std::uint64_t low = EightDigits(lower);
    const int digitCount = 15 - (low == 0 ? 8 + TrailingZeroDigits(high) : TrailingZeroDigits(low));
    // The 15 digits as characters, d1 in the lowest byte of `first`, and a
    // zero after them, so that a padded integer part reads zeros. The text
    // is written by whole words from these, never read back before it is
    // complete: a load that straddles two narrower stores would stall.
    const std::uint64_t first = ((high >> 8) | (low << 56)) + kAsciiZeros;
    const std::uint64_t second = (low >> 8) + kAsciiZeros;
    const Uint128 digits = MakeUint128(second, first);

    // Room for the longest text and for the last word written beyond it.
    char text[kMaxTextLength + 16];
    char* out = text;
    if (negative) {
        *out++ = '-';
    }
    if (exponent >= 1 && exponent <= 15) {
        Store8(out, first);
        Store8(out + 8, second);
        if (digitCount > exponent) {
            out[exponent] = mark;
            const Uint128 fraction = digits >> (8 * exponent);
            Store8(out + exponent + 1, Low64(fraction));
            Store8(out + exponent + 9, High64(fraction));
            out += digitCount + 1;
        } else {
            out += exponent;
        }
    } else if (exponent >= -3 && exponent <= 0) {
        out[0] = '0';
        out[1] = mark;
        Store8(out + 2, kAsciiZeros);
        out += 2 - exponent;
        Store8(out, first);
        Store8(out + 8, second);
        out += digitCount;
    } else {
        out[0] = static_cast<char>(first);
        if (digitCount > 1) {
            out[1] = mark;
            const Uint128 rest = digits >> 8;
            Store8(out + 2, Low64(rest));
            Store8(out + 10, High64(rest));
            out += digitCount + 1;
        } else {
            out += 1;
        }
        *out++ = 'E';
        const int power = exponent - 1;
        if (power < 0) {
            *out++ = '-';
        }
        out = WriteExponent(out, static_cast<std::uint32_t>(power < 0 ? -power : power));
    }
    return std::string(text, out);
}

}  // namespace brennola::detail
