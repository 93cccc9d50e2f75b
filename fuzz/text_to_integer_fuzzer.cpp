// TextToInteger on any bytes. Byte 0 picks the caller's floating-point
// settings; the rest is the text.
//
// Holds: a value or EConvertError quoting the text, nothing else; the
// caller's settings unchanged; the value written by IntegerToText reads back
// to itself; and the value or refusal is the one of the exact model.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/float_unit.h"
#include "calc/errors.h"
#include "calc/number_to_text.h"
#include "calc/text_to_number.h"
#include "fuzz_support.h"
#include "model/errors.h"
#include "model/text_to_number.h"
#include "support/float_environment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brennola;
    using fuzz::Require;
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

#if BRENNOLA_TEST_X87
    test_support::InstallCallerSettings(data[0]);
    const test_support::FloatSettings before = test_support::CurrentFloatSettings();
#endif
    std::optional<std::int32_t> value;
    std::optional<std::string> refusal;
    try {
        value = TextToInteger(text);
    } catch (const EConvertError& error) {
        refusal = error.Message();
    } catch (const Exception& error) {
        fuzz::Fail(std::string("TextToInteger raised ") + error.ClassName());
    }
#if BRENNOLA_TEST_X87
    const test_support::FloatSettings after = test_support::CurrentFloatSettings();
    ResetFloatUnit();
    Require(after == before, "settings changed: " + test_support::Describe(before) + " became " +
                                 test_support::Describe(after));
#endif

    if (refusal) {
        Require(*refusal == fuzz::Quoted(text) + " ist kein gültiger Integerwert",
                "refusal message " + *refusal);
    } else {
        const std::string written = IntegerToText(*value);
        Require(TextToInteger(written) == *value, "IntegerToText " + written + " reads back wrong");
    }

    if (text.size() <= fuzz::kModelLimit) {
        try {
            const std::int32_t expected = model::ParseInteger(text);
            Require(value.has_value() && *value == expected, "differs from the exact model");
        } catch (const model::Fault& fault) {
            Require(refusal.has_value() && *refusal == fault.message,
                    "accepted a text the exact model refuses, or another message");
        }
    }
    return 0;
}
