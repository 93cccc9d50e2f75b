# 32-bit ARM Linux with hardware floating point (armhf): the numeric core and
# its tests, with no 128-bit integer of the compiler's and a long double of
# 64 bits.
#
#   cmake -S . -B build-armhf -DBRENNOLA_BUILD_GUI=OFF \
#       --toolchain cmake/toolchains/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(BRENNOLA_TRIPLET arm-linux-gnueabihf)
set(BRENNOLA_MULTIARCH arm-linux-gnueabihf)
set(BRENNOLA_QEMU qemu-arm)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
