"""The layer check on small source trees: what it passes and what it names."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "tools"))
import check_layers  # noqa: E402

# low <- mid <- top, each folder's lines as cmake writes them.
LINKS = """# folder public|private dependency
low
mid
mid public low
top
top private mid
top public low
"""


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        self.write("low/low.h", "#pragma once\n")
        self.write("mid/mid.h", '#pragma once\n#include "low/low.h"\n')
        self.write("top/top.h", '#pragma once\n#include "low/low.h"\n#include <vector>\n')
        self.write("top/top.cpp", '#include "top/top.h"\n#include "mid/mid.h"\n')

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        path = os.path.join(self.src, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def run_check(self, links=LINKS, allowed=()):
        path = os.path.join(self.tmp.name, "folder_links.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(links)
        saved = check_layers.ALLOWED_CYCLE_EDGES
        check_layers.ALLOWED_CYCLE_EDGES = set(allowed)
        out = io.StringIO()
        try:
            with contextlib.redirect_stdout(out):
                status = check_layers.main(["--src", self.src, "--links", path])
        finally:
            check_layers.ALLOWED_CYCLE_EDGES = saved
        return status, out.getvalue()

    def test_declared_tree_passes(self):
        status, out = self.run_check()
        self.assertEqual(status, 0, out)
        self.assertIn("layers: 3 folders, 3 declared edges", out)

    def test_each_fault_fails_naming_file_and_line(self):
        cases = [
            ("undeclared edge", "low/low.cpp", '#include "low/low.h"\n\n#include "top/top.h"\n',
             "low/low.cpp:3: low includes top/top.h, but its library does not link top"),
            ("header over a private edge", "top/extra.h", '#pragma once\n#include "mid/mid.h"\n',
             "top/extra.h:2: header includes mid/mid.h, but top links mid PRIVATE"),
            ("folder without a library", "stray/stray.cpp", "int x;\n",
             "stray: folder has no library"),
        ]
        for name, file, text, expected in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                self.write(file, text)
                status, out = self.run_check()
                self.assertEqual(status, 1, out)
                self.assertIn(expected, out)

    def test_cycle_fails_with_its_path_and_include_sites(self):
        self.write("low/low.cpp", '#include "low/low.h"\n#include "mid/mid.h"\n')
        links = LINKS + "low private mid\n"
        status, out = self.run_check(links)
        self.assertEqual(status, 1, out)
        self.assertIn("cycle between folders: low -> mid -> low", out)
        self.assertIn("low -> mid: " + os.path.join(self.src, "low", "low.cpp") + ":2", out)
        self.assertIn("mid -> low: " + os.path.join(self.src, "mid", "mid.h") + ":2", out)

    def test_allowed_edge_lets_its_cycle_pass_and_is_named_once_gone(self):
        self.write("low/low.cpp", '#include "mid/mid.h"\n')
        status, out = self.run_check(LINKS + "low private mid\n", allowed={("low", "mid")})
        self.assertEqual(status, 0, out)
        self.assertNotIn("note", out)
        os.remove(os.path.join(self.src, "low", "low.cpp"))
        status, out = self.run_check(LINKS, allowed={("low", "mid")})
        self.assertEqual(status, 0, out)
        self.assertIn("note: allowed cycle edge low -> mid is gone", out)

    def test_unused_declaration_is_noted(self):
        status, out = self.run_check(LINKS + "low public top\n", allowed={("low", "top")})
        self.assertEqual(status, 0, out)
        self.assertIn("note: low links top, but no file of src/low includes it", out)

    def test_comment_and_system_includes_and_own_folder_are_not_edges(self):
        self.write("low/other.cpp", '// #include "top/top.h"\n#include <top/top.h>\n#include "low/low.h"\n')
        status, out = self.run_check()
        self.assertEqual(status, 0, out)


if __name__ == "__main__":
    unittest.main()
