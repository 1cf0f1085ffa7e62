#!/usr/bin/env python3
"""Turns the King James text of Debian's sword-text-kjv into the reader's Bible files.

Input: the output of `mod2imp engKJV2006eb` (records "$$$Book C:V" followed by OSIS text),
read from a file or from standard input.
Output, in the program folder:
  biblekjv.idx      one "Name|chapters" line per book, in canonical order
  kjv/kjv1..kjv66   line 1 the book name; then per verse a head line "CCC:VVV text"
                    (wrapped onto continuation lines that begin with a blank) and an empty line

Everything is written in Windows-1252 with CR LF line ends. The converter checks the totals of
the 1769 text and stops with a non-zero exit when anything differs, so a changed package never
gives a silently damaged Bible.
"""

import argparse
import os
import re
import sys

import cp1252_files

BOOKS = [
    "Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy", "Joshua", "Judges", "Ruth",
    "1 Samuel", "2 Samuel", "1 Kings", "2 Kings", "1 Chronicles", "2 Chronicles", "Ezra",
    "Nehemiah", "Esther", "Job", "Psalms", "Proverbs", "Ecclesiastes", "Song of Solomon",
    "Isaiah", "Jeremiah", "Lamentations", "Ezekiel", "Daniel", "Hosea", "Joel", "Amos",
    "Obadiah", "Jonah", "Micah", "Nahum", "Habakkuk", "Zephaniah", "Haggai", "Zechariah",
    "Malachi", "Matthew", "Mark", "Luke", "John", "Acts", "Romans", "1 Corinthians",
    "2 Corinthians", "Galatians", "Ephesians", "Philippians", "Colossians", "1 Thessalonians",
    "2 Thessalonians", "1 Timothy", "2 Timothy", "Titus", "Philemon", "Hebrews", "James",
    "1 Peter", "2 Peter", "1 John", "2 John", "3 John", "Jude", "Revelation",
]

EXPECTED_BOOKS = 66
EXPECTED_CHAPTERS = 1189
EXPECTED_VERSES = 31102
EXPECTED_PILCROWS = 2970

PILCROW = "\u00b6"
WRAP = 78  # columns of a written line, continuation lines included

RECORD = re.compile(r"^\$\$\$(.+?) (\d+):(\d+)$")
NOTE = re.compile(r"<note\b[^>]*>.*?</note>", re.S)
# The Psalm 119 letter titles ("ALEPH." with the Hebrew letter) are the only titles made of a
# foreign word; they head the stanzas and are not part of any verse.
LETTER_TITLE = re.compile(r"<title>\s*<foreign>.*?</foreign>\s*</title>", re.S)
# Tags that close a line of poetry or a block: a blank keeps the words on both sides apart.
BLOCK_TAG = re.compile(r"</?(?:l|lg|lb|div|milestone|chapter|p)\b[^>]*>")
ANY_TAG = re.compile(r"<[^>]*>")
# Stray USFM character codes the module carries for the divine name.
NAME_CODE = re.compile(r"\\\+?nd\*?")
BLANKS = re.compile(r"\s+")


class ConversionError(Exception):
    pass


def module_book_name(name):
    """The canonical short name of a module book name ("I Samuel" -> "1 Samuel")."""
    for roman, digit in (("III ", "3 "), ("II ", "2 "), ("I ", "1 ")):
        if name.startswith(roman):
            return digit + name[len(roman):]
    if name == "Revelation of John":
        return "Revelation"
    return name


def clean_verse(osis):
    text = NOTE.sub("", osis)
    text = LETTER_TITLE.sub("", text)
    text = BLOCK_TAG.sub(" ", text)
    text = ANY_TAG.sub("", text)
    text = NAME_CODE.sub("", text)
    text = text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
    text = text.replace("&apos;", "'").replace("&amp;", "&")
    text = BLANKS.sub(" ", text).strip()
    # Punctuation that followed a removed note or tag must not stand after a blank.
    text = re.sub(r" ([,;:.?!)])", r"\1", text)
    return text


def parse(lines):
    """Yields (book, chapter, verse, text) for every verse record, in file order."""
    book = chapter = verse = None
    body = []
    for raw in lines:
        line = raw.rstrip("\n")
        if line.startswith("$$$"):
            if book is not None:
                yield book, chapter, verse, "\n".join(body)
            body = []
            m = RECORD.match(line)
            if m is None:  # "[ Module Heading ]" and the testament headings
                book = None
                continue
            book, chapter, verse = m.group(1), int(m.group(2)), int(m.group(3))
            if chapter == 0 or verse == 0:  # book and chapter introductions
                book = None
        elif book is not None:
            body.append(line)
    if book is not None:
        yield book, chapter, verse, "\n".join(body)


