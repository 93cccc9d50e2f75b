/*
 * Draws random test inputs from one seeded engine: texts for decimal and whole-number fields, and
 * bit patterns of extended and six-byte reals. DecimalText and IntegerText pick a kind by weight
 * and assemble the text from small helpers for digits, blanks, marks and exponents. Texts near a
 * limit start from exact GMP rationals, cut to their leading digits and moved by a few units. The
 * pattern methods set sign, exponent and significand directly or convert an exact value with
 * ToPattern. Each draw advances the shared engine, so adding, removing or reordering one changes
 * the later cases of the same seed.
 */
#include "case_generator.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "support/junk_tokens.h"
#include "support/pinned_mark.h"

namespace brennola::model {

namespace {

using test_support::OtherMark;

// The first `count` digits of v > 0 and the decimal exponent e with
// 10^(e-1) ≤ v < 10^e, so that v ≈ digits × 10^(e - count).
mpz_class LeadingDigits(const mpq_class& v, long count, long& e) {
    // The difference of the two digit counts is only a first guess, which the loops below correct
    // in either direction until the bounds on v hold.
    e = static_cast<long>(mpz_sizeinbase(v.get_num_mpz_t(), 10)) -
        static_cast<long>(mpz_sizeinbase(v.get_den_mpz_t(), 10));
    while (v >= PowerOfTen(e)) {
        ++e;
    }
    while (v < PowerOfTen(e - 1)) {
        --e;
    }
    // Scaling by 10^(count - e) puts exactly count digits before the point, and the floor cuts the
    // rest. For v = 2^-128 ≈ 2.9387E-39 and count = 5, e is -38 and the result is 29387.
    const mpq_class scaled = v * PowerOfTen(count - e);
    mpz_class digits;
    mpz_fdiv_q(digits.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    return digits;
}

// Magnitudes where the conversions and the narrowing change behaviour.
const std::vector<mpq_class>& Limits() {
    static const std::vector<mpq_class> limits = [] {
        const mpq_class top = PowerOfTwo(kOverflowExponent);
        // Just below 2^k, 64-bit significands are 2^(k-64) apart.
        const mpq_class ulpAtTop = PowerOfTwo(kOverflowExponent - 64);
        // The order matters: HugeMantissaText draws only from the first two entries, so these must
        // stay the two values at the top of the range.
        return std::vector<mpq_class>{
            top - ulpAtTop,                            // largest extended
            top - ulpAtTop / 2,                        // overflow threshold
            PowerOfTwo(kSmallestBitExponent),          // smallest subnormal
            PowerOfTwo(kSmallestBitExponent - 1),      // half of it
            PowerOfTwo(kSmallestNormalExponent),       // smallest normal
            PowerOfTwo(127) - PowerOfTwo(86),          // six-byte overflow
            PowerOfTwo(127) - PowerOfTwo(87),          // largest six-byte
            PowerOfTwo(-128),                          // smallest six-byte
            PowerOfTwo(-128) - PowerOfTwo(-169),       // its rounding limit
            mpq_class(mpz_class("4294967295"), 2000),  // 2147483.6475
            mpq_class(mpz_class("4294967297"), 2000),  // 2147483.6485
            mpq_class(mpz_class("2147483647"), 1000),
        };
    }();
    return limits;
}

}  // namespace

// Leading zeros are possible, and a count of 0 gives an empty text.
std::string CaseGenerator::Digits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + Below(10));
    }
    return digits;
}

// Five times in six there is no blank at all; otherwise mostly one or two, and once in twenty a
// run of up to 40.
std::string CaseGenerator::Blanks() {
    if (!OneIn(6)) {
        return "";
    }
    return std::string(OneIn(20) ? 1 + Below(40) : 1 + Below(2), ' ');
}

