#include "operand_generator.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace brennola::reference {

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr std::uint64_t kTop = ExtendedBits::kIntegerBit;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr int kBias = ExtendedBits::kExponentBias;
// Exponents of the integer bit: value = significand / 2^63 × 2^exponent.
constexpr int kMinExponent = 1 - kBias;           // the smallest normal's
constexpr int kMaxExponent = 0x7FFE - kBias;      // the largest finite value's
constexpr int kMinEncodable = kMinExponent - 63;  // the smallest subnormal's

int BitLength(U128 m) {
    int length = 0;
    while (m != 0) {
        ++length;
        m >>= 1;
    }
    return length;
}

// m × 2^e when that is an extended real exactly: zero, subnormal or normal.
std::optional<ExtendedBits> Exact(bool negative, U128 m, int e) {
    if (m == 0) {
        return ExtendedBits{negative, 0, 0};
    }
    const int length = BitLength(m);
    if (length > 64) {
        const int drop = length - 64;
        if ((m & ((U128{1} << drop) - 1)) != 0) {
            return std::nullopt;
        }
        m >>= drop;
        e += drop;
    } else {
        m <<= 64 - length;
        e -= 64 - length;
    }
    const auto significand = static_cast<std::uint64_t>(m);
    const int exponent = e + 63;
    if (exponent > kMaxExponent) {
        return std::nullopt;
    }
    if (exponent >= kMinExponent) {
        return ExtendedBits{negative, static_cast<std::uint16_t>(exponent + kBias), significand};
    }
    const int shift = kMinExponent - exponent;
    if (shift >= 64 || (significand & ((std::uint64_t{1} << shift) - 1)) != 0) {
        return std::nullopt;
    }
    return ExtendedBits{negative, 0, significand >> shift};
}

// significand / 2^63 × 2^exponent for a significand with its integer bit
// set; beyond the range an infinity, beneath the normals the subnormal with
// the bits that fit.
ExtendedBits Scaled(bool negative, std::uint64_t significand, int exponent) {
    if (exponent > kMaxExponent) {
        return {negative, ExtendedBits::kMaxExponent, kTop};
    }
    if (exponent >= kMinExponent) {
        return {negative, static_cast<std::uint16_t>(exponent + kBias), significand};
    }
    const int shift = kMinExponent - exponent;
    return {negative, 0, shift >= 64 ? 0 : significand >> shift};
}

// The neighbour one unit further from zero (`away`) or nearer to it, for
// finite values; zero has no neighbour nearer to itself and stays.
ExtendedBits Neighbour(ExtendedBits x, bool away) {
    if (x.exponent == ExtendedBits::kMaxExponent) {
        return x;
    }
    if (away) {
        if (x.significand == kAllOnes) {
            x.significand = kTop;
            ++x.exponent;
        } else {
            ++x.significand;
            if (x.exponent == 0 && x.significand == kTop) {
                x.exponent = 1;  // the largest subnormal steps up into the normals
            }
        }
    } else if (x.exponent == 0) {
        if (x.significand != 0) {
            --x.significand;
        }
    } else if (x.significand == kTop) {
        if (x.exponent == 1) {
            x.exponent = 0;
            x.significand = kTop - 1;
        } else {
            --x.exponent;
            x.significand = kAllOnes;
        }
    } else {
        --x.significand;
    }
    return x;
}

bool IsNaN(const ExtendedBits& bits) {
    return bits.exponent == ExtendedBits::kMaxExponent && (bits.significand & ~kTop) != 0;
}

std::uint64_t InverseModulo2To64(std::uint64_t odd) {
    std::uint64_t inverse = odd;  // right in the lowest three bits
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}

class Draw {
public:
    explicit Draw(std::mt19937_64& engine) : engine_(engine) {}

