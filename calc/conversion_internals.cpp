#include "conversion_internals.h"

#include <cstdlib>

namespace brennola::detail {

namespace {

// A power of five while the table is built: W × 2^exponent, 2^255 ≤ W <
// 2^256 in four little-endian words, never above the power it stands for.
struct WidePower {
    std::array<std::uint64_t, 4> words{};
    int exponent = 0;
};

// The 64 bits of x from bit `at` up; bits below bit 0 are zeros.
template <std::size_t N>
constexpr std::uint64_t BitsAt(const std::array<std::uint64_t, N>& x, int at) {
    const auto word = [&](int i) -> std::uint64_t {
        return i >= 0 && i < static_cast<int>(N) ? x[static_cast<std::size_t>(i)] : 0;
    };
    const int index = at >= 0 ? at / 64 : -((-at + 63) / 64);
    const int part = at - 64 * index;
    if (part == 0) {
        return word(index);
    }
    return (word(index) >> part) | (word(index + 1) << (64 - part));
}

// The leading 256 bits of x × 2^exponent for x ≠ 0, the rest cut off.
template <std::size_t N>
constexpr WidePower Leading256(const std::array<std::uint64_t, N>& x, int exponent) {
    int top = static_cast<int>(N) - 1;
    while (x[static_cast<std::size_t>(top)] == 0) {
        --top;
    }
    const int length = 64 * top + BitLength(x[static_cast<std::size_t>(top)]);
    WidePower result;
    for (int i = 0; i < 4; ++i) {
        result.words[static_cast<std::size_t>(i)] = BitsAt(x, length - 256 + 64 * i);
    }
    result.exponent = exponent + length - 256;
    return result;
}

constexpr WidePower Times(const WidePower& a, const WidePower& b) {
    std::array<std::uint64_t, 8> product{};
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const Uint128 t = MultiplyWide(a.words[i], b.words[j]) + product[i + j] + carry;
            product[i + j] = Low64(t);
            carry = High64(t);
        }
        product[i + 4] = carry;
    }
    return Leading256(product, a.exponent + b.exponent);
}

struct Table {
    std::array<TablePower, kTableSize> entries{};
    // Whether every entry is the exact floor of its power's leading 128 bits.
    bool truncatedExactly = true;
};

constexpr Table kTable = [] {
    Table table;
    // Each product cuts off less than one unit of its last word, and the
    // reciprocal is cut the same way, so after at most 190 steps a wide
    // power lies less than this many units below the true one.
    constexpr std::uint64_t kErrorBound = 1024;
    const auto store = [&](int step, const WidePower& power) {
        TablePower& entry = table.entries[static_cast<std::size_t>(step - kMinTableStep)];
        entry.bits = MakeUint128(power.words[3], power.words[2]);
        entry.exponent = power.exponent + 128;
        // The cut-off half must not be able to carry into the kept one.
        if (power.words[1] == ~std::uint64_t{0} && power.words[0] > ~kErrorBound) {
            table.truncatedExactly = false;
        }
    };

    const WidePower one{{0, 0, 0, std::uint64_t{1} << 63}, -255};
    WidePower power = one;
    const WidePower step{{0, 0, 0, kSmallPowersOfFive[kTableStep]}, -192};
    for (int a = 0; a < kTableSize + kMinTableStep; ++a) {
        store(a, power);
        power = Times(power, step);
    }

    // 5^-27 as floor(2^318 / 5^27), which lies between 2^255 and 2^256.
    const std::uint64_t divisor = kSmallPowersOfFive[kTableStep];
    const std::array<std::uint64_t, 5> dividend{0, 0, 0, 0, std::uint64_t{1} << 62};
    WidePower reciprocal{{}, -318};
    std::uint64_t remainder = 0;
    for (int i = 4; i >= 0; --i) {
        const Uint128 current = MakeUint128(remainder, dividend[static_cast<std::size_t>(i)]);
        if (i < 4) {
            reciprocal.words[static_cast<std::size_t>(i)] = Low64(current / divisor);
        }
        remainder = Low64(current % divisor);
    }
    power = one;
    for (int a = -1; a >= kMinTableStep; --a) {
        power = Times(power, reciprocal);
        store(a, power);
    }
    return table;
}();

static_assert(kTable.truncatedExactly, "a table entry could be one unit low");

// An unsigned integer of up to kCapacity 64-bit words, little-endian, with
// no zero word at the top (zero has none). Large enough for 5^5400 times a
// 64-bit number shifted by 200 bits, the most either direction needs.
class BigNumber {
public:
    static constexpr std::size_t kCapacity = 210;

    explicit BigNumber(std::uint64_t value) noexcept {
        if (value != 0) {
            words_[size_++] = value;
        }
    }

    bool IsZero() const noexcept { return size_ == 0; }

    int BitLength() const noexcept {
        return size_ == 0 ? 0
                          : 64 * static_cast<int>(size_ - 1) + detail::BitLength(words_[size_ - 1]);
    }

