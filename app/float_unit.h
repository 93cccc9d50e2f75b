#pragma once

// The floating-point unit as the program leaves it for the toolkit and the
// libraries: flags cleared, rounding to nearest, every exception masked, and
// on x86 the x87 unit at a 64-bit precision. The calculations do not use it;
// their extended arithmetic is integer arithmetic.

namespace brennola {

// Puts the unit into that state. The application calls it at start-up and
// before it reports an error, so that nothing a failed calculation or a
// library left behind survives into the next. On x86 only; elsewhere there
// is nothing of the program's own to set, and it does nothing.
void ResetFloatUnit() noexcept;

#if defined(__x86_64__) || defined(__i386__)
// For tests and checks: whether the state above is in force.
bool IsFloatUnitReset() noexcept;
#endif

}  // namespace brennola
