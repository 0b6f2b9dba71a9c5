#!/usr/bin/env bash
# Checks the layout (.clang-format) of every C++ file under src tests bench
# fuzz server, and the names (.clang-tidy, the naming check only) of every
# file the given build compiles. Prints the count of violations of each and
# the violations themselves (up to RINGFALL_STYLE_SHOW, default 50, of each).
#
#   tools/check_style.sh [--report-only] [--prune] [--jobs N] BUILD_DIR
#
# BUILD_DIR is a configured and built build folder (its compile_commands.json
# and generated sources). Names listed in tools/naming_exceptions.txt (file,
# kind and name, see there) are let stand; --prune drops the entries that no
# longer match anything. Exits 1 on any other violation, or 0 with
# --report-only.
set -euo pipefail
cd "$(dirname "$0")/.."

report_only=0
prune=0
exceptions=tools/naming_exceptions.txt
jobs=$(nproc)
build=""
while (($#)); do
  case $1 in
    --report-only) report_only=1 ;;
    --prune) prune=1 ;;
    --jobs) jobs=$2; shift ;;
    -*) echo "check_style.sh: unknown option $1" >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done
if [[ -z "$build" || ! -f "$build/compile_commands.json" ]]; then
  echo "usage: tools/check_style.sh [--report-only] [--jobs N] BUILD_DIR (a built folder with compile_commands.json)" >&2
  exit 2
fi
show=${RINGFALL_STYLE_SHOW:-50}
clang_format=$(command -v clang-format-14 || command -v clang-format || true)
clang_tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [[ -z "$clang_format" || -z "$clang_tidy" ]]; then
  echo "check_style.sh: clang-format and clang-tidy are needed (tools/deps.txt)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Layout: one line per place clang-format would change.
git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h' 'server/*.cpp' 'server/*.h' > "$work/format_files"
xargs -a "$work/format_files" -P "$jobs" -n 25 "$clang_format" --dry-run -Werror 2>&1 |
  grep -E '^[^ ].*: error: ' > "$work/format" || true
format_count=$(wc -l < "$work/format")

# Names: every translation unit of the project once (the build may compile a
# file twice), its own headers included; a header's finding is counted once.
python3 - "$build/compile_commands.json" "$PWD" > "$work/tidy_files" <<'EOF'
import json, os, sys
root = os.path.realpath(sys.argv[2])
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    if rel.split(os.sep)[0] in ("src", "tests", "bench", "fuzz", "server") and path not in seen:
        seen.add(path)
        print(path)
EOF
xargs -a "$work/tidy_files" -P "$jobs" -n 4 "$clang_tidy" -p "$build" --quiet > "$work/tidy_raw" 2>/dev/null || true
grep -E '^/.*: warning: .*\[readability-identifier-naming\]' "$work/tidy_raw" | sed "s|^$PWD/||" | sort -u > "$work/tidy_all" || true
# The listed exceptions are matched by file, kind and name (not by line, so
# they survive edits around them).
python3 tools/naming_exceptions.py "$work/tidy_all" "$exceptions" "$work/tidy" "$work/listed" "$work/stale"
listed_count=$(wc -l < "$work/listed")
stale_count=$(wc -l < "$work/stale")
if ((prune)) && ((stale_count)); then
  grep -vxFf "$work/stale" "$exceptions" > "$work/pruned" || true
  cp "$work/pruned" "$exceptions"
  echo "pruned $stale_count entries from $exceptions"
  stale_count=0
fi
# A file clang cannot parse is not checked: that counts as a failure too.
grep -E '^/.*: error: ' "$work/tidy_raw" | sort -u > "$work/tidy_errors" || true
tidy_count=$(wc -l < "$work/tidy")
error_count=$(wc -l < "$work/tidy_errors")

echo "style: $format_count places clang-format would change, $tidy_count names not following the naming rules, $error_count clang-tidy parse errors ($listed_count listed exceptions, $stale_count stale)"
if ((format_count)); then
  echo "--- layout (run clang-format -i on the files named) ---"
  head -n "$show" "$work/format"
fi
if ((tidy_count)); then
  echo "--- names ---"
  head -n "$show" "$work/tidy"
fi
if ((stale_count)); then
  echo "--- listed exceptions that match nothing any more (tools/check_style.sh --prune drops them) ---"
  head -n "$show" "$work/stale"
fi
if ((error_count)); then
  echo "--- files clang-tidy could not parse ---"
  head -n "$show" "$work/tidy_errors" | sed "s|^$PWD/||"
fi
if ((format_count + tidy_count + error_count)) && ((!report_only)); then
  exit 1
fi
exit 0
