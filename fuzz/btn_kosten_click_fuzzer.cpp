// A whole BtnKostenClick over five fuzzed texts. Byte 0 picks the separator
// (a full stop for ".", else a comma); the rest is split at line feeds into
// petrol amount, ratio, petrol price, pack price and pack size (missing ones
// are empty, the last takes what remains).
//
// Holds: the command either writes the oil amount and then the price, both
// in their shapes, or stops with one of the calculation's error kinds and
// its message, having written at most the oil amount; the inputs are never
// written; the floating-point settings stay as the application set them; and
// writes and error are the exact model's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/float_unit.h"
#include "calc/errors.h"
#include "calc/mixture.h"
#include "fuzz_support.h"
#include "model/errors.h"
#include "model/mixture.h"
#include "support/field_table.h"
#include "support/float_environment.h"
#include "support/pinned_mark.h"

namespace {

using namespace brennola;
using fuzz::Require;

const std::array<std::string, 5> kInputs = {"EdtBenzin", "CbMix", "EdtBenzinpreis", "EdtOelKosten",
                                            "EdtOelPackungMenge"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// -?digits without leading zeros: what IntegerToText writes.
bool IsWholeNumber(std::string_view text) {
    if (!text.empty() && text[0] == '-') {
        text.remove_prefix(1);
    }
    if (text.empty() || (text[0] == '0' && text.size() > 1)) {
        return false;
    }
    for (const char c : text) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A price to the thousandth: a whole number, then at most three decimals
// without trailing zero; never "-0".
bool IsPrice(std::string_view text, char mark) {
    const std::size_t at = text.find(mark);
    const std::string_view whole = text.substr(0, at);
    if (!IsWholeNumber(whole)) {
        return false;
    }
    if (at == std::string_view::npos) {
        return whole != "-0";
    }
    const std::string_view decimals = text.substr(at + 1);
    if (decimals.empty() || decimals.size() > 3 || decimals.back() == '0') {
        return false;
    }
    for (const char c : decimals) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

// The message each error kind must carry; EConvertError names a text.
bool HasItsMessage(const Exception& error, const std::array<std::string, 5>& texts) {
    const std::string_view kind = error.ClassName();
    const std::string& message = error.Message();
    if (kind == "EConvertError") {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const char* what = i == 1 ? "Integerwert" : "Fließkommawert";
            if (message == fuzz::Quoted(texts[i]) + " ist kein gültiger " + what) {
                return true;
            }
        }
        return false;
    }
    static const std::map<std::string_view, std::string_view> kMessages = {
        {"EDivByZero", "Division durch Null"},
        {"EIntOverflow", "Integer-Überlauf"},
        {"EZeroDivide", "Fließkommadivision durch Null"},
        {"EInvalidOp", "Fehler bei Fließkommaoperation"},
        {"EOverflow", "Überlauf bei Fließkommaoperation"}};
    const auto it = kMessages.find(kind);
    return it != kMessages.end() && message == it->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char mark = data[0] == '.' ? '.' : ',';
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::array<std::string, 5> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t end = i + 1 < texts.size() ? rest.find('\n') : std::string_view::npos;
        texts[i] = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    test_support::FieldTable fields;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        fields.texts[kInputs[i]] = texts[i];
    }
    fields.texts["POelmenge"] = "(vorher)";
    fields.texts["PEuroproliter"] = "(vorher)";
    const auto start = fields.texts;

    const test_support::PinnedMark pinned(mark);
    ResetFloatUnit();
#if BRENNOLA_TEST_X87
    const test_support::FloatSettings before = test_support::CurrentFloatSettings();
#endif
    std::optional<std::pair<std::string, std::string>> raised;
    try {
        BtnKostenClick(fields);
    } catch (const Exception& error) {
        Require(HasItsMessage(error, texts),
                std::string(error.ClassName()) + " with the message " + error.Message());
        raised.emplace(error.ClassName(), error.Message());
    }
#if BRENNOLA_TEST_X87
    const test_support::FloatSettings after = test_support::CurrentFloatSettings();
    Require(after == before && IsFloatUnitReset(),
            "settings changed: " + test_support::Describe(before) + " became " +
                test_support::Describe(after));
#endif
    ResetFloatUnit();

    for (const std::string& input : kInputs) {
        Require(fields.texts[input] == start.at(input), input + " was written");
    }
    Require(fields.writes.size() <= 2, "more than two writes");
    if (!fields.writes.empty()) {
        const auto& [control, oil] = fields.writes[0];
        Require(control == "POelmenge" && EndsWith(oil, " ml") &&
                    IsWholeNumber(std::string_view(oil).substr(0, oil.size() - 3)),
                "first write " + control + " = " + oil);
    }
    if (raised) {
        Require(fields.writes.size() <= 1, "a price written before " + raised->first);
        // The integer faults come before the oil amount is shown, a float
        // division by zero only after it.
        const std::string& kind = raised->first;
        if (kind == "EDivByZero" || kind == "EIntOverflow") {
            Require(fields.writes.empty(), "oil amount written before " + kind);
        }
        if (kind == "EZeroDivide") {
            Require(fields.writes.size() == 1, "EZeroDivide before the oil amount");
        }
    } else {
        Require(fields.writes.size() == 2,
                "a finished run wrote " + std::to_string(fields.writes.size()) + " texts");
        const auto& [control, price] = fields.writes[1];
        Require(control == "PEuroproliter" && EndsWith(price, " €") &&
                    IsPrice(std::string_view(price).substr(0, price.size() - 4), mark),
                "second write " + control + " = " + price);
    }

    if (size <= fuzz::kModelLimit) {
        model::Window window;
        window.texts.insert(start.begin(), start.end());
        std::optional<std::pair<std::string, std::string>> expected;
        try {
            model::BtnKostenClick(window, mark);
        } catch (const model::Fault& fault) {
            expected.emplace(fault.kind, fault.message);
        }
        Require(raised == expected, "another outcome than the exact model's");
        Require(fields.writes == window.writes, "other writes than the exact model's");
    }
    return 0;
}
