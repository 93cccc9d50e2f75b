#include "big_decimal.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "uint128.h"

namespace brennola::detail {

namespace {

constexpr std::uint64_t kTen17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTen18 = 1'000'000'000'000'000'000ULL;

// 5^27 is the largest power of five below 2^63, so m × 5^k fits in 127 bits.
constexpr int kMaxFastScale = 27;

constexpr std::array<std::uint64_t, kMaxFastScale + 1> kPowersOfFive = [] {
    std::array<std::uint64_t, kMaxFastScale + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 5;
    }
    return powers;
}();

// Rounds an 18-digit head up by one unit; 10^18 becomes 10^17 with the
// exponent raised, so the head keeps exactly 18 digits.
Decimal18 RoundUp(std::uint64_t head, int exponent) noexcept {
    ++head;
    if (head == kTen18) {
        return {kTen17, exponent + 1};
    }
    return {head, exponent};
}

// The exact decimal value of a whole number in base 10^9, least significant
// limb first, with room for m × 5^16500, the longest expansion asked for.
class DecimalExpansion {
public:
    static constexpr std::uint32_t kBase = 1'000'000'000;
    static constexpr int kLimbDigits = 9;

    explicit DecimalExpansion(std::uint64_t value) noexcept {
        while (value != 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(value % kBase);
            value /= kBase;
        }
    }

    // factor < 2^31 keeps limb × factor + carry below 2^64.
    void MultiplyBy(std::uint32_t factor) noexcept {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
            carry /= kBase;
        }
    }

    int DigitCount() const noexcept {
        return static_cast<int>(size_ - 1) * kLimbDigits + TopLimbDigits();
    }

    // The first `wanted` digits as a number (fewer when the expansion is
    // shorter), and whether any digit after them is not zero.
    void Leading(int wanted, std::uint64_t& head, int& taken, bool& restNonZero) const noexcept {
        head = 0;
        taken = 0;
        restNonZero = false;
        for (std::size_t i = size_; i-- > 0;) {
            const std::uint32_t limb = limbs_[i];
            const int limbDigits = i == size_ - 1 ? TopLimbDigits() : kLimbDigits;
            std::uint32_t divisor = 1;
            for (int d = 1; d < limbDigits; ++d) {
                divisor *= 10;
            }
            for (; divisor != 0; divisor /= 10) {
                const std::uint32_t digit = limb / divisor % 10;
                if (taken < wanted) {
                    head = head * 10 + digit;
                    ++taken;
                } else if (digit != 0) {
                    restNonZero = true;
                    return;
                }
            }
        }
    }

private:
    int TopLimbDigits() const noexcept {
        int count = 0;
        for (std::uint32_t top = limbs_[size_ - 1]; top != 0; top /= 10) {
            ++count;
        }
        return count;
    }

    // 11553 digits for m × 5^16500, 1284 limbs.
    std::array<std::uint32_t, 1290> limbs_{};
    std::size_t size_ = 0;
};

}  // namespace

std::optional<Decimal18> RoundTo18DigitsFast(std::uint64_t m, int q) noexcept {
    const int normalize = std::countl_zero(m);
    m <<= normalize;
    q -= normalize;
    // 2^b ≤ value < 2^(b+1) with b = q + 63; floor(b log10 2) + 1 is the
    // decimal exponent or one below it. 78913 / 2^18 is log10 2 closely
    // enough for every b this path admits.
    const int binaryExponent = q + 63;
    int exponent = ((binaryExponent * 78913) >> 18) + 1;
    const int scale = 18 - exponent;
    if (scale < 0 || scale > kMaxFastScale) {
        return std::nullopt;
    }
    // value × 10^scale = m × 5^scale × 2^(scale + q), split into the whole
    // part and the binary fraction that decides the rounding.
    const Uint128 product = MultiplyWide(m, kPowersOfFive[static_cast<std::size_t>(scale)]);
    const int shift = -(scale + q);
    // m ≥ 2^63 and value × 10^scale < 10^19 < 2^64 give scale + q ≤ 0; the
    // checks only keep the shifts defined.
    if (shift < 0 || shift >= 127) {
        return std::nullopt;
    }
    Uint128 whole = product;
    Uint128 fraction = 0;
    Uint128 half = 0;
    if (shift > 0) {
        whole = product >> shift;
        fraction = product & ((Uint128{1} << shift) - 1);
        half = Uint128{1} << (shift - 1);
    }
    if (whole >= kTen18) {
        // The estimate was one low: a 19th digit joins the fraction.
        const auto lastDigit = static_cast<unsigned>(whole % 10);
        const auto head = static_cast<std::uint64_t>(whole / 10);
        ++exponent;
        const bool up = lastDigit > 5 || (lastDigit == 5 && (fraction != 0 || (head & 1) != 0));
        return up ? RoundUp(head, exponent) : Decimal18{head, exponent};
    }
    const auto head = static_cast<std::uint64_t>(whole);
    const bool up = shift > 0 && (fraction > half || (fraction == half && (head & 1) != 0));
    return up ? RoundUp(head, exponent) : Decimal18{head, exponent};
}

Decimal18 RoundTo18DigitsExact(std::uint64_t m, int q) noexcept {
    if (m == 0 || q < kMinBinaryExponent || q > kMaxBinaryExponent) {
        std::abort();
    }
    // m × 2^q as a whole number times a power of ten: m × 2^q itself for
    // q ≥ 0, else m × 5^-q with the decimal point moved -q places left.
    DecimalExpansion expansion(m);
    int pointShift = 0;
    if (q >= 0) {
        for (int left = q; left > 0; left -= 30) {
            expansion.MultiplyBy(std::uint32_t{1} << (left < 30 ? left : 30));
        }
    } else {
        constexpr int kChunk = 13;  // 5^13 < 2^31
        int left = -q;
        for (; left >= kChunk; left -= kChunk) {
            expansion.MultiplyBy(static_cast<std::uint32_t>(kPowersOfFive[kChunk]));
        }
        expansion.MultiplyBy(
            static_cast<std::uint32_t>(kPowersOfFive[static_cast<std::size_t>(left)]));
        pointShift = q;
    }
    const int exponent = expansion.DigitCount() + pointShift;

    std::uint64_t head = 0;
    int taken = 0;
    bool restNonZero = false;
    expansion.Leading(19, head, taken, restNonZero);
    for (; taken < 19; ++taken) {
        head *= 10;
    }
    const auto nextDigit = static_cast<unsigned>(head % 10);
    head /= 10;
    const bool up = nextDigit > 5 || (nextDigit == 5 && (restNonZero || (head & 1) != 0));
    return up ? RoundUp(head, exponent) : Decimal18{head, exponent};
}

Decimal18 RoundTo18Digits(std::uint64_t m, int q) noexcept {
    if (const std::optional<Decimal18> fast = RoundTo18DigitsFast(m, q)) {
        return *fast;
    }
    return RoundTo18DigitsExact(m, q);
}

}  // namespace brennola::detail
