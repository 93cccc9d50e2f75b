// Preloaded into the test programs that start child processes when they run
// under qemu-user (a cross build for Linux). QProcess asks the kernel whether
// it can wait on process descriptors (waitid with P_PIDFD); the host kernel
// says yes, but the emulator of Debian 12 (qemu 7.2) refuses the clone flag
// that makes one, and every start fails with "fork failure: Invalid
// argument". Answering the question with "no" sends QProcess down its plain
// fork path, which the emulator runs.

#include <dlfcn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace {

using SyscallFunction = long (*)(long, ...);

// The host programs that the test starts (a shell, the emulator) must not
// inherit a library of another architecture.
[[gnu::constructor]] void ForgetThePreload() {
    unsetenv("LD_PRELOAD");
}

}  // namespace

extern "C" long syscall(long number, ...) {
    // A system call takes at most six arguments, each in a register; reading
    // six whatever the caller passed is what the C library's own wrapper does.
    va_list list;
    va_start(list, number);
    long arguments[6];
    for (long& argument : arguments) {
        argument = va_arg(list, long);
    }
    va_end(list);
    if (number == SYS_waitid && arguments[0] == P_PIDFD) {
        errno = ENOSYS;
        return -1;
    }
    static const auto next = reinterpret_cast<SyscallFunction>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                arguments[5]);
}
