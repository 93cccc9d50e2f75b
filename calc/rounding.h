#pragma once

// The one rounding rule of the numeric core, to nearest with ties to even,
// for every width of kept and dropped part: each operation of the extended
// real and each stage of both number-text directions decides by it.
// Internal to the numeric core.

#include <cstdint>
#include <type_traits>

namespace brennola::detail {

// Half a unit of the kept part when the dropped part is read as a 64-bit
// word whose top bit follows the kept part's last one.
inline constexpr std::uint64_t kHalfWord = std::uint64_t{1} << 63;

// Whether the kept part goes up by one unit, from the dropped part
// `dropped` against `half` (half a unit in the same scale), `sticky` for
// anything non-zero below the dropped part, and `keptOdd` for a kept part
// that ends in an odd digit: above the half up, below it down, and exactly
// on it to the even neighbour.
template <typename T>
constexpr bool RoundsUp(T dropped, T half, bool sticky, bool keptOdd) noexcept {
    return dropped > half || (dropped == half && (sticky || keptOdd));
}

enum class Rounding { kDown, kUp, kUnsure };

// The same where the dropped part is `dropped` plus some unknown f > 0 (a
// product through a truncated power): from the half on it rounds up, as f
// rules the tie out; within `band` units below the half f might carry it
// there, which leaves it open; further below it rounds down.
template <typename T>
constexpr Rounding RoundingWithin(T dropped, T half, std::type_identity_t<T> band) noexcept {
    if (dropped >= half) {
        return Rounding::kUp;
    }
    return half - dropped > band ? Rounding::kDown : Rounding::kUnsure;
}

}  // namespace brennola::detail
