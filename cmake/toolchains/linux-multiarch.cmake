# What the Linux cross builds of the core share, included by their toolchain
# files after they set BRENNOLA_TRIPLET (Debian's cross compiler,
# g++-TRIPLET), BRENNOLA_MULTIARCH (the folder of Debian's multiarch
# libraries, GoogleTest's and GMP's among them) and BRENNOLA_QEMU (the
# qemu-user emulator that runs the programs, which is also how ctest starts
# the tests).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${BRENNOLA_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BRENNOLA_TRIPLET}-g++)

# The multiarch dynamic loader and C library, as on such a system.
set(CMAKE_CROSSCOMPILING_EMULATOR ${BRENNOLA_QEMU} -L /)

# The multiarch libraries live under /usr/lib/MULTIARCH, which CMake searches
# by itself for this architecture; the host's tools stay usable.
set(CMAKE_LIBRARY_ARCHITECTURE ${BRENNOLA_MULTIARCH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config must read the target's .pc files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${BRENNOLA_MULTIARCH}/pkgconfig:/usr/share/pkgconfig")
