// Both number-text conversions against the C library over the whole range,
// as CSV on standard output (see scripts/plot-conversions):
//
//   direction,point,digits,ours_ns,glibc_ns,decide_ns,message_ns,raise_ns
//   format,<binary exponent>,,…    ExtendedToText   against snprintf("%.17Le")
//   band,<binary exponent>,,…      the same at every exponent of the price
//                                  band, 2^-33 … 2^59
//   parse,<decimal scale>,<n>,…    TextToExtended   against strtold, n digits
//   field,<text>,,…                TextToExtended on field texts against strtold
//   price,<value>,,…               ExtendedToText on the answers the program
//                                  writes, k × 0.001, against snprintf
//   refusal,<decimal scale>,<n>,…  TextToExtended on texts beyond the range,
//                                  refused by EConvertError, against strtold,
//                                  with the two parts of the refusal: the
//                                  scan and the value that decide it, and
//                                  the message of the error; and the least
//                                  any refusal by an error object costs:
//                                  raising and catching one with no message
//
// Each point is a handful of random operands. The two sides are timed in
// batches of the same length that alternate, and the order in each pair
// alternates too; the figures are the medians over the rounds, in
// nanoseconds per call. Run by hand on a quiet machine:
//
//   brennola_conversion_sweep [rounds] [format step] [parse step] [sections]
//
// where sections is a list of the directions above, by default all of them:
// field,price,band,format,parse,refusal.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calc/decimal_to_binary.h"
#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/mixture.h"
#include "calc/number_grammar.h"
#include "calc/number_to_text.h"
#include "calc/text_to_number.h"
#include "support/pinned_mark.h"
#include "x87_extended.h"

#if BRENNOLA_BENCH_X87

namespace {

using brennola::Extended;
using brennola::ExtendedBits;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kOperandsPerPoint = 8;
// Batches long enough that the clock's resolution does not matter.
constexpr double kBatchNanoseconds = 40'000;

// The same value for the C library, from the same bits: only where
// `long double` is the x87 format.
long double ToLongDouble(const ExtendedBits& bits) {
    return brennola::bench::X87Extended::FromBits(bits).Value();
}

// Keeps a result alive without a store the compiler could drop.
template <typename T>
void Consume(const T& value) {
    __asm__ volatile("" : : "r,m"(value) : "memory");
}

// One batch of `calls` calls of `call` over the operands, per call. The
// operands go round by a compare, not by a division, which would cost
// some 3 ns a call on either side.
template <typename Operand, typename Call>
double TimeBatch(const std::vector<Operand>& operands, long calls, Call call) {
    const Clock::time_point start = Clock::now();
    std::size_t next = 0;
    for (long i = 0; i < calls; ++i) {
        call(operands[next]);
        if (++next == operands.size()) {
            next = 0;
        }
    }
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    return elapsed.count() / static_cast<double>(calls);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The medians of several sides over the same operands: batches of the
// same length, each round in turn starting one side later.
template <typename Operand, typename... Calls>
std::array<double, sizeof...(Calls)> Medians(const std::vector<Operand>& operands, int rounds,
                                             const Calls&... calls) {
    constexpr std::size_t kSides = sizeof...(Calls);
    const auto timeSide = [&](std::size_t side, long count) {
        double result = 0;
        std::size_t index = 0;
        ((index++ == side ? result = TimeBatch(operands, count, calls) : 0), ...);
        return result;
    };
    // The batch length from one call of the slowest side, after a warm-up.
    const auto once = static_cast<long>(operands.size());
    double slowest = 0;
    for (std::size_t side = 0; side < kSides; ++side) {
        timeSide(side, once);
        slowest = std::max(slowest, timeSide(side, once));
    }
    const long count = std::max(1L, static_cast<long>(kBatchNanoseconds / std::max(slowest, 1.0)));
    std::array<std::vector<double>, kSides> times;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < kSides; ++k) {
            const std::size_t side = (static_cast<std::size_t>(round) + k) % kSides;
            times[side].push_back(timeSide(side, count));
        }
    }
    std::array<double, kSides> medians{};
    for (std::size_t side = 0; side < kSides; ++side) {
        medians[side] = Median(times[side]);
    }
    return medians;
}

struct Pair {
    double ours = 0;
    double theirs = 0;
};

template <typename Operand, typename Ours, typename Theirs>
Pair Compare(const std::vector<Operand>& operands, int rounds, const Ours& ours,
             const Theirs& theirs) {
    const std::array<double, 2> medians = Medians(operands, rounds, ours, theirs);
    return {medians[0], medians[1]};
}

struct FormatOperand {
    Extended value;
    long double native;
};

