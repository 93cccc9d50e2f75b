# How a Windows build runs its programs here: under wine, in a prefix of the
# build's own, with the compiler's runtime DLLs and Qt's found through
# WINEPATH. Included before any target, so that every program, ctest's
# tests and their discovery start through CMAKE_CROSSCOMPILING_EMULATOR.

# The runtime DLLs that every program of the build loads (see the
# toolchain file); the installer ships them too.
set(BRENNOLA_MINGW_RUNTIME)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW runtime ${dll} is not found by ${CMAKE_CXX_COMPILER}")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND BRENNOLA_MINGW_RUNTIME "${path}")
endforeach()

# WINEPATH takes Windows paths; wine shows the root of the file system as Z:.
set(wine_path)
foreach(dll IN LISTS BRENNOLA_MINGW_RUNTIME)
    get_filename_component(directory "${dll}" DIRECTORY)
    list(APPEND wine_path "Z:${directory}")
endforeach()
if(TARGET Qt6::Core)
    list(APPEND wine_path "Z:${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
endif()
list(REMOVE_DUPLICATES wine_path)
list(JOIN wine_path ";" wine_path)

# Wine hands no QT_ variable of the build machine's to a Windows program,
# since the host's Qt settings would mislead a Windows Qt: it imports them
# only under the name WINEQT_..., as it imports PATH from WINEPATH. The
# tests' QT_ settings are meant for the program, so the wrapper passes them
# on so. Besides: a prefix of the build's own (BRENNOLA_WINEPREFIX names
# another, see below); no debug channel output, which would mix into the
# programs' own; no offer to download the .NET and HTML engines, which no
# program here needs; and Qt's messages (Qt Test's results among them) on
# standard error and output, which Qt sends to the debugger's channel when a
# program has no console, as none has here.
#
# And wine starts with the address space laid out the same every time
# (setarch -R). Debian's wine has no preloader to keep the low addresses
# free: its loader lies at 0x7d000000, and the kernel puts the loader's heap
# anywhere in the gigabyte above it. Where the heap covers 0x7ffe0000, wine
# cannot map the shared user data there and the program ends with status 1
# before it runs (about one start in two thousand, unseen under
# WINEDEBUG=-all: "failed to map the shared user data: c0000018"). Without
# the randomisation the heap follows the loader directly. Every program that
# wine starts in turn inherits the setting.
set(BRENNOLA_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine")
set(BRENNOLA_WINE "${CMAKE_BINARY_DIR}/wine-run")
file(WRITE "${BRENNOLA_WINE}" "#!/bin/sh
# Runs a Windows program of this build under wine.
for variable in $(env | sed -n 's/^\\(QT_[A-Za-z0-9_]*\\)=.*/\\1/p'); do
    eval \"export WINE$variable=\\\"\\$$variable\\\"\"
done
exec env \"WINEPREFIX=\${BRENNOLA_WINEPREFIX:-${BRENNOLA_WINE_PREFIX}}\" WINEDEBUG=-all \\
    'WINEDLLOVERRIDES=mscoree,mshtml=' WINEQT_FORCE_STDERR_LOGGING=1 \\
    'WINEPATH=${wine_path}' setarch -R wine \"$@\"
")
file(CHMOD "${BRENNOLA_WINE}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BRENNOLA_WINE}")

# The wine prefixes, in the build directory. A first start takes the better
# part of a minute; made once by the build, before ctest lists or runs any
# test, instead of by whichever test comes first. One is for the programs
# without a display; the other for those on a virtual X server, which wine
# ties to the display of the first program under its server: each of them
# runs alone, under a server of its own (tests/windows/with-window-manager.sh).
set(BRENNOLA_WINE_DESKTOP "${CMAKE_BINARY_DIR}/wine-desktop")
set(stamps)
foreach(prefix IN ITEMS "${BRENNOLA_WINE_PREFIX}" "${BRENNOLA_WINE_DESKTOP}")
    set(stamp "${prefix}.made")
    add_custom_command(OUTPUT "${stamp}"
        # wineboot makes the prefix; the server writes the registry on exit.
        COMMAND env "BRENNOLA_WINEPREFIX=${prefix}" "${BRENNOLA_WINE}" wineboot --init
        COMMAND env "WINEPREFIX=${prefix}" wineserver --wait
        COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
        COMMENT "Making the wine prefix ${prefix}"
        VERBATIM)
    list(APPEND stamps "${stamp}")
endforeach()
add_custom_target(brennola_wine_prefix ALL DEPENDS ${stamps})

# One wine server for a whole ctest run, up until a minute after its last
# program: ctest reads this file before it lists or runs any test. The server
# that each program would start on its own ends three seconds after the last
# one, and on a busy machine a program connecting just then fails
# ("Connection reset by peer"). The build leaves no server running; one of an
# earlier ctest run is used on. The first program under a server starts
# wine's own services, which live as long as the server and inherit that
# program's output: started here with no output, they keep no pipe of
# ctest's open.
set(server "${CMAKE_BINARY_DIR}/wine-server.cmake")
file(WRITE "${server}" "execute_process(COMMAND env WINEPREFIX=${BRENNOLA_WINE_PREFIX} wineserver --persistent=60
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
execute_process(COMMAND \"${BRENNOLA_WINE}\" cmd /c exit
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${server}")
