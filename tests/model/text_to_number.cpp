/*
 * Reads each text left to right through one cursor and refuses it as soon as something does not
 * fit or is left over. The two kinds of number are built differently: a decimal text goes through
 * rounded extended steps and one final scaling, a whole number through an unbounded integer whose
 * range is tested at the end.
 */
#include "text_to_number.h"

#include <optional>

#include "errors.h"

namespace brennola::model {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// A cursor over the text; every test of a character is explicit about the
// end, so no byte past it is ever looked at.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    // Valid only while AtEnd() is false; the tests below check that first.
    char Peek() const { return text_[at_]; }
    bool Is(char c) const { return !AtEnd() && Peek() == c; }
    bool IsDigitHere() const { return !AtEnd() && IsDigit(Peek()); }
    void Skip() { ++at_; }
    void SkipBlanks() {
        while (Is(' ')) {
            Skip();
        }
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

constexpr long kExponentDigitLimit = 500;
constexpr long kZeroScale = -5120;

}  // namespace

Real ParseDecimal(std::string_view text, char mark) {
    Cursor at(text);
    at.SkipBlanks();
    bool negative = false;
    if (at.Is('+') || at.Is('-')) {
        negative = at.Peek() == '-';
        at.Skip();
    }

    // Each digit: M × 10, rounded; then + digit, rounded.
    Real m;
    bool mantissaSeen = false;
    bool overflowed = false;
    long decimals = 0;
    const auto take = [&](char digit) {
        mantissaSeen = true;
        // After an overflow m is no longer used, but the digits are still consumed so that the
        // scan can go on.
        if (overflowed) {
            return;
        }
        try {
            m = Multiply(m, FromInteger(10));
            m = Add(m, FromInteger(digit - '0'));
        } catch (const Fault&) {
            overflowed = true;  // refused below, once the whole text is read
        }
    };
    while (at.IsDigitHere()) {
        take(at.Peek());
        at.Skip();
    }
    if (at.Is(mark)) {
        // The mark alone is a mantissa, so with a comma as mark "," reads as 0, while "E3" is
        // refused.
        mantissaSeen = true;
        at.Skip();
        while (at.IsDigitHere()) {
            take(at.Peek());
            ++decimals;
            at.Skip();
        }
    }
    if (!mantissaSeen) {
        RefuseFloatText(text);
    }

    long exponent = 0;
    if (at.Is('E') || at.Is('e')) {
        at.Skip();
        bool negativeExponent = false;
        if (at.Is('+') || at.Is('-')) {
            negativeExponent = at.Peek() == '-';
            at.Skip();
        }
        // The limit is tested before a digit is added, so the largest exponent is 499 × 10 + 9 =
        // 4999. Of "1E5000" the last 0 stays unread and refuses the text.
        while (at.IsDigitHere() && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + (at.Peek() - '0');
            at.Skip();
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    at.SkipBlanks();
    if (!at.AtEnd()) {
        RefuseFloatText(text);
    }
    if (overflowed) {
        RefuseFloatText(text);
    }

    // "1,25E3" has M = 125 and two decimals, so the scale is 1 and the result 1250.
    const long scale = exponent - decimals;
    Real result;
    result.negative = negative;
    // At or below the limit the result stays 0 but keeps its sign, and no huge power of ten is
    // built.
    if (scale > kZeroScale) {
        const std::optional<mpq_class> rounded = RoundMagnitude(m.magnitude * PowerOfTen(scale));
        if (!rounded) {
            RefuseFloatText(text);
        }
        result.magnitude = *rounded;
    }
    return result;
}

std::int32_t ParseInteger(std::string_view text) {
    Cursor at(text);
    at.SkipBlanks();
    mpz_class value;
    if (at.Is('$')) {
        at.Skip();
        if (at.AtEnd()) {
            RefuseIntegerText(text);
        }
        for (; !at.AtEnd(); at.Skip()) {
            const int digit = HexValue(at.Peek());
            if (digit < 0) {
                RefuseIntegerText(text);
            }
            value = value * 16 + digit;
        }
        // Counts significant bits, so leading zeros cost nothing: "$0000000080000000" passes and
        // gives -2147483648.
        if (mpz_sizeinbase(value.get_mpz_t(), 2) > 32) {
            RefuseIntegerText(text);
        }
        // Two's complement: bit 31 set means negative.
        if (value >= mpz_class(1) << 31) {
            // "$FFFFFFFF" is 4294967295 and becomes -1.
            value -= mpz_class(1) << 32;
        }
        return static_cast<std::int32_t>(value.get_si());
    }

    bool negative = false;
    if (at.Is('+') || at.Is('-')) {
        negative = at.Peek() == '-';
        at.Skip();
    }
    if (at.AtEnd()) {
        RefuseIntegerText(text);
    }
    for (; !at.AtEnd(); at.Skip()) {
        // Blanks after the digits are refused here, unlike in a decimal text, and so is a "$"
        // after a sign.
        if (!at.IsDigitHere()) {
            RefuseIntegerText(text);
        }
        value = value * 10 + (at.Peek() - '0');
    }
    // Negated before the range test, since -2147483648 is valid while 2147483648 is not.
    if (negative) {
        value = -value;
    }
    if (value < mpz_class("-2147483648") || value > mpz_class("2147483647")) {
        RefuseIntegerText(text);
    }
    return static_cast<std::int32_t>(value.get_si());
}

}  // namespace brennola::model
