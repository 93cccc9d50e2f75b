// TextToExtended on typical field texts, next to the C library's strtold on
// the same numbers written with a full stop (C locale), so that each pair
// reads side by side: BM_TextToExtended/1,459 and BM_strtold/1.459.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "calc/text_to_number.h"
#include "support/pinned_mark.h"

namespace {

const char* const kFieldTexts[] = {"1,459", "10", "1,40", "12,95", "0,5", "2147483,647"};

void BM_TextToExtended(benchmark::State& state, const std::string& text) {
    const brennola::test_support::PinnedMark comma(',');
    for (auto _ : state) {
        benchmark::DoNotOptimize(brennola::TextToExtended(text));
    }
}

void BM_strtold(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    }
}

const bool kRegistered = [] {
    for (const char* text : kFieldTexts) {
        const std::string withFullStop = brennola::test_support::WithMark(text, '.');
        benchmark::RegisterBenchmark(("BM_TextToExtended/" + std::string(text)).c_str(),
                                     BM_TextToExtended, std::string(text));
        benchmark::RegisterBenchmark(("BM_strtold/" + withFullStop).c_str(), BM_strtold,
                                     withFullStop);
    }
    return true;
}();

}  // namespace
