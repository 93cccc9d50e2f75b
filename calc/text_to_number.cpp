#include "text_to_number.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "decimal_to_binary.h"
#include "errors.h"
#include "number_grammar.h"
#include "regional_settings.h"

namespace brennola {

namespace {

// The value of a scanned whole-number text, or nothing outside the range.
std::optional<std::int32_t> WholeValue(const detail::WholeText& text) noexcept {
    std::uint64_t value = 0;
    if (text.hexadecimal) {
        for (const char c : text.digits) {
            const unsigned digit = c <= '9'   ? static_cast<unsigned>(c - '0')
                                   : c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                              : static_cast<unsigned>(c - 'a' + 10);
            value = value * 16 + digit;
            if (value > std::numeric_limits<std::uint32_t>::max()) {
                return std::nullopt;
            }
        }
        // The 32 bits as two's complement: 80000000 and above are negative.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    // The magnitude of the most negative value; checked at every digit so
    // that no number of digits can wrap around.
    constexpr std::uint64_t kMaxMagnitude = std::uint64_t{1} << 31;
    for (const char c : text.digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > kMaxMagnitude) {
            return std::nullopt;
        }
    }
    if (text.negative) {
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    }
    if (value == kMaxMagnitude) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

Extended TextToExtended(std::string_view text) {
    detail::DecimalText scanned;
    if (!detail::ScanDecimal(text, RegionalDecimalMark, scanned)) {
        throw InvalidFloatText(text);
    }
    ExtendedBits bits = detail::DecimalToBinary(scanned);
    if (bits.exponent == ExtendedBits::kMaxExponent) {
        throw InvalidFloatText(text);
    }
    bits.negative = scanned.negative;
    return Extended::FromBits(bits);
}

std::int32_t TextToInteger(std::string_view text) {
    const std::optional<detail::WholeText> scanned = detail::ScanWhole(text);
    const std::optional<std::int32_t> value = scanned ? WholeValue(*scanned) : std::nullopt;
    if (!value) {
        throw InvalidIntegerText(text);
    }
    return *value;
}

}  // namespace brennola
