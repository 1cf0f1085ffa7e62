#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace workbook {

// One paragraph of a lesson's introduction as the lesson pane shows it: the text after the
// "XXXX" and "^" rules and the book-name expansion, and whether it is shown in bold. The pane
// inserts it followed by two line breaks.
struct IntroParagraph {
    QString text;
    bool bold = false;
};

// The parts of a StudyKey ("acts-1.dat:3"): the part file's bare name and the lesson number text.
struct StudyKeyFields {
    QString fileName;
    QString lessonNumber; // as text, exactly as it stands in the key
    int lessonIndex = 0;  // the same as a whole number (1 and up)
};
// Splits a key at ":" (further fields are ignored). Raises platform::RuntimeError when the key
// has no lesson number, the number is not a whole number from 1 up, or the file name is not a
// bare name in the current folder.
StudyKeyFields SplitStudyKey(const QString &studyKey);

// "One" when the part file's name contains "-1" anywhere, otherwise "Two".
QString PartWord(const QString &partFileName);

// The caption of the lesson panel: "Lesson 3, Part One:  Faith", with "   " and the subtitle
// when the title line holds a "/" (pieces after the second are not shown). An empty title line
// gives "Lesson 3, Part One".
QString LessonCaption(const QString &lessonNumber, const QString &partWord, const QString &titleLine);

// The introduction paragraphs of an intro line (already cleaned): cut at "/", the first in bold
// and replaced by "Scripture references as given." when it holds "XXXX", a leading "^" dropped
// and the paragraph made bold, every paragraph passed through ExpandBookNames.
QList<IntroParagraph> IntroParagraphs(const QString &introLine);

// The length of the lesson pane's text after the paragraphs: each paragraph plus 4 characters
// (two CR LF pairs). Below 120, "introduction.txt" is appended.
int IntroPaneLength(const QList<IntroParagraph> &paragraphs);
constexpr int ShortIntroductionLength = 120;

// Everything the workbook shows of one lesson part, read from its part file (and, when needed,
// "introduction.txt" and "conclusion.txt") in the current folder.
struct LessonPart {
    QString studyKey;     // as given; also the settings section of the part's answers
    QString fileName;     // the part file's bare name
    QString lessonNumber; // the key's lesson number text
    QString partWord;     // "One" or "Two"
    QString studyCode;    // line 1 before the first ":"
    QString studyTitle;   // line 1's second ":" field, trimmed
    QString titleLine;    // the lesson's title line (cleaned)
    QString lessonCaption;

    QList<IntroParagraph> introParagraphs;
    // True when the intro paragraphs are short (pane length below 120): the lines of
    // "introduction.txt" (cleaned and expanded) follow them, each in plain type followed by one
    // line break.
    bool appendIntroduction = false;
    QStringList introductionLines;

    // The page and answer lists, in file order, of equal length. Stored 0-based: page n (as the
    // page bar counts, from 1) is pages[n - 1]; use pageLine(n) / answerText(n) for 1-based access.
    QStringList pages;
    QStringList answers;

    // The passage names as they stand in the part file (cleaned, not expanded); see
    // PassageFileName for the file they name.
    QString mainPassageName;
    QString supplementalPassageName;

    int pageCount() const { return static_cast<int>(pages.size()); }
    QString pageLine(int page) const { return pages.value(page - 1); }
    QString answerText(int page) const { return answers.value(page - 1); }
};

// Reads the lesson part that the StudyKey names, from the current folder. Raises
// platform::RuntimeError (number platform::ContentErrorNumber) with a description naming the
// file and what is missing for every malformed or missing content: no part file, no ":" in line
// 1, a file that ends before the title line, the section marker, the end line or the passage
// names, an answer line before the first page or of one character, a missing "introduction.txt"
// when the introduction is short, a missing "conclusion.txt" when the end line does not hold
// "Congratulations". Never writes anything.
LessonPart ReadLessonPart(const QString &studyKey);

// The last line of "conclusion.txt", cleaned and expanded; empty when the file has no lines.
// Raises platform::RuntimeError when the file cannot be read.
QString ReadConclusion();
// The lines of "introduction.txt", cleaned and expanded. Raises platform::RuntimeError when the
// file cannot be read.
QStringList ReadIntroduction();

} // namespace workbook