std::string CaseGenerator::Exponent(long value) {
    std::string text = OneIn(2) ? "E" : "e";
    if (value < 0) {
        text += '-';
        // The sign is already written, so only the magnitude may reach to_string; otherwise
        // leading zeros would end up before a second minus.
        value = -value;
    } else if (OneIn(4)) {
        text += '+';
    }
    if (OneIn(6)) {
        text += std::string(Below(4), '0');
    }
    // An empty exponent run is the exponent 0.
    if (value != 0 || !OneIn(3)) {
        // Zero is left out once in three times, which gives texts such as E, E+ or E00.
        text += std::to_string(value);
    }
    return text;
}

std::string CaseGenerator::PlainAmount(char mark, int digits) {
    std::string text = Blanks();
    // One draw decides the sign: 0 and 1 give a minus, 2 a plus, and the other 17 values none.
    const std::uint64_t sign = Below(20);
    text += sign < 2 ? "-" : sign < 3 ? "+" : "";
    text += Digits(digits);
    if (!OneIn(3)) {
        text += mark;
        // Once in eight times no decimals follow, so the text ends in the mark, as in 12, or is
        // the bare mark when digits is 0.
        text += Digits(static_cast<int>(OneIn(8) ? 0 : 1 + Below(3)));
    } else if (digits == 0) {
        // Without integer digits and without a mark there would be no digit at all, so a single
        // zero stands in.
        text += '0';
    }
    if (OneIn(20)) {
        text += Exponent(static_cast<long>(Below(7)) - 3);
    }
    if (OneIn(20)) {
        text += Blanks();
    }
    return text;
}

std::string CaseGenerator::Junk(char mark) {
    const auto& kTokens = test_support::kJunkTokens;
    std::string text;
    const std::uint64_t count = 1 + Below(8);
    for (std::uint64_t i = 0; i < count; ++i) {
        // The three picks past the end of the token table stand for the mark, the other mark and a
        // short run of digits, each as likely as one token.
        const std::uint64_t pick = Below(kTokens.size() + 3);
        if (pick == kTokens.size()) {
            text += mark;
        } else if (pick == kTokens.size() + 1) {
            text += OtherMark(mark);
        } else if (pick == kTokens.size() + 2) {
            text += Digits(1 + static_cast<int>(Below(3)));
        } else {
            text += kTokens[pick];
        }
    }
    return text;
}

std::string CaseGenerator::Mutated(std::string text, char mark) {
    const std::uint64_t edits = 1 + Below(2);
    for (std::uint64_t i = 0; i < edits; ++i) {
        // The position may equal the length, so an insertion can also go to the very end. The
        // length is read anew for each edit because the first one may have changed it, even to
        // zero.
        const std::size_t at = static_cast<std::size_t>(Below(text.size() + 1));
        switch (Below(4)) {
            case 0:
                text.insert(at, Junk(mark).substr(0, 1 + Below(2)));
                break;
            case 1:
                // At the end there is nothing to erase or replace, so such an edit leaves the text
                // as it was. A mutated text may therefore still be a valid one.
                if (at < text.size()) {
                    text.erase(at, 1);
                }
                break;
            case 2:
                if (at < text.size()) {
                    text[at] = Junk(mark)[0];
                }
                break;
            default:
                // Doubles one or two characters in place: 12,5 at position 1 with two characters
                // becomes 12,2,5. At the end substr gives an empty string and nothing changes.
                text.insert(at, text.substr(at, 1 + Below(2)));
                break;
        }
    }
    return text;
}

std::string CaseGenerator::TieText() {
    // M × 10^S with M × 5^S odd and of exactly 65 bits lies halfway between
    // two extended reals; M × 2^j moves the tie to another binade.
    const long s = 1 + static_cast<long>(Below(27));
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(s));
    // The bounds are 2^64 / 5^S rounded up and (2^65 - 1) / 5^S rounded down, so M × 5^S has
    // exactly 65 bits. For S = 27 they are 3 and 4.
    const mpz_class low = ((mpz_class(1) << 64) + five - 1) / five;
    const mpz_class high = ((mpz_class(1) << 65) - 1) / five;
    mpz_class m = low + FromUint64(Bits()) % (high - low + 1);
    if (mpz_even_p(m.get_mpz_t())) {
        // An even M would clear the half bit. Stepping down at the upper bound stays in range,
        // since the range has at least two members: for S = 27 an M of 4 becomes 3.
        m += m < high ? 1 : -1;
    }
    // The bound keeps M below 2^63, so the mantissa is exact in 64 bits and the tie arises only
    // when it is scaled.
    while (OneIn(3) && m < (mpz_class(1) << 62)) {
        m <<= 1;
    }
    if (OneIn(4)) {
        m += OneIn(2) ? 1 : -1;  // just beside the tie
    }
    std::string text = OneIn(8) ? "-" : "";
    std::string digits = m.get_str();
    long exponent = s;
    if (OneIn(3) && digits.size() > 1) {
        // The same value with decimals: move the point left, raise the exponent.
        const long decimals = 1 + static_cast<long>(Below(digits.size() - 1));
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, ',');
        exponent += decimals;
    }
    return text + digits + Exponent(exponent);
}

