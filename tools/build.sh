#!/usr/bin/env bash
# Configures and builds into build/ (shared by ./play and ./run-tests).
# Arguments are CMake settings for the build folder (./run-tests passes
# -DTOPDOWN_BENCHMARKS=ON -DTOPDOWN_WERROR=ON); without any, the folder keeps its settings.
# TOPDOWN_TARGETS="a b" builds only those targets (./play builds only the game).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ ! -f build/build.ninja ]; then
  launcher=()
  # ccache speeds up rebuilds where it is installed; nothing needs it.
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B build "$@" >/dev/null
fi
targets=()
[ -n "${TOPDOWN_TARGETS:-}" ] && read -r -a names <<<"$TOPDOWN_TARGETS" && targets=(--target "${names[@]}")
cmake --build build -j "$(nproc)" "${targets[@]}"
