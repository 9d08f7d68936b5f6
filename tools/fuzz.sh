#!/usr/bin/env bash
# Runs every fuzz target of build-asan/fuzz (built by tools/sanitize.sh) on
# its checked-in seed corpus (fuzz/corpus/<name>) for SECONDS each, the
# targets side by side, JOBS workers each. New inputs go to
# build-asan/fuzz-work/<name>/, crashes to build-asan/fuzz-work/<name>-crash-*.
# Fails when any target finds a crash.
#   tools/fuzz.sh            # the short run of ./run-tests (15 s each)
#   tools/fuzz.sh 600 1      # the long run: 10 minutes each, one worker each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
jobs="${2:-1}"
bin=build-asan/fuzz
work=build-asan/fuzz-work
[ -d "$bin" ] || { echo "no fuzz targets in $bin: run tools/sanitize.sh first" >&2; exit 1; }
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0"
pids=()
names=()
for target in "$bin"/fuzz_*; do
  name=$(basename "$target")
  name=${name#fuzz_}
  mkdir -p "$work/$name"
  flags=(-max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
         -artifact_prefix="$work/$name-")
  [ "$jobs" -gt 1 ] && flags+=(-jobs="$jobs" -workers="$jobs")
  "$target" "${flags[@]}" "$work/$name" "fuzz/corpus/$name" > "$work/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    summary=$( (grep -E "^(Done|stat::number_of_executed_units|#[0-9]+.*DONE)" "$work/${names[$i]}.log" || true) | tail -2 | tr '\n' ' ')
    echo "fuzz ${names[$i]}: no crash in ${seconds} s. $summary"
  else
    echo "fuzz ${names[$i]}: FAILED (see $work/${names[$i]}.log)" >&2
    tail -40 "$work/${names[$i]}.log" >&2
    failed=1
  fi
done
exit $failed