    std::uint64_t Bits() { return engine_(); }
    int Range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    std::uint64_t Below(std::uint64_t n) {
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(engine_);
    }
    bool Coin() { return (engine_() & 1) != 0; }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    template <class T, std::size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[Below(N)];
    }

    // A random number of low bits: small offsets and near-equal values.
    std::uint64_t Small() { return Bits() >> Range(32, 63); }

    std::uint64_t Significand() {
        switch (Below(8)) {
            case 0:
                return kTop;  // a power of two
            case 1:
                return kAllOnes;  // just below the next one
            case 2:
                return kTop + Small();
            case 3:
                return kAllOnes - Small();
            default:
                return Bits() | kTop;
        }
    }

    // Mostly ordinary magnitudes, and the two ends of the range often
    // enough to matter; below kMinExponent the value is subnormal.
    int Exponent() {
        switch (Below(10)) {
            case 0:
            case 1:
                return Range(kMinExponent, kMaxExponent);
            case 2:
                return Range(kMinEncodable - 2, kMinExponent + 66);
            case 3:
                return Range(kMaxExponent - 66, kMaxExponent);
            default:
                return Range(-64, 64);
        }
    }
    int NormalExponent() { return std::max(Exponent(), kMinExponent); }

    // Any canonical pattern, NaNs and infinities included.
    ExtendedBits Canonical() {
        const auto exponent = static_cast<std::uint16_t>(Bits() & ExtendedBits::kMaxExponent);
        std::uint64_t significand = Bits();
        significand = exponent == 0 ? significand & ~kTop : significand | kTop;
        return {Coin(), exponent, significand};
    }

    ExtendedBits Special() {
        static constexpr std::array<ExtendedBits, 13> kSpecials = {{
            {false, 0, 0},                           // zero
            {false, 0, 1},                           // smallest subnormal
            {false, 0, kTop - 1},                    // largest subnormal
            {false, 1, kTop},                        // smallest normal
            {false, 1, kAllOnes},                    // top of the lowest binade
            {false, 0x7FFE, kAllOnes},               // largest finite
            {false, 0x7FFE, kTop},                   // bottom of the highest
            {false, 0x7FFF, kTop},                   // infinity
            {true, 0x7FFF, 0xC000000000000000ULL},   // the unit's default NaN
            {false, 0x7FFF, 0xC000000000000001ULL},  // quiet NaN with a payload
            {false, 0x7FFF, 0x8000000000000001ULL},  // signalling NaN
            {false, 0x3FFF, kTop},                   // one
            {false, 0x3FFE, kTop},                   // one half
        }};
        ExtendedBits special = Pick(kSpecials);
        if (!IsNaN(special)) {
            special.negative = Coin();
        }
        return special;
    }

    ExtendedBits Interesting() {
        switch (Below(10)) {
            case 0:
            case 1:
            case 2:
                return Special();
            case 3:
            case 4:
                return Canonical();
            default:
                return Scaled(Coin(), Significand(), Exponent());
        }
    }

    // An offset m × 2^-shift near w + 1/2 units, w of up to `wholeBits`
    // bits: on the midpoint itself, or one unit of 2^-shift to either side.
    std::pair<U128, int> NearMidpoint(int wholeBits) {
        const int length = Range(0, wholeBits);
        const U128 whole = length == 0 ? 0 : Bits() >> (64 - length);
        const int s = Range(0, 40);
        U128 m = (2 * whole + 1) << s;
        switch (Below(4)) {
            case 0:
                m -= 1;
                break;
            case 1:
                m += 1;
                break;
            default:
                break;
        }
        return {m, s + 1};
    }

    // An odd integer of exactly `length` bits, 1 ≤ length ≤ 64.
    std::uint64_t OddOfLength(int length) {
        const std::uint64_t top = std::uint64_t{1} << (length - 1);
        const std::uint64_t low = length == 64 ? Bits() : Bits() & (top - 1);
        return top | low | 1;
    }

    // Two exponents in the normal range summing to `target` (a product's),
    // or with the difference `target` (a quotient's).
    std::pair<int, int> ExponentsSummingTo(int target) {
        const int low = std::max(kMinExponent, target - kMaxExponent);
        const int high = std::min(kMaxExponent, target - kMinExponent);
        const int a =
            low <= high ? Range(low, high) : std::clamp(target / 2, kMinExponent, kMaxExponent);
        return {a, std::clamp(target - a, kMinExponent, kMaxExponent)};
    }
    std::pair<int, int> ExponentsDifferingBy(int target) {
        const auto [a, b] = ExponentsSummingTo(target);
        return {a, -b};
    }

    // A product's or a quotient's exponent: ordinary, near either end, and
    // into the subnormals.
    int ResultExponent() {
        switch (Below(6)) {
            case 0:
                return Range(kMinEncodable - 3, kMinExponent + 2);
            case 1:
                return Range(kMaxExponent - 2, kMaxExponent + 1);
            case 2:
                return Range(kMinExponent, kMaxExponent);
            default:
                return Range(-64, 64);
        }
    }

