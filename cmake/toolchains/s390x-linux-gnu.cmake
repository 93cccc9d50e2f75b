# 64-bit IBM Z Linux (s390x), big-endian: the numeric core and its tests.
# Multiarch cannot always install s390x's libraries beside this machine's
# (its C library may be at another point release), so GoogleTest and GMP come
# from a folder of the build's own:
#
#   scripts/target-root s390x build-s390x/target-root
#   cmake -S . -B build-s390x -DBRENNOLA_BUILD_GUI=OFF \
#       -DBRENNOLA_TARGET_ROOT="$PWD/build-s390x/target-root" \
#       --toolchain cmake/toolchains/s390x-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(BRENNOLA_TRIPLET s390x-linux-gnu)
set(BRENNOLA_MULTIARCH s390x-linux-gnu)
set(BRENNOLA_QEMU qemu-s390x)
if(NOT BRENNOLA_TARGET_ROOT)
    message(FATAL_ERROR "s390x needs -DBRENNOLA_TARGET_ROOT=DIR, a folder made by "
        "scripts/target-root s390x DIR")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
