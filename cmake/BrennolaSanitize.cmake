# Builds that hunt for faults instead of shipping: everything under
# AddressSanitizer and UndefinedBehaviorSanitizer (BRENNOLA_SANITIZE), and
# the libFuzzer targets of fuzz/ (BRENNOLA_FUZZ, clang only), which are
# sanitized the same way. Use a build directory of its own for each.
option(BRENNOLA_SANITIZE "Build everything with AddressSanitizer and UBSan" OFF)
option(BRENNOLA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(BRENNOLA_SANITIZE OR BRENNOLA_FUZZ)
    # Frame pointers keep the reports' stack traces whole. A Debug build is
    # sanitized at -O1 with line tables only: the reports still name file and
    # line, and it builds and runs in about half the time of -O0 -g.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
        $<$<CONFIG:Debug>:-O1> $<$<CONFIG:Debug>:-g1>)
    add_link_options(-fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's manual warns that the sanitizers' instrumentation gives false
        # -Wmaybe-uninitialized reports (std::regex and std::function trip
        # it), which -Werror would make fatal.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()
if(BRENNOLA_SANITIZE)
    # Where the sanitize test preset has AddressSanitizer and LeakSanitizer
    # write their reports, a file for each process; they make no folder.
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/reports")
endif()

if(BRENNOLA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "BRENNOLA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Coverage feedback in every object; only the fuzz targets link the
    # fuzzer's driver. Undefined behaviour stops the run like a crash.
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize-recover=all)
endif()
