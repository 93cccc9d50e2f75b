# 64-bit Windows with Debian's MinGW-w64 cross compiler, in its POSIX thread
# variant (g++-mingw-w64-x86-64-posix), whose C++ library has std::thread
# and std::mutex. Programs built with it run here under wine, which is also
# how ctest starts the tests; the wine prefix lives in the build directory.
#
#   cmake -S . -B build-windows -DBRENNOLA_BUILD_GUI=OFF \
#       --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The MinGW-w64 headers and libraries; a Qt built for MinGW can be added
# (-DCMAKE_FIND_ROOT_PATH=<its prefix>).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime is linked in, so that the programs need no DLL of the
# compiler beside them, under wine as on a user's machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# A prefix of the build's own; no debug channel output, which would mix into
# the programs' own; and no offer to download the .NET and HTML engines,
# which no program here needs.
set(BRENNOLA_WINE_ENVIRONMENT
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
set(CMAKE_CROSSCOMPILING_EMULATOR env ${BRENNOLA_WINE_ENVIRONMENT} wine)
