/*
 * Turns field texts into the oil amount and the price per litre. Both calculating commands go
 * through the same steps up to the oil panel, and the cost command continues from the whole
 * millilitres found there, not from the typed litres. No error is caught here, so the order of the
 * reads decides which one surfaces.
 */
#include "mixture.h"

#include <cstdint>

#include "number_to_text.h"
#include "six_byte_real.h"
#include "text_to_number.h"

namespace brennola {

namespace {

// 1000 is exact in every format; multiplying by it is one rounding.
constexpr Extended kThousand = Extended::FromInt(1000);

struct OilAmount {
    std::int32_t petrolMillilitres;  // M
    std::int32_t oilMillilitres;     // O
};

// Ties go to the even millilitre: 0.0625 litres is 62.5 ml and gives 62.
std::int32_t PetrolMillilitres(const FieldTexts& fields) {
    const Extended petrolLitres = TextToExtended(fields.Text(control::EdtBenzin));
    return RoundToInt32(petrolLitres * kThousand);
}

// The fraction is dropped: 5000 ml at ratio 33 gives 151 ml.
std::int32_t OilMillilitres(const FieldTexts& fields, std::int32_t petrolMillilitres) {
    const std::int32_t ratio = TextToInteger(fields.Text(control::CbMix));
    return DivideTruncating(petrolMillilitres, ratio);
}

// Writes only after both amounts are known, so a failing input leaves the old panel text.
OilAmount ShowOilAmount(FieldTexts& fields) {
    const std::int32_t petrol = PetrolMillilitres(fields);
    const std::int32_t oil = OilMillilitres(fields, petrol);
    fields.SetText(control::POelmenge, IntegerToText(oil) + " ml");
    return {petrol, oil};
}

}  // namespace

Extended ThousandthFactor() noexcept {
    // Exponent 0x3FF5 lies 10 below the bias and the significand is about 1.024, hence 1.024 /
    // 1024.
    static const Extended d = Extended::FromBits({false, 0x3FF5, 0x83126E978D4FDF3BULL});
    return d;
}

void BtnMixRechnenClick(FieldTexts& fields) {
    ShowOilAmount(fields);
}

void BtnKostenClick(FieldTexts& fields) {
    const std::int32_t petrolMl = ShowOilAmount(fields).petrolMillilitres;
    // The ratio is read and divided again; nothing runs between the two
    // readings, so this O equals the one just shown.
    const std::int32_t oilMl = OilMillilitres(fields, petrolMl);

    const SixByteReal petrolPrice =
        SixByteReal::Narrow(TextToExtended(fields.Text(control::EdtBenzinpreis)));
    const Extended packPrice = TextToExtended(fields.Text(control::EdtOelKosten));
    const Extended packSize = TextToExtended(fields.Text(control::EdtOelPackungMenge));
    // A pack size of 0 raises here, before the price panel is touched.
    const SixByteReal oilPrice = SixByteReal::Narrow(packPrice / packSize);

    const Extended d = ThousandthFactor();
    const Extended petrolLitres = Extended::FromInt(petrolMl) * d;
    const Extended petrolCost = petrolPrice.Widen() * petrolLitres;
    const Extended oilLitres = Extended::FromInt(oilMl) * d;
    const Extended oilCost = oilPrice.Widen() * oilLitres;
    const Extended mixtureCost = petrolCost + oilCost;
    const Extended mixtureLitres = petrolLitres + oilLitres;
    // With 0 ml of petrol the oil is 0 too, and 0 ÷ 0 raises EInvalidOp.
    const SixByteReal pricePerLitre = SixByteReal::Narrow(mixtureCost / mixtureLitres);

    // G × 1000 is exact: 40 significant bits times a 10-bit integer.
    const std::int32_t thousandths = RoundToInt32(pricePerLitre.Widen() * kThousand);
    // A price of 1.6789 has become 1679 and is shown from 1679 × d.
    const Extended shown = Extended::FromInt(thousandths) * d;
    fields.SetText(control::PEuroproliter, ExtendedToText(shown) + " €");
}

void Neu1Click(FieldTexts& fields) {
    fields.SetText(control::EdtBenzin, "");
    fields.SetText(control::POelmenge, "");
    fields.SetText(control::PEuroproliter, "");
}

}  // namespace brennola
