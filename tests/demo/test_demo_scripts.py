"""The content scripts on small inputs: the King James converter and the study writer."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, "..", "..", "demo")
sys.path.insert(0, DEMO)
sys.dont_write_bytecode = True

import convert_kjv  # noqa: E402
import write_study  # noqa: E402

FIXTURE = os.path.join(HERE, "fixtures", "two_books.imp")


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data.endswith(b"\r\n"), path
    return data.decode("cp1252").split("\r\n")[:-1]


class ConvertKjvTest(unittest.TestCase):
    def setUp(self):
        self.out = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.out)
        with open(FIXTURE, encoding="utf-8") as f:
            self.source = f.read().splitlines()

    def convert(self, expected=(2, 3, 5, 1)):
        return convert_kjv.convert(self.source, self.out, ["Psalms", "1 John"], expected)

    def test_index_and_book_files(self):
        self.assertEqual(self.convert(), (2, 3, 5, 1))
        self.assertEqual(read_lines(os.path.join(self.out, "biblekjv.idx")), ["Psalms|2", "1 John|1"])
        psalms = read_lines(os.path.join(self.out, "kjv", "kjv1"))
        self.assertEqual(psalms, [
            "Psalms",
            "001:001 A Psalm of David. LORD, how are they increased that trouble me!",
            "",
            "001:002 \u00b6 Many there be which say of my soul, There is no help for him in God.",
            "",
            "002:001 Blessed are the undefiled in the way, who walk in the law of the LORD.",
            "",
        ])

    def test_long_verse_wraps_onto_continuation_lines(self):
        self.convert()
        john = read_lines(os.path.join(self.out, "kjv", "kjv2"))
        self.assertEqual(john[0], "1 John")
        first = john[1:john.index("")]
        self.assertGreater(len(first), 1)
        self.assertTrue(all(len(line) <= convert_kjv.WRAP for line in first))
        self.assertTrue(all(line.startswith(" ") for line in first[1:]))
        joined = first[0][8:] + "".join(" " + line.strip() for line in first[1:])
        self.assertTrue(joined.startswith("That which was from the beginning,"))
        self.assertTrue(joined.endswith("handled, of the Word of life;"))
        self.assertIn("001:002 (For the life was manifested, and we have seen it.)", john)

    def test_counts_that_differ_fail_and_write_nothing(self):
        with self.assertRaisesRegex(convert_kjv.ConversionError, "verses 5"):
            self.convert(expected=(2, 3, 6, 1))
        self.assertFalse(os.path.exists(os.path.join(self.out, "biblekjv.idx")))

    def test_unexpected_book_list_fails(self):
        with self.assertRaisesRegex(convert_kjv.ConversionError, "book list differs"):
            convert_kjv.convert(self.source, self.out, ["Psalms", "2 John"], (2, 3, 5, 1))

    def test_command_exits_non_zero_on_the_full_canon_check(self):
        result = subprocess.run([sys.executable, os.path.join(DEMO, "convert_kjv.py"), FIXTURE, self.out],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("book list differs", result.stderr)


class WriteStudyTest(unittest.TestCase):
    def setUp(self):
        self.src = tempfile.mkdtemp()
        self.out = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.src)
        self.addCleanup(shutil.rmtree, self.out)

    def write(self, name, lines):
        with open(os.path.join(self.src, name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")

    def test_shifted_lines_decode_to_the_source(self):
        lines = ["Line %d: the quick brown fox, caf\u00e9 and \u2019quotes\u2019 zz" % i for i in range(40)]
        self.write("x-1.dat", lines)
        files, total, shifted = write_study.convert(self.src, self.out)
        self.assertEqual((files, total), (1, 40))
        self.assertGreater(shifted, 0)
        stored = read_lines(os.path.join(self.out, "x-1.dat"))
        for source, line in zip(lines, stored):
            if line.startswith("!"):
                self.assertNotEqual(line[1:-1], source)
                self.assertEqual(write_study.decode_shifted(line), source)
            else:
                self.assertEqual(line, source)

    def test_slips_that_change_a_line_are_refused(self):
        cases = [
            ("x-1.dat", "!not shifted"),
            ("x-1.dat", "two  blanks"),
            ("V-Text", "3 a verse that ends in 7"),
            ("V-Text", "5 a verse with > in it"),
        ]
        for name, line in cases:
            with self.subTest(line=line):
                self.write(name, ["Heading 1:1", line])
                with self.assertRaises(write_study.StudyError):
                    write_study.convert(self.src, self.out)
                os.remove(os.path.join(self.src, name))

    def test_headings_and_markers_pass(self):
        self.write("V-Text", ["Phil. 1:1-11", "1 John 4:7-21", ">1 First", "1 Paul and Timotheus.", ">2"])
        self.assertEqual(write_study.convert(self.src, self.out)[:2], (1, 5))


if __name__ == "__main__":
    unittest.main()
