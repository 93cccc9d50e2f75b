/*
 * Multiplies or divides a 64-bit integer by a power of five exactly, then cuts the result to a
 * 128-bit head, a binary exponent and a sticky flag for non-zero bits left behind. Numbers are
 * 64-bit words, least significant first, in a fixed-capacity array. Zero has size 0 and the top
 * word in use must be non-zero, since the bit length and the division read it.
 * ExactFivePowerProduct drives the rest: it builds the power, multiplies or divides by it, and
 * takes the head.
 */
#include "big_number.h"

#include <bit>
#include <cstdlib>

namespace brennola::detail {

BigNumber::BigNumber(std::uint64_t value) noexcept {
    if (value != 0) {
        words_[size_++] = value;
    }
}

// The `detail::` is needed because this member's name hides the free function.
int BigNumber::BitLength() const noexcept {
    return size_ == 0 ? 0 : 64 * static_cast<int>(size_ - 1) + detail::BitLength(words_[size_ - 1]);
}

// The factor must not be zero, or zero words would stay on top.
void BigNumber::MultiplyBy(std::uint64_t factor) noexcept {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        // Cannot overflow: (2^64 - 1)^2 + 2^64 - 1 is still below 2^128.
        const Uint128 product = MultiplyWide(words_[i], factor) + carry;
        words_[i] = Low64(product);
        carry = High64(product);
    }
    if (carry != 0) {
        Push(carry);
    }
}

void BigNumber::MultiplyByPowerOfFive(int n) noexcept {
    for (; n >= kMaxSmallFivePower; n -= kMaxSmallFivePower) {
        MultiplyBy(kSmallPowersOfFive[kMaxSmallFivePower]);
    }
    if (n > 0) {
        MultiplyBy(kSmallPowersOfFive[static_cast<std::size_t>(n)]);
    }
}

void BigNumber::ShiftLeft(int bits) noexcept {
    if (size_ == 0 || bits == 0) {
        return;
    }
    const auto whole = static_cast<std::size_t>(bits / 64);
    const int part = bits % 64;
    // A part of 0 must skip this loop, as shifting a word right by 64 is undefined.
    if (part != 0) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t next = words_[i] >> (64 - part);
            words_[i] = (words_[i] << part) | carry;
            carry = next;
        }
        if (carry != 0) {
            Push(carry);
        }
    }
    if (whole != 0) {
        Reserve(size_ + whole);
        // From the top down, because the ranges overlap and a word must be moved before it is
        // overwritten.
        for (std::size_t i = size_; i-- > 0;) {
            words_[i + whole] = words_[i];
        }
        for (std::size_t i = 0; i < whole; ++i) {
            words_[i] = 0;
        }
        size_ += whole;
    }
}

// For 200 bits the cut is 72: word 0 and the low 8 bits of word 1 only feed the sticky flag. With
// 128 bits or fewer the cut is not positive, and sticky stays false.
ScaledHead BigNumber::Head() const noexcept {
    const int cut = BitLength() - 128;
    ScaledHead head;
    head.exponent = cut;
    head.bits = MakeUint128(BitsAt(Words(), cut + 64), BitsAt(Words(), cut));
    for (int i = 0; i < cut / 64; ++i) {
        head.sticky = head.sticky || words_[static_cast<std::size_t>(i)] != 0;
    }
    if (cut > 0 && cut % 64 != 0) {
        const std::uint64_t below = (std::uint64_t{1} << (cut % 64)) - 1;
        head.sticky = head.sticky || (words_[static_cast<std::size_t>(cut / 64)] & below) != 0;
    }
    return head;
}

// Allocates nothing; ends the program before a write could pass the end of the array.
void BigNumber::Reserve(std::size_t size) const noexcept {
    if (size > kCapacity) {
        std::abort();
    }
}

void BigNumber::Push(std::uint64_t word) noexcept {
    Reserve(size_ + 1);
    words_[size_++] = word;
}

void BigNumber::Trim() noexcept {
    while (size_ > 0 && words_[size_ - 1] == 0) {
        --size_;
    }
}