std::string CaseGenerator::NearLimitText(char mark) {
    const std::vector<mpq_class>& limits = Limits();
    const mpq_class& limit = limits[static_cast<std::size_t>(Below(limits.size()))];
    const long count = 5 + static_cast<long>(Below(21));
    long e = 0;
    mpz_class digits = LeadingDigits(limit, count, e);
    // The cut digits lie just below the limit; step around it.
    digits += static_cast<long>(Below(5)) - 2;
    std::string text = OneIn(5) ? "-" : "";
    // The length is taken from the text and not from count because the step can change it: 10000 -
    // 1 has only four digits.
    std::string written = digits.get_str();
    long exponent = e - count;
    if (OneIn(2)) {
        // d,ddd…E(e-1): the mantissa written with the separator.
        exponent += static_cast<long>(written.size()) - 1;
        written.insert(1, 1, mark);
    }
    text += written;
    // An exponent of zero needs no suffix, so it is written only half of the time.
    if (exponent != 0 || OneIn(2)) {
        text += Exponent(exponent);
    }
    return text;
}

std::string CaseGenerator::HugeMantissaText(char mark) {
    // Only the first two limits, the largest extended real and the overflow threshold, are wanted
    // here.
    const mpq_class& limit = Limits()[static_cast<std::size_t>(Below(2))];
    const long count = 18 + static_cast<long>(Below(8));
    long e = 0;
    mpz_class head = LeadingDigits(limit, count, e);
    head += static_cast<long>(Below(3)) - 1;
    if (OneIn(3)) {
        // Clearly below, beyond what the roundings of M can make up.
        head -= PowerOfTen(count - 6).get_num();
    }
    std::string digits = head.get_str();
    // Up to the full length of the limit, with a tail of zeros, nines or
    // anything: each decides differently how the last roundings of M go.
    const std::uint64_t tail = Below(3);
    while (static_cast<long>(digits.size()) < e) {
        digits += tail == 0 ? '0' : tail == 1 ? '9' : static_cast<char>('0' + Below(10));
    }
    const long decimals = static_cast<long>(Below(4000));
    // The mantissa has some 4930 digits, so even 3999 decimals leave digits before the mark.
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, mark);
    // Mostly scaled down to the decimals or below, now and then above.
    const long exponent = static_cast<long>(Below(static_cast<std::uint64_t>(decimals) + 1)) -
                          static_cast<long>(Below(2000)) + (OneIn(8) ? 2 : 0);
    return digits + Exponent(exponent);
}

