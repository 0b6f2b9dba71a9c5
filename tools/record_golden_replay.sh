#!/bin/sh
# Re-records the golden replay (levels 1-3 played by the bot) after a
# deliberate change to play. Run from the repository; the replay test then
# plays the new file. Usage: tools/record_golden_replay.sh [path/to/ringfall]
set -eu
cd "$(dirname "$0")/.."
bin=${1:-}
if [ -z "$bin" ]; then
  cmake -S . -B build/golden -DCMAKE_BUILD_TYPE=Release -DRINGFALL_TESTS=OFF -DRINGFALL_BENCH=OFF >/dev/null
  cmake --build build/golden -j4 --target ringfall >/dev/null
  bin=build/golden/ringfall
fi
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
"$bin" --headless --autoplay --levels 3 --start-level 0 --seed 12 --profile-dir "$profile" \
  --record tests/replay/data/levels_1_3.json
"$bin" --headless --replay tests/replay/data/levels_1_3.json