private:
    std::mt19937_64& engine_;
};

Operands Pair(ExtendedBits a, ExtendedBits b, const char* family) {
    return {a, b, 0, family};
}

Operands Single(ExtendedBits a, const char* family) {
    return {a, {}, 0, family};
}

// A family of operands and how often it is drawn beside the others of its
// operation: a mix draws one ticket below the sum of the weights and takes
// the family the ticket falls in, in the order listed.
struct Weighted {
    std::uint64_t weight;
    Operands (*family)(Draw&);
};

template <std::size_t N>
Operands DrawFrom(Draw& d, const std::array<Weighted, N>& mix) {
    std::uint64_t total = 0;
    for (const Weighted& entry : mix) {
        total += entry.weight;
    }
    std::uint64_t ticket = d.Below(total);
    for (const Weighted& entry : mix) {
        if (ticket < entry.weight) {
            return entry.family(d);
        }
        ticket -= entry.weight;
    }
    return mix.back().family(d);  // not reached: the tickets end with the weights
}

Operands RandomBits(Draw& d) {
    return Pair(d.Canonical(), d.Canonical(), "random bits");
}

Operands SpecialOperand(Draw& d) {
    ExtendedBits a = d.Special();
    ExtendedBits b = d.OneIn(3) ? d.Special() : d.Interesting();
    if (d.Coin()) {
        std::swap(a, b);
    }
    return Pair(a, b, "special operand");
}

// The sums: written as a + b; the subtraction gets b with its sign turned,
// so that it meets the same cases.

Operands CloseExponents(Draw& d) {
    const int exponent = d.Exponent();
    return Pair(Scaled(d.Coin(), d.Significand(), exponent),
                Scaled(d.Coin(), d.Significand(), exponent - d.Range(-3, 70)), "close exponents");
}

// b is n + 1/2 units in the last place of a, or a trace off: a tie or a
// near tie, beside a power of two when a's significand is 1.000… or 1.111….
Operands SumMidpoint(Draw& d) {
    const int exponent = std::max(d.NormalExponent(), kMinExponent + 112);
    const ExtendedBits a = Scaled(d.Coin(), d.Significand(), exponent);
    const auto [m, shift] = d.NearMidpoint(d.OneIn(4) ? 20 : 2);
    // Below a power of two the unit in the last place is half as large.
    const int unit = exponent - 63 - (d.OneIn(4) ? 1 : 0);
    if (const auto b = Exact(d.Coin(), m, unit - shift)) {
        return Pair(a, *b, "sum midpoint");
    }
    return CloseExponents(d);
}