std::string CaseGenerator::DecimalText(char mark) {
    // The tests below are cumulative bounds on this draw out of 20, so a kind's weight is the gap
    // to the bound before it: 6 for plain amounts, 1 for ties. Changing one bound shifts the
    // weight of its neighbour too.
    const std::uint64_t kind = Below(20);
    if (kind < 6) {
        return PlainAmount(mark, static_cast<int>(Below(8)));
    }
    if (kind < 8) {
        // Fifteen to 45 digits, after up to nine leading zeros, lie on both sides of what a 64-bit
        // significand can hold exactly. The mark may also land before the first digit or after the
        // last.
        std::string digits = (OneIn(3) ? std::string(Below(10), '0') : "") +
                             Digits(15 + static_cast<int>(Below(31)));
        if (!OneIn(3)) {
            digits.insert(static_cast<std::size_t>(Below(digits.size() + 1)), 1, mark);
        }
        return Blanks() + (OneIn(5) ? "-" : "") + digits +
               (OneIn(2) ? Exponent(static_cast<long>(Below(81)) - 40) : "") + Blanks();
    }
    if (kind < 10) {
        static const std::array<long, 12> kCentres = {4913,  4931,  4932,  4933, -4932, -4951,
                                                      -4966, -4970, -4999, 4999, 5000,  5120};
        const long centre = kCentres[static_cast<std::size_t>(Below(kCentres.size()))];
        std::string mantissa = Digits(1 + static_cast<int>(Below(20)));
        if (OneIn(3)) {
            mantissa += mark + Digits(static_cast<int>(Below(6)));
        }
        // The offset of -20 to 20 is applied to the size of the centre and the sign put back
        // afterwards: centre -4932 with a draw of 0 gives -4912.
        return (OneIn(4) ? "-" : "") + mantissa +
               Exponent((centre < 0 ? -1 : 1) *
                        (std::labs(centre) + static_cast<long>(Below(41)) - 20));
    }
    if (kind < 11) {
        // TieText always writes a comma, so the wanted mark is put in here.
        return test_support::WithMark(TieText(), mark);
    }
    if (kind < 12) {
        return NearLimitText(mark);
    }
    if (kind < 14) {
        return Junk(mark);
    }
    if (kind < 17) {
        return Mutated(PlainAmount(mark, static_cast<int>(Below(5))), mark);
    }
    if (kind < 18) {
        // The entries are written with a comma and converted below. The array size is spelled out,
        // so it has to change with the list: a missing entry would become one more empty text.
        static const std::array<std::string_view, 24> kSpecial = {
            "",        " ",
            "   ",     "+",
            "-",       ",",
            "-,",      "+,",
            ",E3",     "E3",
            "-E3",     "1E",
            "1E-",     "1E+",
            "0",       "-0",
            "0E4999",  "-0E4999",
            "1E-4999", "1E0500",
            "1E5000",  "0000000000000000000000001",
            "1,5 E3",  "1E 5"};
        return test_support::WithMark(
            std::string(kSpecial[static_cast<std::size_t>(Below(kSpecial.size()))]), mark);
    }
    if (kind < 19) {
        // Many digits: long runs of zeros and decimals that scale far down.
        std::string text = OneIn(2) ? "0" + std::string(1, mark) : "";
        // With the prefix the zeros push the value down: 599 of them and a final 7 give 7 ×
        // 10^-600, before any exponent.
        text += std::string(Below(600), '0') + Digits(1 + static_cast<int>(Below(30)));
        if (OneIn(2)) {
            text += Exponent(static_cast<long>(Below(9999)) - 4999);
        }
        return text;
    }
    // The last kind uses the other mark as separator, though a third of these texts contain no
    // mark at all.
    return PlainAmount(OtherMark(mark), 1 + static_cast<int>(Below(4)));
}

std::string CaseGenerator::RatioText() {
    static const std::array<std::string_view, 12> kRatios = {"20", "25", "33",  "50", "40", "1",
                                                             "-1", "0",  "100", "-3", "3",  "$32"};
    // Blanks alone is mostly empty, so the added blank makes sure that there is at least one.
    std::string text = OneIn(10) ? Blanks() + " " : "";
    if (OneIn(20)) {
        // Sign and zeros are put before whatever is picked next, so odd texts such as +-1 or 00$32
        // come out as well.
        text += '+';
    }
    if (OneIn(20)) {
        text += std::string(1 + Below(3), '0');
    }
    text += OneIn(5) ? std::to_string(1 + Below(200))
                     : std::string(kRatios[static_cast<std::size_t>(Below(kRatios.size()))]);
    return text;
}

