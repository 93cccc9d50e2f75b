# Fails when a source file does not follow .clang-format.
# Usage: cmake -DCLANG_FORMAT=<path> -DSOURCE_DIR=<root> -P check_format.cmake
file(GLOB_RECURSE sources
    "${SOURCE_DIR}/calc/*.h" "${SOURCE_DIR}/calc/*.cpp"
    "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
    "${SOURCE_DIR}/ui/*.h" "${SOURCE_DIR}/ui/*.cpp"
    "${SOURCE_DIR}/web/*.h" "${SOURCE_DIR}/web/*.cpp"
    "${SOURCE_DIR}/program/*.h" "${SOURCE_DIR}/program/*.cpp"
    "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
    "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp"
    "${SOURCE_DIR}/fuzz/*.h" "${SOURCE_DIR}/fuzz/*.cpp")
execute_process(
    COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "clang-format: some files need formatting (run clang-format -i on them)")
endif()