const auto kOursFormat = [](const FormatOperand& operand) {
    Consume(brennola::ExtendedToText(operand.value));
};

const auto kTheirFormat = [](const FormatOperand& operand) {
    char buffer[64];
    Consume(std::snprintf(buffer, sizeof buffer, "%.17Le", operand.native));
    Consume(buffer);
};

void FormatSweep(std::mt19937_64& random, int rounds, int step) {
    std::vector<int> fields;
    for (int field = 1; field < ExtendedBits::kMaxExponent; field += step) {
        fields.push_back(field);
    }
    fields.push_back(ExtendedBits::kMaxExponent - 1);
    for (const int field : fields) {
        std::vector<FormatOperand> values;
        for (std::size_t i = 0; i < kOperandsPerPoint; ++i) {
            const ExtendedBits bits{false, static_cast<std::uint16_t>(field),
                                    random() | ExtendedBits::kIntegerBit};
            values.push_back({Extended::FromBits(bits), ToLongDouble(bits)});
        }
        const Pair pair = Compare(values, rounds, kOursFormat, kTheirFormat);
        std::printf("format,%d,,%.1f,%.1f,,,\n", field - ExtendedBits::kExponentBias, pair.ours,
                    pair.theirs);
        std::fflush(stdout);
    }
}

// Every binary exponent of the price band, 2^-33 … 2^59.
void BandSweep(std::mt19937_64& random, int rounds) {
    for (int exponent = -33; exponent <= 59; ++exponent) {
        std::vector<FormatOperand> values;
        for (std::size_t i = 0; i < kOperandsPerPoint; ++i) {
            const ExtendedBits bits{
                false, static_cast<std::uint16_t>(exponent + ExtendedBits::kExponentBias),
                random() | ExtendedBits::kIntegerBit};
            values.push_back({Extended::FromBits(bits), ToLongDouble(bits)});
        }
        const Pair pair = Compare(values, rounds, kOursFormat, kTheirFormat);
        std::printf("band,%d,,%.1f,%.1f,,,\n", exponent, pair.ours, pair.theirs);
        std::fflush(stdout);
    }
}

struct TextPair {
    std::string ours;    // with a comma
    std::string theirs;  // the same number with a full stop
};

// n random digits (the first not zero) scaled by 10^scale, written with the
// separator after the first digit; where the exponent alone cannot reach
// the scale (its magnitude stays below 5000), with the separator further
// on, or after leading zeros.
TextPair ScaledDigits(std::mt19937_64& random, int digits, int scale) {
    std::string mantissa(1, static_cast<char>('1' + random() % 9));
    for (int i = 1; i < digits; ++i) {
        mantissa += static_cast<char>('0' + random() % 10);
    }
    std::string text;
    const int exponent = scale + digits - 1;
    if (exponent >= -4999 && exponent <= 4999) {
        text = mantissa.substr(0, 1) + "," + mantissa.substr(1) + "E" + std::to_string(exponent);
    } else if (exponent > 4999) {
        // scale = 4999 - decimals
        const auto decimals = static_cast<std::size_t>(4999 - scale);
        text = mantissa.substr(0, mantissa.size() - decimals) + "," +
               mantissa.substr(mantissa.size() - decimals) + "E4999";
    } else {
        // scale = -4999 - zeros - digits
        text = "0," + std::string(static_cast<std::size_t>(-4999 - digits - scale), '0') +
               mantissa + "E-4999";
    }
    return {text, brennola::test_support::WithMark(text, '.')};
}

const auto kOursParse = [](const TextPair& text) {
    try {
        Consume(brennola::TextToExtended(text.ours));
    } catch (const brennola::EConvertError&) {
        // A refused overflow is an answer too.
    }
};

const auto kTheirParse = [](const TextPair& text) {
    Consume(std::strtold(text.theirs.c_str(), nullptr));
};

void ParseSweep(std::mt19937_64& random, int rounds, int step) {
    for (const int digits : {1, 19, 40}) {
        for (int scale = -5150; scale <= 4999; scale += step) {
            std::vector<TextPair> texts;
            for (std::size_t i = 0; i < kOperandsPerPoint; ++i) {
                texts.push_back(ScaledDigits(random, digits, scale));
            }
            const Pair pair = Compare(texts, rounds, kOursParse, kTheirParse);
            std::printf("parse,%d,%d,%.1f,%.1f,,,\n", scale, digits, pair.ours, pair.theirs);
            std::fflush(stdout);
        }
    }
}

// A refusal beyond the range in its parts: what decides it (the scan and
// the value, which comes out as an infinity) and the message the error
// carries; the rest of TextToExtended's time is the throw and the catch.
const auto kDecide = [](const TextPair& text) {
    brennola::detail::DecimalText scanned;
    Consume(brennola::detail::ScanDecimal(text.ours, ',', scanned));
    Consume(brennola::detail::DecimalToBinary(scanned));
};

