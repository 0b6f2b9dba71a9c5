"""The record of what a generator wrote, on a small tree: it agrees with the
files the generator wrote, and names each kind of difference."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "tools"))
import generated_manifest  # noqa: E402


class GeneratedManifestTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.generator = self.write("tools/gen_things.py", b"print('draw')\n")
        self.files = [self.write("out/a.png", b"\x89PNG a"), self.write("out/sub/b.png", b"\x89PNG b")]
        generated_manifest.write("things", self.generator, self.files, root=self.root)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, data):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def problems(self):
        return generated_manifest.check("things", "out", ".png", root=self.root)

    def test_what_the_generator_wrote_agrees(self):
        self.assertEqual(self.problems(), [])
        # Files of another kind in the folder are not the generator's business.
        self.write("out/notes.txt", b"hand-written")
        self.assertEqual(self.problems(), [])

    def test_each_difference_is_named(self):
        cases = [
            ("a file edited by hand", lambda: self.write("out/a.png", b"\x89PNG edited"),
             "out/a.png: differs from what the generator wrote"),
            ("a file deleted", lambda: os.remove(self.files[1]),
             "out/sub/b.png: written by the generator, missing in the tree"),
            ("a file added by hand", lambda: self.write("out/c.png", b"\x89PNG c"),
             "out/c.png: in the tree, not written by the generator"),
            ("the generator changed", lambda: self.write("tools/gen_things.py", b"print('draw more')\n"),
             "tools/gen_things.py changed since it last wrote out: run it again and commit its output"),
            ("no record", lambda: os.remove(generated_manifest.manifest_path("things", self.root)),
             "tools/generated/things.sha256 is missing: run the generator"),
        ]
        for what, change, expected in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                change()
                self.assertEqual(self.problems(), [expected])

    def test_the_committed_folder_is_recognised_by_path(self):
        self.assertTrue(generated_manifest.is_committed_folder(os.path.join(self.root, "out", "."), "out",
                                                               root=self.root))
        self.assertFalse(generated_manifest.is_committed_folder(os.path.join(self.root, "other"), "out",
                                                                root=self.root))


if __name__ == "__main__":
    unittest.main()
