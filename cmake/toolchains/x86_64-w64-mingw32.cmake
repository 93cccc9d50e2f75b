# 64-bit Windows with Debian's MinGW-w64 cross compiler, in its POSIX thread
# variant (g++-mingw-w64-x86-64-posix), whose C++ library has std::thread
# and std::mutex. Programs built with it run here under wine, which is also
# how ctest starts the tests; the wine prefix lives in the build directory.
# Qt for MinGW (scripts/build-qt-windows) is added to the find root:
#
#   cmake -S . -B build-windows -DCMAKE_FIND_ROOT_PATH="$(scripts/build-qt-windows)" \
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

# The compiler's runtime (libstdc++, libgcc, winpthreads) is linked as DLLs,
# the same three for the programs and the Qt DLLs: one C++ runtime in the
# process. How the programs run under wine, with those DLLs and Qt's found
# through WINEPATH, is cmake/BrennolaWine.cmake's business; the installer
# ships the DLLs beside the program.

# Qt's code generators (moc, uic, rcc) run on the build machine: the host's
# own Qt 6 installation provides them.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
endif()
