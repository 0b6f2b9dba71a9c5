#!/usr/bin/env bash
# Installs a build folder into a fresh prefix outside it and checks the result.
#   install_test.sh BUILD_DIR [CMAKE]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prefix=$(mktemp -d -t ringfall-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
"${2:-cmake}" --install "$1" --prefix "$prefix" >/dev/null
"$here/check_installation.sh" "$prefix" "$1"
