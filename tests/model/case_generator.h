#pragma once

// Seeded generators of the inputs the differential test feeds to the model
// and to the real code: field texts as people type them and as they go
// wrong, and bit patterns of extended and six-byte reals.

#include <cstdint>
#include <random>
#include <string>

#include "extended.h"
#include "six_byte_real.h"

namespace brennola::model {

class CaseGenerator {
public:
    explicit CaseGenerator(std::uint64_t seed) : engine_(seed) {}

    // Any decimal text: plain amounts, long mantissas, extreme exponents,
    // ties, near-overflow and near-underflow values, junk and mutations.
    std::string DecimalText(char mark);
    // Amounts and prices as typed: up to `digits` integer digits and up to
    // three decimals, with now and then a blank, a sign or an exponent.
    std::string PlainAmount(char mark, int digits);
    // A mantissa of some 4930 digits around the largest extended real, so
    // that M itself ends just below or beyond the range; `mark` somewhere in
    // it and an exponent that scales it back.
    std::string HugeMantissaText(char mark);
    // Any whole-number text: ratios, values near the 32-bit ends, hexadecimal
    // ones, and invalid ones.
    std::string IntegerText();
    // The ratio as picked or typed, mostly a valid one.
    std::string RatioText();

    // Canonical extended patterns of every kind: zeros, subnormals, normals
    // over the whole range and mostly near 1, infinities and NaNs.
    Pattern ExtendedPattern();
    // Finite patterns only.
    Pattern FinitePattern();
    // Patterns around the six-byte rounding and range boundaries.
    Pattern NarrowingPattern();
    // Values at and around ties of the rounding to integers and the 32-bit ends.
    Pattern IntegerRoundingPattern();
    SixBytes RandomSixBytes();

    std::uint64_t Bits() { return engine_(); }
    // 0 ≤ result < n, for n ≥ 1.
    std::uint64_t Below(std::uint64_t n) {
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(engine_);
    }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }

private:
    std::string Digits(int count);
    std::string Blanks();
    std::string Junk(char mark);
    std::string Mutated(std::string text, char mark);
    std::string Exponent(long value);
    std::string TieText();
    std::string NearLimitText(char mark);

    std::mt19937_64 engine_;
};

}  // namespace brennola::model
