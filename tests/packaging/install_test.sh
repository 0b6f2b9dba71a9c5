#!/usr/bin/env bash
# Installs a build folder into a fresh prefix outside it and checks the result.
#   install_test.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prefix=$(mktemp -d /tmp/ringfall-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
"$here/check_installation.sh" "$prefix" "$1"
