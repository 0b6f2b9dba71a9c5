#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, an
# ASan+UBSan build, a TSan build of the tests that cross threads, and a short
# libFuzzer run of every fuzz target when clang is there; the Debian package of
# the normal build is made, listed, unpacked and run.
set -euo pipefail
cd "$(dirname "$0")"
./tools/ensure_deps.sh

jobs=$(nproc)
fuzz_seconds=${RINGFALL_FUZZ_SECONDS:-30}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ringfall-ccache}
export CCACHE_BASEDIR=$PWD
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
status=0
summary=()

run_suite() {  # name, build dir, ctest args, cmake args...
  local name=$1 dir=$2 ctest_args=$3
  shift 3
  echo "=== $name build ==="
  if ! { cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DRINGFALL_APP=OFF "$@" >/dev/null &&
         cmake --build "$dir" -j"$jobs"; }; then
    status=1
    summary+=("$name: FAILED to build")
    return
  fi
  echo "=== $name tests ==="
  local log="$dir/ctest-summary.txt"
  # shellcheck disable=SC2086
  if (cd "$dir" && ctest --output-on-failure -j"$jobs" $ctest_args) | tee "$log.full"; then
    summary+=("$name: $(grep -E 'tests passed' "$log.full" | tail -1)")
  else
    status=1
    summary+=("$name: FAILED: $(grep -E 'tests passed|tests failed' "$log.full" | tail -1)")
  fi
}

run_suite normal build/test "" -DRINGFALL_BENCH=ON -DRINGFALL_APP=ON
# Layout and names (.clang-format, .clang-tidy) over the normal build's files;
# names listed in tools/naming_exceptions.txt are let stand.
echo "=== style ==="
if style_out=$(tools/check_style.sh build/test); then
  summary+=("$(head -n 1 <<< "$style_out")")
else
  status=1
  summary+=("FAILED $(head -n 1 <<< "$style_out")")
fi
echo "$style_out"
run_suite asan+ubsan build/asan "-LE generators" -DRINGFALL_BENCH=OFF -DRINGFALL_SANITIZE=address,undefined
run_suite tsan build/tsan "-L mt" -DRINGFALL_BENCH=OFF -DRINGFALL_MT_ONLY=ON -DRINGFALL_SANITIZE=thread

# The normal build also builds the program; make sure it starts and stops.
echo "=== program smoke run ==="
if cmake -S . -B build/test -DRINGFALL_APP=ON >/dev/null && cmake --build build/test -j"$jobs" --target ringfall &&
   ./build/test/ringfall --headless --frames 120 --profile-dir "$(mktemp -d)"; then
  summary+=("program: headless run ok")
else
  status=1
  summary+=("program: FAILED headless run")
fi

# The Debian package of the normal build: built, its contents listed,
# unpacked into a throwaway root and the game run from there.
echo "=== package ==="
if tools/check_package.sh build/test; then
  summary+=("package: built, listed, unpacked and run ok")
else
  status=1
  summary+=("package: FAILED")
fi

if command -v clang++ >/dev/null && [[ "$fuzz_seconds" != 0 ]]; then
  echo "=== fuzz build ==="
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINGFALL_FUZZ=ON \
    -DRINGFALL_TESTS=OFF -DRINGFALL_BENCH=OFF -DRINGFALL_APP=OFF >/dev/null
  if ! cmake --build build/fuzz -j"$jobs"; then
    status=1
    summary+=("fuzz: FAILED to build")
  fi
  if fuzz_lines=$(tools/fuzz.sh build/fuzz "$fuzz_seconds" "$jobs"); then :; else status=1; fi
  while IFS= read -r line; do summary+=("$line"); done <<< "$fuzz_lines"
fi

echo
echo "=== summary ==="
printf '%s\n' "${summary[@]}"
exit $status
