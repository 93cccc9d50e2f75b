# 64-bit little-endian POWER Linux (ppc64el): the numeric core and its
# tests, with a long double of IBM's double-double format.
#
#   cmake -S . -B build-ppc64el -DBRENNOLA_BUILD_GUI=OFF \
#       --toolchain cmake/toolchains/powerpc64le-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(BRENNOLA_TRIPLET powerpc64le-linux-gnu)
set(BRENNOLA_MULTIARCH powerpc64le-linux-gnu)
set(BRENNOLA_QEMU qemu-ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
