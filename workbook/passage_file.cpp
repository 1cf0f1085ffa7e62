/*
 * Reads the passage file "V-" plus a passage name and reports the lesson's headings and verses, in
 * file order, through the caller's callbacks. Problems with the name or the file are raised before
 * any callback. After that the reading runs inside a try, so a failure, including a throwing
 * callback, ends it with stoppedEarly and a reason while what was already reported stays. Each
 * line is cleaned, classified, and for verses split by MakeVerse. A running offset tracks where
 * each heading starts in the pane text.
 */
#include "workbook/passage_file.h"

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "workbook/line_cleaner.h"

#include <QDir>

namespace workbook {

namespace {

const QString Source = QStringLiteral("ReadPassage");

QString quoted(const QString &text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whether a text of at most two characters reads as a number as a whole: digits with blanks
// around them, a sign or a decimal point ("16", " 3", "3 ", "+3", "3.", ".5").
bool readsAsNumber(QStringView text) {
    const QString t = platform::TrimBlanks(text);
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    bool digits = false;
    while (i < t.size() && isDigit(t.at(i))) {
        ++i;
        digits = true;
    }
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && isDigit(t.at(i))) {
            ++i;
            digits = true;
        }
    }
    // Digits must appear before or after the point, so "-", "." and "+." fail while "3." and ".5"
    // pass. A trailing non-digit such as "3a" fails the length check.
    return digits && i == t.size();
}

} // namespace

QString PassageFileName(const QString &passageName) {
    // "  Acts 2^ " gives "V-Acts 2": the ends are trimmed first, then every "^" is dropped.
    return QStringLiteral("V-") + platform::TrimBlanks(passageName).remove(QLatin1Char('^'));
}

PassageLineKind ClassifyPassageLine(const QString &line) {
    if (line.isEmpty())
        return PassageLineKind::Empty;
    // A line ending in a digit is a heading whatever its start. Otherwise a nonzero
    // platform::LeadingNumber makes it a verse.
    if (platform::LeadingNumber(line) != 0 && !isDigit(line.back()))
        return PassageLineKind::Verse;
    return PassageLineKind::Heading;
}

PassageVerse MakeVerse(const QString &line) {
    QString text = line;
    // Lines of three characters or fewer are never padded.
    if (text.size() > 3) {
        const double number = platform::LeadingNumber(text);
        // A one-digit verse number takes two characters like a two-digit one.
        if (number > 0 && number < 10)
            text.prepend(QLatin1Char(' '));
    }
    PassageVerse verse;
    verse.text = text;
    const QStringView firstTwo = QStringView(text).left(2);
    // For "3 In", when LeadingNumber gives 3, the line is padded to " 3 In". Its first two
    // characters " 3" read as a number, numberField keeps " 3" because only trailing blanks are
    // cut, and textPart is " In".
    verse.hasNumberField = readsAsNumber(firstTwo) || (text.size() >= 2 && isDigit(text.at(1)));
    if (verse.hasNumberField) {
        qsizetype end = firstTwo.size();
        while (end > 0 && firstTwo.at(end - 1) == QLatin1Char(' '))
            --end;
        verse.numberField = firstTwo.left(end).toString();
        verse.textPart =
            QLatin1Char(' ') + platform::TrimBlanks(QStringView(text).mid(qMin<qsizetype>(2, text.size())));
    }
    return verse;
}

bool IsSectionMarker(const QString &line, double lessonNumber) {
    // The marker's number is compared as a number, not as text, against the lesson number.
    return line.startsWith(QLatin1Char('>')) &&
           platform::LeadingNumber(QStringView(line).mid(1)) == lessonNumber;
}

PassageResult ReadPassage(const QString &passageName, const QString &lessonNumber,
                          const PassageCallbacks &callbacks) {
    const QString fileName = PassageFileName(passageName);
    if (!platform::IsFileOfFolder(fileName))
        throw platform::RuntimeError(platform::ContentErrorNumber, Source,
                                     QStringLiteral("The passage name ") + quoted(passageName) +
                                         QStringLiteral(" of lesson ") + lessonNumber +
                                         QStringLiteral(" does not name a file in the study folder."));
    platform::TextReader reader;
    if (!reader.open(QDir(platform::CurrentFolder()).filePath(fileName)))
        throw platform::RuntimeError(platform::ContentErrorNumber, Source,
                                     QStringLiteral("The passage file ") + quoted(fileName) +
                                         QStringLiteral(" could not be found or opened."));
    if (reader.size() == 0)
        throw platform::RuntimeError(platform::ContentErrorNumber, Source,
                                     QStringLiteral("The passage file ") + quoted(fileName) +
                                         QStringLiteral(" is empty."));

    PassageResult result;
    // From here on a failure ends the reading quietly and what was shown stays.
    try {
        if (callbacks.started)
            callbacks.started(reader.size());
        const double lesson = platform::LeadingNumber(lessonNumber);
        qint64 offset = 0;
        // lineRead gets the raw length before cleaning, clamped to int. Lines skipped while
        // seeking the marker are cleaned but not expanded.
        auto take = [&](bool expand) {
            const QString raw = reader.readLine();
            if (callbacks.lineRead)
                callbacks.lineRead(
                    static_cast<int>(qMin<qsizetype>(raw.size(), std::numeric_limits<int>::max())));
            const QString cleaned = CleanLine(raw);
            return expand ? ExpandBookNames(cleaned) : cleaned;
        };
        while (!reader.atEnd()) {
            QString line = take(true);
            // A ">" anywhere in a line starts a skip to this lesson's own marker. Lines before the
            // first such line are shown like the rest.
            if (line.contains(QLatin1Char('>'))) {
                while (!IsSectionMarker(line, lesson)) {
                    if (reader.atEnd())
                        return result;
                    line = take(false);
                }
                // The marker line itself is never shown. A file that ends on or before it simply
                // ends the reading, with stoppedEarly left false.
                if (reader.atEnd())
                    return result;
                // The line after the marker goes straight to classification without being tested
                // for ">" again.
                line = take(true);
            }
            switch (ClassifyPassageLine(line)) {
            case PassageLineKind::Empty:
                break;
            case PassageLineKind::Heading: {
                PassageHeading heading;
                heading.number = ++result.headingCount;
                heading.key = QStringLiteral("item") + QString::number(heading.number);
                heading.text = line.startsWith(QLatin1Char('^')) ? line.mid(1) : line;
                heading.offset = offset;
                // The offset is taken before the heading adds itself: a first heading "Acts 2"
                // sits at 0 and moves the next to 10.
                offset += heading.text.size() + 4;
                if (callbacks.heading)
                    callbacks.heading(heading);
                break;
            }
            case PassageLineKind::Verse: {
                const PassageVerse verse = MakeVerse(line);
                // Split verses count the number field and text part the pane shows, not the padded
                // whole line: "16 And" adds 2 + 4 + 4 = 10.
                offset += (verse.hasNumberField ? verse.numberField.size() + verse.textPart.size()
                                                : verse.text.size()) +
                          4;
                if (callbacks.verse)
                    callbacks.verse(verse);
                break;
            }
            }
        }
    } catch (const platform::RuntimeError &e) {
        result.stoppedEarly = true;
        // Only these two exception kinds are caught. The heading count reached so far stays in the
        // result.
        result.reason = e.description();
    } catch (const std::exception &e) {
        result.stoppedEarly = true;
        result.reason = QString::fromLocal8Bit(e.what());
    }
    return result;
}

} // namespace workbook