std::string CaseGenerator::IntegerText() {
    const std::uint64_t kind = Below(10);
    if (kind < 3) {
        return RatioText();
    }
    if (kind < 4) {
        if (OneIn(9)) {
            // A 9 with 18 to 29 more digits starts at 9 × 10^18, so the shortest ones fall on both
            // sides of 2^63 - 1 = 9223372036854775807 and the longest have 30 digits.
            return Blanks() + (OneIn(2) ? "-" : "") + "9" +
                   Digits(18 + static_cast<int>(Below(12)));
        }
        static const std::array<long long, 8> kEdges = {2147483647LL,
                                                        2147483648LL,
                                                        2147483649LL,
                                                        -2147483647LL,
                                                        -2147483648LL,
                                                        -2147483649LL,
                                                        0,
                                                        4294967295LL};
        const long long value = kEdges[static_cast<std::size_t>(Below(kEdges.size()))] +
                                static_cast<long long>(Below(3)) - 1;
        // The sign is taken off first so that zeros can go between it and the digits, as in
        // -0002147483648.
        std::string digits = std::to_string(value < 0 ? -value : value);
        if (OneIn(3)) {
            digits = std::string(Below(12), '0') + digits;
        }
        return Blanks() + (value < 0 ? "-" : OneIn(4) ? "+" : "") + digits;
    }
    if (kind < 6) {
        static const char* const kHex = "0123456789ABCDEFabcdef";
        std::string text = Blanks() + "$";
        if (OneIn(3)) {
            text += std::string(Below(6), '0');
        }
        // A third of the texts get eight or nine digits: eight fill 32 bits exactly, and a ninth
        // goes beyond them unless the first digits are zeros.
        const std::uint64_t count = OneIn(3) ? 8 + Below(2) : 1 + Below(9);
        for (std::uint64_t i = 0; i < count; ++i) {
            text += kHex[Below(22)];
        }
        return text;
    }
    if (kind < 7) {
        // Keeps the low 32 bits of the draw, so the whole signed range is equally likely.
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits()));
        return std::to_string(value);
    }
    if (kind < 9) {
        return Mutated(OneIn(2) ? RatioText() : std::to_string(Below(100000)), ',');
    }
    return Junk(OneIn(2) ? ',' : '.');
}

Pattern CaseGenerator::FinitePattern() {
    Pattern pattern;
    pattern.negative = OneIn(2);
    // Setting the top bit, the integer bit, makes the significand canonical for a normal number.
    std::uint64_t significand = Bits() | 0x8000000000000000ULL;
    if (OneIn(4)) {
        // The shift is at most 63, so the mask reaches bit 62 at most and the integer bit stays. A
        // shift of 63 leaves a power of two.
        significand &= ~((std::uint64_t{1} << Below(64)) - 1);  // trailing zeros
    } else if (OneIn(8)) {
        significand |= (std::uint64_t{1} << Below(64)) - 1;  // trailing ones
    }
    const std::uint64_t kind = Below(20);
    if (kind < 1) {
        return pattern;  // a zero
    }
    if (kind < 2) {
        // Clears the integer bit and leaves the exponent field alone. A result of zero would no
        // longer be a subnormal, so it becomes 1, the smallest one.
        pattern.significand = (significand & 0x7FFFFFFFFFFFFFFFULL) >> Below(63);
        if (pattern.significand == 0) {
            pattern.significand = 1;
        }
        return pattern;  // a subnormal
    }
    pattern.significand = significand;
    if (kind < 4) {
        pattern.exponent = static_cast<std::uint16_t>(OneIn(2) ? 1 + Below(3) : 0x7FFE - Below(3));
    } else if (kind < 9) {
        pattern.exponent = static_cast<std::uint16_t>(1 + Below(0x7FFE));
    } else {
        // More than half of the patterns get an exponent within 60 of the bias, so their values
        // lie between 2^-60 and 2^61.
        pattern.exponent = static_cast<std::uint16_t>(kExponentBias - 60 + Below(121));
    }
    return pattern;
}

Pattern CaseGenerator::ExtendedPattern() {
    if (OneIn(25)) {
        Pattern special;
        special.negative = OneIn(2);
        special.exponent = 0x7FFF;
        // Infinity has the integer bit alone. The other form sets the two top bits over a random
        // rest, so it can never be mistaken for infinity.
        special.significand =
            OneIn(2) ? 0x8000000000000000ULL : 0xC000000000000000ULL | (Bits() >> 2);
        return special;
    }
    return FinitePattern();
}

