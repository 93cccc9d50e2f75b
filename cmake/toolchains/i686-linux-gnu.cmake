# 32-bit x86 Linux (i386): the numeric core and its tests, where the
# compiler has no 128-bit integer and the core uses its pair of words.
#
#   cmake -S . -B build-i386 -DBRENNOLA_BUILD_GUI=OFF \
#       --toolchain cmake/toolchains/i686-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(BRENNOLA_TRIPLET i686-linux-gnu)
set(BRENNOLA_MULTIARCH i386-linux-gnu)
set(BRENNOLA_QEMU qemu-i386)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
