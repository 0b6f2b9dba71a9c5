"""Splits the naming check's findings by the list of names it lets stand
(tools/naming_exceptions.txt): entries are "FILE: KIND 'NAME'", matched
without the line, so they survive edits around them.

    python3 tools/naming_exceptions.py FOUND LISTED NEW KEPT STALE

reads the findings (clang-tidy lines, paths relative to the source tree) and
the list, and writes the findings not listed, the findings listed, and the
entries that match nothing any more.
"""

import re
import sys

FINDING = re.compile(r"^([^:]+):\d+:\d+: warning: invalid case style for (.+?) '([^']*)'")


def key_of(finding):
    """The list entry that lets `finding` stand, or None for a line that is no finding."""
    m = FINDING.match(finding)
    return "%s: %s '%s'" % m.groups() if m else None


def read_list(lines):
    return {line.strip() for line in lines if line.strip() and not line.lstrip().startswith("#")}


def split(findings, listed):
    """(not listed, listed, stale entries) for the findings and the list's entries."""
    new, kept, used = [], [], set()
    for finding in findings:
        key = key_of(finding)
        if key in listed:
            used.add(key)
            kept.append(finding)
        else:
            new.append(finding)
    return new, kept, sorted(listed - used)


def main(argv):
    found, listed_path, new_path, kept_path, stale_path = argv[1:]
    try:
        with open(listed_path, encoding="utf-8") as f:
            listed = read_list(f)
    except FileNotFoundError:
        listed = set()
    with open(found, encoding="utf-8") as f:
        findings = [line.rstrip("\n") for line in f if line.strip()]
    new, kept, stale = split(findings, listed)
    for path, lines in ((new_path, new), (kept_path, kept), (stale_path, stale)):
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(line + "\n" for line in lines)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
