#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game: in a
# window when a display is there, else headless with the autoplay bot.
set -euo pipefail
cd "$(dirname "$0")"
./tools/ensure_deps.sh
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ringfall-ccache}
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DRINGFALL_TESTS=OFF -DRINGFALL_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target ringfall
if [[ $# -gt 0 ]]; then
  exec ./build/release/ringfall "$@"
elif [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && ./build/release/ringfall --has-window-support 2>/dev/null; then
  exec ./build/release/ringfall
else
  exec ./build/release/ringfall --headless --autoplay --levels 3
fi
