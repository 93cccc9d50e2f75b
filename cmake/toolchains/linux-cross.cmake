# What the Linux cross builds share, included by their toolchain files after
# they set BRENNOLA_TRIPLET (Debian's cross compiler, g++-TRIPLET),
# BRENNOLA_MULTIARCH (the folder name of the architecture's libraries) and
# BRENNOLA_QEMU (the qemu-user emulator that runs the programs, which is also
# how ctest starts the tests).
#
# The libraries come from Debian's multiarch, installed beside the host's, or,
# given BRENNOLA_TARGET_ROOT, from a folder that scripts/target-root unpacked
# them into, for an architecture whose packages multiarch cannot install.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${BRENNOLA_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BRENNOLA_TRIPLET}-g++)
# The test builds of CMake's checks read this file anew.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRENNOLA_TARGET_ROOT)

set(CMAKE_LIBRARY_ARCHITECTURE ${BRENNOLA_MULTIARCH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
if(BRENNOLA_TARGET_ROOT)
    # The cross compiler's own C library, loader and all, and the German
    # locale that the tests pin (LOCPATH: the host's locale archive is of the
    # host's byte order).
    set(CMAKE_CROSSCOMPILING_EMULATOR ${BRENNOLA_QEMU} -L /usr/${BRENNOLA_TRIPLET}
        -E LOCPATH=${BRENNOLA_TARGET_ROOT}/locale)
    set(CMAKE_FIND_ROOT_PATH ${BRENNOLA_TARGET_ROOT})
    # Headers such as gmp.h differ by architecture and live in a folder that
    # the compiler looks in only under its own root.
    set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES
        ${BRENNOLA_TARGET_ROOT}/usr/include/${BRENNOLA_MULTIARCH})
    set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
        ${BRENNOLA_TARGET_ROOT}/usr/include/${BRENNOLA_MULTIARCH})
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "${BRENNOLA_TARGET_ROOT}")
    set(ENV{PKG_CONFIG_LIBDIR} "${BRENNOLA_TARGET_ROOT}/usr/lib/${BRENNOLA_MULTIARCH}/pkgconfig")
else()
    # The multiarch dynamic loader and C library, as on such a system. The
    # libraries live under /usr/lib/MULTIARCH, which CMake searches by itself
    # for this architecture.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${BRENNOLA_QEMU} -L /)
    set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${BRENNOLA_MULTIARCH}/pkgconfig:/usr/share/pkgconfig")
endif()
