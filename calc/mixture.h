#pragma once

// The three commands of the main window, as logic over field texts.
//
// One click of "Kosten ausrechnen", end to end:
//   window text ──TextToExtended/TextToInteger──▶ extended real / integer
//     ──extended arithmetic (one rounding per operator)──▶ money values
//     ──narrowed to SixByteReal between steps──▶ G, the price of a litre
//     ──rounded to thousandths, × d──▶ V ──ExtendedToText + " €"──▶ panel
//
// The commands read what they need when they run, keep nothing, and either
// write their answers or stop at the first failing step by raising an error
// kind, leaving earlier writes in place.

#include <string>
#include <string_view>

#include "extended.h"

namespace brennola {

// The two window operations the commands rely on: read the text of a control
// by name, set the text of a control by name (replaces it whole, cannot fail).
class FieldTexts {
public:
    virtual ~FieldTexts() = default;
    virtual std::string Text(std::string_view control) const = 0;
    virtual void SetText(std::string_view control, std::string_view text) = 0;
};

// The names of the controls the commands read and write, each constant
// named as its text. They are written here alone: the window's form must
// hold a control of each name whose text it hands over, which building the
// window checks.
namespace control {
inline constexpr std::string_view EdtBenzin = "EdtBenzin";
inline constexpr std::string_view CbMix = "CbMix";
inline constexpr std::string_view EdtBenzinpreis = "EdtBenzinpreis";
inline constexpr std::string_view EdtOelKosten = "EdtOelKosten";
inline constexpr std::string_view EdtOelPackungMenge = "EdtOelPackungMenge";
inline constexpr std::string_view POelmenge = "POelmenge";
inline constexpr std::string_view PEuroproliter = "PEuroproliter";
}  // namespace control

// The extended real nearest to 0.001 (exponent 3FF5, significand
// 83126E978D4FDF3B), 4.15e-23 below it. Millilitres become litres and
// thousandths become euro by multiplying by it; nothing divides by 1000.
Extended ThousandthFactor() noexcept;

// Oil amount: petrol litres (EdtBenzin) × 1000 rounded to whole millilitres,
// divided by the ratio (CbMix) as integers, written to POelmenge with " ml".
// Raises EConvertError, EOverflow, EInvalidOp, EDivByZero or EIntOverflow.
void BtnMixRechnenClick(FieldTexts& fields);

// The oil amount as above, then the price of one litre of mixture from the
// petrol price (EdtBenzinpreis), pack price (EdtOelKosten) and pack size
// (EdtOelPackungMenge), to the thousandth of a euro, written to
// PEuroproliter with " €". Raises the kinds above and EZeroDivide; the oil
// amount stays written when the price fails.
void BtnKostenClick(FieldTexts& fields);

// Empties EdtBenzin, POelmenge and PEuroproliter, in this order. Never fails.
void Neu1Click(FieldTexts& fields);

}  // namespace brennola