    void MultiplyBy(std::uint64_t factor) noexcept {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const Uint128 product = MultiplyWide(words_[i], factor) + carry;
            words_[i] = Low64(product);
            carry = High64(product);
        }
        if (carry != 0) {
            Push(carry);
        }
    }

    void MultiplyByPowerOfFive(int n) noexcept {
        for (; n >= kMaxSmallFivePower; n -= kMaxSmallFivePower) {
            MultiplyBy(kSmallPowersOfFive[kMaxSmallFivePower]);
        }
        if (n > 0) {
            MultiplyBy(kSmallPowersOfFive[static_cast<std::size_t>(n)]);
        }
    }

    void ShiftLeft(int bits) noexcept {
        if (size_ == 0 || bits == 0) {
            return;
        }
        const auto whole = static_cast<std::size_t>(bits / 64);
        const int part = bits % 64;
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
            for (std::size_t i = size_; i-- > 0;) {
                words_[i + whole] = words_[i];
            }
            for (std::size_t i = 0; i < whole; ++i) {
                words_[i] = 0;
            }
            size_ += whole;
        }
    }

    // The leading 128 bits, exactly, with every bit below them in `sticky`.
    ScaledHead Head() const noexcept {
        const int cut = BitLength() - 128;
        ScaledHead head;
        head.exponent = cut;
        head.bits = MakeUint128(BitsFrom(cut + 64), BitsFrom(cut));
        for (int i = 0; i < cut / 64; ++i) {
            head.sticky = head.sticky || Word(i) != 0;
        }
        if (cut > 0 && cut % 64 != 0) {
            const std::uint64_t below = (std::uint64_t{1} << (cut % 64)) - 1;
            head.sticky = head.sticky || (Word(cut / 64) & below) != 0;
        }
        return head;
    }

    // The quotient of this by `divisor` (non-zero) in 64-bit words, schoolbook
    // style: each quotient word is estimated from the leading words and
    // corrected at most twice. `remainderNonZero` tells whether the division
    // left anything.
    BigNumber DividedBy(const BigNumber& divisor, bool& remainderNonZero) const noexcept;

private:
    std::uint64_t Word(int i) const noexcept {
        return i >= 0 && i < static_cast<int>(size_) ? words_[static_cast<std::size_t>(i)] : 0;
    }

    // The 64 bits from bit `at` up; bits below bit 0 are zeros.
    std::uint64_t BitsFrom(int at) const noexcept {
        const int index = at >= 0 ? at / 64 : -((-at + 63) / 64);
        const int part = at - 64 * index;
        if (part == 0) {
            return Word(index);
        }
        return (Word(index) >> part) | (Word(index + 1) << (64 - part));
    }

    void Reserve(std::size_t size) const noexcept {
        if (size > kCapacity) {
            std::abort();
        }
    }

    void Push(std::uint64_t word) noexcept {
        Reserve(size_ + 1);
        words_[size_++] = word;
    }

    void Trim() noexcept {
        while (size_ > 0 && words_[size_ - 1] == 0) {
            --size_;
        }
    }

    std::array<std::uint64_t, kCapacity + 1> words_{};
    std::size_t size_ = 0;
};

BigNumber BigNumber::DividedBy(const BigNumber& divisor, bool& remainderNonZero) const noexcept {
    BigNumber quotient(0);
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
            rest = uNext + top;
            restOverflowed = rest < top;
        } else {
            q = DivideWide(uTop, uNext, top, rest);
        }
        const std::uint64_t below = n >= 2 ? u.words_[j + n - 2] : 0;
        while (!restOverflowed && MultiplyWide(q, next) > MakeUint128(rest, below)) {
            --q;
            rest += top;
            restOverflowed = rest < top;
        }

        // u[j … j+n] -= q × v
        std::uint64_t carry = 0;
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Uint128 product = MultiplyWide(q, v.words_[i]) + carry;
            carry = High64(product);
            const std::uint64_t word = u.words_[i + j];
            const std::uint64_t lowPart = Low64(product);
            const std::uint64_t difference = word - lowPart - borrow;
            borrow = (word < lowPart || (word == lowPart && borrow != 0)) ? 1 : 0;
            u.words_[i + j] = difference;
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
            u.words_[j + n] += addCarry;
        }
        quotient.words_[j] = q;
    }
    quotient.Trim();
    remainderNonZero = false;
    for (std::size_t i = 0; i < n; ++i) {
        remainderNonZero = remainderNonZero || u.words_[i] != 0;
    }
    return quotient;
}

constexpr int kMaxExactPower = 5400;

}  // namespace

constinit const std::array<TablePower, kTableSize> kTablePowers = kTable.entries;

// floor(2^(255 + 64 + k) / 5^n), cut to its leading 128 bits, is exact:
// one long division by a 64-bit divisor.
constinit const std::array<TablePower, kMaxSmallFivePower + 1> kSmallReciprocals = [] {
    std::array<TablePower, kMaxSmallFivePower + 1> reciprocals{};
    for (std::size_t n = 0; n <= kMaxSmallFivePower; ++n) {
        const std::uint64_t divisor = kSmallPowersOfFive[n];
        // 2^383 ÷ 5^n in six words, the top word first.
        std::array<std::uint64_t, 6> quotient{};
        std::uint64_t remainder = 0;
        for (int i = 5; i >= 0; --i) {
            const Uint128 current = MakeUint128(remainder, i == 5 ? std::uint64_t{1} << 63 : 0);
            quotient[static_cast<std::size_t>(i)] = Low64(current / divisor);
            remainder = Low64(current % divisor);
        }
        const WidePower power = Leading256(quotient, -383);
        reciprocals[n] = {MakeUint128(power.words[3], power.words[2]), power.exponent + 128};
    }
    return reciprocals;
}();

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
    head.sticky = head.sticky || remainderNonZero;
    return head;
}

}  // namespace brennola::detail