// Equal or nearly equal magnitudes of opposite signs: the sum cancels to
// zero or to a few bits, also down among the subnormals.
Operands Cancellation(Draw& d) {
    const int exponent = d.OneIn(4) ? d.Range(kMinEncodable, kMinExponent + 3) : d.Exponent();
    const ExtendedBits a = Scaled(d.Coin(), d.Significand(), exponent);
    ExtendedBits b = a;
    b.negative = !a.negative;
    switch (d.Below(5)) {
        case 0:
            return Pair(a, b, "cancellation to zero");
        case 1:
        case 2: {
            const bool away = d.Coin();
            for (int steps = d.Range(1, 3); steps > 0; --steps) {
                b = Neighbour(b, away);
            }
            return Pair(a, b, "cancellation to a few units");
        }
        case 3:
            if (b.exponent != 0) {
                b.significand ^= d.Bits() >> d.Range(1, 63);
            }
            return Pair(a, b, "partial cancellation");
        default: {
            const ExtendedBits zero{d.Coin(), 0, 0};
            return Pair(zero, ExtendedBits{d.Coin(), 0, 0}, "signed zeros");
        }
    }
}

Operands SubnormalSum(Draw& d) {
    const auto low = [&d] {
        return Scaled(d.Coin(), d.Significand(), d.Range(kMinEncodable - 1, kMinExponent + 2));
    };
    return Pair(low(), low(), "subnormal sum");
}

Operands SumNearOverflow(Draw& d) {
    const ExtendedBits a = Scaled(d.Coin(), kAllOnes - d.Below(4), kMaxExponent);
    if (d.Coin()) {
        const auto [m, shift] = d.NearMidpoint(2);
        if (const auto b = Exact(a.negative, m, kMaxExponent - 63 - shift)) {
            return Pair(a, *b, "sum near overflow");
        }
    }
    return Pair(a, Scaled(a.negative, d.Significand(), kMaxExponent - d.Range(0, 2)),
                "sum near overflow");
}

Operands SumOperands(Draw& d) {
    static constexpr std::array<Weighted, 7> kMix = {{
        {1, RandomBits},
        {1, SpecialOperand},
        {2, CloseExponents},
        {3, SumMidpoint},
        {2, Cancellation},
        {2, SubnormalSum},
        {1, SumNearOverflow},
    }};
    return DrawFrom(d, kMix);
}

// The products.

Operands Product(Draw& d, std::uint64_t a, std::uint64_t b, int exponent, const char* family) {
    const auto [ea, eb] = d.ExponentsSummingTo(exponent);
    return Pair(Scaled(d.Coin(), a, ea), Scaled(d.Coin(), b, eb), family);
}

Operands OrdinaryProduct(Draw& d) {
    return Product(d, d.Significand(), d.Significand(), d.ResultExponent(), "ordinary product");
}

// Odd factors of ka and kb bits with ka + kb from 65 to 72: the exact
// product has a few bits too many, and with one too many it is a tie.
Operands OddFactorProduct(Draw& d) {
    const int ka = d.Range(1, 64);
    const int kb = std::clamp(d.Range(65, 72) - ka, 1, 64);
    const std::uint64_t a = d.OddOfLength(ka) << (64 - ka);
    const std::uint64_t b = d.OddOfLength(kb) << (64 - kb);
    return Product(d, a, b, d.ResultExponent(), "odd factor product");
}

// b chosen by its residue so that the bits the rounding drops are half a
// unit plus r with |r| ≤ 3: ties and the nearest possible misses. A product
// that reaches 2^127 drops 64 bits, one below it 63.
Operands CongruentProduct(Draw& d) {
    const std::uint64_t a = d.Bits() | kTop | 1;
    const auto r = static_cast<std::uint64_t>(static_cast<std::int64_t>(d.Range(-3, 3)));
    const std::uint64_t inverse = InverseModulo2To64(a);
    const std::uint64_t dropping64 = (kTop + r) * inverse;
    const U128 top = U128{1} << 127;
    if ((dropping64 & kTop) != 0 && U128{a} * dropping64 >= top) {
        return Product(d, a, dropping64, d.ResultExponent(), "congruent product");
    }
    // Setting the integer bit keeps the residue modulo 2^63.
    const std::uint64_t dropping63 = (((kTop >> 1) + r) * inverse) | kTop;
    return Product(d, a, dropping63, d.ResultExponent(), "congruent product");
}

