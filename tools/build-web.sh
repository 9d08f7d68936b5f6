#!/usr/bin/env bash
# Builds the game for the web into build-web/: index.html (the page, with
# index.js, index.wasm and index.data beside it), topdown.js (the same
# program for node) and the test programs. The third-party libraries come
# from tools/web-deps.sh, built once and kept in its cache outside the clone.
# Arguments are CMake settings for the build folder; TOPDOWN_TARGETS="a b"
# builds only those targets (./play --web builds only the page).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web-deps.sh
export NODE_PATH=/usr/share/nodejs
if [ ! -f build-web/build.ninja ]; then
  launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake --preset web "${launcher[@]}" "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B build-web "$@" >/dev/null
fi
targets=()
[ -n "${TOPDOWN_TARGETS:-}" ] && read -r -a names <<<"$TOPDOWN_TARGETS" && targets=(--target "${names[@]}")
cmake --build build-web -j "$(nproc)" "${targets[@]}"
echo "The web build is in build-web/ (open it through ./play --web)"
