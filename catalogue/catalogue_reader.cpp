/*
 * Reads a study catalogue from the Part One files of a folder and flattens it into tree nodes.
 * StudyFileNames picks and orders the files, ReadStudy reads the head of each, and ReadCatalogue
 * joins the two; StudyNodes and CatalogueNodes then turn each study into a study node followed by
 * three nodes per lesson, linked through their keys, with PartTwoFileName supplying the Part Two
 * keys. A file that cannot be read or ends early never stops the catalogue: its study is kept and
 * carries the problem.
 */
#include "catalogue/catalogue_reader.h"

#include "platform/files.h"
#include "platform/textfile.h"
#include "workbook/line_cleaner.h"
#include "workbook/module1.h"

#include <QDir>
#include <algorithm>

namespace catalogue {

namespace {

// An empty folder stands for the current folder in every reader below.
QString folderOrCurrent(const QString &folder) {
    return folder.isEmpty() ? platform::CurrentFolder() : folder;
}

// Shared by the listing, which matches it ignoring case, and PartTwoFileName, which tries the
// exact case first.
const QLatin1String PartOneEnding("-1.dat");

} // namespace

QString CleanCatalogueLine(const QString &line) {
    using namespace workbook::cleaning;
    return Normalise(DecodeShiftedLine(line, false), {false, false});
}

QStringList StudyFileNames(const QString &folder) {
    const QDir dir(folderOrCurrent(folder));
    QStringList names;
    // The ending is matched without regard to case, so that a study copied from a disk that
    // ignores case ("ACTS-1.DAT") is still listed; the files are opened by their names as they stand.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Readable, QDir::NoSort);
    for (const QString &name : entries)
        if (name.endsWith(PartOneEnding, Qt::CaseInsensitive) && !name.contains(QLatin1Char(':')))
            names.append(name);
    // Names equal apart from case are ordered by a case-sensitive comparison, so the order is
    // total: "ACTS-1.dat" comes before "acts-1.dat" because 'A' sorts before 'a'.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

CatalogueStudy ReadStudy(const QString &fileName, const QString &folder) {
    CatalogueStudy study;
    study.fileName = fileName;
    platform::TextReader reader;
    // A study that cannot be opened still gets a node: its file name as the text and the problem
    // as its description.
    if (!reader.open(QDir(folderOrCurrent(folder)).filePath(fileName))) {
        study.text = fileName;
        study.problem =
            QStringLiteral("The study file \"") + fileName + QStringLiteral("\" could not be opened.");
        study.description = study.problem;
        return study;
    }
    const QString endsEarly = QStringLiteral("The study file \"") + fileName +
                              QStringLiteral("\" ends before the line beginning with \"-\" that closes its "
                                             "list of lessons.");
    if (reader.atEnd()) {
        study.text = fileName;
        study.problem = endsEarly;
        study.description = endsEarly;
        return study;
    }
    study.text = CleanCatalogueLine(reader.readLine());
    // A file of one line keeps its cleaned first line but has an empty description and no lessons.
    if (reader.atEnd()) {
        study.problem = endsEarly;
        return study;
    }
    study.description = CleanCatalogueLine(reader.readLine()).replace(QLatin1Char('/'), QLatin1Char(' '));
    for (;;) {
        if (reader.atEnd()) {
            study.problem = endsEarly;
            return study;
        }
        QString title = CleanCatalogueLine(reader.readLine());
        // The closing "-" line is not a lesson; the loop ends there without reading on.
        if (title.startsWith(QLatin1Char('-')))
            return study;
        // Only one trailing slash is dropped, so "Faith/" becomes "Faith" and "Faith//" becomes
        // "Faith/".
        if (title.endsWith(QLatin1Char('/')))
            title.chop(1);
        study.lessonTitles.append(title);
    }
}

QString PartTwoFileName(const QString &partOneFileName) {
    // An exact match replaces every occurrence, so "ACTS-1.dat" gives "ACTS-2.dat".
    if (partOneFileName.contains(PartOneEnding)) {
        QString name = partOneFileName;
        return name.replace(PartOneEnding, QLatin1String("-2.dat"));
    }
    // "-1.dat" in other capitals: keep them, so the Part Two keys differ from the Part One keys.
    if (partOneFileName.endsWith(PartOneEnding, Qt::CaseInsensitive)) {
        // at points at the '-', so "ACTS-1.DAT" gives "ACTS" + "-2" + ".DAT", keeping the
        // extension's capitals.
        const qsizetype at = partOneFileName.size() - PartOneEnding.size();
        return partOneFileName.left(at) + QStringLiteral("-2") + partOneFileName.mid(at + 2);
    }
    // Without the ending the name is returned unchanged, so Part Two keys would equal the Part One
    // keys.
    return partOneFileName;
}

QList<CatalogueNode> StudyNodes(const CatalogueStudy &study) {
    QList<CatalogueNode> nodes;
    nodes.reserve(1 + 3 * study.lessonTitles.size());
    CatalogueNode studyNode;
    studyNode.kind = CatalogueNode::Kind::Study;
    studyNode.key = study.fileName;
    studyNode.text = study.text;
    studyNode.image = 4;
    studyNode.bold = true;
    studyNode.backColor = Module1::PanelColour;
    studyNode.tag = study.description;
    nodes.append(studyNode);

    const QString partTwo = PartTwoFileName(study.fileName);
    // For lesson 3 of "ACTS-1.dat" the keys are "ACTS-1.dat3" for the lesson, "ACTS-1.dat:3" for
    // Part One and "ACTS-2.dat:3" for Part Two; file names never hold ':', so lesson and part keys
    // cannot collide.
    for (qsizetype i = 0; i < study.lessonTitles.size(); ++i) {
        const QString n = QString::number(i + 1);
        CatalogueNode lesson;
        lesson.kind = CatalogueNode::Kind::Lesson;
        lesson.key = study.fileName + n;
        lesson.parentKey = study.fileName;
        lesson.text = QStringLiteral("Lesson ") + n + QStringLiteral(": ") + study.lessonTitles.at(i);
        lesson.image = 3;
        lesson.backColor = Module1::PanelColour;
        nodes.append(lesson);

        CatalogueNode one;
        one.kind = CatalogueNode::Kind::PartOne;
        one.key = study.fileName + QLatin1Char(':') + n;
        one.parentKey = lesson.key;
        one.text = QStringLiteral("Part One");
        one.backColor = Module1::PanelColour;
        nodes.append(one);

        // A copy of Part One, so it shares the parent lesson, the colour and the image 0 (no
        // picture).
        CatalogueNode two = one;
        two.kind = CatalogueNode::Kind::PartTwo;
        two.key = partTwo + QLatin1Char(':') + n;
        two.text = QStringLiteral("Part Two");
        nodes.append(two);
    }
    return nodes;
}

QList<CatalogueStudy> ReadCatalogue(const QString &folder) {
    QList<CatalogueStudy> studies;
    const QStringList names = StudyFileNames(folder);
    studies.reserve(names.size());
    for (const QString &name : names)
        studies.append(ReadStudy(name, folder));
    return studies;
}

QList<CatalogueNode> CatalogueNodes(const QList<CatalogueStudy> &studies) {
    // Counts the nodes first, one per study plus three per lesson, so the list is reserved once.
    qsizetype total = 0;
    for (const CatalogueStudy &study : studies)
        total += 1 + 3 * study.lessonTitles.size();
    QList<CatalogueNode> nodes;
    nodes.reserve(total);
    for (const CatalogueStudy &study : studies)
        for (CatalogueNode &node : StudyNodes(study))
            nodes.append(std::move(node));
    return nodes;
}

bool WelcomeVideoAvailable() {
    // Looked up in the program's folder, not in the catalogue folder or the current one.
    return Module1::FileExists(QDir(platform::ProgramFolder()).filePath(WelcomeVideoFileName()));
}

} // namespace catalogue
