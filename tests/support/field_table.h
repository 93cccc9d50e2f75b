#pragma once

// The window's two operations over a map of texts, for tests. Every read and
// every write is recorded in order, so that a test sees which controls a
// command looked at and what it wrote.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/mixture.h"

namespace brennola::test_support {

class FieldTable : public FieldTexts {
public:
    std::map<std::string, std::string, std::less<>> texts;
    mutable std::vector<std::string> reads;
    std::vector<std::pair<std::string, std::string>> writes;

    std::string Text(std::string_view control) const override {
        reads.emplace_back(control);
        const auto it = texts.find(control);
        return it == texts.end() ? std::string() : it->second;
    }
    void SetText(std::string_view control, std::string_view text) override {
        texts.insert_or_assign(std::string(control), std::string(text));
        writes.emplace_back(control, text);
    }
};

}  // namespace brennola::test_support
