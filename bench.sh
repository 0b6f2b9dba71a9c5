#!/usr/bin/env bash
# Installs what is missing, builds a release build with the benchmarks in
# build/bench, runs every benchmark program, times start-up, measures memory
# and the 300-level autoplay, and prints one table: area | figure | target |
# ok/MISS. A step that fails shows FAILED in its row; the others still run.
#
#   ./bench.sh                  everything (a few minutes)
#   RINGFALL_BENCH_MIN_TIME=0.5 longer runs per benchmark (seconds)
#   RINGFALL_BENCH_SKIP_AUTOPLAY=1 leaves out the 300-level autoplay
#   RINGFALL_JOBS=N             build with N jobs (default: all cores)
set -uo pipefail
cd "$(dirname "$0")"
./tools/ensure_deps.sh || echo "bench.sh: could not install every dependency; going on"

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ringfall-ccache}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
jobs=${RINGFALL_JOBS:-$(nproc)}
min_time=${RINGFALL_BENCH_MIN_TIME:-0.1}
dir=build/bench
out=$dir/results
rm -rf "$out"
mkdir -p "$out"

echo "=== release build in $dir ==="
if ! cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DRINGFALL_APP=ON -DRINGFALL_TESTS=OFF \
     -DRINGFALL_BENCH=ON >"$out/cmake.log" 2>&1; then
  tail -20 "$out/cmake.log"
  echo "bench.sh: the build could not be configured"
  exit 1
fi
targets=(ringfall)
for src in bench/*.cpp; do targets+=("bench_$(basename "$src" .cpp)"); done
# Build target by target, so one that does not compile leaves the rest.
for t in "${targets[@]}"; do
  if ! cmake --build "$dir" -j"$jobs" --target "$t" >"$out/build-$t.log" 2>&1; then
    echo "bench.sh: $t did not build (see $out/build-$t.log)"
  fi
done

# The window needs a display; without one, an Xvfb server of our own.
xvfb_pid=
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 130); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    sleep 1
    break
  done
fi
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; }
trap cleanup EXIT

# One core for the autoplay: the first this shell may use.
core=$(python3 -c 'import os; print(min(os.sched_getaffinity(0)))' 2>/dev/null || echo 0)
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$core")

for src in bench/*.cpp; do
  name=$(basename "$src" .cpp)
  bin=$dir/bench_$name
  [[ "$name" == autoplay ]] && continue  # below, on its own
  if [[ ! -x "$bin" ]]; then
    echo "missing" >"$out/$name.failed"
    continue
  fi
  echo "=== bench_$name ==="
  if ! timeout 600 "$bin" --benchmark_min_time="$min_time" --benchmark_format=json \
       --benchmark_out="$out/$name.json" --benchmark_out_format=json >"$out/$name.txt" 2>"$out/$name.err"; then
    echo "exit $?" >"$out/$name.failed"
    tail -5 "$out/$name.err"
  fi
done

if [[ -z "${RINGFALL_BENCH_SKIP_AUTOPLAY:-}" ]]; then
  echo "=== bench_autoplay (300 levels, one core) ==="
  if [[ -x $dir/bench_autoplay ]]; then
    if ! timeout 900 "${pin[@]}" "$dir/bench_autoplay" --benchmark_format=json \
         --benchmark_out="$out/autoplay.json" --benchmark_out_format=json >"$out/autoplay.txt" 2>"$out/autoplay.err"; then
      echo "exit $?" >"$out/autoplay.failed"
    fi
  else
    echo "missing" >"$out/autoplay.failed"
  fi
fi

echo "=== start-up and memory ==="
python3 bench/measure_program.py "$dir/ringfall" "$out/program.json" || echo "failed" >"$out/program.failed"

echo
python3 bench/table.py "$out"
