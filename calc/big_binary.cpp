/*
 * Forms the exact product or quotient of a 64-bit significand and a power of five, and hands back
 * its leading bits, a binary exponent and a flag for what was cut off; no rounding happens here.
 * The product grows limb by limb in a BigBinary, whose Head then cuts it. The quotient is built
 * bit by bit in a Uint128, with BigBinary holding only the divisor and the running remainder.
 * Calls share nothing but the constant table of powers.
 */
#include "big_binary.h"

#include <array>
#include <bit>
#include <cstddef>
#include <vector>

namespace brennola::detail {

namespace {

// 5^27 is the largest power of five below 2^64.
constexpr int kMaxFivePower = 27;

constexpr std::array<std::uint64_t, kMaxFivePower + 1> kPowersOfFive = [] {
    std::array<std::uint64_t, kMaxFivePower + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 5;
    }
    return powers;
}();

// Gives 0 for 0, since countl_zero is then 64.
int LimbBitLength(std::uint64_t value) {
    return 64 - std::countl_zero(value);
}

// An unsigned integer of any size: little-endian 64-bit limbs with no zero
// limb at the top, so that zero has no limbs and sizes compare like values.
class BigBinary {
public:
    explicit BigBinary(std::uint64_t value) {
        if (value != 0) {
            limbs_.push_back(value);
        }
    }

    bool IsZero() const { return limbs_.empty(); }

    // 2^64 has the limbs {0, 1}, which gives 64 + 1 = 65. The count is exact only while the top
    // limb is non-zero.
    std::int64_t BitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        return static_cast<std::int64_t>(64 * (limbs_.size() - 1)) + LimbBitLength(limbs_.back());
    }

    void MultiplyBy(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs_) {
            // The sum cannot overflow: (2^64 - 1)^2 + (2^64 - 1) is still below 2^128. The factor
            // must not be 0, or zero limbs would stay at the top.
            const Uint128 product = MultiplyWide(limb, factor) + carry;
            limb = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }

    // Multiplies in as few one-limb factors as the table allows: n = 60 becomes 5^27, 5^27 and
    // 5^6. For n = 0 the value stays as it is.
    void MultiplyByPowerOfFive(std::int64_t n) {
        for (; n >= kMaxFivePower; n -= kMaxFivePower) {
            MultiplyBy(kPowersOfFive[kMaxFivePower]);
        }
        if (n > 0) {
            MultiplyBy(kPowersOfFive[static_cast<std::size_t>(n)]);
        }
    }

