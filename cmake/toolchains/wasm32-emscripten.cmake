# WebAssembly with Debian's emscripten (its own CMake platform file), for the
# core and the web page. Programs run under node. emscripten 3.1.6 reads its
# .wasm with fetch() where node has it, which does not read files: node's
# fetch is turned off. emcc's JavaScript tools need Debian's node modules
# (acorn) on NODE_PATH, which the web preset sets.
#
#   NODE_PATH=/usr/share/nodejs cmake -S . -B build-web \
#       --toolchain cmake/toolchains/wasm32-emscripten.cmake
find_program(BRENNOLA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BRENNOLA_NODE};--no-experimental-fetch"
    CACHE STRING "How programs built for WebAssembly run here")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The core reports its errors as C++ exceptions, which emscripten leaves off
# unless asked.
string(APPEND CMAKE_CXX_FLAGS_INIT " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fexceptions")
