#include "number_to_text.h"

#include <charconv>
#include <cstdint>

#include "big_decimal.h"
#include "regional_settings.h"

namespace brennola {

namespace {

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTen14 = 100'000'000'000'000ULL;

// The fields of the x87 format that decide the text.
constexpr int kMinNormalExponent = 1;
constexpr int kSignificandShift = ExtendedBits::kExponentBias + ExtendedBits::kSignificandBits - 1;

// "-" + 15 digits + separator + "E-" + 4 exponent digits.
constexpr int kMaxTextLength = 23;

// "00" to "99": two digits per division keeps the dependency chains short.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void WritePair(char* out, std::uint32_t pair) noexcept {
    out[0] = kDigitPairs[2 * pair];
    out[1] = kDigitPairs[2 * pair + 1];
}

// Exactly eight digits of v < 10^8, leading zeros included.
void WriteEightDigits(char* out, std::uint32_t v) noexcept {
    const std::uint32_t high = v / 10000;
    const std::uint32_t low = v % 10000;
    WritePair(out, high / 100);
    WritePair(out + 2, high % 100);
    WritePair(out + 4, low / 100);
    WritePair(out + 6, low % 100);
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

}  // namespace

std::string IntegerToText(std::int32_t value) {
    char buffer[11];  // "-2147483648"
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ExtendedToText(Extended value) {
    const ExtendedBits bits = value.Bits();
    if (bits.exponent == ExtendedBits::kMaxExponent) {
        // A clear integer bit there (pseudo-infinity, pseudo-NaN) is an
        // invalid operand to the processor, like a NaN.
        return bits.significand == ExtendedBits::kIntegerBit ? "INF" : "NAN";
    }
    if ((bits.significand & ExtendedBits::kIntegerBit) == 0) {
        // Zero and subnormals are "0"; an unnormal (integer bit clear under
        // a non-zero exponent) is refused by the processor as an invalid
        // operand, so it reads as a NaN.
        return bits.exponent == 0 || bits.significand == 0 ? "0" : "NAN";
    }
    // A pseudo-denormal (exponent 0, integer bit set) has the value it would
    // have with exponent 1.
    const int exponentField =
        bits.exponent < kMinNormalExponent ? kMinNormalExponent : bits.exponent;
    const detail::Decimal18 rounded =
        detail::RoundTo18Digits(bits.significand, exponentField - kSignificandShift);

    // 18 digits to 15 by the 16th digit alone, then without trailing zeros.
    std::uint64_t digits = rounded.digits / 1000;
    int exponent = rounded.exponent;
    if (rounded.digits / 100 % 10 >= 5) {
        ++digits;
        if (digits == kTen15) {
            digits = kTen14;
            ++exponent;
        }
    }
    // 10^14 ≤ digits < 10^15: sixteen places with a leading zero.
    char places[16];
    WriteEightDigits(places, static_cast<std::uint32_t>(digits / 100'000'000));
    WriteEightDigits(places + 8, static_cast<std::uint32_t>(digits % 100'000'000));
    const char* const digitText = places + 1;
    int digitCount = 15;
    while (digitText[digitCount - 1] == '0') {
        --digitCount;
    }

    char text[kMaxTextLength];
    char* out = text;
    if (bits.negative) {
        *out++ = '-';
    }
    const char mark = RegionalDecimalMark;
    if (exponent >= 1 && exponent <= 15) {
        for (int i = 0; i < exponent; ++i) {
            *out++ = i < digitCount ? digitText[i] : '0';
        }
        if (digitCount > exponent) {
            *out++ = mark;
            for (int i = exponent; i < digitCount; ++i) {
                *out++ = digitText[i];
            }
        }
    } else if (exponent >= -3 && exponent <= 0) {
        *out++ = '0';
        *out++ = mark;
        for (int i = exponent; i < 0; ++i) {
            *out++ = '0';
        }
        for (int i = 0; i < digitCount; ++i) {
            *out++ = digitText[i];
        }
    } else {
        *out++ = digitText[0];
        if (digitCount > 1) {
            *out++ = mark;
            for (int i = 1; i < digitCount; ++i) {
                *out++ = digitText[i];
            }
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

}  // namespace brennola
