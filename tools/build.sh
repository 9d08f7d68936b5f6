#!/usr/bin/env bash
# Configures and builds into build/ (shared by ./play and ./run-tests).
# Arguments are CMake settings for the build folder (./run-tests passes
# -DTOPDOWN_BENCHMARKS=ON); without any, the folder keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B build "$@" >/dev/null
fi
cmake --build build -j "$(nproc)"
