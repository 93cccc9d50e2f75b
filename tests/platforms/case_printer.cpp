// Prints what the numeric core answers for a seeded list of generated cases,
// one line each: the three commands over field texts, the four number-text
// conversions, the extended operators and the six-byte narrowing, with
// result texts, bit patterns and error kinds with their messages. The same
// seed gives the same cases on every platform, so the files of two builds
// must be equal byte for byte.
//
// Usage: brennola_case_printer OUTPUT [CASES [SEED]]
//
// The file is written in binary mode: no platform's line ends, no locale.
// The generator uses the engine's raw output only; the standard fixes that
// sequence, while the distributions differ from one library to the next.
// Each draw is a statement of its own (or a condition): the operands of one
// expression may be evaluated in any order.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/mixture.h"
#include "calc/number_to_text.h"
#include "calc/six_byte_real.h"
#include "calc/text_to_number.h"
#include "support/field_table.h"
#include "support/junk_tokens.h"
#include "support/pinned_mark.h"

namespace brennola {
namespace {

using test_support::OtherMark;

// The generators share one Draw by reference so that their draws advance the same engine. A copy
// would yield the same numbers twice, and one draw more or less shifts the cases that follow.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t Bits() { return engine_(); }
    // 0 ≤ result < n, for n ≥ 1.
    std::uint64_t Below(std::uint64_t n) { return engine_() % n; }
    int Int(int n) { return static_cast<int>(Below(static_cast<std::uint64_t>(n))); }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    template <typename T, std::size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(Below(N))];
    }

private:
    std::mt19937_64 engine_;
};

std::string Digits(Draw& draw, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + draw.Int(10));
    }
    return digits;
}

std::string Blanks(Draw& draw) {
    // Five times in six there is no blank and no second draw; else one to three blanks.
    return draw.OneIn(6) ? std::string(1 + draw.Below(3), ' ') : std::string();
}

std::string Exponent(Draw& draw, long value) {
    std::string text = draw.OneIn(2) ? "E" : "e";
    if (value < 0) {
        text += '-';
        value = -value;
    } else if (draw.OneIn(4)) {
        text += '+';
    }
    if (draw.OneIn(6)) {
        text += std::string(draw.Below(4), '0');
    }
    // A zero is left out one time in three, which can end the text with a bare "E" or "E+";
    // ParseDecimal accepts an exponent without digits.
    if (value != 0 || !draw.OneIn(3)) {
        text += std::to_string(value);
    }
    return text;
}

// Amounts and prices as typed: a few integer digits, up to three decimals,
// now and then a blank, a sign or an exponent.
std::string PlainAmount(Draw& draw, char mark) {
    std::string text = Blanks(draw);
    const std::uint64_t sign = draw.Below(20);
    text += sign == 0 ? "-" : sign == 1 ? "+" : "";
    // Zero to four digits, so together with an empty decimal part the text can be just the mark.
    text += Digits(draw, draw.Int(5));
    if (!draw.OneIn(3)) {
        text += mark;
        text += Digits(draw, draw.Int(4));
    } else {
        // Without a mark one more digit is needed, as the integer part may be empty.
        text += Digits(draw, 1);
    }
    if (draw.OneIn(20)) {
        text += Exponent(draw, draw.Int(7) - 3);
    }
    return text + (draw.OneIn(20) ? Blanks(draw) : "");
}

std::string Junk(Draw& draw, char mark) {
    const auto& kTokens = test_support::kJunkTokens;
    std::string text;
    const int count = 1 + draw.Int(7);
    for (int i = 0; i < count; ++i) {
        // The two indices past the end of the table stand for the mark of the case and the other
        // mark.
        const std::uint64_t pick = draw.Below(kTokens.size() + 2);
        if (pick == kTokens.size()) {
            text += mark;
        } else if (pick == kTokens.size() + 1) {
            text += OtherMark(mark);
        } else {
            text += kTokens[static_cast<std::size_t>(pick)];
        }
    }
    return text;
}

