/*
 * Turns a value into decimal digits and a decimal exponent e, and only then picks the notation.
 * The digits are cut in two steps, to eighteen and then to fifteen, and whenever a carry lengthens
 * them, e moves along so that 0.d1d2… × 10^e still holds.
 */
#include "number_to_text.h"

namespace brennola::model {

std::string FormatInteger(std::int32_t value) {
    return mpz_class(value).get_str();
}

std::string FormatExtended(const Real& value, char mark) {
    if (value.kind == Real::Kind::kInfinite) {
        return "INF";
    }
    if (value.kind == Real::Kind::kNaN) {
        return "NAN";
    }
    // Zero has to leave here, as the second loop below would never end for it. Leaving before the
    // sign is written also gives "0" for a negative zero.
    if (value.magnitude < PowerOfTwo(kSmallestNormalExponent)) {
        return "0";
    }

    // 10^(e-1) ≤ magnitude < 10^e: the value is 0.d1d2… × 10^e.
    long e = static_cast<long>(mpz_sizeinbase(value.magnitude.get_num_mpz_t(), 10)) -
             static_cast<long>(mpz_sizeinbase(value.magnitude.get_den_mpz_t(), 10));
    // The estimate from the digit counts can be off: for 1000 it may start at 3, and 1000 ≥ 10^3
    // then moves e to 4.
    while (value.magnitude >= PowerOfTen(e)) {
        ++e;
    }
    while (value.magnitude < PowerOfTen(e - 1)) {
        --e;
    }

    mpz_class digits = RoundHalfEven(value.magnitude * PowerOfTen(18 - e));
    if (digits == mpz_class("1000000000000000000")) {
        digits = mpz_class("100000000000000000");
        ++e;
    }
    // Eighteen digits to fifteen: the 16th digit alone decides.
    const mpz_class sixteenth = digits / 100 % 10;
    digits /= 1000;
    if (sixteenth >= 5) {
        ++digits;
        if (digits == mpz_class("1000000000000000")) {
            digits = mpz_class("100000000000000");
            ++e;
        }
    }
    std::string d = digits.get_str();
    while (d.size() > 1 && d.back() == '0') {
        d.pop_back();
    }
    const long count = static_cast<long>(d.size());

    std::string text = value.negative ? "-" : "";
    if (e >= 1 && e <= 15) {
        if (count <= e) {
            // "15" with e = 4 is padded to 1500.
            text += d + std::string(static_cast<std::size_t>(e - count), '0');
        } else {
            text += d.substr(0, static_cast<std::size_t>(e)) + mark +
                    d.substr(static_cast<std::size_t>(e));
        }
    } else if (e >= -3 && e <= 0) {
        // 0.000125 has e = -3: three zeros follow the mark, then 125.
        text += std::string("0") + mark + std::string(static_cast<std::size_t>(-e), '0') + d;
    } else {
        text += d.substr(0, 1);
        if (count > 1) {
            text += mark + d.substr(1);
        }
        // One digit stands before the mark, so the printed exponent is e - 1: 10^15 has e = 16 and
        // gives 1E15.
        text += "E" + std::to_string(e - 1);
    }
    return text;
}

}  // namespace brennola::model
