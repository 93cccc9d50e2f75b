# The hardening of Debian's packages (PIE, stack protector, fortified libc
# calls, RELRO, BIND_NOW) for the program and the project's own libraries
# linked into it; imported targets (Qt) are left alone. These are ELF and
# glibc options that the Windows toolchains do not take.
if(WIN32)
    return()
endif()
include(CheckPIESupported)
check_pie_supported()

# Hardens <target> and, through its link libraries, every library of this
# project it is made of. Fortification needs optimisation, so it is left out
# of Debug builds (glibc warns there, and -Werror would make that fatal).
function(brennola_harden target)
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
        set(target ${aliased})
    endif()
    get_target_property(imported ${target} IMPORTED)
    get_property(done GLOBAL PROPERTY BRENNOLA_HARDENED)
    if(imported OR target IN_LIST done)
        return()
    endif()
    set_property(GLOBAL APPEND PROPERTY BRENNOLA_HARDENED ${target})

    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE
        -fstack-protector-strong
        # Undefined first, so that a toolchain default of another level
        # gives no redefinition warning.
        $<${optimised}:-U_FORTIFY_SOURCE>
        $<${optimised}:-D_FORTIFY_SOURCE=2>)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
        target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
    endif()

    get_target_property(libraries ${target} LINK_LIBRARIES)
    foreach(library IN LISTS libraries)
        if(TARGET ${library})
            brennola_harden(${library})
        endif()
    endforeach()
endfunction()

brennola_harden(brennola)
