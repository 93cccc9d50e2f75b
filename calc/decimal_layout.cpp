#include "decimal_layout.h"

#include <bit>
#include <cstdint>
#include <cstring>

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

constexpr std::uint64_t kAsciiZeros = 0x3030'3030'3030'3030ULL;

void StoreDigits(char* out, std::uint64_t digits) noexcept {
    digits += kAsciiZeros;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &digits, 8);
    } else {
        for (int i = 0; i < 8; ++i) {
            out[i] = static_cast<char>(digits >> (8 * i));
        }
    }
}

// Trailing zero digits of an EightDigits word.
int TrailingZeroDigits(std::uint64_t digits) noexcept {
    return std::countl_zero(digits) / 8;
}

// Writes n without leading zeros and returns the end.
char* WriteUnsigned(char* out, unsigned n) noexcept {
    char reversed[10];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) {
        *out++ = reversed[--count];
    }
    return out;
}

// Copies count ≤ 16 characters as one 16-byte move: `out` must have room
// for 16 whatever count is.
char* Append(char* out, const char* from, int count) noexcept {
    std::memcpy(out, from, 16);
    return out + count;
}

}  // namespace

std::string LayOutDecimal(bool negative, Decimal18 rounded, char mark) {
    // 18 digits to 15 by the 16th digit alone, then without trailing zeros.
    // The 15 digits are taken as seven and eight from the 18 in parallel;
    // a carry out of the lower eight goes into the upper seven.
    const std::uint64_t sixteenth = rounded.digits / 100 % 10;
    std::uint64_t upper = rounded.digits / 100'000'000'000ULL;
    auto lower = static_cast<std::uint32_t>(rounded.digits / 1000 % kTen8);
    int exponent = rounded.exponent;
    if (sixteenth >= 5 && ++lower == kTen8) {
        lower = 0;
        if (++upper == kTen15 / kTen8) {
            // 999…9 became 10^15: the single digit 1, one place up.
            upper = kTen14 / kTen8;
            ++exponent;
        }
    }
    // 10^14 ≤ digits < 10^15: sixteen places with a leading zero, then
    // zeros for the padding of a fixed integer part.
    const std::uint64_t high = EightDigits(static_cast<std::uint32_t>(upper));
    const std::uint64_t low = EightDigits(lower);
    char places[32];
    StoreDigits(places, high);
    StoreDigits(places + 8, low);
    StoreDigits(places + 16, 0);
    StoreDigits(places + 24, 0);
    const char* const digitText = places + 1;
    const int digitCount = 15 - (low == 0 ? 8 + TrailingZeroDigits(high) : TrailingZeroDigits(low));

    // Room for the longest text and for the last 16-byte move.
    char text[kMaxTextLength + 16];
    char* out = text;
    if (negative) {
        *out++ = '-';
    }
    if (exponent >= 1 && exponent <= 15) {
        out = Append(out, digitText, exponent);
        if (digitCount > exponent) {
            *out++ = mark;
            out = Append(out, digitText + exponent, digitCount - exponent);
        }
    } else if (exponent >= -3 && exponent <= 0) {
        *out++ = '0';
        *out++ = mark;
        out = Append(out, places + 16, -exponent);
        out = Append(out, digitText, digitCount);
    } else {
        *out++ = digitText[0];
        if (digitCount > 1) {
            *out++ = mark;
            out = Append(out, digitText + 1, digitCount - 1);
        }
        *out++ = 'E';
        const int power = exponent - 1;
        if (power < 0) {
            *out++ = '-';
        }
        out = WriteUnsigned(out, static_cast<unsigned>(power < 0 ? -power : power));
    }
    return std::string(text, out);
}

}  // namespace brennola::detail
