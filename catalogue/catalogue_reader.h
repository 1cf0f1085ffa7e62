#pragma once

#include "workbook/module1.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace catalogue {

// The catalogue's reduced line cleaner: the shifted-line decoding, then "//" to "/", doubled
// CR LF pairs to one, tabs to blanks. Unlike the workbook's cleaner it keeps runs of blanks,
// does not trim and never yields to the event loop.
QString CleanCatalogueLine(const QString &line);

// One node of the catalogue tree, in the order the tree adds them (a study, then per lesson its
// lesson node, Part One node and Part Two node). A node whose parentKey is empty is at the top
// level. Every node starts collapsed.
struct CatalogueNode {
    enum class Kind { Study, Lesson, PartOne, PartTwo };
    Kind kind = Kind::Study;
    QString key;       // study: file; lesson: file + n; parts: the StudyKey (file ":" n)
    QString parentKey; // empty for a study
    QString text;
    int image = 0;     // picture of the tree's image list, from 1; 0: none (study 4, lesson 3)
    bool bold = false; // only study nodes
    QString tag;       // study: the description ("/" shown as " "); empty for the others
    quint32 backColor = Module1::PanelColour; // 0x00BBGGRR
};

// One study of the catalogue, as read from its Part One file.
struct CatalogueStudy {
    QString fileName;    // bare
    QString text;        // line 1 as cleaned (study code, ":" and title)
    QString description; // line 2 with every "/" replaced by " "
    QStringList lessonTitles;
    // Empty when the file was read to its "-" line. Otherwise what went wrong: the file could
    // not be opened (the study is listed by its file name with this as its description), or it
    // ends before the "-" line (the study is listed with the lessons read so far).
    QString problem;
};

// The names of the "*-1.dat" files in the folder (the current folder when empty), in ascending
// order of name without regard to case. Names holding ":" are left out: they would make
// StudyKeys ambiguous.
QStringList StudyFileNames(const QString &folder = QString());

// Reads the head of one Part One file (line 1, line 2, the lesson titles up to the first line
// beginning with "-") from the folder (the current folder when empty). Never raises: a file that
// cannot be read fills `problem`.
CatalogueStudy ReadStudy(const QString &fileName, const QString &folder = QString());

// The Part Two file of a Part One file name: every "-1.dat" replaced by "-2.dat"; a name that
// ends in "-1.dat" only in other capitals keeps them ("ACTS-1.DAT" gives "ACTS-2.DAT").
QString PartTwoFileName(const QString &partOneFileName);

// The tree's nodes for one study, in the order they are added.
QList<CatalogueNode> StudyNodes(const CatalogueStudy &study);

// Every study of the folder (the current folder when empty), in list order.
QList<CatalogueStudy> ReadCatalogue(const QString &folder = QString());
// The nodes of the whole tree, in the order they are added.
QList<CatalogueNode> CatalogueNodes(const QList<CatalogueStudy> &studies);

// "Welcome &Video..." is enabled when the video file lies in the program's own folder.
bool WelcomeVideoAvailable();
inline QString WelcomeVideoFileName() {
    return QStringLiteral("quillmarsden.wmv");
}

} // namespace catalogue
