#!/usr/bin/env bash
# Builds the test suite and the fuzz targets with AddressSanitizer and
# UndefinedBehaviorSanitizer (LeakSanitizer on) into build-asan/ and runs the
# whole suite there; any report fails the run. Clang is used when present (the
# fuzz targets then use libFuzzer), else GCC with our own mutation driver.
# Only what the tests need is built: no benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
dir=build-asan
if [ ! -f "$dir/build.ninja" ]; then
  options=(-DTOPDOWN_SANITIZE=ON -DTOPDOWN_FUZZ=ON -DTOPDOWN_BENCHMARKS=OFF -DTOPDOWN_WERROR=ON
           -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1")  # line tables are enough for the reports
  command -v clang++ >/dev/null 2>&1 && options+=(-DCMAKE_CXX_COMPILER=clang++)
  command -v ccache >/dev/null 2>&1 && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja "${options[@]}"
fi
cmake --build "$dir" -j "$(nproc)"

# The GL driver's libraries are kept loaded for the whole run (a library
# unloaded before the leak check cannot be named, so it cannot be suppressed).
preload=""
for lib in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0 \
           /usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0 /usr/lib/x86_64-linux-gnu/libEGL.so.1 \
           /usr/lib/x86_64-linux-gnu/libGL.so.1 /usr/lib/x86_64-linux-gnu/libgbm.so.1; do
  [ -e "$lib" ] && preload="${preload:+$preload:}$lib"
done
export LD_PRELOAD="$preload"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 900