def wrap(head, text):
    """The head line and its continuation lines, each at most WRAP columns where words allow."""
    words = text.split(" ")
    out = []
    current = head + words[0]
    for word in words[1:]:
        if len(current) + 1 + len(word) > WRAP:
            out.append(current)
            current = " " + word
        else:
            current += " " + word
    out.append(current)
    return out


def verse_text_with_sign(text):
    """The verse text with its paragraph sign, if any, moved to the very start."""
    if PILCROW not in text:
        return text, False
    if text.count(PILCROW) > 1:
        raise ConversionError("more than one paragraph sign in one verse: " + text[:60])
    rest = text.replace(PILCROW, "").strip()
    rest = BLANKS.sub(" ", rest)
    return PILCROW + " " + rest, True


def convert(source_lines, out_dir, book_names=BOOKS, expected=None):
    """Writes the files and returns (books, chapters, verses, paragraph signs). The book list and
    the totals are checked against the 1769 text unless others are given."""
    if expected is None:
        expected = (EXPECTED_BOOKS, EXPECTED_CHAPTERS, EXPECTED_VERSES, EXPECTED_PILCROWS)
    books = []  # [name, {chapter: [(verse, text)]}]
    seen = {}
    for module_name, chapter, verse, osis in parse(source_lines):
        name = module_book_name(module_name)
        if name not in seen:
            seen[name] = len(books)
            books.append([name, {}])
        chapters = books[seen[name]][1]
        text = clean_verse(osis)
        if not text:
            raise ConversionError("empty verse %s %d:%d" % (name, chapter, verse))
        chapters.setdefault(chapter, []).append((verse, text))

    names = [b[0] for b in books]
    if names != list(book_names):
        missing = [n for n in book_names if n not in names]
        extra = [n for n in names if n not in book_names]
        raise ConversionError("book list differs; missing %s, unexpected %s" % (missing, extra))

    total_chapters = total_verses = total_signs = 0
    files = {}
    index_lines = []
    for number, (name, chapters) in enumerate(books, start=1):
        if sorted(chapters) != list(range(1, len(chapters) + 1)):
            raise ConversionError("chapters of %s are not 1..%d" % (name, len(chapters)))
        lines = [name]
        for chapter in sorted(chapters):
            verses = chapters[chapter]
            if [v for v, _ in verses] != list(range(1, len(verses) + 1)):
                raise ConversionError("verses of %s %d are not in order" % (name, chapter))
            if chapter > 999 or len(verses) > 999:
                raise ConversionError("%s %d does not fit three columns" % (name, chapter))
            for verse, text in verses:
                text, signed = verse_text_with_sign(text)
                total_signs += signed
                if "*" in text:
                    raise ConversionError("asterisk in %s %d:%d" % (name, chapter, verse))
                lines.extend(wrap("%03d:%03d " % (chapter, verse), text))
                lines.append("")
                total_verses += 1
            total_chapters += 1
        index_lines.append("%s|%d" % (name, len(chapters)))
        files[os.path.join("kjv", "kjv%d" % number)] = lines

    counts = (len(books), total_chapters, total_verses, total_signs)
    if counts != expected:
        raise ConversionError(
            "counts differ: books %d, chapters %d, verses %d, paragraph signs %d "
            "(expected %d, %d, %d, %d)" % (counts + expected))

    files["biblekjv.idx"] = index_lines
    os.makedirs(os.path.join(out_dir, "kjv"), exist_ok=True)
    for relative, lines in files.items():
        write_cp1252(os.path.join(out_dir, relative), lines)
    return counts


def write_cp1252(path, lines):
    cp1252_files.write_cp1252(path, lines, ConversionError)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("imp", help="mod2imp output, or - for standard input")
    parser.add_argument("program_dir", help="folder that receives biblekjv.idx and kjv/")
    args = parser.parse_args()
    try:
        if args.imp == "-":
            source = sys.stdin.read().splitlines()
        else:
            with open(args.imp, encoding="utf-8") as f:
                source = f.read().splitlines()
        books, chapters, verses, signs = convert(source, args.program_dir)
    except (ConversionError, OSError, UnicodeDecodeError) as e:
        print("convert_kjv: " + str(e), file=sys.stderr)
        return 1
    print("convert_kjv: %d books, %d chapters, %d verses, %d paragraph signs"
          % (books, chapters, verses, signs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
