# The wine prefix of a Windows build, in the build directory. Its first
# start takes the better part of a minute; made once by the build, before
# ctest lists or runs any test, instead of by whichever test comes first.
# The programs are started through CMAKE_CROSSCOMPILING_EMULATOR, whose
# environment (the toolchain file's) names this prefix.
set(BRENNOLA_WINE_STAMP "${CMAKE_BINARY_DIR}/wine.made")
add_custom_command(OUTPUT "${BRENNOLA_WINE_STAMP}"
    # wineboot makes the prefix; the server writes the registry on exit.
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
    COMMAND env ${BRENNOLA_WINE_ENVIRONMENT} wineserver --wait
    COMMAND ${CMAKE_COMMAND} -E touch "${BRENNOLA_WINE_STAMP}"
    COMMENT "Making the wine prefix"
    VERBATIM)
add_custom_target(brennola_wine_prefix ALL DEPENDS "${BRENNOLA_WINE_STAMP}")

# One wine server for a whole ctest run, up until a minute after its last
# program: ctest reads this file before it lists or runs any test of this
# directory. The server that each program would start on its own ends three
# seconds after the last one, and on a busy machine a program connecting
# just then fails ("Connection reset by peer"). The build leaves no server
# running; one of an earlier ctest run is used on. The first program under a
# server starts wine's own services, which live as long as the server and
# inherit that program's output: started here with no output, they keep no
# pipe of ctest's open.
set(server "${CMAKE_BINARY_DIR}/wine-server.cmake")
file(WRITE "${server}" "execute_process(COMMAND env ${BRENNOLA_WINE_ENVIRONMENT} wineserver --persistent=60
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} cmd /c exit
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${server}")