// Schoolbook long division, one 64-bit quotient word per step from the top down. The divisor must
// not be zero, as its top word sets the shift.
BigNumber BigNumber::DividedBy(const BigNumber& divisor, bool& remainderNonZero) const noexcept {
    BigNumber quotient(0);
    // Fewer words means a smaller value, so the quotient is zero and the whole dividend is the
    // remainder.
    if (size_ < divisor.size_) {
        remainderNonZero = !IsZero();
        return quotient;
    }
    const std::size_t n = divisor.size_;
    const std::size_t m = size_ - n;
    // Both shifted so that the divisor's top word has its top bit set: then
    // the estimate from two words by one is never more than two too high.
    const int shift = std::countl_zero(divisor.words_[n - 1]);
    BigNumber v = divisor;
    v.ShiftLeft(shift);
    BigNumber u = *this;
    u.ShiftLeft(shift);
    // The first step reads u at index m + n, one word above the dividend's own, so a shift that
    // spilled no carry needs a zero word there.
    if (u.size_ == size_) {
        u.Push(0);
    } else {
        u.Reserve(u.size_);
    }

    quotient.size_ = m + 1;
    const std::uint64_t top = v.words_[n - 1];
    const std::uint64_t next = n >= 2 ? v.words_[n - 2] : 0;
    for (std::size_t j = m + 1; j-- > 0;) {
        // The estimate from the top two words, clamped to one word: the top
        // word of u never exceeds the divisor's, and where it equals it the
        // quotient word is at most 2^64 - 1.
        const std::uint64_t uTop = u.words_[j + n];
        const std::uint64_t uNext = u.words_[j + n - 1];
        std::uint64_t q = 0;
        std::uint64_t rest = 0;
        bool restOverflowed = false;
        if (uTop >= top) {
            q = ~std::uint64_t{0};
            // This is the two-word value top:uNext less (2^64 - 1) × top.
            rest = uNext + top;
            restOverflowed = rest < top;
        } else {
            q = DivideWide(uTop, uNext, top, rest);
        }
        const std::uint64_t below = n >= 2 ? u.words_[j + n - 2] : 0;
        // Tests the estimate against one more word of each number. Once rest passes 2^64 the
        // product can no longer exceed it, so the loop must stop.
        while (!restOverflowed && MultiplyWide(q, next) > MakeUint128(rest, below)) {
            --q;
            rest += top;
            restOverflowed = rest < top;
        }

        // u[j … j+n] -= q × v; a difference below zero wraps to a high word
        // of all ones, the borrow.
        std::uint64_t carry = 0;
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Uint128 product = MultiplyWide(q, v.words_[i]) + carry;
            carry = High64(product);
            const Uint128 difference = Uint128{u.words_[i + j]} - Low64(product) - borrow;
            borrow = High64(difference) != 0 ? 1 : 0;
            u.words_[i + j] = Low64(difference);
        }
        // carry + borrow may be 2^64.
        const std::uint64_t topWord = u.words_[j + n];
        const Uint128 subtrahend = Uint128{carry} + borrow;
        u.words_[j + n] = Low64(Uint128{topWord} - subtrahend);
        if (topWord < subtrahend) {
            // One too many: add the divisor back once.
            --q;
            std::uint64_t addCarry = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const Uint128 sum = Uint128{u.words_[i + j]} + v.words_[i] + addCarry;
                u.words_[i + j] = Low64(sum);
                addCarry = High64(sum);
            }
            // The carry out of this word is dropped on purpose: it cancels the borrow that made
            // the difference negative.
            u.words_[j + n] += addCarry;
        }
        quotient.words_[j] = q;
    }
    quotient.Trim();
    remainderNonZero = false;
    // What is left in u is the remainder times 2^shift, which is zero exactly when the remainder
    // is, so it need not be shifted back.
    for (std::size_t i = 0; i < n; ++i) {
        remainderNonZero = remainderNonZero || u.words_[i] != 0;
    }
    return quotient;
}

namespace {

// At -5400 the divisor has 12539 bits and the dividend 12667, or 198 words, plus the one the
// division adds. A higher limit needs a kCapacity to match.
constexpr int kMaxExactPower = 5400;

}  // namespace

ScaledHead ExactFivePowerProduct(std::uint64_t x, int n) noexcept {
    if (x == 0 || n < -kMaxExactPower || n > kMaxExactPower) {
        std::abort();
    }
    if (n >= 0) {
        BigNumber product(x);
        product.MultiplyByPowerOfFive(n);
        return product.Head();
    }
    BigNumber divisor(1);
    divisor.MultiplyByPowerOfFive(-n);
    // x × 2^shift ÷ 5^-n has 128 or 129 bits, all of them needed for the
    // head; the remainder only tells whether anything is left.
    const int shift = 128 + divisor.BitLength() - BitLength(x);
    BigNumber dividend(x);
    dividend.ShiftLeft(shift);
    bool remainderNonZero = false;
    const BigNumber quotient = dividend.DividedBy(divisor, remainderNonZero);
    ScaledHead head = quotient.Head();
    head.exponent -= shift;
    // Both sources count: a 129-bit quotient loses its lowest bit in Head, and the remainder lies
    // below that.
    head.sticky = head.sticky || remainderNonZero;
    return head;
}

}  // namespace brennola::detail
