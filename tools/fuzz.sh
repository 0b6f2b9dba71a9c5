#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time, each on its
# kept corpus plus the committed seeds, and prints one line per target.
#   tools/fuzz.sh BUILD_DIR SECONDS [PARALLEL]
# A crash, leak, time-out or out-of-memory fails the target; its input is
# left as BUILD_DIR/fuzz_<name>-crash-* (turn it into a seed under
# fuzz/seeds/<name>/ once fixed). Exits non-zero when any target failed.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build dir}
seconds=${2:?seconds}
parallel=${3:-1}
status=0

run_one() {  # target path -> prints "name: ok" or "name: FAILED ..."
  local target=$1 name corpus seeds
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  local args=("$corpus")
  [[ -d "$seeds" ]] && args+=("$seeds")
  if "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$build/$name-" "${args[@]}" > "$build/$name.log" 2>&1; then
    local runs
    runs=$(grep -E '^stat::number_of_executed_units' "$build/$name.log" | awk '{print $2}')
    echo "$name: ok (${seconds}s, ${runs:-?} runs)"
  else
    echo "$name: FAILED (see $build/$name.log)"
    tail -40 "$build/$name.log" >&2
    return 1
  fi
}

targets=()
for t in "$build"/fuzz_*; do [[ -x "$t" && -f "$t" ]] && targets+=("$t"); done
running=0
results=$(mktemp)
for t in "${targets[@]}"; do
  { run_one "$t" >> "$results" || echo fail >> "$results.fail"; } &
  running=$((running + 1))
  if (( running >= parallel )); then wait -n; running=$((running - 1)); fi
done
wait
sort "$results"
[[ -s "$results.fail" ]] && status=1
rm -f "$results" "$results.fail"
exit $status
