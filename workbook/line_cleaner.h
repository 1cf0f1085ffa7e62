#pragma once

#include <QString>
#include <QStringView>

namespace workbook {

// The workbook's line cleaner: every line read from a part, passage, introduction or conclusion
// file passes it first. Undoes the letter shift of a line stored as "!" + text + shift character,
// folds runs of "/", doubled CR LF pairs, tabs and runs of blanks, trims blanks at both ends, and
// yields to the event loop (once per line, and once per character of a shifted line's text).
QString CleanLine(const QString &line);

// Writes the Bible book abbreviations of the book-name table out in full, row by row in the
// table's order, case-sensitive, anywhere in the text.
QString ExpandBookNames(const QString &line);

// The steps that the workbook's cleaner and the catalogue's reduced cleaner share.
namespace cleaning {

// The decoded text of a line: the inner text shifted back for a line that begins with "!" and
// has at least 3 characters, empty for a shorter "!" line, the line itself otherwise. The shift
// is computed on the 8-bit code-page codes. With yieldPerCharacter the event loop gets a turn
// before each character of the inner text.
QString DecodeShiftedLine(const QString &line, bool yieldPerCharacter);

// What the normalisation does after the decoding: runs of "/" become one "/", runs of CR LF
// pairs one CR LF, tabs blanks (always); with foldBlanks runs of blanks become one blank, with
// trim the blanks at both ends go.
struct Normalisation {
    bool foldBlanks = false;
    bool trim = false;
};
QString Normalise(const QString &text, Normalisation how);

} // namespace cleaning

} // namespace workbook
