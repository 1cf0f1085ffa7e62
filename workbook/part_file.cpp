/*
 * Reads one lesson of a part file from the current folder into a LessonPart, raising
 * platform::RuntimeError with ContentErrorNumber for malformed or missing content. ReadLessonPart
 * splits the study key, then pulls cleaned lines through PartReader in a fixed order: the code and
 * title line, the study description, title lines up to the chosen lesson, the ">" section marker,
 * the introduction line, page and answer lines up to the "-" end line, and the two passage names.
 * The other functions build the caption and introduction and read the shared introduction and
 * conclusion files.
 */
#include "workbook/part_file.h"

#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "workbook/line_cleaner.h"

#include <QDir>

namespace workbook {

namespace {

const QString Source = QStringLiteral("ReadLessonPart");

// Marked noreturn so callers can raise inside an if without a following return or else.
[[noreturn]] void raiseContent(const QString &description) {
    throw platform::RuntimeError(platform::ContentErrorNumber, Source, description);
}

QString quoted(const QString &text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString inCurrentFolder(const QString &name) {
    return QDir(platform::CurrentFolder()).filePath(name);
}

// Reads the part file forward, line by line, each line through the cleaner; knows the file's
// name for the messages.
class PartReader {
public:
    // Opening fails by raising here, so every PartReader that exists has an open file.
    explicit PartReader(const QString &fileName) : m_name(fileName) {
        if (!m_reader.open(inCurrentFolder(fileName)))
            raiseContent(QStringLiteral("The part file ") + quoted(fileName) +
                         QStringLiteral(" could not be found or opened."));
    }
    bool atEnd() const { return m_reader.atEnd(); }
    // The next cleaned line; raises with what the reading was looking for when the file ends.
    QString next(const QString &lookingFor) {
        // Running out of lines is always an error, and the message says what line was still
        // expected, such as "the title line of lesson 3".
        if (m_reader.atEnd())
            raiseContent(QStringLiteral("The part file ") + quoted(m_name) + QStringLiteral(" ends before ") +
                         lookingFor + QLatin1Char('.'));
        return CleanLine(m_reader.readLine());
    }
    const QString &name() const { return m_name; }

private:
    QString m_name;
    platform::TextReader m_reader;
};

} // namespace

StudyKeyFields SplitStudyKey(const QString &studyKey) {
    // Split always yields at least one piece, so fields.at(0) exists even for an empty key.
    // "acts-1.dat:3" gives "acts-1.dat", "3" and lessonIndex 3.
    const QStringList fields = studyKey.split(QLatin1Char(':'));
    StudyKeyFields out;
    out.fileName = fields.at(0);
    const QString ofKey = QStringLiteral(" (study key ") + quoted(studyKey) + QLatin1Char(')');
    // Checked in this order, a key without ":" is reported before a bad number, and both before a
    // file outside the folder.
    if (fields.size() < 2)
        raiseContent(QStringLiteral("No lesson of the part file ") + quoted(out.fileName) +
                     QStringLiteral(" was chosen: the study key has no \":\"") + ofKey + QLatin1Char('.'));
    // The number text is kept as written because it later builds the ">" marker and the caption,
    // so "03" stays "03" there while lessonIndex is 3.
    out.lessonNumber = fields.at(1);
    bool ok = false;
    const int lesson = out.lessonNumber.toInt(&ok);
    if (!ok || lesson < 1)
        raiseContent(QStringLiteral("No lesson of the part file ") + quoted(out.fileName) +
                     QStringLiteral(" was chosen: ") + quoted(out.lessonNumber) +
                     QStringLiteral(" is not a lesson number") + ofKey + QLatin1Char('.'));
    out.lessonIndex = lesson;
    if (!platform::IsFileOfFolder(out.fileName))
        raiseContent(QStringLiteral("The part file ") + quoted(out.fileName) +
                     QStringLiteral(" is not a file of the study folder") + ofKey + QLatin1Char('.'));
    return out;
}

QString PartWord(const QString &partFileName) {
    return partFileName.contains(QLatin1String("-1")) ? QStringLiteral("One") : QStringLiteral("Two");
}

QString LessonCaption(const QString &lessonNumber, const QString &partWord, const QString &titleLine) {
    QString caption = QStringLiteral("Lesson ") + lessonNumber + QStringLiteral(", Part ") + partWord;
    if (titleLine.isEmpty())
        return caption;
    // "Faith/Works" gives "Lesson 3, Part One:  Faith   Works".
    const QStringList pieces = titleLine.split(QLatin1Char('/'));
    caption += QStringLiteral(":  ") + pieces.at(0);
    if (pieces.size() > 1)
        caption += QStringLiteral("   ") + pieces.at(1);
    return caption;
}

QList<IntroParagraph> IntroParagraphs(const QString &introLine) {
    QList<IntroParagraph> out;
    const QStringList pieces = introLine.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString text = pieces.at(i);
        bool bold = false;
        // Only the first paragraph is bold by default and only it is tested for "XXXX". The
        // replacement text does not start with "^", so the "^" rule then leaves it unchanged.
        if (i == 0) {
            bold = true;
            if (text.contains(QLatin1String("XXXX")))
                text = QStringLiteral("Scripture references as given.");
        }
        // "^Note" in any position becomes a bold "Note". Book names are expanded after the marker
        // is dropped.
        if (text.startsWith(QLatin1Char('^'))) {
            text.remove(0, 1);
            bold = true;
        }
        out.append({ExpandBookNames(text), bold});
    }
    return out;
}

int IntroPaneLength(const QList<IntroParagraph> &paragraphs) {
    qsizetype length = 0;
    for (const IntroParagraph &p : paragraphs)
        length += p.text.size() + 4;
    return static_cast<int>(qMin<qsizetype>(length, std::numeric_limits<int>::max()));
}

QStringList ReadIntroduction() {
    const QString name = QStringLiteral("introduction.txt");
    platform::TextReader reader;
    if (!reader.open(inCurrentFolder(name)))
        raiseContent(quoted(name) +
                     QStringLiteral(" could not be found or opened; the lesson's own introduction "
                                    "is short and is followed by it."));
    QStringList lines;
    while (!reader.atEnd())
        lines.append(ExpandBookNames(CleanLine(reader.readLine())));
    return lines;
}

QString ReadConclusion() {
    const QString name = QStringLiteral("conclusion.txt");
    platform::TextReader reader;
    if (!reader.open(inCurrentFolder(name)))
        raiseContent(quoted(name) + QStringLiteral(" could not be found or opened; its last line is the "
                                                   "lesson's conclusion page."));
    QString last;
    // Every line is cleaned and expanded, but only the last is kept.
    while (!reader.atEnd())
        last = ExpandBookNames(CleanLine(reader.readLine()));
    return last;
}

LessonPart ReadLessonPart(const QString &studyKey) {
    const StudyKeyFields key = SplitStudyKey(studyKey);
    LessonPart part;
    part.studyKey = studyKey;
    part.fileName = key.fileName;
    part.lessonNumber = key.lessonNumber;
    part.partWord = PartWord(key.fileName);

    PartReader file(key.fileName);
    const QString lesson = QStringLiteral("lesson ") + key.lessonNumber;

    const QString line1 = file.next(QStringLiteral("its first line"));
    const QStringList fields = line1.split(QLatin1Char(':'));
    if (fields.size() < 2)
        raiseContent(QStringLiteral("The first line of the part file ") + quoted(file.name()) +
                     QStringLiteral(" has no \":\" between the study code and the study title."));
    part.studyCode = fields.at(0);
    // Only the second ":" field becomes the title, and any further field is dropped.
    part.studyTitle = platform::TrimBlanks(fields.at(1));

    // Read and discarded only to move past the study description.
    file.next(QStringLiteral("the study description (line 2)"));
    QString line;
    // The lessonIndex-th line after the description is this lesson's title line: lesson 3 reads
    // three lines and keeps the last.
    for (int i = 0; i < key.lessonIndex; ++i)
        line = file.next(QStringLiteral("the title line of ") + lesson);
    part.titleLine = line;
    part.lessonCaption = LessonCaption(key.lessonNumber, part.partWord, part.titleLine);

    // The title line itself is the first line tested for the marker.
    const QString marker = QLatin1Char('>') + key.lessonNumber;
    while (!line.startsWith(marker))
        line = file.next(QStringLiteral("the section of ") + lesson +
                         QStringLiteral(" (a line beginning with ") + quoted(marker) + QLatin1Char(')'));

    part.introParagraphs = IntroParagraphs(file.next(QStringLiteral("the introduction line of ") + lesson));
    // One 100-character paragraph counts 104, below 120, so the whole of "introduction.txt" is
    // read in.
    part.appendIntroduction = IntroPaneLength(part.introParagraphs) < ShortIntroductionLength;
    if (part.appendIntroduction)
        part.introductionLines = ReadIntroduction();

    const QString endLineWanted =
        QStringLiteral("the end line of ") + lesson + QStringLiteral(" (a line beginning with \"-\")");
    const QString willVary = QStringLiteral("Answers will vary.");
    for (;;) {
        // Lines are expanded before they are tested, so the checks below see the expanded text.
        const QString taken = ExpandBookNames(file.next(endLineWanted));
        if (taken.startsWith(QLatin1Char('['))) {
            if (part.answers.isEmpty())
                raiseContent(QStringLiteral("The part file ") + quoted(file.name()) +
                             QStringLiteral(" has an answer line before the first question of ") + lesson +
                             QStringLiteral(": ") + quoted(taken));
            if (taken.size() < 2)
                raiseContent(QStringLiteral("The part file ") + quoted(file.name()) +
                             QStringLiteral(" has an answer line of the single character \"[\" in ") +
                             lesson + QLatin1Char('.'));
            // The answer replaces the last page's default with the text between the first and last
            // characters: "[Faith.]" gives "Faith.".
            part.answers.last() = taken.mid(1, taken.size() - 2);
        } else if (taken.size() >= 3 && !taken.startsWith(QLatin1Char('#'))) {
            part.pages.append(taken);
            part.answers.append(willVary);
        }
        if (taken.startsWith(QLatin1Char('-'))) {
            if (!taken.contains(QLatin1String("Congratulations"))) {
                // The ". " prefix makes SplitPageLine find the full stop at index 0, so the
                // conclusion page gets no caption and its text starts after the blank. Its answer
                // is empty.
                part.pages.append(QStringLiteral(". ") + ReadConclusion());
                part.answers.append(QString());
            }
            break;
        }
    }
    // The page bar counts pages in 16 bits.
    if (part.pages.size() > 32767)
        raiseContent(QStringLiteral("The part file ") + quoted(file.name()) +
                     QStringLiteral(" has more than 32767 pages in ") + lesson + QLatin1Char('.'));

    // The passage names follow the end line directly and stay unexpanded for PassageFileName.
    part.mainPassageName = file.next(QStringLiteral("the main passage name of ") + lesson);
    part.supplementalPassageName = file.next(QStringLiteral("the supplemental passage name of ") + lesson);
    return part;
}

} // namespace workbook
