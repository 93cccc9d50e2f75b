/*
 * Runs the form's commands as a chain from field texts through parsed numbers to written texts.
 * Both calculating commands start with the same oil step, which writes POelmenge before any price
 * field is read, so that text stays even when a later price step raises a fault. Six-byte values
 * are narrowed where they are made and widened for use, which puts extra roundings at fixed points
 * of the price calculation.
 */
#include "mixture.h"

#include "extended.h"
#include "number_to_text.h"
#include "six_byte_real.h"
#include "text_to_number.h"

namespace brennola::model {

namespace {

// d: the extended real nearest to 1/1000, found by the model's own rounding.
const Real& Thousandth() {
    // 1/1000 has no finite binary form, so multiplying by d is not the same as an exact division
    // by 1000.
    static const Real d{Real::Kind::kFinite, false, *RoundMagnitude(mpq_class(1, 1000))};
    return d;
}

const Real& Thousand() {
    static const Real thousand = FromInteger(1000);
    return thousand;
}

struct OilAmount {
    std::int32_t petrol;  // M
    std::int32_t oil;     // O
};

std::int32_t OilMillilitres(const Window& window, std::int32_t petrol) {
    const std::int32_t ratio = ParseInteger(window.Read("CbMix"));
    return DivideTruncating(petrol, ratio);
}

OilAmount ShowOilAmount(Window& window, char mark) {
    const Real litres = ParseDecimal(window.Read("EdtBenzin"), mark);
    // 1.5 litres become 1500 ml, and a ratio of 50 then gives 30 ml of oil.
    const std::int32_t petrol = RoundToInt32(Multiply(litres, Thousand()));
    const std::int32_t oil = OilMillilitres(window, petrol);
    window.Write("POelmenge", FormatInteger(oil) + " ml");
    return {petrol, oil};
}

}  // namespace

std::string Window::Read(const std::string& control) const {
    const auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
}

void Window::Write(const std::string& control, const std::string& text) {
    texts[control] = text;
    writes.emplace_back(control, text);
}

void BtnMixRechnenClick(Window& window, char mark) {
    ShowOilAmount(window, mark);
}

void BtnKostenClick(Window& window, char mark) {
    const std::int32_t m = ShowOilAmount(window, mark).petrol;
    // CbMix is read and divided again; no write in between touches it, so o equals the amount
    // already shown.
    const std::int32_t o = OilMillilitres(window, m);

    const SixBytes b = Narrow(ParseDecimal(window.Read("EdtBenzinpreis"), mark));
    const Real t = ParseDecimal(window.Read("EdtOelKosten"), mark);
    const Real s = ParseDecimal(window.Read("EdtOelPackungMenge"), mark);
    const SixBytes e = Narrow(Divide(t, s));

    const Real& d = Thousandth();
    const Real x = Multiply(FromInteger(m), d);
    const Real a = Multiply(Widen(b), x);
    const Real y = Multiply(FromInteger(o), d);
    const Real f = Multiply(Widen(e), y);
    const Real k = Add(a, f);
    const Real l = Add(x, y);
    const SixBytes g = Narrow(Divide(k, l));

    // Rounds the price to thousandths: 1.23456 gives q = 1235 and, with a comma as mark, the text
    // 1,235 €.
    const std::int32_t q = RoundToInt32(Multiply(Widen(g), Thousand()));
    const Real v = Multiply(FromInteger(q), d);
    window.Write("PEuroproliter", FormatExtended(v, mark) + " €");
}

void Neu1Click(Window& window) {
    window.Write("EdtBenzin", "");
    window.Write("POelmenge", "");
    window.Write("PEuroproliter", "");
}

}  // namespace brennola::model
