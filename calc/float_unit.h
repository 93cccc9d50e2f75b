#pragma once

// The floating-point environment in which the extended arithmetic runs:
// 64-bit significand (x87 precision control), rounding to nearest with ties
// to even, and every exception masked. Faults are detected by the explicit
// checks of `Extended`, so no trap is ever unmasked.

namespace brennola {

// Puts the floating-point unit into its initial state: exception flags
// cleared, 64-bit precision, round to nearest, every exception masked. The
// application calls it at start-up and before it reports an error, so that a
// calculation after a failed one starts as in a fresh program.
void ResetFloatUnit() noexcept;

// Saves the caller's floating-point settings and installs the environment
// above for the lifetime of the guard; the destructor restores them. When
// the caller's settings differ, its exception flags are cleared on the way
// in and the guard's own on the way out, so that nothing raised inside can
// fault under the caller's control word. Under the calculation environment
// itself the guard costs one read of the control word.
class FloatSettingsGuard {
public:
    FloatSettingsGuard() noexcept;
    ~FloatSettingsGuard();
    FloatSettingsGuard(const FloatSettingsGuard&) = delete;
    FloatSettingsGuard& operator=(const FloatSettingsGuard&) = delete;

private:
    [[maybe_unused]] unsigned short savedControlWord_ = 0;
    [[maybe_unused]] int savedRounding_ = 0;
};

// For tests and checks: whether the environment above is in force.
bool IsCalculationEnvironment() noexcept;

}  // namespace brennola
