"""The naming check's list of names it lets stand: an entry matches its
finding on any line, names only that file, kind and name, and an entry that
matches nothing is reported stale."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "tools"))
import naming_exceptions  # noqa: E402


def finding(path, line, kind, name):
    return "%s:%d:5: warning: invalid case style for %s '%s' [readability-identifier-naming]" % (path, line, kind, name)


class NamingExceptionsTest(unittest.TestCase):
    LIST = """# a comment, and an empty line below

src/engine/scene/component.h: method 'gameObject'
  src/tower/theme.h: public member 'm_Panzi'
src/ads/gone.h: method 'oldName'
"""

    def test_findings_are_split_by_the_list(self):
        listed = naming_exceptions.read_list(self.LIST.splitlines())
        findings = [
            finding("src/engine/scene/component.h", 40, "method", "gameObject"),
            finding("src/engine/scene/component.h", 97, "method", "gameObject"),  # moved: still listed
            finding("src/tower/theme.h", 12, "public member", "m_Panzi"),
            finding("src/tower/theme.h", 13, "public member", "m_Effect"),  # another name
            finding("src/engine/scene/other.h", 3, "method", "gameObject"),  # another file
            finding("src/engine/scene/component.h", 41, "function", "gameObject"),  # another kind
        ]
        new, kept, stale = naming_exceptions.split(findings, listed)
        self.assertEqual(kept, findings[:3])
        self.assertEqual(new, findings[3:])
        self.assertEqual(stale, ["src/ads/gone.h: method 'oldName'"])

    def test_a_line_that_is_no_finding_is_never_let_stand(self):
        listed = naming_exceptions.read_list(self.LIST.splitlines())
        new, kept, _ = naming_exceptions.split(["garbage line"], listed)
        self.assertEqual((new, kept), (["garbage line"], []))


if __name__ == "__main__":
    unittest.main()
