// A full price calculation over a table of texts, as the window would run
// it, and the table's reads and writes alone as its baseline. (The strtold
// baseline of the text conversions is in text_to_number_bench.cpp.)
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/mixture.h"
#include "support/pinned_mark.h"

namespace {

// The window's texts as a small flat table: seven controls, found by name.
class MapFields : public brennola::FieldTexts {
public:
    std::vector<std::pair<std::string, std::string>> texts;

    std::string Text(std::string_view control) const override {
        for (const auto& [name, text] : texts) {
            if (name == control) {
                return text;
            }
        }
        return {};
    }
    void SetText(std::string_view control, std::string_view text) override {
        for (auto& [name, current] : texts) {
            if (name == control) {
                current = text;
                return;
            }
        }
        texts.emplace_back(control, text);
    }
};

void BM_BtnKostenClick(benchmark::State& state) {
    const brennola::test_support::PinnedMark comma(',');
    MapFields fields;
    fields.texts = {{"EdtBenzin", "10"},         {"CbMix", "50"},
                    {"EdtBenzinpreis", "1,459"}, {"EdtOelKosten", "8,99"},
                    {"EdtOelPackungMenge", "1"}, {"POelmenge", ""},
                    {"PEuroproliter", ""}};
    for (auto _ : state) {
        brennola::BtnKostenClick(fields);
        benchmark::DoNotOptimize(fields.texts);
    }
}
BENCHMARK(BM_BtnKostenClick);

// The read and write of the seven texts alone, to tell the table's share.
void BM_FieldTextsOnly(benchmark::State& state) {
    MapFields fields;
    fields.texts = {{"EdtBenzin", "10"},         {"CbMix", "50"},
                    {"EdtBenzinpreis", "1,459"}, {"EdtOelKosten", "8,99"},
                    {"EdtOelPackungMenge", "1"}, {"POelmenge", ""},
                    {"PEuroproliter", ""}};
    brennola::FieldTexts& texts = fields;
    for (auto _ : state) {
        for (const std::string_view name :
             {brennola::control::EdtBenzin, brennola::control::CbMix, brennola::control::CbMix,
              brennola::control::EdtBenzinpreis, brennola::control::EdtOelKosten,
              brennola::control::EdtOelPackungMenge}) {
            std::string text = texts.Text(name);
            benchmark::DoNotOptimize(text);
        }
        texts.SetText(brennola::control::POelmenge, "200 ml");
        texts.SetText(brennola::control::PEuroproliter, "2,094 €");
        benchmark::DoNotOptimize(fields.texts);
    }
}
BENCHMARK(BM_FieldTextsOnly);

}  // namespace