const auto kMessage = [](const TextPair& text) {
    Consume(brennola::InvalidFloatText(text.ours).Message().size());
};

// Not inlined, so that the raise crosses a call as TextToExtended's does.
[[gnu::noinline, noreturn]] void RaiseWithoutMessage() {
    throw brennola::EConvertError(std::string());
}

const auto kRaise = [](const TextPair&) {
    try {
        RaiseWithoutMessage();
    } catch (const brennola::EConvertError&) {
        // Nothing to do: the raise and the catch are what is timed.
    }
};

void RefusalSplit(std::mt19937_64& random, int rounds) {
    for (const int digits : {1, 19, 40}) {
        for (const int scale : {4940, 4960, 4980, 4999}) {
            std::vector<TextPair> texts;
            for (std::size_t i = 0; i < kOperandsPerPoint; ++i) {
                texts.push_back(ScaledDigits(random, digits, scale));
            }
            const std::array<double, 5> medians =
                Medians(texts, rounds, kOursParse, kTheirParse, kDecide, kMessage, kRaise);
            std::printf("refusal,%d,%d,%.1f,%.1f,%.1f,%.1f,%.1f\n", scale, digits, medians[0],
                        medians[1], medians[2], medians[3], medians[4]);
            std::fflush(stdout);
        }
    }
}

void FieldTexts(int rounds) {
    for (const char* text : {"1,459", "10", "0,5", "12,95"}) {
        const std::string withFullStop = brennola::test_support::WithMark(text, '.');
        const std::vector<TextPair> texts{{text, withFullStop}};
        const Pair pair = Compare(texts, rounds, kOursParse, kTheirParse);
        std::printf("field,%s,,%.1f,%.1f,,,\n", withFullStop.c_str(), pair.ours, pair.theirs);
        std::fflush(stdout);
    }
}

// The answers as the program forms them, k × 0.001 with 0.001 the nearest
// extended real.
void PriceTexts(int rounds) {
    for (const std::int32_t k : {1471, 1900, 62, 2000, -1275, 2105376078}) {
        const Extended value = Extended::FromInt(k) * brennola::ThousandthFactor();
        const std::vector<FormatOperand> values{{value, ToLongDouble(value.Bits())}};
        const Pair pair = Compare(values, rounds, kOursFormat, kTheirFormat);
        std::printf("price,%.3f,,%.1f,%.1f,,,\n", k / 1000.0, pair.ours, pair.theirs);
        std::fflush(stdout);
    }
}

// Half a second of both conversions before anything is timed, so that the
// first figures do not catch the processor still raising its clock.
void WarmUp() {
    const std::vector<TextPair> texts{{"1,459", "1.459"}};
    const Extended value = Extended::FromInt(1459);
    const std::vector<FormatOperand> values{{value, ToLongDouble(value.Bits())}};
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(500);
    while (Clock::now() < end) {
        TimeBatch(texts, 1000, kOursParse);
        TimeBatch(texts, 1000, kTheirParse);
        TimeBatch(values, 100, kOursFormat);
        TimeBatch(values, 100, kTheirFormat);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const int formatStep = argc > 2 ? std::atoi(argv[2]) : 32;
    const int parseStep = argc > 3 ? std::atoi(argv[3]) : 10;
    const std::string sections = argc > 4 ? argv[4] : "field,price,band,format,parse,refusal";
    if (rounds < 1 || formatStep < 1 || parseStep < 1) {
        std::fprintf(stderr, "usage: %s [rounds] [format step] [parse step] [sections]\n", argv[0]);
        return 2;
    }
    const auto wanted = [&](const char* section) {
        return ("," + sections + ",").find("," + std::string(section) + ",") != std::string::npos;
    };
    const brennola::test_support::PinnedMark comma(',');
    std::mt19937_64 random(20261218);
    std::printf("direction,point,digits,ours_ns,glibc_ns,decide_ns,message_ns,raise_ns\n");
    WarmUp();
    if (wanted("field")) {
        FieldTexts(rounds);
    }
    if (wanted("price")) {
        PriceTexts(rounds);
    }
    if (wanted("band")) {
        BandSweep(random, rounds);
    }
    if (wanted("format")) {
        FormatSweep(random, rounds, formatStep);
    }
    if (wanted("parse")) {
        ParseSweep(random, rounds, parseStep);
    }
    if (wanted("refusal")) {
        RefusalSplit(random, rounds);
    }
    return 0;
}

#else

int main() {
    std::fprintf(stderr, "the C library side needs the x87 long double\n");
    return 2;
}

#endif
