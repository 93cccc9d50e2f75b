# The hardening of current Debian, Ubuntu and Fedora packages for everything
# this project compiles and links: PIE, stack protector, stack clash
# protection, control-flow protection, fortified libc calls, RELRO and
# BIND_NOW. Included before the first target, so that it reaches every one;
# imported targets (Qt) are built elsewhere. These are ELF and glibc options
# that the Windows toolchains do not take, nor WebAssembly's (whose C library
# has no stack protector's guard).
if(WIN32 OR EMSCRIPTEN)
    return()
endif()
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Control-flow protection is processor specific: CET's end-branch and shadow
# stack marks on x86, branch target identification and return address
# signing on 64-bit Arm.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    set(cf_protection -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(cf_protection -mbranch-protection=standard)
endif()

# Fortification needs optimisation, so it is left out of Debug builds (glibc
# warns there, and -Werror would make that fatal). Undefined first, so that a
# toolchain default of another level gives no redefinition warning.
set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options(
    -fstack-protector-strong
    -fstack-clash-protection
    ${cf_protection}
    "$<${optimised}:-U_FORTIFY_SOURCE>"
    "$<${optimised}:-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)
