// TextToExtended on any bytes. Byte 0 picks the separator (bit 0) and the
// caller's floating-point settings (the other bits); the rest is the text.
//
// Holds: a finite value or EConvertError quoting the text, nothing else; the
// caller's settings come back (on x86), and its exception flags as they
// were: the conversion raises none; a value read from at most 15 significant digits is written
// and read back to itself; and the value or refusal is the exact model's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/float_unit.h"
#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/number_to_text.h"
#include "calc/text_to_number.h"
#include "fuzz_support.h"
#include "model/errors.h"
#include "model/extended.h"
#include "model/text_to_number.h"
#include "support/float_environment.h"
#include "support/pinned_mark.h"

namespace {

using namespace brennola;
using fuzz::Require;

// Mantissa digits from the first non-zero one on, of a text known valid.
// Up to 15 of them make M < 10^15, read exactly, so the value is the
// correctly rounded one of a decimal that ExtendedToText writes in full.
std::size_t SignificantDigits(std::string_view text, char mark) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t count = 0;
    for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == mark); ++i) {
        if (text[i] != mark && (count > 0 || text[i] != '0')) {
            ++count;
        }
    }
    return count;
}

// Subnormals are written as "0" and so cannot come back.
bool IsNormalOrZero(Extended value) {
    const ExtendedBits bits = value.Bits();
    return bits.exponent != 0 || bits.significand == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // Only a comma or a full stop: with a separator that is a digit, a sign
    // or "E" a written text would read back as another number.
    const char mark = (data[0] & 1) != 0 ? '.' : ',';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const test_support::PinnedMark pinned(mark);

#if BRENNOLA_TEST_X87
    test_support::InstallCallerSettings(data[0] >> 1U);
    const test_support::FloatSettings before = test_support::CurrentFloatSettings();
    const unsigned flagsBefore = test_support::X87ExceptionFlags();
#endif
    std::optional<Extended> value;
    std::optional<std::string> refusal;
    try {
        value = TextToExtended(text);
    } catch (const EConvertError& error) {
        refusal = error.Message();
    } catch (const Exception& error) {
        fuzz::Fail(std::string("TextToExtended raised ") + error.ClassName());
    }
#if BRENNOLA_TEST_X87
    const unsigned flags = test_support::X87ExceptionFlags();
    const test_support::FloatSettings after = test_support::CurrentFloatSettings();
    ResetFloatUnit();
    Require(after == before, "settings not restored: " + test_support::Describe(before) +
                                 " became " + test_support::Describe(after));
    // A flag raised here could fault later under a caller that unmasks it.
    Require(flags == flagsBefore,
            "exception flags changed under " + test_support::Describe(before));
#endif

    if (refusal) {
        Require(*refusal == fuzz::Quoted(text) + " ist kein gültiger Fließkommawert",
                "refusal message " + *refusal);
    } else {
        Require(value->IsFinite(), "a value that is not finite");
        if (SignificantDigits(text, mark) <= 15 && IsNormalOrZero(*value)) {
            const std::string written = ExtendedToText(*value);
            std::optional<Extended> back;
            try {
                back = TextToExtended(written);
            } catch (const Exception&) {
                fuzz::Fail("the written text " + fuzz::Quoted(written) + " is refused");
            }
            // -0 is written "0" and reads back as +0: equal as numbers.
            Require(value->IsZero() ? back->IsZero() : back->Bits() == value->Bits(),
                    fuzz::Quoted(text) + " is written " + fuzz::Quoted(written) +
                        ", which reads back as another value");
        }
    }

    if (text.size() <= fuzz::kModelLimit) {
        try {
            const model::Real expected = model::ParseDecimal(text, mark);
            Require(!refusal, "refused a text the exact model accepts");
            Require(model::FromBits(value->Bits()) == model::ToPattern(expected),
                    "the value differs from the exact model's");
        } catch (const model::Fault& fault) {
            Require(refusal.has_value(), "accepted a text the exact model refuses");
            Require(*refusal == fault.message, "another message than the exact model's");
        }
    }
    return 0;
}
