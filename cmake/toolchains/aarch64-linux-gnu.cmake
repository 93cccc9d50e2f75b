# 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) and
# the arm64 libraries of Debian's multiarch (qt6-base-dev:arm64 and so on):
# the whole program. Programs built with it run here under qemu-user, which
# is also how ctest starts the tests.
#
#   cmake -S . -B build-aarch64 \
#       --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
#
# The programs run against the arm64 libraries of multiarch, Qt's and the C
# library alike, as on an arm64 Debian system. The cross toolchain's own
# loader (-L /usr/aarch64-linux-gnu) is of another build of the C library than
# the multiarch one that Qt pulls in, and that mix hangs every program with
# threads.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(BRENNOLA_TRIPLET aarch64-linux-gnu)
set(BRENNOLA_MULTIARCH aarch64-linux-gnu)
set(BRENNOLA_QEMU qemu-aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")

# Qt's code generators (moc, uic, rcc) run on the build machine: the host's
# own Qt 6 installation provides them.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr CACHE PATH "Prefix of the build machine's Qt 6")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
    execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
        OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    if(build_multiarch)
        set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/${build_multiarch}/cmake"
            CACHE PATH "CMake package directory of the build machine's Qt 6")
    endif()
endif()
