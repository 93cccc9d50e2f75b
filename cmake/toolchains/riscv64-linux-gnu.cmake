# 64-bit RISC-V Linux (riscv64): the numeric core and its tests. Debian 12
# has no riscv64 port, only the cross compiler and its C library, so GMP is
# built from Debian's source into a folder of the build's own and GoogleTest
# from its sources:
#
#   scripts/target-root --from-source riscv64 build-riscv64/target-root
#   cmake -S . -B build-riscv64 -DBRENNOLA_BUILD_GUI=OFF \
#       -DBRENNOLA_GOOGLETEST_FROM_SOURCE=ON \
#       -DBRENNOLA_TARGET_ROOT="$PWD/build-riscv64/target-root" \
#       --toolchain cmake/toolchains/riscv64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(BRENNOLA_TRIPLET riscv64-linux-gnu)
set(BRENNOLA_MULTIARCH riscv64-linux-gnu)
set(BRENNOLA_QEMU qemu-riscv64)
if(NOT BRENNOLA_TARGET_ROOT)
    message(FATAL_ERROR "riscv64 needs -DBRENNOLA_TARGET_ROOT=DIR, a folder made by "
        "scripts/target-root --from-source riscv64 DIR")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
