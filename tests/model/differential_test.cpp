// The real numeric core against the exact model, on seeded generated cases.
// Every case must give the same value bit for bit, the same texts and the
// same writes, or the same error kind with the same message. A mismatch is
// printed as a row for the ordinary tables of tests/calc, with the model's
// answer as the expected one.
//
// The seed is fixed, so every run checks the same cases; set
// BRENNOLA_DIFFERENTIAL_SEED to another number to explore further.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/mixture.h"
#include "calc/number_to_text.h"
#include "calc/regional_settings.h"
#include "calc/six_byte_real.h"
#include "calc/text_to_number.h"
#include "model/case_generator.h"
#include "model/errors.h"
#include "model/extended.h"
#include "model/mixture.h"
#include "model/number_to_text.h"
#include "model/six_byte_real.h"
#include "model/text_to_number.h"
#include "support/field_table.h"
#include "support/pinned_mark.h"

namespace brennola {
namespace {

namespace m = model;

// Base 0 reads decimal, 0x-prefixed hexadecimal and 0-prefixed octal numbers. A text that is no
// number gives seed 0 without an error.
std::uint64_t BaseSeed() {
    if (const char* seed = std::getenv("BRENNOLA_DIFFERENTIAL_SEED")) {
        return std::strtoull(seed, nullptr, 0);
    }
    return 20261218;
}

// Each test its own stream (FNV-1a of its name), so that its cases stay the
// same whichever tests run beside it.
std::uint64_t SeedFor(std::string_view test) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : test) {
        // The cast keeps bytes above 0x7F from being sign-extended into the upper bits. The
        // product wraps modulo 2^64, as the hash intends.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    // Mixing in the base seed moves every test's stream when the environment variable changes.
    return BaseSeed() ^ hash;
}

// A C++ string literal for any bytes: valid UTF-8 stays readable, every
// other byte outside printable ASCII becomes an octal escape.
std::string Literal(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how long the sequence should be: 0xC3 announces two bytes, 0xE2
        // three. ASCII and stray continuation bytes get 1.
        std::size_t length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
        // A sequence cut off by the end of the text fails this test, and its bytes are escaped one
        // by one below.
        if (c >= 0x80 && length > 1 && i + length <= text.size()) {
            bool valid = true;
            for (std::size_t k = 1; k < length; ++k) {
                valid = valid && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            }
            if (valid) {
                out.append(text.substr(i, length));
                // The loop's own increment takes the last step.
                i += length - 1;
                continue;
            }
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escape[8];
            // Always three digits, the most an octal escape can take, so a digit that follows in
            // the text is not drawn into it. A line feed becomes \012.
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string MarkLiteral(char mark) {
    return std::string("'") + mark + "'";
}

// The bit pattern as the tables write an extended value.
std::string ExtendedLiteral(const m::Pattern& pattern) {
    char text[96];
    std::snprintf(text, sizeof text, "Extended::FromBits({%s, 0x%04X, 0x%016llXULL})",
                  pattern.negative ? "true" : "false", static_cast<unsigned>(pattern.exponent),
                  static_cast<unsigned long long>(pattern.significand));
    return text;
}

// The same value as the parse table writes it, significand × 2^exponent.
std::string BinaryLiteral(const m::Pattern& pattern) {
    if (pattern.significand == 0) {
        return pattern.negative ? "kNegativeZero" : "Extended()";
    }
    // Exponent field 0 has the same scale as field 1, hence the 1 for subnormals.
    const long exponent = (pattern.exponent == 0 ? 1 : pattern.exponent) - m::kExponentBias - 63;
    char text[64];
    std::snprintf(text, sizeof text, "%sBinary(0x%llXULL, %ld)", pattern.negative ? "-" : "",
                  static_cast<unsigned long long>(pattern.significand), exponent);
    return text;
}

std::string BytesLiteral(const m::SixBytes& bytes) {
    std::string text = "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "%s0x%02X", i == 0 ? "" : ", ", bytes[i]);
        text += byte;
    }
    return text + "}";
}

// Copies the bytes into the model's type so that both sides are written by the same function and
// differ only if the bytes do.
std::string BytesText(const SixByteReal::Bytes& bytes) {
    m::SixBytes copy;
    std::copy(bytes.begin(), bytes.end(), copy.begin());
    return BytesLiteral(copy);
}

// What one call gave: a rendering of its value, or the error it raised.
struct Outcome {
    std::string value;
    // Set only when the call raised an error.
    std::optional<m::Fault> fault;

    // Compares value and fault together, so two outcomes with the same error still differ if their
    // values do. RunCommand relies on this for the writes made before an error.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// An error is shown by its kind and message alone, without the value.
std::string Describe(const Outcome& outcome) {
    if (outcome.fault) {
        return outcome.fault->kind + " \"" + outcome.fault->message + "\"";
    }
    return outcome.value;
}

// Runs the real code. Anything that is not one of the error kinds is
// recorded as such and so can never match the model.
Outcome RunReal(const std::function<std::string()>& call) {
    // Handlers are tried in order, so the one for the project's own exceptions has to come first
    // to keep the class name and message.
    try {
        return {call(), std::nullopt};
    } catch (const Exception& e) {
        return {"", m::Fault{e.ClassName(), e.Message()}};
    } catch (const std::exception& e) {
        return {"", m::Fault{"foreign std::exception", e.what()}};
    } catch (...) {
        return {"", m::Fault{"foreign exception", ""}};
    }
}

// Takes only m::Fault as an answer. Any other exception passes through and ends the test, since it
// says nothing about the expected result.
Outcome RunModel(const std::function<std::string()>& call) {
    try {
        return {call(), std::nullopt};
    } catch (const m::Fault& fault) {
        return {"", fault};
    }
}

// Collects the mismatches of one test and reports them with the number of
// cases run. Only the first few rows are printed; the count is always exact.
class Comparison {
public:
    explicit Comparison(std::string what) : what_(std::move(what)) {}

    // The row comes as a function so that its literals are built just for mismatches that will be
    // printed.
    void Check(const Outcome& real, const Outcome& expected,
               const std::function<std::string()>& row) {
        ++cases_;
        if (real == expected) {
            return;
        }
        if (rows_.size() < kRowsShown) {
            rows_.push_back(row() + "\n    // real code: " + Describe(real) +
                            "\n    // model:     " + Describe(expected));
        }
        // Counted outside the limit on rows, so mismatches beyond the twelfth still make the test
        // fail.
        ++mismatches_;
    }

    // The tally shows which kinds of outcome the generated cases reach, such as values against
    // refusals.
    void Count(const std::string& what) { ++tally_[what]; }

    // Runs while the test is still active, so the expectations count towards it, even when an
    // exception cut the loop short.
    ~Comparison() {
        std::string summary;
        for (const auto& [what, count] : tally_) {
            summary += " " + what + "=" + std::to_string(count);
        }
        std::printf("%s: %zu cases, %zu mismatches;%s\n", what_.c_str(), cases_, mismatches_,
                    summary.c_str());
        std::string report;
        for (const std::string& row : rows_) {
            report += "    " + row + "\n";
        }
        EXPECT_EQ(mismatches_, 0u) << what_ << " (seed " << BaseSeed() << "), rows:\n" << report;
        // A loop that ran no cases would otherwise pass unnoticed.
        EXPECT_GT(cases_, 0u);
    }

    // A copy would print and check the same results a second time.
    Comparison(const Comparison&) = delete;
    Comparison& operator=(const Comparison&) = delete;

private:
    static constexpr std::size_t kRowsShown = 12;
    std::string what_;
    std::size_t cases_ = 0;
    std::size_t mismatches_ = 0;
    std::vector<std::string> rows_;
    std::map<std::string, std::size_t> tally_;
};

// The loop index goes into the name, so a printed row can be traced back to its case under the
// same seed.
std::string CaseName(const char* prefix, std::size_t index) {
    return std::string("\"") + prefix + std::to_string(index) + "\"";
}

std::string Kind(const Outcome& outcome) {
    return outcome.fault ? outcome.fault->kind : "value";
}

// The real value goes through its bits into a model pattern, so both sides share one way of
// writing it.
std::string RealPatternOf(Extended value) {
    return ExtendedLiteral(m::FromBits(value.Bits()));
}

// The way back: the model's pattern becomes the real code's operand through its bits, with no
// arithmetic in between.
Extended ExtendedOf(const m::Pattern& pattern) {
    return Extended::FromBits(m::ToBits(pattern));
}

TEST(DifferentialTest, TextToExtended) {
    m::CaseGenerator generate(SeedFor("TextToExtended"));
    Comparison comparison("TextToExtended");
    for (std::size_t i = 0; i < 40000; ++i) {
        const char mark = i % 2 == 0 ? ',' : '.';
        const std::string text = generate.DecimalText(mark);
        // The real code is not given the mark, so it has to be pinned before the call and stay so
        // until the end of the iteration; the model takes it as an argument.
        test_support::PinnedMark pinned(mark);
        const Outcome real = RunReal([&] { return RealPatternOf(TextToExtended(text)); });
        // Declared outside the lambda so that the row can use it later. It stays empty when the
        // model refuses the text, which is why the row looks at the fault first.
        std::optional<m::Pattern> expectedPattern;
        const Outcome expected = RunModel([&] {
            expectedPattern = m::ToPattern(m::ParseDecimal(text, mark));
            return ExtendedLiteral(*expectedPattern);
        });
        comparison.Count(Kind(expected));
        comparison.Check(real, expected, [&] {
            // A refused text ends its row after the literal, while an accepted one goes on with
            // the expected value.
            const std::string head =
                "{" + CaseName("Generated", i) + ", " + MarkLiteral(mark) + ", " + Literal(text);
            return expected.fault
                       ? head + "},  // kRefusedFloatRows"
                       : head + ", " + BinaryLiteral(*expectedPattern) + "},  // kParseRows";
        });
    }
}

// Mantissas that reach the top of the extended range while they are read.
TEST(DifferentialTest, TextToExtendedHugeMantissa) {
    m::CaseGenerator generate(SeedFor("TextToExtendedHugeMantissa"));
    Comparison comparison("TextToExtendedHugeMantissa");
    for (std::size_t i = 0; i < 60; ++i) {
        const char mark = i % 2 == 0 ? ',' : '.';
        const std::string text = generate.HugeMantissaText(mark);
        test_support::PinnedMark pinned(mark);
        const Outcome real = RunReal([&] { return RealPatternOf(TextToExtended(text)); });
        const Outcome expected =
            RunModel([&] { return ExtendedLiteral(m::ToPattern(m::ParseDecimal(text, mark))); });
        comparison.Count(Kind(expected));
        comparison.Check(real, expected, [&] {
            // Shows just the length and both ends of the text. Cutting 40 characters off the end
            // needs a text at least that long, which the padded mantissa provides.
            return "mark " + MarkLiteral(mark) + ", text of " + std::to_string(text.size()) +
                   " characters: " + Literal(text.substr(0, 40)) + "…" +
                   Literal(text.substr(text.size() - 40));
        });
    }
}

TEST(DifferentialTest, TextToInteger) {
    m::CaseGenerator generate(SeedFor("TextToInteger"));
    Comparison comparison("TextToInteger");
    for (std::size_t i = 0; i < 15000; ++i) {
        const std::string text = generate.IntegerText();
        // Whole numbers have no decimal mark, so none is pinned here.
        const Outcome real = RunReal([&] { return std::to_string(TextToInteger(text)); });
        const Outcome expected = RunModel([&] { return std::to_string(m::ParseInteger(text)); });
        comparison.Count(Kind(expected));
        comparison.Check(real, expected, [&] {
            const std::string head = "{" + CaseName("Generated", i) + ", " + Literal(text);
            return expected.fault ? head + "},  // kRefusedIntegerRows"
                                  : head + ", " + expected.value + "},  // kIntegerRows";
        });
    }
}

TEST(DifferentialTest, IntegerToText) {
    m::CaseGenerator generate(SeedFor("IntegerToText"));
    Comparison comparison("IntegerToText");
    for (std::size_t i = 0; i < 2000; ++i) {
        // One case in four lies from -1000 to 1000. The subtraction wraps in 64 unsigned bits and
        // the casts bring the sign back: 0 - 1000 keeps the low 32 bits of 2^64 - 1000, which read
        // as -1000.
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(
            generate.OneIn(4) ? generate.Below(2001) - 1000 : generate.Bits()));
        const Outcome real = RunReal([&] { return IntegerToText(value); });
        const Outcome expected = RunModel([&] { return m::FormatInteger(value); });
        comparison.Check(real, expected, [&] {
            return "{" + std::to_string(value) + ", " + Literal(expected.value) + "},";
        });
    }
}

// Values to write: raw patterns of every kind, values of generated texts,
// and the k × d of the price panel.
TEST(DifferentialTest, ExtendedToText) {
    m::CaseGenerator generate(SeedFor("ExtendedToText"));
    Comparison comparison("ExtendedToText");
    // One thousandth has no finite binary form, so d is the extended value nearest to it, not the
    // exact fraction.
    const m::Real d{m::Real::Kind::kFinite, false, *m::RoundMagnitude(mpq_class(1, 1000))};
    for (std::size_t i = 0; i < 20000; ++i) {
        const char mark = generate.OneIn(2) ? ',' : '.';
        m::Real value;
        const std::uint64_t source = generate.Below(4);
        // Half the values come from raw patterns, a quarter from texts and a quarter from k × d.
        if (source < 2) {
            value = m::FromPattern(generate.ExtendedPattern());
        } else if (source < 3) {
            try {
                // A refused text gives no value to write, so a raw pattern takes its place and the
                // number of cases stays the same.
                value = m::ParseDecimal(generate.DecimalText(mark), mark);
            } catch (const m::Fault&) {
                value = m::FromPattern(generate.ExtendedPattern());
            }
        } else {
            // Either any 32-bit value or one from -10000 to 10000, again through unsigned
            // wrapping.
            const auto k = static_cast<std::int32_t>(static_cast<std::uint32_t>(
                generate.OneIn(2) ? generate.Bits() : generate.Below(20001) - 10000));
            value = m::Multiply(m::FromInteger(k), d);
        }
        // The real code receives the value as these bits, while the model formats the Real itself.
        const m::Pattern pattern = m::ToPattern(value);
        comparison.Count(value.IsFinite() ? "finite" : "special");
        test_support::PinnedMark pinned(mark);
        const Outcome real = RunReal([&] { return ExtendedToText(ExtendedOf(pattern)); });
        const Outcome expected = RunModel([&] { return m::FormatExtended(value, mark); });
        comparison.Check(real, expected, [&] {
            return "{" + CaseName("Generated", i) + ", " + ExtendedLiteral(pattern) + ", " +
                   Literal(expected.value) + "},  // kFormatRows, mark " + MarkLiteral(mark);
        });
    }
}

TEST(DifferentialTest, Narrow) {
    m::CaseGenerator generate(SeedFor("Narrow"));
    Comparison comparison("Narrow");
    for (std::size_t i = 0; i < 10000; ++i) {
        const m::Pattern pattern = generate.NarrowingPattern();
        // Compares the six stored bytes rather than a value widened again, so a difference in any
        // single bit shows.
        const Outcome real =
            RunReal([&] { return BytesText(SixByteReal::Narrow(ExtendedOf(pattern)).bytes()); });
        const Outcome expected =
            RunModel([&] { return BytesLiteral(m::Narrow(m::FromPattern(pattern))); });
        comparison.Count(Kind(expected));
        comparison.Check(real, expected, [&] {
            const std::string head =
                "{" + CaseName("Generated", i) + ", " + ExtendedLiteral(pattern);
            return expected.fault ? head + "},  // overflow rows"
                                  : head + ", " + expected.value + "},  // kNarrowRows";
        });
    }
}

TEST(DifferentialTest, Widen) {
    m::CaseGenerator generate(SeedFor("Widen"));
    Comparison comparison("Widen");
    for (std::size_t i = 0; i < 5000; ++i) {
        const m::SixBytes bytes = generate.RandomSixBytes();
        SixByteReal::Bytes realBytes;
        // The two byte arrays are separate types and are copied element by element, so both sides
        // start from the same six bytes.
        std::copy(bytes.begin(), bytes.end(), realBytes.begin());
        const Outcome real =
            RunReal([&] { return RealPatternOf(SixByteReal::FromBytes(realBytes).Widen()); });
        const Outcome expected =
            RunModel([&] { return ExtendedLiteral(m::ToPattern(m::Widen(bytes))); });
        comparison.Check(real, expected, [&] {
            return "{" + CaseName("Generated", i) + ", " + BytesLiteral(bytes) + ", " +
                   expected.value + "},  // widening rows";
        });
    }
}

TEST(DifferentialTest, RoundToInt32) {
    m::CaseGenerator generate(SeedFor("RoundToInt32"));
    Comparison comparison("RoundToInt32");
    for (std::size_t i = 0; i < 8000; ++i) {
        const m::Pattern pattern = generate.IntegerRoundingPattern();
        // Values past the 32-bit ends are among the patterns, so the error kinds are compared here
        // as well as the integers.
        const Outcome real =
            RunReal([&] { return std::to_string(RoundToInt32(ExtendedOf(pattern))); });
        const Outcome expected =
            RunModel([&] { return std::to_string(m::RoundToInt32(m::FromPattern(pattern))); });
        comparison.Count(Kind(expected));
        comparison.Check(real, expected, [&] {
            return "{" + CaseName("Generated", i) + ", " + ExtendedLiteral(pattern) + ", " +
                   (expected.fault ? "raises " + expected.fault->kind : expected.value) + "},";
        });
    }
}

TEST(DifferentialTest, DivideTruncating) {
    m::CaseGenerator generate(SeedFor("DivideTruncating"));
    Comparison comparison("DivideTruncating");
    // A quarter of the operands lie from -3 to 3, a quarter are one of the two 32-bit ends, and
    // the rest are random. Zero divisors and the smallest integer divided by -1 both come up this
    // way.
    const auto pick = [&] {
        switch (generate.Below(4)) {
            case 0:
                return static_cast<std::int32_t>(generate.Below(7)) - 3;
            case 1:
                // The smallest value is written as a difference because 2147483648 does not fit in
                // a 32-bit int.
                return generate.OneIn(2) ? std::int32_t{-2147483647 - 1} : std::int32_t{2147483647};
            default:
                return static_cast<std::int32_t>(static_cast<std::uint32_t>(generate.Bits()));
        }
    };
    for (std::size_t i = 0; i < 4000; ++i) {
        // Two separate statements fix the order of the draws, so a seed gives the same pairs.
        const std::int32_t dividend = pick();
        const std::int32_t divisor = pick();
        const Outcome real =
            RunReal([&] { return std::to_string(DivideTruncating(dividend, divisor)); });
        const Outcome expected =
            RunModel([&] { return std::to_string(m::DivideTruncating(dividend, divisor)); });
        comparison.Count(Kind(expected));
        comparison.Check(real, expected, [&] {
            return "{" + std::to_string(dividend) + ", " + std::to_string(divisor) + ", " +
                   (expected.fault ? "raises " + expected.fault->kind : expected.value) + "},";
        });
    }
}

// The three operators the commands use, on finite operands of every size,
// with cancelling sums and quotients of zero among them.
TEST(DifferentialTest, Operators) {
    m::CaseGenerator generate(SeedFor("Operators"));
    Comparison comparison("Operators");
    for (std::size_t i = 0; i < 9000; ++i) {
        const m::Pattern a = generate.FinitePattern();
        m::Pattern b = generate.FinitePattern();
        if (generate.OneIn(4)) {
            b = a;  // a − a, a ÷ a, a × a
            // With the same magnitude, a random sign makes the sum either double or cancel to
            // zero.
            b.negative = generate.OneIn(2);
            // Moves b by at most one binade. The bounds keep the exponent from 1 to 0x7FFE, so b
            // remains a finite normal number.
            if (generate.OneIn(2) && b.exponent > 1 && b.exponent < 0x7FFE) {
                b.exponent = static_cast<std::uint16_t>(b.exponent + generate.Below(3) - 1);
            }
        }
        // Cycles through the operators by index, which gives each of them 3000 of the 9000 cases.
        const char op = "+*/"[i % 3];
        const Extended x = ExtendedOf(a);
        const Extended y = ExtendedOf(b);
        const Outcome real = RunReal([&] {
            return RealPatternOf(op == '+' ? x + y : op == '*' ? x * y : x / y);
        });
        const Outcome expected = RunModel([&] {
            const m::Real p = m::FromPattern(a);
            const m::Real q = m::FromPattern(b);
            return ExtendedLiteral(m::ToPattern(op == '+'   ? m::Add(p, q)
                                                : op == '*' ? m::Multiply(p, q)
                                                            : m::Divide(p, q)));
        });
        // The key joins operator and outcome, for example "/value", so the summary shows for each
        // operator how often it raised an error.
        comparison.Count(std::string(1, op) + Kind(expected));
        comparison.Check(real, expected,
                         [&] { return ExtendedLiteral(a) + " " + op + " " + ExtendedLiteral(b); });
    }
}

// Stands in both result panels before a command runs. If it is still there afterwards, the command
// did not write that panel.
constexpr const char* kUntouched = "(vorher)";

struct Inputs {
    char mark;
    std::string petrol, ratio, petrolPrice, packPrice, packSize;
};

// Makes one set of field texts, mostly plausible, so that many cases get past the first
// conversions and reach the calculation.
Inputs GenerateInputs(m::CaseGenerator& generate, char mark) {
    static const char* const kPackSizes[] = {"1", "0,5", "0,25", "1,5", "5", "0,1", "0", "2,5"};
    Inputs in{mark, "", "", "", "", ""};
    // Out of ten amounts, `wild` come from DecimalText and the rest are plain. One in forty is
    // then replaced by an empty field.
    const auto amount = [&](int digits, int wild) {
        std::string text = generate.Below(10) < static_cast<std::uint64_t>(10 - wild)
                               ? generate.PlainAmount(mark, digits)
                               : generate.DecimalText(mark);
        return generate.OneIn(40) ? std::string() : text;
    };
    in.petrol = amount(static_cast<int>(generate.Below(4)), 2);
    in.ratio = generate.OneIn(7) ? generate.IntegerText() : generate.RatioText();
    in.petrolPrice = amount(1, 2);
    in.packPrice = amount(static_cast<int>(generate.Below(3)), 2);
    if (generate.OneIn(2)) {
        // The sizes are listed with commas and rewritten for the mark in use. Their number must
        // match the bound of the draw.
        in.packSize = test_support::WithMark(kPackSizes[generate.Below(8)], mark);
    } else {
        in.packSize = amount(1, 3);
    }
    return in;
}

using Writes = std::vector<std::pair<std::string, std::string>>;

// Keeps the order of the writes, so the same texts written in another order count as a mismatch.
std::string WritesText(const Writes& writes) {
    std::string text;
    for (const auto& [control, written] : writes) {
        text += control + "=" + Literal(written) + " ";
    }
    return text;
}

// The outcome of a command: the writes in order and the texts afterwards,
// or additionally the error it stopped with.
template <typename RealCommand, typename ModelCommand>
std::pair<Outcome, Outcome> RunCommand(const Inputs& in, RealCommand realCommand,
                                       ModelCommand modelCommand, std::string& oilText,
                                       std::string& priceText) {
    // Both sides start from this one map, so a difference afterwards can come only from the
    // commands.
    const std::map<std::string, std::string> start = {{"EdtBenzin", in.petrol},
                                                      {"CbMix", in.ratio},
                                                      {"EdtBenzinpreis", in.petrolPrice},
                                                      {"EdtOelKosten", in.packPrice},
                                                      {"EdtOelPackungMenge", in.packSize},
                                                      {"CbBenzin", "Normal"},
                                                      {"POelmenge", kUntouched},
                                                      {"PEuroproliter", kUntouched}};

    test_support::FieldTable fields;
    fields.texts.insert(start.begin(), start.end());
    Outcome real;
    {
        // The inner block releases the pinned mark as soon as the real command is done; the model
        // gets the mark as an argument.
        test_support::PinnedMark pinned(in.mark);
        real = RunReal([&] {
            realCommand(fields);
            // The command returns nothing, so the value is left empty here and filled in from the
            // recorded writes below.
            return std::string();
        });
    }
    // Filled in after RunReal, whose result replaces the whole outcome, and also when there was an
    // error: writes made before the error have to match too.
    real.value = WritesText(fields.writes);
    for (const auto& [control, text] : fields.texts) {
        real.value += "| " + control + "=" + Literal(text);
    }

    // The model works on its own window, so nothing the real command wrote can reach it.
    m::Window window;
    window.texts = start;
    Outcome expected = RunModel([&] {
        modelCommand(window, in.mark);
        return std::string();
    });
    expected.value = WritesText(window.writes);
    for (const auto& [control, text] : window.texts) {
        expected.value += "| " + control + "=" + Literal(text);
    }
    // Hands the model's panel texts to the caller as the expected ones. operator[] would add a
    // missing key, so this comes after the texts have been collected.
    oilText = window.texts["POelmenge"];
    priceText = window.texts["PEuroproliter"];
    return {real, expected};
}

// A panel that was not written appears under the constant's name, as the tables expect it.
std::string Shown(const std::string& text) {
    return text == kUntouched ? "kUntouched" : Literal(text);
}

// Writes the model's error, or its absence, as the last column of a table row.
std::string ErrorLiteral(const Outcome& outcome) {
    return outcome.fault
               ? "Error{\"" + outcome.fault->kind + "\", " + Literal(outcome.fault->message) + "}"
               : "std::nullopt";
}

TEST(DifferentialTest, BtnMixRechnenClick) {
    m::CaseGenerator generate(SeedFor("BtnMixRechnenClick"));
    Comparison comparison("BtnMixRechnenClick");
    for (std::size_t i = 0; i < 10000; ++i) {
        // Alternates the mark by index, so each of the two gets half of the cases.
        const Inputs in = GenerateInputs(generate, i % 2 == 0 ? ',' : '.');
        std::string oil;
        std::string price;
        const auto outcomes = RunCommand(
            in, [](FieldTexts& f) { BtnMixRechnenClick(f); },
            [](m::Window& w, char mark) { m::BtnMixRechnenClick(w, mark); }, oil, price);
        const Outcome& real = outcomes.first;
        const Outcome& expected = outcomes.second;
        comparison.Count(Kind(expected));
        // Prints just the petrol and ratio fields as inputs, while the comparison covers all
        // controls.
        comparison.Check(real, expected, [&] {
            return "{" + CaseName("Generated", i) + ", " + Literal(in.petrol) + ", " +
                   Literal(in.ratio) + ", " + Shown(oil) + ", " + ErrorLiteral(expected) +
                   "},  // kOilRows, mark " + MarkLiteral(in.mark);
        });
    }
}

TEST(DifferentialTest, BtnKostenClick) {
    m::CaseGenerator generate(SeedFor("BtnKostenClick"));
    Comparison comparison("BtnKostenClick");
    for (std::size_t i = 0; i < 30000; ++i) {
        const Inputs in = GenerateInputs(generate, i % 2 == 0 ? ',' : '.');
        std::string oil;
        std::string price;
        const auto outcomes = RunCommand(
            in, [](FieldTexts& f) { BtnKostenClick(f); },
            [](m::Window& w, char mark) { m::BtnKostenClick(w, mark); }, oil, price);
        const Outcome& real = outcomes.first;
        const Outcome& expected = outcomes.second;
        comparison.Count(Kind(expected));
        // The row lists the five input fields in table order, then both panels and the error the
        // model expects.
        comparison.Check(real, expected, [&] {
            return "{" + CaseName("Generated", i) + ", " + Literal(in.petrol) + ", " +
                   Literal(in.ratio) + ", " + Literal(in.petrolPrice) + ", " +
                   Literal(in.packPrice) + ", " + Literal(in.packSize) + ", " + Shown(oil) + ", " +
                   Shown(price) + ", " + ErrorLiteral(expected) + "},  // kPriceRows, mark " +
                   MarkLiteral(in.mark);
        });
    }
}

TEST(DifferentialTest, Neu1Click) {
    m::CaseGenerator generate(SeedFor("Neu1Click"));
    Comparison comparison("Neu1Click");
    for (std::size_t i = 0; i < 1000; ++i) {
        // The mark stays a comma throughout, as the model's command takes none and its wrapper
        // ignores the argument.
        const Inputs in = GenerateInputs(generate, ',');
        std::string oil;
        std::string price;
        const auto outcomes = RunCommand(
            in, [](FieldTexts& f) { Neu1Click(f); }, [](m::Window& w, char) { m::Neu1Click(w); },
            oil, price);
        const Outcome& real = outcomes.first;
        const Outcome& expected = outcomes.second;
        comparison.Check(real, expected, [&] { return "Neu1Click over " + Literal(in.petrol); });
    }
}

}  // namespace
}  // namespace brennola
