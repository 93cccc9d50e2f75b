#pragma once

// Start-up and the end of the program.

#include <functional>

namespace brennola {

class TApplication;

// The whole life of the program: ignores SIGPIPE where there is one (an
// error output that nobody reads ends no run), sets the floating-point
// environment, reads the regional decimal separator, makes the application
// with its title "Brennola" and its icon, lets `createForms` create the forms
// through it, and runs the message loop. Gives the exit status: 0 whenever
// the loop ran and ended, 1 when start-up itself failed (no display, no
// window); such a failure is told on standard error, and in a box when a
// display exists.
int RunProgram(int argc, char** argv, const std::function<void(TApplication&)>& createForms);

}  // namespace brennola
