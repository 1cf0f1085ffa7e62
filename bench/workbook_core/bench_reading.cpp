// Generates a 300-page lesson part with two 2,000-line passage files (half of all lines stored
// shifted) and 500 studies of 20 lessons in a temporary folder, then times reading them beside
// a bare read of the same files' bytes.

#include "catalogue/catalogue_reader.h"
#include "platform/cp1252.h"
#include "workbook/part_file.h"
#include "workbook/passage_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

QString shifted(const QString &text, char16_t shift) {
    const int distance = shift - u'a';
    QString out = QStringLiteral("!");
    for (QChar c : text)
        out += (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                   ? QChar(u'a' + (c.unicode() - u'a' + distance) % 26)
                   : c;
    return out + QChar(shift);
}

// Every other line is stored shifted, with shift characters running through the alphabet.
void writeContent(const QString &name, const QStringList &lines) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(name));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = (i % 2 == 1) ? shifted(lines.at(i), char16_t(u'a' + i % 26)) : lines.at(i);
        f.write(platform::encodeCp1252(line) + "\r\n");
    }
}

const QString PartKey = QStringLiteral("big-1.dat:1");
const QStringList PartFiles = {QStringLiteral("big-1.dat"), QStringLiteral("introduction.txt"),
                               QStringLiteral("conclusion.txt"), QStringLiteral("V-Main Passage"),
                               QStringLiteral("V-Supplemental Passage")};

QStringList passageLines() {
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

void generate() {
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
    writeContent(PartFiles.at(0), part);
    writeContent(PartFiles.at(1), {QStringLiteral("General introduction."), QStringLiteral("Second line.")});
    writeContent(PartFiles.at(2),
                 {QStringLiteral("Well done."), QStringLiteral("You have finished the lesson.")});
    writeContent(PartFiles.at(3), passageLines());
    writeContent(PartFiles.at(4), passageLines());

    for (int s = 0; s < 500; ++s) {
        QStringList study = {QStringLiteral("S%1:Study number %1").arg(s),
                             QStringLiteral("The description of study %1/in two parts").arg(s)};
        for (int l = 1; l <= 20; ++l)
            study << QStringLiteral("Lesson title %1/Subtitle").arg(l);
        study << QStringLiteral("-");
        for (int l = 1; l <= 20; ++l) {
            study << QStringLiteral(">%1").arg(l) << QStringLiteral("Introduction of the lesson, Jn. 1.");
            for (int q = 1; q <= 10; ++q)
                study << QStringLiteral("%1. A question of the lesson?").arg(q)
                      << QStringLiteral("[An answer.]");
            study << QStringLiteral("-") << QStringLiteral("Main") << QStringLiteral("Supp");
        }
        writeContent(QStringLiteral("study%1-1.dat").arg(s, 3, 10, QLatin1Char('0')), study);
    }
}

qint64 bareRead(const QStringList &names) {
    qint64 total = 0;
    for (const QString &name : names) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().size();
    }
    return total;
}

int readPart() {
    const workbook::LessonPart part = workbook::ReadLessonPart(PartKey);
    int shown = part.pageCount();
    workbook::PassageCallbacks cb;
    cb.heading = [&](const workbook::PassageHeading &) { ++shown; };
    cb.verse = [&](const workbook::PassageVerse &) { ++shown; };
    workbook::ReadPassage(part.mainPassageName, part.lessonNumber, cb);
    workbook::ReadPassage(part.supplementalPassageName, part.lessonNumber, cb);
    return shown;
}

qsizetype buildCatalogue() {
    return catalogue::CatalogueNodes(catalogue::ReadCatalogue()).size();
}

QStringList studyFiles() {
    return QDir::current().entryList({QStringLiteral("*-1.dat")}, QDir::Files);
}

void BM_ReadPartAndPassages(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readPart());
}
void BM_BareReadPartFiles(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRead(PartFiles));
}
void BM_BuildCatalogue(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(buildCatalogue());
}
void BM_BareReadCatalogueFiles(benchmark::State &state) {
    const QStringList names = studyFiles();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRead(names));
}
BENCHMARK(BM_ReadPartAndPassages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadPartFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadCatalogueFiles)->Unit(benchmark::kMillisecond);

// The median of a few runs, in milliseconds.
template <typename F> double medianMs(F &&f) {
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        qFatal("no temporary folder");
    generate();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const QStringList catalogueFiles = studyFiles();
    const double part = medianMs([] { benchmark::DoNotOptimize(readPart()); });
    const double partBare = medianMs([] { benchmark::DoNotOptimize(bareRead(PartFiles)); });
    const double cat = medianMs([] { benchmark::DoNotOptimize(buildCatalogue()); });
    const double catBare = medianMs([&] { benchmark::DoNotOptimize(bareRead(catalogueFiles)); });
    std::printf("lesson part + passages: %.3f ms, bare read of its files: %.3f ms, ratio %.2f (target 3)\n",
                part, partBare, part / partBare);
    std::printf(
        "catalogue of %lld studies: %.3f ms, bare read of its files: %.3f ms, ratio %.2f (target 3)\n",
        static_cast<long long>(catalogueFiles.size()), cat, catBare, cat / catBare);
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