    void ShiftLeft(std::int64_t bits) {
        // Zero must leave here, because the insert below would give it zero limbs.
        if (limbs_.empty() || bits == 0) {
            return;
        }
        const auto whole = static_cast<std::size_t>(bits / 64);
        const int part = static_cast<int>(bits % 64);
        // With part = 0 the carry would need a shift by 64, which is undefined.
        if (part != 0) {
            std::uint64_t carry = 0;
            for (std::uint64_t& limb : limbs_) {
                const std::uint64_t next = limb >> (64 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    // this = 2 × this + bit
    void DoubleAndAdd(bool bit) {
        std::uint64_t carry = bit ? 1 : 0;
        for (std::uint64_t& limb : limbs_) {
            const std::uint64_t next = limb >> 63;
            limb = (limb << 1) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }

    friend bool operator>=(const BigBinary& a, const BigBinary& b) {
        // More limbs means a larger value only because neither number has a zero limb at the top.
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() > b.limbs_.size();
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] > b.limbs_[i];
            }
        }
        return true;
    }

    // this -= other, for other ≤ this.
    void Subtract(const BigBinary& other) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t subtrahend = i < other.limbs_.size() ? other.limbs_[i] : 0;
            const std::uint64_t limb = limbs_[i];
            const std::uint64_t difference = limb - subtrahend - borrow;
            // An equal limb borrows only if the limb below did: 5 - 5 - 1 wraps around.
            borrow = (limb < subtrahend || (limb == subtrahend && borrow != 0)) ? 1 : 0;
            limbs_[i] = difference;
        }
        // Leading limbs can cancel, and IsZero, BitLength and the comparison need them gone.
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    BinaryHead Head() const {
        const std::int64_t length = BitLength();
        if (length <= 128) {
            return {(static_cast<Uint128>(Limb(1)) << 64) | Limb(0), 0, false};
        }
        // A length of 200 gives cut = 72, so index = 1 and part = 8: limb 0 and the low 8 bits of
        // limb 1 go into sticky, and the head is put together from limbs 1 to 3.
        const std::int64_t cut = length - 128;
        const auto index = static_cast<std::size_t>(cut / 64);
        const int part = static_cast<int>(cut % 64);
        BinaryHead head;
        head.exponent = cut;
        for (std::size_t i = 0; i < index; ++i) {
            head.sticky = head.sticky || limbs_[i] != 0;
        }
        if (part == 0) {
            head.bits = (static_cast<Uint128>(Limb(index + 1)) << 64) | Limb(index);
        } else {
            const std::uint64_t low = (Limb(index) >> part) | (Limb(index + 1) << (64 - part));
            const std::uint64_t high = (Limb(index + 1) >> part) | (Limb(index + 2) << (64 - part));
            head.bits = (static_cast<Uint128>(high) << 64) | low;
            const std::uint64_t below = (std::uint64_t{1} << part) - 1;
            head.sticky = head.sticky || (Limb(index) & below) != 0;
        }
        return head;
    }

private:
    // Reads as zero past the top, so Head can ask a shorter number for limb 1.
    std::uint64_t Limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }

    std::vector<std::uint64_t> limbs_;
};

}  // namespace

BinaryHead MultiplyByPowerOfFive(std::uint64_t significand, std::int64_t n) {
    BigBinary product(significand);
    product.MultiplyByPowerOfFive(n);
    return product.Head();
}

BinaryHead DivideByPowerOfFive(std::uint64_t significand, std::int64_t n) {
    BigBinary divisor(1);
    divisor.MultiplyByPowerOfFive(n);

    // The dividend N = significand × 2^shift is made 66 bits longer than the
    // divisor, so the quotient has 66 or 67 bits: enough for a 64-bit
    // significand, its rounding bit and one more, the rest is the remainder.
    constexpr int kQuotientBits = 67;
    // For 1 ÷ 5 the divisor has 3 bits and shift is 68; 2^68 ÷ 5 has 66 bits and leaves remainder
    // 1, so sticky is set.
    const std::int64_t shift = divisor.BitLength() + 66 - LimbBitLength(significand);

    // floor(N / 2^67) is below the divisor, so the quotient bits above the
    // last 67 are zero and the division starts there.
    BigBinary remainder(0);
    if (shift >= kQuotientBits) {
        remainder = BigBinary(significand);
        remainder.ShiftLeft(shift - kQuotientBits);
    } else {
        // 5^n has at least 3 bits and the significand at most 64, so shift is at least 5 and this
        // moves by at most 62 places.
        remainder = BigBinary(significand >> (kQuotientBits - shift));
    }

    Uint128 quotient = 0;
    for (std::int64_t bit = kQuotientBits - 1; bit >= 0; --bit) {
        // Bit `bit` of N: a bit of the significand, or one of the zeros below it.
        const bool next = bit >= shift && ((significand >> (bit - shift)) & 1) != 0;
        // The remainder is below the divisor before each step, so doubled plus one bit it stays
        // below twice the divisor, and a single subtraction restores the rule.
        remainder.DoubleAndAdd(next);
        quotient <<= 1;
        if (remainder >= divisor) {
            remainder.Subtract(divisor);
            quotient |= 1;
        }
    }
    // The quotient is that of N, which is 2^shift times too large; the negative exponent takes
    // this back.
    return {quotient, -shift, !remainder.IsZero()};
}

}  // namespace brennola::detail
