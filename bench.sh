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
#   RINGFALL_BENCH_PAIRS=N      rounds of the paired window and peer runs (default 3)
#   RINGFALL_BENCH_NO_PEER=1    leaves out the peer engine (no ratio column)
#   RINGFALL_PEER_DIR=DIR       the peer's project folder (default: shared/peer/godot
#                               beside or above the repository)
#
# The peer is a general engine (Debian's godot3-server and godot3-runner,
# installed here when missing) drawing and stepping the same kind of tower.
# Its figures are taken in the same run, in turn with ours (window frames on
# all cores, then on two: LP_NUM_THREADS=2 and two pinned cores), and the
# table shows ours / peer.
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
    Xvfb ":$n" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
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

# The peer engine: installed when missing (as root or through sudo).
peer_dir=
if [[ -z "${RINGFALL_BENCH_NO_PEER:-}" ]]; then
  if ! command -v godot3-server >/dev/null || ! command -v godot3-runner >/dev/null; then
    echo "=== installing the peer engine (godot3-server godot3-runner) ==="
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo -n)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
      godot3-server godot3-runner >"$out/peer-install.log" 2>&1 || echo "bench.sh: the peer could not be installed"
  fi
  for candidate in "${RINGFALL_PEER_DIR:-}" ../shared/peer/godot ../../shared/peer/godot ../../../shared/peer/godot; do
    if [[ -n "$candidate" && -f "$candidate/project.godot" ]]; then
      # The engine writes into its project folder: a copy of our own.
      peer_dir=$out/peer-project
      cp -r "$candidate" "$peer_dir"
      break
    fi
  done
  [[ -z "$peer_dir" ]] && echo "bench.sh: no peer project found (RINGFALL_PEER_DIR)"
  command -v godot3-server >/dev/null || peer_dir=
fi
cores=$(python3 -c 'import os; c = sorted(os.sched_getaffinity(0)); print(",".join(map(str, c[-2:])))' 2>/dev/null || echo 0,1)
pairs=${RINGFALL_BENCH_PAIRS:-3}

if [[ -n "$peer_dir" ]]; then
  echo "=== peer: headless physics ($pairs runs) ==="
  for i in $(seq "$pairs"); do
    timeout 300 godot3-server --fixed-fps 120 --path "$peer_dir" -s bench.gd >"$out/peer_physics-$i.txt" 2>&1
  done
fi

# Window frames in pairs, ours then the peer's, on all cores and on two.
if [[ -x $dir/bench_window_frame && -n "${DISPLAY:-}" ]]; then
  echo "=== window frame and peer in turn ($pairs rounds, all cores and two: $cores) ==="
  for i in $(seq "$pairs"); do
    for where in all two; do
      run=()
      [[ $where == two ]] && run=(env LP_NUM_THREADS=2 taskset -c "$cores")
      timeout 600 "${run[@]}" "$dir/bench_window_frame" --benchmark_filter='/1/' --benchmark_format=json \
        --benchmark_out="$out/window_$where-$i.json" --benchmark_out_format=json >/dev/null 2>&1
      if [[ -n "$peer_dir" ]] && command -v godot3-runner >/dev/null; then
        timeout 600 "${run[@]}" godot3-runner --video-driver GLES3 --resolution 540x960 --path "$peer_dir" \
          -s render.gd >"$out/peer_window_$where-$i.txt" 2>&1
      fi
    done
  done
fi

echo "=== start-up and memory ==="
python3 bench/measure_program.py "$dir/ringfall" "$out/program.json" || echo "failed" >"$out/program.failed"

echo
python3 bench/table.py "$out"
