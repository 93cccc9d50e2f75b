# One place for the warning flags. The numeric core also gets -Wconversion:
# silent narrowing is exactly the kind of fault it must not have. Warnings
# become errors with CMake's own switch, -DCMAKE_COMPILE_WARNING_AS_ERROR=ON,
# which every preset of CMakePresets.json sets (and
# --compile-no-warning-as-error overrides for one run).

function(brennola_set_warnings target)
    cmake_parse_arguments(ARG "CONVERSION" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 at -O3 reports overlaps that cannot happen inside
        # std::string's own copies (GCC bug 105329), e.g. for "E" + s.
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(ARG_CONVERSION)
        target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
    endif()
endfunction()
