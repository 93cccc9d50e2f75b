#include "number_to_text.h"

#include <charconv>
#include <cstdint>

#include "binary_to_decimal.h"
#include "decimal_layout.h"
#include "regional_settings.h"

namespace brennola {

namespace {

// The fields of the x87 format that decide the text.
constexpr int kMinNormalExponent = 1;
constexpr int kSignificandShift = ExtendedBits::kExponentBias + ExtendedBits::kSignificandBits - 1;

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
    return detail::LayOutDecimal(bits.negative, rounded, RegionalDecimalMark);
}

}  // namespace brennola
