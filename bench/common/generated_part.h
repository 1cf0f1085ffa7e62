#pragma once

// The generated lesson part that the reading and window benchmarks share: 300 pages with an
// answer each, and two passage files of 2,000 lines, every other line of every file stored
// shifted. Written into the current folder.

#include "platform/cp1252.h"
#include "workbook/part_file.h"
#include "workbook/passage_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace bench {

inline const QString PartKey = QStringLiteral("big-1.dat:1");
inline const QStringList PartFiles = {QStringLiteral("big-1.dat"), QStringLiteral("introduction.txt"),
                                      QStringLiteral("conclusion.txt"), QStringLiteral("V-Main Passage"),
                                      QStringLiteral("V-Supplemental Passage")};

inline QString Shifted(const QString &text, char16_t shift) {
    const int distance = shift - u'a';
    QString out = QStringLiteral("!");
    for (QChar c : text)
        out += (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                   ? QChar(u'a' + (c.unicode() - u'a' + distance) % 26)
                   : c;
    return out + QChar(shift);
}

// Every other line is stored shifted, with shift characters running through the alphabet.
inline void WriteContent(const QString &name, const QStringList &lines) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(name));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = (i % 2 == 1) ? Shifted(lines.at(i), char16_t(u'a' + i % 26)) : lines.at(i);
        f.write(platform::encodeCp1252(line) + "\r\n");
    }
}

inline QStringList PassageLines() {
    QStringList lines;
    for (int i = 0; i < 2000; ++i) {
        if (i % 25 == 0)
            lines << QStringLiteral("^John %1:1-25").arg(i / 25 + 1);
        else
            lines << QStringLiteral(
                         "%1 For God so loved the world, that he gave his only begotten Son, Jn. 3.")
                         .arg(i % 25);
    }
    return lines;
}

inline void WriteGeneratedPart() {
    QStringList part = {QStringLiteral("BIG:A Big Study"),
                        QStringLiteral("A description/with two parts"),
                        QStringLiteral("The only lesson/A long one"),
                        QStringLiteral("-"),
                        QStringLiteral(">1"),
                        QStringLiteral("Read Jn. 3 and Rom. 8/^Note this well/Then read on")};
    for (int page = 1; page <= 300; ++page) {
        part << QStringLiteral("%1. What does Ps. %1 say about the way of the righteous and the wicked?")
                    .arg(page);
        part << QStringLiteral("[The publisher's answer to question %1, see Prov. 3:5.]").arg(page);
    }
    part << QStringLiteral("-The end") << QStringLiteral("Main Passage")
         << QStringLiteral("Supplemental Passage");
    WriteContent(PartFiles.at(0), part);
    WriteContent(PartFiles.at(1), {QStringLiteral("General introduction."), QStringLiteral("Second line.")});
    WriteContent(PartFiles.at(2),
                 {QStringLiteral("Well done."), QStringLiteral("You have finished the lesson.")});
    WriteContent(PartFiles.at(3), PassageLines());
    WriteContent(PartFiles.at(4), PassageLines());
}

// The part and both passages read as the workbook's load reads them, without a window.
inline int ReadGeneratedPart() {
    const workbook::LessonPart part = workbook::ReadLessonPart(PartKey);
    int shown = part.pageCount();
    workbook::PassageCallbacks cb;
    cb.heading = [&](const workbook::PassageHeading &) { ++shown; };
    cb.verse = [&](const workbook::PassageVerse &) { ++shown; };
    workbook::ReadPassage(part.mainPassageName, part.lessonNumber, cb);
    workbook::ReadPassage(part.supplementalPassageName, part.lessonNumber, cb);
    return shown;
}

// The median of what a few runs of f report.
template <typename F> double MedianOf(F &&f, int runs) {
    std::vector<double> values;
    for (int i = 0; i < runs; ++i)
        values.push_back(f());
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of a few runs of f, in milliseconds.
template <typename F> double MedianMs(F &&f, int runs = 15) {
    return MedianOf(
        [&f] {
            QElapsedTimer t;
            t.start();
            f();
            return t.nsecsElapsed() / 1e6;
        },
        runs);
}

} // namespace bench