// Significands near 2 times significands near 1: the product lies just below
// a power of two, at the bottom just below the smallest normal and at the
// top just below the overflow.
Operands ProductBelowPowerOfTwo(Draw& d) {
    const std::uint64_t a = kAllOnes - d.Below(4);
    const std::uint64_t b = kTop + d.Below(4);
    static constexpr std::array<int, 3> kTargets = {kMinExponent - 1, kMaxExponent, 0};
    const int target = d.Pick(kTargets);
    return Product(d, d.Coin() ? a : b, d.Coin() ? b : a, target, "product below a power of two");
}

// A significand times a power of two into the subnormals: the dropped bits
// are set as a tie, a near tie or at random.
Operands ScaledIntoSubnormals(Draw& d, bool divide) {
    const int dropped = d.Range(1, 64);
    std::uint64_t a = d.Bits() | kTop;
    const std::uint64_t lowMask = dropped == 64 ? kAllOnes : (std::uint64_t{1} << dropped) - 1;
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    switch (d.Below(4)) {
        case 0:
            a = (a & ~lowMask) | half;
            break;
        case 1:
            a = (a & ~lowMask) | (half - 1);
            break;
        case 2:
            a = (a & ~lowMask) | half | 1;
            break;
        default:
            break;
    }
    a |= kTop;
    const int result = kMinExponent - dropped;
    const int ea = d.Range(-dropped - 64, -dropped);
    const int eb = result - ea;
    return Pair(Scaled(d.Coin(), a, ea), Scaled(d.Coin(), kTop, divide ? -eb : eb),
                divide ? "quotient scaled into subnormals" : "product scaled into subnormals");
}

Operands SubnormalOperand(Draw& d) {
    const ExtendedBits a =
        Scaled(d.Coin(), d.Significand(), d.Range(kMinEncodable, kMinExponent - 1));
    ExtendedBits b = Scaled(d.Coin(), d.Significand(), d.Range(-64, kMaxExponent));
    if (d.OneIn(4)) {
        b = Scaled(d.Coin(), d.Significand(), d.Range(kMinEncodable, kMinExponent));
    }
    return d.Coin() ? Pair(a, b, "subnormal operand") : Pair(b, a, "subnormal operand");
}

Operands ProductOperands(Draw& d) {
    static constexpr std::array<Weighted, 8> kMix = {{
        {1, RandomBits},
        {1, SpecialOperand},
        {1, OrdinaryProduct},
        {2, OddFactorProduct},
        {2, CongruentProduct},
        {2, ProductBelowPowerOfTwo},
        {2, [](Draw& draw) { return ScaledIntoSubnormals(draw, false); }},
        {1, SubnormalOperand},
    }};
    return DrawFrom(d, kMix);
}

// The quotients.

Operands Quotient(Draw& d, std::uint64_t a, std::uint64_t b, int exponent, const char* family) {
    const auto [ea, eb] = d.ExponentsDifferingBy(exponent);
    return Pair(Scaled(d.Coin(), a, ea), Scaled(d.Coin(), b, eb), family);
}

Operands OrdinaryQuotient(Draw& d) {
    return Quotient(d, d.Significand(), d.Significand(), d.ResultExponent(), "ordinary quotient");
}

// a chosen by its residue modulo an odd b so that a × 2^K = t × b + r with
// |r| ≤ 3: the quotient lies within r/b of a midpoint (t odd) or of a
// value (t even). K is 65 for a < b and 64 for a > b.
Operands CongruentQuotient(Draw& d) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::uint64_t b = d.Bits() | kTop | (kTop >> 1) | 1;
        const bool below = d.Coin();
        const int r = d.Range(-3, 3);
        std::uint64_t a =
            r >= 0 ? static_cast<std::uint64_t>(r) : b - static_cast<std::uint64_t>(-r);
        // Halving modulo b, K times: an odd x becomes (x + b) / 2, written so
        // that it cannot overflow.
        for (int i = 0; i < (below ? 65 : 64); ++i) {
            a = (a & 1) == 0 ? a >> 1 : (a >> 1) + (b >> 1) + 1;
        }
        if (!below) {
            if (a > kAllOnes - b) {
                continue;
            }
            a += b;
        }
        if ((a & kTop) != 0) {
            return Quotient(d, a, b, d.ResultExponent(), "congruent quotient");
        }
    }
    return OrdinaryQuotient(d);
}

