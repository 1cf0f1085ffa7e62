// Generates a 300-page lesson part with two 2,000-line passage files (half of all lines stored
// shifted) and 500 studies of 20 lessons in a temporary folder, then times reading them beside
// a bare read of the same files' bytes.

#include "bench/common/generated_part.h"
#include "catalogue/catalogue_reader.h"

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

// Writes the shared lesson part, then 500 study files into the current folder, which main has
// already made the temporary one. Each study has 2 head lines, 20 lesson titles and a "-". Each
// lesson then adds a marker, an introduction, 10 question and answer pairs and three closing
// lines, so a study has 23 + 20 × 25 = 523 lines.
void generate() {
    bench::WriteGeneratedPart();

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
        // The number is padded to three digits, so study 7 is written as "study007-1.dat"; every
        // name ends in "-1.dat", the pattern studyFiles lists.
        bench::WriteContent(QStringLiteral("study%1-1.dat").arg(s, 3, 10, QLatin1Char('0')), study);
    }
}

// This is the baseline the ratios divide by: every file's bytes pulled in with no parsing. A file
// that does not open adds nothing, and the byte total is returned so that DoNotOptimize keeps each
// read.
qint64 bareRead(const QStringList &names) {
    qint64 total = 0;
    for (const QString &name : names) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().size();
    }
    return total;
}

// Returning the node count makes the timed result depend on the whole catalogue.
qsizetype buildCatalogue() {
    return catalogue::CatalogueNodes(catalogue::ReadCatalogue()).size();
}

QStringList studyFiles() {
    return QDir::current().entryList({QStringLiteral("*-1.dat")}, QDir::Files);
}

void BM_ReadPartAndPassages(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::ReadGeneratedPart());
}
void BM_BareReadPartFiles(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRead(bench::PartFiles));
}
void BM_BuildCatalogue(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(buildCatalogue());
}
void BM_BareReadCatalogueFiles(benchmark::State &state) {
    // The names are listed once, before the loop, so the folder listing is not part of the timed
    // bare read.
    const QStringList names = studyFiles();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRead(names));
}
BENCHMARK(BM_ReadPartAndPassages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadPartFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadCatalogueFiles)->Unit(benchmark::kMillisecond);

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

    // After the library's runs, each of the four is timed again through MedianMs and printed as a
    // ratio of parsed to bare time, beside the target of 3.
    const QStringList catalogueFiles = studyFiles();
    const double part = bench::MedianMs([] { benchmark::DoNotOptimize(bench::ReadGeneratedPart()); });
    const double partBare = bench::MedianMs([] { benchmark::DoNotOptimize(bareRead(bench::PartFiles)); });
    const double cat = bench::MedianMs([] { benchmark::DoNotOptimize(buildCatalogue()); });
    const double catBare = bench::MedianMs([&] { benchmark::DoNotOptimize(bareRead(catalogueFiles)); });
    std::printf("lesson part + passages: %.3f ms, bare read of its files: %.3f ms, ratio %.2f (target 3)\n",
                part, partBare, part / partBare);
    std::printf(
        "catalogue of %lld studies: %.3f ms, bare read of its files: %.3f ms, ratio %.2f (target 3)\n",
        static_cast<long long>(catalogueFiles.size()), cat, catBare, cat / catBare);
    // Leaves the temporary folder before `folder` is destroyed at return and removes it, so the
    // folder being removed is not the working directory.
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
