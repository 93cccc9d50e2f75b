// Each operator of `Extended` next to the x87 unit's (x87_extended.h), on
// the same operands and in the same run: BM_Add/software beside BM_Add/x87.
// bench/x87_ratios.sh runs them by turns and prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/extended.h"
#include "x87_extended.h"

namespace {

using brennola::Extended;
using brennola::ExtendedBits;

// A power of two, so that the index wraps with a mask.
constexpr std::size_t kOperandCount = 1024;

struct BitsPair {
    ExtendedBits a;
    ExtendedBits b;
};

ExtendedBits Ordinary(std::mt19937_64& engine, int lowExponent, int highExponent) {
    const int exponent = std::uniform_int_distribution<int>(lowExponent, highExponent)(engine);
    return {(engine() & 1) != 0, static_cast<std::uint16_t>(ExtendedBits::kExponentBias + exponent),
            engine() | ExtendedBits::kIntegerBit};
}

// Magnitudes as the calculations meet them, from thousandths to thousands,
// with full significands: every result is rounded, none faults.
const std::vector<BitsPair>& ArithmeticBits() {
    static const std::vector<BitsPair> pairs = [] {
        std::mt19937_64 engine(1);
        std::vector<BitsPair> result(kOperandCount);
        for (BitsPair& pair : result) {
            pair = {Ordinary(engine, -10, 12), Ordinary(engine, -10, 12)};
        }
        return result;
    }();
    return pairs;
}

// Millilitres and thousandths before the rounding to an integer: up to 2^21
// with a fraction.
const std::vector<BitsPair>& RoundingBits() {
    static const std::vector<BitsPair> pairs = [] {
        std::mt19937_64 engine(2);
        std::vector<BitsPair> result(kOperandCount);
        for (BitsPair& pair : result) {
            pair.a = Ordinary(engine, 0, 20);
        }
        return result;
    }();
    return pairs;
}

template <class Real>
std::vector<Real> Values(const std::vector<BitsPair>& bits, bool second) {
    std::vector<Real> values;
    for (const BitsPair& pair : bits) {
        values.push_back(Real::FromBits(second ? pair.b : pair.a));
    }
    return values;
}

template <class Real, class Operation>
void Binary(benchmark::State& state, Operation operation) {
    const std::vector<Real> a = Values<Real>(ArithmeticBits(), false);
    const std::vector<Real> b = Values<Real>(ArithmeticBits(), true);
    std::size_t i = 0;
    for (auto _ : state) {
        Real result = operation(a[i], b[i]);
        benchmark::DoNotOptimize(result);
        i = (i + 1) & (kOperandCount - 1);
    }
}

template <class Real>
void Rounding(benchmark::State& state) {
    const std::vector<Real> x = Values<Real>(RoundingBits(), false);
    std::size_t i = 0;
    for (auto _ : state) {
        std::int32_t result = RoundToInt32(x[i]);  // found by argument type
        benchmark::DoNotOptimize(result);
        i = (i + 1) & (kOperandCount - 1);
    }
}

// Both sides of one benchmark, one after the other.
template <class Benchmark>
void RegisterPair(const std::string& name, Benchmark run) {
    benchmark::RegisterBenchmark((name + "/software").c_str(), [run](benchmark::State& state) {
        run.template operator()<Extended>(state);
    });
#ifdef BRENNOLA_BENCH_X87
    benchmark::RegisterBenchmark((name + "/x87").c_str(), [run](benchmark::State& state) {
        run.template operator()<brennola::bench::X87Extended>(state);
    });
#endif
}

template <class Operation>
void RegisterBinary(const std::string& name, Operation operation) {
    RegisterPair(
        name, [operation]<class Real>(benchmark::State& state) { Binary<Real>(state, operation); });
}

const bool kRegistered = [] {
    RegisterBinary("BM_Add", [](auto a, auto b) { return a + b; });
    RegisterBinary("BM_Subtract", [](auto a, auto b) { return a - b; });
    RegisterBinary("BM_Multiply", [](auto a, auto b) { return a * b; });
    RegisterBinary("BM_Divide", [](auto a, auto b) { return a / b; });
    RegisterPair("BM_RoundToInt32",
                 []<class Real>(benchmark::State& state) { Rounding<Real>(state); });
    return true;
}();

}  // namespace