// Makes one small edit, so that most of a valid text remains. The position can equal the length:
// an insertion then appends, while erasing or doubling finds no character and leaves the text as
// it was.
std::string Mutated(Draw& draw, std::string text, char mark) {
    const std::size_t at = static_cast<std::size_t>(draw.Below(text.size() + 1));
    switch (draw.Below(3)) {
        case 0:
            text.insert(at, Junk(draw, mark).substr(0, 1));
            break;
        case 1:
            if (at < text.size()) {
                text.erase(at, 1);
            }
            break;
        default:
            text.insert(at, text.substr(at, 1));
            break;
    }
    return text;
}

// Of twelve draws, four give plain amounts, two long mantissas, two extreme exponents, one junk,
// two damaged amounts and one a fixed special text.
std::string DecimalText(Draw& draw, char mark) {
    const std::uint64_t kind = draw.Below(12);
    if (kind < 4) {
        return PlainAmount(draw, mark);
    }
    if (kind < 6) {
        // Long mantissas, rounded on the way in, scaled far or not at all.
        std::string digits = Digits(draw, 15 + draw.Int(30));
        if (!draw.OneIn(3)) {
            digits.insert(static_cast<std::size_t>(draw.Below(digits.size() + 1)), 1, mark);
        }
        std::string text = draw.OneIn(5) ? "-" : "";
        text += digits;
        return text + (draw.OneIn(2) ? Exponent(draw, draw.Int(81) - 40) : "");
    }
    if (kind < 8) {
        // Around the ends of the range and of the exponent.
        static const std::array<long, 10> kCentres = {4931,  4932,  4933, -4932, -4951,
                                                      -4966, -4999, 4999, 5000,  -5120};
        const long centre = draw.Pick(kCentres);
        std::string mantissa = Digits(draw, 1 + draw.Int(20));
        if (draw.OneIn(3)) {
            mantissa += mark + Digits(draw, draw.Int(6));
        }
        const long offset = draw.Int(41) - 20;
        std::string text = draw.OneIn(4) ? "-" : "";
        text += mantissa;
        // A positive offset moves away from zero on both sides: with 3, 4932 becomes 4935 and
        // -4932 becomes -4935. Offsets around 4999 also cross to 5000, whose last digit
        // ParseDecimal leaves unread.
        return text + Exponent(draw, centre < 0 ? centre - offset : centre + offset);
    }
    if (kind < 9) {
        return Junk(draw, mark);
    }
    if (kind < 11) {
        return Mutated(draw, PlainAmount(draw, mark), mark);
    }
    // Edges of the grammar as ParseDecimal has it: ",E3" has a mantissa and "E3" has none, "1E"
    // and "1E-" lack exponent digits but are valid, "1E0500" is read to its end and "1E5000" is
    // not, and "1E 5" fails on the digit after the blank.
    static const std::array<std::string_view, 16> kSpecial = {
        "",   " ",   "+",      "-",       ",",      "-,",     ",E3",    "E3",
        "1E", "1E-", "0E4999", "1E-4999", "1E0500", "1E5000", "1,5 E3", "1E 5"};
    return test_support::WithMark(std::string(draw.Pick(kSpecial)), mark);
}

// Ratios for CbMix: "0" leads to a division by zero, and "$32" is hexadecimal for 50. One text in
// ten starts with a blank.
std::string RatioText(Draw& draw) {
    static const std::array<std::string_view, 10> kRatios = {"20", "25", "33", "50",  "0",
                                                             "1",  "-1", "3",  "$32", "100"};
    std::string text = draw.OneIn(10) ? " " : "";
    return text +
           (draw.OneIn(4) ? std::to_string(1 + draw.Below(200)) : std::string(draw.Pick(kRatios)));
}

