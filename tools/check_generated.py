#!/usr/bin/env python3
"""Checks that the committed sounds, sprites and program icons are what
their generators last wrote (tools/generated/*.sha256, see
generated_manifest.py); exit 1 naming every difference.

    python3 tools/check_generated.py
"""

import sys

import generated_manifest

# manifest name, committed folder, file ending
CHECKS = [
    ("sounds", "assets/Sounds", ".wav"),
    ("sprites", "assets/Sprites", ".png"),
    ("app_icons", "packaging/icons/hicolor", ""),
]


def main():
    problems = []
    for name, folder, ext in CHECKS:
        problems += generated_manifest.check(name, folder, ext)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print("generated assets agree with their generators (%d manifests)" % len(CHECKS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
