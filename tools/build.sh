#!/usr/bin/env bash
# Configures and builds into build/ (shared by ./play and ./run-tests).
# TOPDOWN_WERROR=ON (set by ./run-tests) makes warnings in the game's own code errors.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
options=()
[ -n "${TOPDOWN_WERROR:-}" ] && options+=("-DTOPDOWN_WERROR=${TOPDOWN_WERROR}")
if [ ! -f build/build.ninja ]; then
  # ccache speeds up rebuilds where it is installed; nothing needs it.
  command -v ccache >/dev/null 2>&1 && options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
elif [ ${#options[@]} -gt 0 ]; then
  cmake build "${options[@]}" >/dev/null
fi
cmake --build build -j "$(nproc)"
