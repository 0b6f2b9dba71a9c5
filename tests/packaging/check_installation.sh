#!/usr/bin/env bash
# Checks an installed game under PREFIX (a `cmake --install` prefix, or usr/
# of an unpacked package): every file is there, the desktop entry and the
# metainfo are valid, the installed program plays from another working
# folder on its own data, the desktop entry's command starts it, and without
# its data it stops with an error naming where it looked.
#   check_installation.sh PREFIX
set -euo pipefail
prefix=$(cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fail() { echo "check_installation: $*" >&2; exit 1; }

while read -r file; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  [[ -e "$prefix/$file" ]] || fail "missing $prefix/$file"
done < "$here/installed_files.txt"
for size in 48 64 128 256 512; do
  # PNG width and height, big-endian at bytes 16..23.
  dims=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x${size}/apps/ringfall.png" | tr -s ' ')
  [[ "$dims" == " 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ]] ||
    fail "icon ${size}x${size} has another size:$dims"
done
desktop-file-validate "$prefix/share/applications/ringfall.desktop" || fail "desktop entry not valid"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/com.ringfall.game.metainfo.xml" >/dev/null ||
  fail "metainfo not valid: $(appstreamcli validate --no-net --no-color "$prefix/share/metainfo/com.ringfall.game.metainfo.xml")"
grep -q '^\.TH RINGFALL' "$prefix/share/man/man6/ringfall.6" || fail "manual page without its title"
grep -q 'RINGFALL_RESOURCES' "$prefix/share/man/man6/ringfall.6" || fail "manual page without the environment"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset RINGFALL_RESOURCES
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The bot plays three levels on the installed data.
out=$("$prefix/bin/ringfall" --headless --autoplay --levels 3 --profile-dir "$work/profile") ||
  fail "installed ringfall failed: $out"
grep -Eq '^levels won: [0-9]+/3, deaths: [0-9]+, seed: 1$' <<< "$out" || fail "no summary line in: $out"

# The menu entry's command, found on PATH as a desktop would (headless here).
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/ringfall.desktop")
PATH="$prefix/bin:$PATH" sh -c "$command --headless --frames 30 --profile-dir '$work/profile'" >/dev/null ||
  fail "the desktop entry's command '$command' failed"

# The dev server runs from the installation too.
"$prefix/bin/ringfall-devserver" --help >/dev/null || fail "ringfall-devserver --help failed"

# Without its data the program names the places it searched.
mv "$prefix/share/ringfall" "$prefix/share/ringfall.away"
set +e
err=$("$prefix/bin/ringfall" --headless --frames 1 --profile-dir "$work/profile" 2>&1)
code=$?
set -e
mv "$prefix/share/ringfall.away" "$prefix/share/ringfall"
[[ $code == 1 ]] || fail "without data: exit $code, expected 1: $err"
grep -qF "$prefix/share/ringfall" <<< "$err" || fail "without data the error does not name $prefix/share/ringfall: $err"
echo "installation in $prefix: files, desktop entry, metainfo, manual page, program and menu command ok"
