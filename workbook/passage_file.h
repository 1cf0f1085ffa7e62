#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace workbook {

// A heading of a passage: a bold paragraph of the scripture pane and a node of the passage's tree.
struct PassageHeading {
    int number = 0; // counted from 1 within one passage
    QString key;    // the tree node's key: "item" followed by number
    QString text;   // the heading line without a leading "^"
    // Where the heading starts in the text this passage adds to the pane, counting each
    // paragraph break as CR LF (two characters). Add the pane's length before the passage.
    qint64 offset = 0;
};

// A verse line. With a number field (numberField not empty) the pane shows the field raised and
// small, then textPart (which begins with a blank) at size 8 with a hanging indent; without one
// it shows text (the whole line, padded with one blank when the verse number has one digit).
struct PassageVerse {
    bool hasNumberField = false;
    QString numberField;
    QString textPart;
    QString text;
};

// What the passage reader tells its caller, in file order. Every member may be left empty.
// A callback that throws stops the reading quietly (see ReadPassage).
struct PassageCallbacks {
    std::function<void(qint64 fileSizeInBytes)> started;  // first, once, before any line
    std::function<void(int lengthInCharacters)> lineRead; // every line read, before it is shown
    std::function<void(const PassageHeading &)> heading;
    std::function<void(const PassageVerse &)> verse;
};

// How a reading ended: at the end of what the lesson shows, or by a failure after the file was
// opened, which keeps what was shown (the quiet stop).
struct PassageResult {
    bool stoppedEarly = false;
    QString reason; // why it stopped early
    int headingCount = 0;
};

// The passage file of a name from the part file: "V-" followed by the name with the blanks at
// both ends and every "^" removed.
QString PassageFileName(const QString &passageName);

// Reads a passage for a lesson (its number text from the StudyKey) from the current folder and
// reports its headings and verses through the callbacks. Raises platform::RuntimeError, before
// any callback, when the name would leave the current folder, or the file is missing, empty or
// unreadable. Cleans every line with CleanLine, which yields to the event loop.
PassageResult ReadPassage(const QString &passageName, const QString &lessonNumber,
                          const PassageCallbacks &callbacks);

// The line classes of a cleaned passage line.
enum class PassageLineKind { Empty, Verse, Heading };
PassageLineKind ClassifyPassageLine(const QString &line);
// The verse steps for a verse line: the one-digit pad, the number field and the text part.
PassageVerse MakeVerse(const QString &line);
// True when the line is the section marker of the lesson: ">" and a leading number equal to it.
bool IsSectionMarker(const QString &line, double lessonNumber);

} // namespace workbook
