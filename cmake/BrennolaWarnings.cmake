# One place for the warning flags. The numeric core also gets -Wconversion:
# silent narrowing is exactly the kind of fault it must not have.
option(BRENNOLA_WERROR "Treat warnings as errors" OFF)

function(brennola_set_warnings target)
    cmake_parse_arguments(ARG "CONVERSION" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(ARG_CONVERSION)
        target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
    endif()
    if(BRENNOLA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