// a = q × b exactly, or one unit beside it.
Operands ExactQuotient(Draw& d) {
    const int kq = d.Range(1, 63);
    const int kb = d.Range(1, 64 - kq);
    const U128 q = d.OddOfLength(kq);
    const U128 b = d.OddOfLength(kb);
    U128 a = q * b;
    const int length = BitLength(a);
    a <<= 64 - length;
    if (d.OneIn(3)) {
        a += d.Coin() ? 1 : -1;
        a |= kTop;
    }
    return Quotient(d, static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b << (64 - kb)),
                    d.ResultExponent(), "exact quotient");
}

// Near 2 over near 1 just below a power of two (the smallest normal, the
// overflow), near 1 over near 2 just above one, and the largest finite
// values over values beside 1, which land beside or just beyond them.
Operands QuotientBesidePowerOfTwo(Draw& d) {
    const std::uint64_t nearTwo = kAllOnes - d.Below(4);
    const std::uint64_t nearOne = kTop + d.Below(4);
    switch (d.Below(3)) {
        case 0: {
            static constexpr std::array<int, 3> kTargets = {kMinExponent - 1, kMaxExponent, 0};
            return Quotient(d, nearTwo, nearOne, d.Pick(kTargets), "quotient below a power of two");
        }
        case 1: {
            static constexpr std::array<int, 3> kTargets = {kMinExponent + 1, kMinExponent, 0};
            return Quotient(d, nearOne, nearTwo, d.Pick(kTargets), "quotient above a power of two");
        }
        default: {
            const bool negative = d.Coin();
            const ExtendedBits a = Scaled(negative, kAllOnes - d.Below(3), kMaxExponent);
            const ExtendedBits b =
                d.Coin() ? Scaled(d.Coin(), nearTwo, -1) : Scaled(d.Coin(), nearOne, 0);
            return Pair(a, b, "quotient near the largest finite");
        }
    }
}

Operands ByZero(Draw& d) {
    return Pair(d.Interesting(), ExtendedBits{d.Coin(), 0, 0}, "division by zero");
}

Operands QuotientOperands(Draw& d) {
    static constexpr std::array<Weighted, 9> kMix = {{
        {1, RandomBits},
        {1, SpecialOperand},
        {1, OrdinaryQuotient},
        {3, CongruentQuotient},
        {1, ExactQuotient},
        {2, QuotientBesidePowerOfTwo},
        {2, [](Draw& draw) { return ScaledIntoSubnormals(draw, true); }},
        {1, ByZero},
        {1, SubnormalOperand},
    }};
    return DrawFrom(d, kMix);
}

// The roundings to 32-bit integers.

constexpr std::int64_t kInt32Span = std::int64_t{1} << 31;

// n + 1/2 for n near 0 and near both ends of the 32-bit range, or a trace
// beside it.
Operands RoundingTie(Draw& d) {
    static constexpr std::array<std::int64_t, 3> kCentres = {0, kInt32Span, -kInt32Span};
    const std::int64_t n = d.Pick(kCentres) + d.Range(-40, 40);
    const std::int64_t twice = 2 * n + 1;
    const bool negative = twice < 0;
    const U128 m = static_cast<std::uint64_t>(negative ? -twice : twice);
    if (d.Coin()) {
        return Single(*Exact(negative, m, -1), "rounding tie");
    }
    const int s = d.Range(1, 30);
    const U128 near = d.Coin() ? (m << s) + 1 : (m << s) - 1;
    return Single(*Exact(negative, near, -1 - s), "rounding near tie");
}

