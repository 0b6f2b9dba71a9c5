#!/usr/bin/env bash
# Builds the Debian package from a build folder that is already built
# (cpack -G DEB), lists its contents and dependencies, unpacks it into a
# throwaway root with dpkg -x and checks the game there.
#   tools/check_package.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
fail() { echo "check_package: $*" >&2; exit 1; }

rm -f "$build"/ringfall_*.deb
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack -G DEB failed in $build"
debs=("$build"/ringfall_*.deb)
[[ -f "${debs[0]}" ]] || fail "cpack made no ringfall_*.deb in $build"
deb=${debs[0]}
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Suggests
echo "contents (without the data files):"
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v -E '^\./usr/share/ringfall/.+/.+' | sed 's|^\./|/|'

depends=$(dpkg-deb --field "$deb" Depends)
for lib in libsdl2 libcurl libsqlite3 fonts-noto-cjk; do
  grep -q "$lib" <<< "$depends" || fail "Depends lacks $lib: $depends"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
"$here/tests/packaging/check_installation.sh" "$root/usr" "$build"