// Of eight draws, two give ratios, two values at the 32-bit edges, one hexadecimal digits, one any
// 32-bit value, one a damaged ratio and one junk.
std::string IntegerText(Draw& draw) {
    const std::uint64_t kind = draw.Below(8);
    if (kind < 2) {
        return RatioText(draw);
    }
    if (kind < 4) {
        static const std::array<long long, 6> kEdges = {2147483647LL, -2147483648LL, 0,
                                                        4294967295LL, 2147483648LL,  -2147483649LL};
        long long value = draw.Pick(kEdges);
        // Shifts by -1, 0 or 1, so 2147483647 can turn into 2147483648, the first value that no
        // longer fits.
        value += draw.Int(3) - 1;
        // Digits of the magnitude only, so that padding zeros land between sign and number, as in
        // "-0002147483648".
        std::string digits = std::to_string(value < 0 ? -value : value);
        if (draw.OneIn(3)) {
            digits = std::string(draw.Below(12), '0') + digits;
        }
        std::string text = Blanks(draw);
        text += value < 0 ? "-" : draw.OneIn(4) ? "+" : "";
        return text + digits;
    }
    if (kind < 5) {
        static const char kHex[] = "0123456789ABCDEFabcdef";
        std::string text = Blanks(draw) + "$";
        text += std::string(draw.OneIn(3) ? draw.Below(4) : 0, '0');
        // Eight or nine digits are drawn more often, since eight are the most that 32 bits can
        // hold, leading zeros aside.
        const int count = draw.OneIn(3) ? 8 + draw.Int(2) : 1 + draw.Int(9);
        for (int i = 0; i < count; ++i) {
            // 22 leaves out the terminating null of the array.
            text += kHex[draw.Below(22)];
        }
        return text;
    }
    if (kind < 6) {
        return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(draw.Bits())));
    }
    if (kind < 7) {
        return Mutated(draw, RatioText(draw), ',');
    }
    return Junk(draw, ',');
}

// Extended patterns of every kind, mostly finite and near 1.
ExtendedBits Pattern(Draw& draw) {
    ExtendedBits bits;
    bits.negative = draw.OneIn(2);
    // The integer bit is explicit in the extended format and has to be set in a normal number.
    std::uint64_t significand = draw.Bits() | ExtendedBits::kIntegerBit;
    if (draw.OneIn(4)) {
        // Clears the lowest 0 to 63 bits; with 63 only the integer bit remains. Short significands
        // like these lead to exact results and ties that random bits rarely hit.
        significand &= ~((std::uint64_t{1} << draw.Below(64)) - 1);  // trailing zeros
    }
    const std::uint64_t kind = draw.Below(24);
    if (kind < 1) {
        return bits;  // a zero
    }
    if (kind < 2) {
        bits.significand = (significand & ~ExtendedBits::kIntegerBit) >> draw.Below(63);
        // A significand of 0 would make this a zero instead.
        bits.significand |= bits.significand == 0 ? 1 : 0;
        return bits;  // a subnormal
    }
    if (kind < 3) {
        bits.exponent = ExtendedBits::kMaxExponent;
        // With just the integer bit the pattern is an infinity; with any fraction bit set it is a
        // NaN.
        bits.significand = draw.OneIn(2) ? ExtendedBits::kIntegerBit : significand;
        return bits;  // an infinity or a NaN
    }
    bits.significand = significand;
    if (kind < 5) {
        // The three smallest or the three largest exponents of normal numbers.
        bits.exponent =
            static_cast<std::uint16_t>(draw.OneIn(2) ? 1 + draw.Below(3) : 0x7FFE - draw.Below(3));
    } else if (kind < 10) {
        bits.exponent = static_cast<std::uint16_t>(1 + draw.Below(0x7FFE));
    } else {
        bits.exponent =
            static_cast<std::uint16_t>(ExtendedBits::kExponentBias - 60 + draw.Below(121));
    }
    return bits;
}