Pattern CaseGenerator::NarrowingPattern() {
    if (OneIn(40)) {
        return ExtendedPattern();
    }
    Pattern pattern = FinitePattern();
    // e = E - 16254: around 0, inside, and around 256.
    switch (Below(4)) {
        case 0:
            // The draws give e from -3 to 3 here, from 253 to 258 in the next case and from 1 to
            // 254 in the third.
            pattern.exponent = static_cast<std::uint16_t>(16251 + Below(7));
            break;
        case 1:
            pattern.exponent = static_cast<std::uint16_t>(16507 + Below(6));
            break;
        case 2:
            pattern.exponent = static_cast<std::uint16_t>(16255 + Below(254));
            break;
        default:
            return pattern;
    }
    std::uint64_t top = Bits() >> 24;  // the 40 kept bits
    if (OneIn(4)) {
        // With all kept bits set, rounding up carries through the whole significand and raises the
        // exponent by one.
        top = (std::uint64_t{1} << 40) - 1;
    } else if (OneIn(6)) {
        top = 0;
    }
    // Of the 24 dropped bits 0x800000 is exactly half a kept unit, with 0x7FFFFF and 0x800001
    // right beside it.
    static const std::array<std::uint64_t, 6> kDropped = {0,        0x800000, 0x7FFFFF,
                                                          0xFFFFFF, 0x800001, 0x000001};
    const std::uint64_t dropped =
        OneIn(3) ? Bits() & 0xFFFFFF : kDropped[static_cast<std::size_t>(Below(kDropped.size()))];
    // The whole significand is replaced, integer bit included, because FinitePattern may have
    // returned a zero or a subnormal, which would not be canonical with the exponent set above.
    pattern.significand = 0x8000000000000000ULL | (top << 24) | dropped;
    return pattern;
}

Pattern CaseGenerator::IntegerRoundingPattern() {
    if (OneIn(5)) {
        return ExtendedPattern();
    }
    static const std::array<long long, 6> kCentres = {0, 1, -1, 2147483647LL, -2147483648LL, 1000};
    long long whole = kCentres[static_cast<std::size_t>(Below(kCentres.size()))] +
                      static_cast<long long>(Below(7)) - 3;
    if (OneIn(3)) {
        whole = static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits()));
    }
    static const std::array<mpq_class, 4> kFractions = {mpq_class(0), mpq_class(1, 2),
                                                        mpq_class(1, 4), mpq_class(3, 4)};
    // Neighbouring whole numbers are both odd and even, so a half meets both outcomes of half-even
    // rounding: 2.5 goes to 2 and 3.5 to 4. The values need at most 32 integer and two fraction
    // bits, so ToPattern can represent them exactly.
    const mpq_class value =
        mpq_class(static_cast<long>(whole)) + kFractions[static_cast<std::size_t>(Below(4))];
    Real real{Real::Kind::kFinite, value < 0, abs(value)};
    Pattern pattern = ToPattern(real);
    // One unit in the last place either way, where that stays canonical.
    if (OneIn(3) && pattern.significand > 0x8000000000000000ULL &&
        pattern.significand < 0xFFFFFFFFFFFFFFFFULL) {
        if (OneIn(2)) {
            ++pattern.significand;
        } else {
            --pattern.significand;
        }
    }
    return pattern;
}

SixBytes CaseGenerator::RandomSixBytes() {
    SixBytes bytes;
    const std::uint64_t bits = Bits();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Byte i takes bits 8i to 8i + 7 of a single draw, so the result does not depend on the
        // byte order of the machine.
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    if (OneIn(4)) {
        // Gives the first byte its extreme values more often than chance would: 0 in half of these
        // cases, 1 and 255 in a quarter each.
        bytes[0] = OneIn(2) ? 0 : OneIn(2) ? 1 : 255;
    }
    return bytes;
}

}  // namespace brennola::model
