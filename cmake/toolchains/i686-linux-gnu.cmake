# 32-bit x86 Linux with Debian's cross compiler (g++-i686-linux-gnu) and the
# i386 libraries of Debian's multiarch (libgtest-dev:i386, libgmp-dev:i386):
# the numeric core and its tests, where the compiler has no 128-bit integer
# and the core uses its pair of words. Programs built with it run here under
# qemu-user, which is also how ctest starts the tests.
#
#   cmake -S . -B build-i386 -DBRENNOLA_BUILD_GUI=OFF \
#       --toolchain cmake/toolchains/i686-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

# The multiarch dynamic loader and C library, as on an i386 system.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /)

# The multiarch libraries live under /usr/lib/i386-linux-gnu, which CMake
# searches by itself for this architecture; the host's tools stay usable.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config must read the i386 .pc files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
