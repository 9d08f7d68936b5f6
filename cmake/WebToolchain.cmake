# Toolchain of the web build: Debian's Emscripten, and the third-party
# libraries that tools/web-deps.sh built into its cache (the same folder it
# prints with --print-prefix).
# Node 20 rejects the toolchain's default emulator flag (wasm threads), and
# Emscripten 3.1.6 would fetch() the .wasm, which node cannot do on a file.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "Runs the test programs" FORCE)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{TOPDOWN_WEB_CACHE} AND NOT "$ENV{TOPDOWN_WEB_CACHE}" STREQUAL "")
  set(TOPDOWN_WEB_CACHE "$ENV{TOPDOWN_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(TOPDOWN_WEB_CACHE "$ENV{XDG_CACHE_HOME}/topdown-web")
else()
  set(TOPDOWN_WEB_CACHE "$ENV{HOME}/.cache/topdown-web")
endif()
set(TOPDOWN_WEB_PREFIX "${TOPDOWN_WEB_CACHE}/prefix")
if(NOT EXISTS "${TOPDOWN_WEB_PREFIX}/lib")
  message(FATAL_ERROR "The web libraries are not built: run tools/web-deps.sh (looked in ${TOPDOWN_WEB_PREFIX})")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TOPDOWN_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${TOPDOWN_WEB_PREFIX}")
# pkg-config finds the prefix's .pc files through CMAKE_PREFIX_PATH.
