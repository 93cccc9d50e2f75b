// ExtendedToText against glibc's exact "%.17Le" on the values it formats
// most: prices k × 0.001. Pairs share their argument name. The glibc side
// needs `long double` to be the 80-bit format and is left out elsewhere.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/extended.h"
#include "calc/mixture.h"
#include "calc/number_to_text.h"
#include "support/pinned_mark.h"
#include "x87_extended.h"

namespace {

using brennola::Extended;

// Static initialisation builds a table of named operands, and a lambda then walks it, registering
// a software benchmark for each value and, where the x87 type exists, a snprintf one. The table
// must stay above that lambda, because objects in one file are initialised in order of definition.
// Integer formatting is paired with std::to_chars through the BENCHMARK macro instead, with
// operands passed as arguments.
struct NamedValue {
    const char* name;
    Extended value;
};

// Counts in thousandths: Price(1471) is about 1.471, carrying whatever rounding the product
// leaves.
Extended Price(std::int32_t k) {
    return Extended::FromInt(k) * brennola::ThousandthFactor();
}

const NamedValue kValues[] = {
    {"1.471", Price(1471)},
    {"1.9", Price(1900)},
    {"0.062", Price(62)},
    {"2", Price(2000)},
    {"-1.275", Price(-1275)},
    {"2105376.078", Price(2105376078)},
    {"one_third", Extended::FromInt(1) / Extended::FromInt(3)},
    // Whole numbers of 19 and 20 digits, whose 18 digits are the integer
    // divided by ten: the table's reciprocal of 5 leaves the product just
    // below a whole number or a half.
    {"12345678901234567890", Extended::FromUint64(12345678901234567890ULL)},
    {"12345678901234567800", Extended::FromUint64(12345678901234567800ULL)},
    {"18446744073709551615", Extended::FromUint64(18446744073709551615ULL)},
    {"1234567890123456789", Extended::FromUint64(1234567890123456789ULL)},
    // A tie in the 19th digit, which only the exact product decides.
    {"12345678901234567850", Extended::FromUint64(12345678901234567850ULL)},
    // The slow ends of the range, for scale.
    {"smallest_normal", Extended::FromBits({false, 1, 0x8000000000000000ULL})},
    {"largest_finite", Extended::FromBits({false, 0x7FFE, ~std::uint64_t{0}})},
};

void ExtendedToTextBench(benchmark::State& state, Extended value) {
    // Made outside the loop, so its construction is not timed, and it outlives the last iteration.
    const brennola::test_support::PinnedMark comma(',');
    for (auto _ : state) {
        std::string text = brennola::ExtendedToText(value);
        benchmark::DoNotOptimize(text);
    }
}

#ifdef BRENNOLA_BENCH_X87
void SnprintfBench(benchmark::State& state, Extended value) {
    char buffer[64];
    for (auto _ : state) {
        // Converted on each pass, so this side's time includes the conversion.
        long double x = brennola::bench::X87Extended::FromBits(value.Bits()).Value();
        // Hides the value from the optimiser, which could otherwise work on a known constant.
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.17Le", x));
        benchmark::ClobberMemory();
    }
}
#endif

void IntegerToTextBench(benchmark::State& state) {
    const auto value = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        std::string text = brennola::IntegerToText(value);
        benchmark::DoNotOptimize(text);
    }
}

void ToCharsBench(benchmark::State& state) {
    const auto value = static_cast<std::int32_t>(state.range(0));
    // The longest result, -2147483648, takes 11 characters, and to_chars adds no terminator.
    char buffer[16];
    for (auto _ : state) {
        std::int32_t x = value;
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
        benchmark::ClobberMemory();
    }
}

const bool kRegistered = [] {
    for (const NamedValue& v : kValues) {
        benchmark::RegisterBenchmark((std::string("BM_ExtendedToText/") + v.name).c_str(),
                                     ExtendedToTextBench, v.value);
#ifdef BRENNOLA_BENCH_X87
        benchmark::RegisterBenchmark((std::string("BM_snprintf_17Le/") + v.name).c_str(),
                                     SnprintfBench, v.value);
#endif
    }
    return true;
}();

}  // namespace

// The minimum is written as a difference because 2147483648 does not fit in an int.
BENCHMARK(IntegerToTextBench)->Name("BM_IntegerToText")->Arg(200)->Arg(-2147483647 - 1);
BENCHMARK(ToCharsBench)->Name("BM_to_chars")->Arg(200)->Arg(-2147483647 - 1);