// Every byte outside printable ASCII (and the backslash) as \xHH, so that a
// line is a line and the file reads the same everywhere.
std::string Quoted(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE2 would otherwise print as FFFFFFE2.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        }
    }
    return out;
}

std::string BitsText(const ExtendedBits& bits) {
    char text[32];
    // Sign, exponent and significand in fixed width, 22 characters in all: the value 1 is
    // +3FFF.8000000000000000.
    std::snprintf(text, sizeof text, "%c%04X.%016llX", bits.negative ? '-' : '+',
                  static_cast<unsigned>(bits.exponent),
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

std::string ValueText(Extended value) {
    // The bits go along with the text, so values that differ only beyond the printed digits still
    // give different lines.
    return BitsText(value.Bits()) + " " + Quoted(ExtendedToText(value));
}

std::string SixBytesText(const SixByteReal& real) {
    std::string text;
    for (const std::uint8_t byte : real.bytes()) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        text += hex;
    }
    return text;
}

// Runs a call and turns an Exception into a text that starts with "!", so that a fault is one more
// result to compare and the run goes on.
template <typename Call>
std::string Outcome(Call call) {
    try {
        return call();
    } catch (const Exception& error) {
        return std::string("!") + error.ClassName() + " " + Quoted(error.Message());
    }
}

// One case: its operation, its inputs and what the core made of them.
std::string Case(Draw& draw) {
    const char mark = draw.OneIn(4) ? '.' : ',';
    // Lives until the line is built: the conversions called below are given no mark as an
    // argument.
    const test_support::PinnedMark pinned(mark);
    const std::string prefix = std::string(1, mark) + "\t";
    // Ten to thirteen fall to the default, so four cases in fourteen run a whole command.
    switch (draw.Below(14)) {
        case 0:
        case 1: {
            const std::string text = DecimalText(draw, mark);
            return prefix + "TextToExtended\t" + Quoted(text) + "\t" +
                   Outcome([&] { return ValueText(TextToExtended(text)); });
        }
        case 2: {
            const ExtendedBits bits = Pattern(draw);
            return prefix + "ExtendedToText\t" + BitsText(bits) + "\t" +
                   Quoted(ExtendedToText(Extended::FromBits(bits)));
        }
        case 3: {
            const std::string text = IntegerText(draw);
            return prefix + "TextToInteger\t" + Quoted(text) + "\t" +
                   Outcome([&] { return std::to_string(TextToInteger(text)); });
        }
        case 4: {
            const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(draw.Bits()));
            return prefix + "IntegerToText\t" + std::to_string(value) + "\t" + IntegerToText(value);
        }
        case 5:
        case 6: {
            static const std::array<std::string_view, 4> kOperators = {"+", "-", "*", "/"};
            const std::string_view op = draw.Pick(kOperators);
            const ExtendedBits a = Pattern(draw);
            // One in eight is a plain zero, so that division regularly meets a zero divisor.
            const ExtendedBits b = draw.OneIn(8) ? ExtendedBits{} : Pattern(draw);
            return prefix + "Operator" + std::string(op) + "\t" + BitsText(a) + " " + BitsText(b) +
                   "\t" + Outcome([&] {
                       const Extended x = Extended::FromBits(a);
                       const Extended y = Extended::FromBits(b);
                       return ValueText(op == "+"   ? x + y
                                        : op == "-" ? x - y
                                        : op == "*" ? x * y
                                                    : x / y);
                   });
        }
        case 7: {
            ExtendedBits bits = Pattern(draw);
            // Three times in four the true exponent becomes 0 to 33, on both sides of 2^31, where
            // the 32-bit range ends.
            if (!draw.OneIn(4)) {
                // Near the ties and the 32-bit ends.
                bits.exponent =
                    static_cast<std::uint16_t>(ExtendedBits::kExponentBias + draw.Below(34));
            }
            return prefix + "RoundToInt32\t" + BitsText(bits) + "\t" +
                   Outcome([&] { return std::to_string(RoundToInt32(Extended::FromBits(bits))); });
        }
        case 8: {
            // -2147483648 divided by -1 is the one quotient that does not fit, and 0 supplies the
            // zero divisor. The lowest value is written as a difference because 2147483648 does
            // not fit an int.
            static const std::array<std::int32_t, 6> kSpecial = {
                0, 1, -1, 2147483647, -2147483647 - 1, 33};
            const auto a =
                draw.OneIn(3) ? draw.Pick(kSpecial) : static_cast<std::int32_t>(draw.Bits());
            const auto b = draw.OneIn(3) ? draw.Pick(kSpecial)
                                         : static_cast<std::int32_t>(draw.Bits() % 2001) - 1000;
            return prefix + "DivideTruncating\t" + std::to_string(a) + " " + std::to_string(b) +
                   "\t" + Outcome([&] { return std::to_string(DivideTruncating(a, b)); });
        }
        case 9: {
            ExtendedBits bits = Pattern(draw);
            // Half the time the exponent is -130 to 129, which with the model's bias of 129 is -1
            // to 258: past both ends of the storable 1 to 255.
            if (draw.OneIn(2)) {
                // Around the six-byte range: 2^-129 … 2^128.
                bits.exponent =
                    static_cast<std::uint16_t>(ExtendedBits::kExponentBias - 130 + draw.Below(260));
            }
            return prefix + "Narrow\t" + BitsText(bits) + "\t" + Outcome([&] {
                       const SixByteReal real = SixByteReal::Narrow(Extended::FromBits(bits));
                       return SixBytesText(real) + " " + ValueText(real.Widen());
                   });
        }
        default: {
            test_support::FieldTable fields;
            const auto amount = [&] {
                // One amount in eight comes from the wilder texts; mostly plain ones let a case
                // reach the later steps of a command.
                return draw.OneIn(8) ? DecimalText(draw, mark) : PlainAmount(draw, mark);
            };
            // A braced list is evaluated left to right, so the draws for the fields come in a
            // fixed order.
            fields.texts = {{"EdtBenzin", amount()},          {"CbMix", RatioText(draw)},
                            {"EdtBenzinpreis", amount()},     {"EdtOelKosten", amount()},
                            {"EdtOelPackungMenge", amount()}, {"POelmenge", "alt"},
                            {"PEuroproliter", "alt"}};
            std::string inputs;
            for (const auto& [control, text] : fields.texts) {
                inputs += control + "=" + Quoted(text) + " ";
            }
            const std::uint64_t which = draw.Below(9);
            const char* name = which < 4   ? "BtnMixRechnenClick"
                               : which < 8 ? "BtnKostenClick"
                                           : "Neu1Click";
            const std::string error = Outcome([&] {
                if (which < 4) {
                    BtnMixRechnenClick(fields);
                } else if (which < 8) {
                    BtnKostenClick(fields);
                } else {
                    Neu1Click(fields);
                }
                return std::string();
            });
            std::string writes;
            // Printed after a fault too, since a command can write one field before a later step
            // fails; the error text is empty on success.
            for (const auto& [control, text] : fields.writes) {
                writes += control + "=" + Quoted(text) + " ";
            }
            return prefix + name + "\t" + inputs + "\t" + writes + error;
        }
    }
}

}  // namespace
}  // namespace brennola

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUTPUT [CASES [SEED]]\n", argv[0]);
        return 2;
    }
    const unsigned long long cases = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20000;
    // Base 0 accepts 0x for hexadecimal and a leading 0 for octal, unlike the count above.
    const unsigned long long seed = argc > 3 ? std::strtoull(argv[3], nullptr, 0) : 20261218;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    brennola::Draw draw(seed);
    // All cases share one engine, so a longer run starts with the same lines as a shorter one with
    // the same seed.
    for (unsigned long long i = 0; i < cases; ++i) {
        const std::string line = brennola::Case(draw) + "\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
    // Closing writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
