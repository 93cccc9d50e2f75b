#include "powers_of_five.h"

namespace brennola::detail {

namespace {

// A power of five while the table is built: W × 2^exponent, 2^255 ≤ W <
// 2^256 in four little-endian words, never above the power it stands for.
struct WidePower {
    std::array<std::uint64_t, 4> words{};
    int exponent = 0;
};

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

}  // namespace brennola::detail