// Any value around the 32-bit range with 32 bits of fraction.
Operands RoundingFraction(Draw& d) {
    const std::int64_t reach = (std::int64_t{1} << 32) - 1;
    const std::int64_t n =
        static_cast<std::int64_t>(d.Below(static_cast<std::uint64_t>(2 * reach + 1))) - reach;
    const bool negative = n < 0;
    const std::uint64_t whole = static_cast<std::uint64_t>(negative ? -n : n);
    const U128 m = (U128{whole} << 32) | (d.Bits() >> 32);
    return Single(*Exact(negative, m, -32), "rounding fraction");
}

Operands RoundingOperands(Draw& d) {
    static constexpr std::array<Weighted, 6> kMix = {{
        {1, [](Draw& draw) { return Single(draw.Canonical(), "random bits"); }},
        {1, [](Draw& draw) { return Single(draw.Special(), "special operand"); }},
        // Below one: one half and its neighbours among them.
        {1,
         [](Draw& draw) {
             return Single(Scaled(draw.Coin(), draw.Significand(), draw.Range(-70, 0)),
                           "rounding below one");
         }},
        // Up to and past the 64-bit integers.
        {1,
         [](Draw& draw) {
             return Single(Scaled(draw.Coin(), draw.Significand(), draw.Range(30, 66)),
                           "rounding large");
         }},
        {1, RoundingFraction},
        {3, RoundingTie},
    }};
    return DrawFrom(d, kMix);
}

std::int32_t IntegerOperand(Draw& d) {
    switch (d.Below(4)) {
        case 0:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(d.Bits()));
        case 1: {
            static constexpr std::array<std::int32_t, 5> kEnds = {
                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                0, 1, -1};
            return d.Pick(kEnds);
        }
        case 2: {
            // Powers of two and their neighbours, where the exponent changes.
            const std::int64_t power = std::int64_t{1} << d.Range(0, 31);
            const std::int64_t value = (d.Coin() ? power : -power) + d.Range(-1, 1);
            return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
        }
        default:
            return static_cast<std::int32_t>(
                static_cast<std::int64_t>(d.Bits() >> d.Range(33, 63)) * (d.Coin() ? 1 : -1));
    }
}

// Pairs to compare: equal bits, opposite signs, neighbours, zeros of both
// signs, NaNs among them.
Operands ComparisonOperands(Draw& d) {
    const ExtendedBits a = d.Interesting();
    ExtendedBits b = a;
    switch (d.Below(6)) {
        case 0:
            return Pair(a, b, "equal bits");
        case 1:
            b.negative = !b.negative;
            return Pair(a, b, "opposite sign");
        case 2:
        case 3:
            return Pair(a, Neighbour(a, d.Coin()), "neighbours");
        case 4:
            return Pair(ExtendedBits{d.Coin(), 0, 0}, ExtendedBits{d.Coin(), 0, 0}, "signed zeros");
        default:
            return Pair(a, d.Interesting(), "any two");
    }
}

}  // namespace

Operands OperandGenerator::Next(Operation operation) {
    Draw d(engine_);
    switch (operation) {
        case Operation::kAdd:
            return SumOperands(d);
        case Operation::kSubtract: {
            Operands operands = SumOperands(d);
            operands.b.negative = !operands.b.negative;
            return operands;
        }
        case Operation::kMultiply:
            return ProductOperands(d);
        case Operation::kDivide:
            return QuotientOperands(d);
        case Operation::kNegate:
            return Single(d.Interesting(), "any value");
        case Operation::kEqual:
        case Operation::kLess:
            return ComparisonOperands(d);
        case Operation::kRoundToInt32:
            return RoundingOperands(d);
        case Operation::kFromInt:
            return {{}, {}, IntegerOperand(d), "integer"};
    }
    return {};
}

}  // namespace brennola::reference
