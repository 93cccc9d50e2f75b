/*
 * Holds the texts of a fixed set of controls in one static table and runs the calculation commands
 * directly on it, so no widgets are needed. The page fills the table by name, runs a command that
 * reads and writes the same table, then fetches results from it. A core exception becomes a return
 * number, with its kind and text kept in two further static strings until the next run.
 */
#include "brennola_web.h"

#include <array>
#include <string>
#include <string_view>

#include "app/error_display.h"
#include "calc/errors.h"
#include "calc/mixture.h"
#include "calc/regional_settings.h"

namespace brennola {
namespace {

// A name's position here is also the index of its text in ControlTable, whose array takes its size
// from this list.
constexpr std::array kControls = {
    control::EdtBenzin,          control::CbMix,     control::EdtBenzinpreis, control::EdtOelKosten,
    control::EdtOelPackungMenge, control::POelmenge, control::PEuroproliter,
};

// The texts of the controls, in the order of kControls.
class ControlTable : public FieldTexts {
public:
    std::string* Find(std::string_view control) {
        const std::size_t i = IndexOf(control);
        return i < texts_.size() ? &texts_[i] : nullptr;
    }
    const std::string* Find(std::string_view control) const {
        const std::size_t i = IndexOf(control);
        return i < texts_.size() ? &texts_[i] : nullptr;
    }
    // The commands name only controls of the table.
    std::string Text(std::string_view control) const override { return *Find(control); }
    void SetText(std::string_view control, std::string_view text) override {
        Find(control)->assign(text);
    }

private:
    // kControls.size() for a name that is none of them.
    static std::size_t IndexOf(std::string_view control) {
        std::size_t i = 0;
        // control::CbMix stops at 1; an unknown name runs through to 7, the size, which Find turns
        // into a null pointer.
        while (i < kControls.size() && kControls[i] != control) {
            ++i;
        }
        return i;
    }

    std::array<std::string, kControls.size()> texts_;
};

struct ErrorKind {
    std::string_view name;
    int number;
};
constexpr std::array kErrorKinds = {
    ErrorKind{"EConvertError", BRENNOLA_ECONVERTERROR},
    ErrorKind{"EDivByZero", BRENNOLA_EDIVBYZERO},
    ErrorKind{"EIntOverflow", BRENNOLA_EINTOVERFLOW},
    ErrorKind{"EInvalidOp", BRENNOLA_EINVALIDOP},
    ErrorKind{"EZeroDivide", BRENNOLA_EZERODIVIDE},
    ErrorKind{"EOverflow", BRENNOLA_EOVERFLOW},
};

ControlTable table;
std::string errorKind;
std::string errorText;

int Run(void (*command)(FieldTexts&)) {
    try {
        command(table);
        return BRENNOLA_OK;
    } catch (const Exception& error) {
        // Copied into static strings because the page asks for them after the exception is gone.
        // The loop below compares against this copy.
        errorKind = error.ClassName();
        errorText = ErrorBoxText(error.Message());
        for (const ErrorKind& kind : kErrorKinds) {
            if (kind.name == errorKind) {
                return kind.number;
            }
        }
        // The number is generic here, but errorKind still holds the actual class name.
        return BRENNOLA_OTHER_ERROR;
    }
}

}  // namespace
}  // namespace brennola

using namespace brennola;

void brennola_set_decimal_separator(const char* radix) {
    // Only the mark changes; texts already in the table stay as they were written.
    RegionalDecimalMark = DecimalMarkFromRadix(radix);
}

char brennola_decimal_separator(void) {
    return RegionalDecimalMark;
}

int brennola_set_text(const char* control, const char* text, size_t length) {
    std::string* slot = table.Find(control);
    if (slot == nullptr) {
        return -1;
    }
    // The explicit length keeps zero bytes that a plain C string copy would cut off.
    slot->assign(text, length);
    return 0;
}

const char* brennola_text(const char* control) {
    const std::string* slot = table.Find(control);
    return slot == nullptr ? "" : slot->c_str();
}

size_t brennola_text_length(const char* control) {
    const std::string* slot = table.Find(control);
    return slot == nullptr ? 0 : slot->size();
}

int brennola_run(const char* command) {
    // Cleared before the name is checked, so an unknown command also leaves no earlier error
    // behind.
    errorKind.clear();
    errorText.clear();
    const std::string_view name = command;
    if (name == "BtnMixRechnen") {
        return Run(BtnMixRechnenClick);
    }
    if (name == "BtnKosten") {
        return Run(BtnKostenClick);
    }
    if (name == "Neu1") {
        return Run(Neu1Click);
    }
    return BRENNOLA_UNKNOWN_COMMAND;
}

const char* brennola_error_kind(void) {
    return errorKind.c_str();
}

const char* brennola_error_text(void) {
    return errorText.c_str();
}

size_t brennola_error_text_length(void) {
    return errorText.size();
}
