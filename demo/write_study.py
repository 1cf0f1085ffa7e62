#!/usr/bin/env python3
"""Writes the hand-written study files of demo/study into the content folder.

The sources are readable UTF-8 text. The content folder receives them as the program reads
them: Windows-1252 with CR LF line ends, and a fair share of the lines stored in the shifted
form ("!", the text with its lower-case letters moved forward by the shift character's distance,
then the shift character). Which lines are shifted, and by how much, follows from the file name
and the line number alone, so the output is the same on every run.

Before anything is written the sources are checked for the slips that would change what the
readers make of a line: a plain line that begins with "!" would be decoded, a passage line that
starts with a number and ends in a digit is a heading and not a verse, and so on.
"""

import argparse
import os
import re
import sys
import zlib

import cp1252_files

SHIFT_SHARE = 2  # of every 5 lines, by their checksum
LOWER = "abcdefghijklmnopqrstuvwxyz"


class StudyError(Exception):
    pass


def shift_choice(name, number, line):
    """The shift character for a line, or None when the line is stored plain."""
    if not line:
        return None
    crc = zlib.crc32(("%s:%d" % (name, number)).encode("ascii"))
    if crc % 5 >= SHIFT_SHARE:
        return None
    return LOWER[1 + (crc // 5) % 25]  # "b" to "z": "a" would store the text unchanged


def encode_shifted(text, shift):
    distance = ord(shift) - ord("a")
    inner = "".join(
        chr((ord(c) - ord("a") + distance) % 26 + ord("a")) if c in LOWER else c for c in text)
    return "!" + inner + shift


def decode_shifted(line):
    """The reader's decoding, kept here to prove that every stored line reads back."""
    if len(line) < 3:
        return ""
    distance = ord(line[-1]) - ord("a")
    out = []
    for c in line[1:-1]:
        if c in LOWER:
            out.append(chr((ord(c) - ord("a") - distance + 26) % 26 + ord("a")))
        else:
            out.append(c)
    return "".join(out)


def leading_number_is_zero(line):
    """True when the line does not begin with a number (the passage reader's heading test)."""
    s = line.lstrip(" ")
    return not re.match(r"[+-]?(\d|\.\d|&[HhOo])", s)


def check_line(name, number, line):
    where = "%s line %d" % (name, number)
    if line.startswith("!"):
        raise StudyError(where + ': a plain line must not begin with "!"')
    if line != line.strip(" ") or "  " in line or "\t" in line or "//" in line:
        raise StudyError(where + ": blanks at the ends, doubled blanks, tabs or // in the source")
    if name.startswith("V-") and line:
        if ">" in line:
            if not re.match(r">\d+( |$)", line):
                raise StudyError(where + ': a ">" outside a section marker ends the passage')
        elif not leading_number_is_zero(line) and line[-1].isdigit():
            # Such a line is a heading ("1 John 4:7-21"); anything else was meant as a verse.
            if not re.search(r"\d:\d+(-\d+)?$", line):
                raise StudyError(where + ": a verse line that ends in a digit reads as a heading")


def write_file(path, lines):
    cp1252_files.write_cp1252(path, lines, StudyError)


def convert(source_dir, content_dir):
    names = sorted(n for n in os.listdir(source_dir) if not n.startswith("."))
    if not names:
        raise StudyError("no study files in " + source_dir)
    os.makedirs(content_dir, exist_ok=True)
    shifted = total = 0
    for name in names:
        with open(os.path.join(source_dir, name), encoding="utf-8") as f:
            source = f.read().split("\n")
        if source and source[-1] == "":
            source.pop()
        out = []
        for number, line in enumerate(source, start=1):
            check_line(name, number, line)
            shift = shift_choice(name, number, line)
            if shift is None:
                out.append(line)
            else:
                stored = encode_shifted(line, shift)
                if decode_shifted(stored) != line:
                    raise StudyError("%s line %d does not read back" % (name, number))
                out.append(stored)
                shifted += 1
            total += 1
        write_file(os.path.join(content_dir, name), out)
    return len(names), total, shifted


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("content_dir")
    args = parser.parse_args()
    try:
        files, lines, shifted = convert(args.source_dir, args.content_dir)
    except (StudyError, OSError, UnicodeDecodeError) as e:
        print("write_study: " + str(e), file=sys.stderr)
        return 1
    print("write_study: %d files, %d lines, %d stored shifted" % (files, lines, shifted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
