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
