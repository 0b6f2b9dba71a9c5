#!/usr/bin/env bash
# Checks an installed game under PREFIX (a `cmake --install` prefix, or usr/
# of an unpacked package): every file is there, the desktop entry and the
# metainfo are valid, the installed program plays from another working
# folder on its own data, the desktop entry's command starts it, and without
# its data it stops with an error naming where it looked.
#   check_installation.sh PREFIX BUILD_DIR   (the build folder it came from)
# It moves and edits files under PREFIX for a moment: a throwaway installation only.
set -euo pipefail
prefix=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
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
grep -qx 'Categories=Game;ArcadeGame;' "$prefix/share/applications/ringfall.desktop" || fail "desktop entry categories"
for lang in de it es pt ja zh fr ru; do
  for key in Name Comment; do
    grep -q "^$key\[$lang\]=." "$prefix/share/applications/ringfall.desktop" || fail "desktop entry lacks $key[$lang]"
  done
done
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/com.ringfall.game.metainfo.xml" >/dev/null ||
  fail "metainfo not valid: $(appstreamcli validate --no-net --no-color "$prefix/share/metainfo/com.ringfall.game.metainfo.xml")"
manual=$(gzip -dc "$prefix/share/man/man6/ringfall.6.gz")
grep -q '^\.TH RINGFALL' <<< "$manual" || fail "manual page without its title"
grep -q 'RINGFALL_RESOURCES' <<< "$manual" || fail "manual page without the environment"
grep -q 'headless' <<< "$manual" || fail "manual page without the options"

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

# The dev server runs from the installation on its installed rules (changed
# here, so the built-in ones cannot pass for them).
rules="$prefix/share/ringfall/server/redpacket_rules.json"
cp "$rules" "$work/rules.json"
sed -i 's/"withdrawAmount": *[0-9]*/"withdrawAmount": 37/' "$rules"
"$prefix/bin/ringfall-devserver" --data-dir "$work/server" > "$work/server.out" 2> "$work/server.err" &
server_pid=$!
url=""
for _ in $(seq 100); do
  url=$(sed -n 's/^listening on \(https:[^,]*\), CA: .*/\1/p' "$work/server.out")
  [[ -n "$url" ]] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
served=""
[[ -n "$url" ]] && served=$(curl -s --max-time 5 --cacert "$work/server/ca.pem" "$url/admin/redpacket/rules" || true)
kill -TERM "$server_pid" 2>/dev/null || true
wait "$server_pid" || true
cp "$work/rules.json" "$rules"
[[ -n "$url" ]] || fail "installed ringfall-devserver did not start: $(cat "$work/server.err")"
grep -q '"withdrawAmount":37' <<< "$served" || fail "installed ringfall-devserver ignores $rules: $served"

# The production server is optional (it needs libpqxx); when built, it is installed.
if [[ -x "$build/ringfall-server" ]]; then
  [[ -x "$prefix/bin/ringfall-server" ]] || fail "the build made ringfall-server, the installation lacks it"
  "$prefix/bin/ringfall-server" --help >/dev/null || fail "installed ringfall-server --help failed"
fi

# Without its data the program names the places it searched.
mv "$prefix/share/ringfall" "$prefix/share/ringfall.away"
set +e
err=$("$prefix/bin/ringfall" --headless --frames 1 --profile-dir "$work/profile" 2>&1)
code=$?
set -e
mv "$prefix/share/ringfall.away" "$prefix/share/ringfall"
[[ $code == 1 ]] || fail "without data: exit $code, expected 1: $err"
grep -qF "$prefix/share/ringfall" <<< "$err" || fail "without data the error does not name $prefix/share/ringfall: $err"
echo "installation in $prefix: files, desktop entry, metainfo, manual page, program, menu command and dev server ok"
