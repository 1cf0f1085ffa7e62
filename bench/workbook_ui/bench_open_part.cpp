// Opens a generated 300-page lesson part, whose two passage files hold 2,000 lines each (half of
// all lines stored shifted), in the workbook window offscreen: from SetStudy to the first page
// shown. Beside it, the reading alone, so that the cost of the widgets shows.

#include "platform/cp1252.h"
#include "workbook/frm_answer.h"
#include "workbook/frm_main.h"
#include "workbook/part_file.h"
#include "workbook/passage_file.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QString PartKey = QStringLiteral("big-1.dat:1");

QString shifted(const QString &text, char16_t shift) {
    const int distance = shift - u'a';
    QString out = QStringLiteral("!");
    for (QChar c : text)
        out += (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                   ? QChar(u'a' + (c.unicode() - u'a' + distance) % 26)
                   : c;
    return out + QChar(shift);
}

// Every other line is stored shifted.
void writeContent(const QString &name, const QStringList &lines) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(name));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = (i % 2 == 1) ? shifted(lines.at(i), char16_t(u'a' + i % 26)) : lines.at(i);
        f.write(platform::encodeCp1252(line) + "\r\n");
    }
}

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
    writeContent(QStringLiteral("big-1.dat"), part);
    writeContent(QStringLiteral("introduction.txt"),
                 {QStringLiteral("General introduction."), QStringLiteral("More.")});
    writeContent(QStringLiteral("conclusion.txt"), {QStringLiteral("Well done.")});
    writeContent(QStringLiteral("V-Main Passage"), passageLines());
    writeContent(QStringLiteral("V-Supplemental Passage"), passageLines());
}

int readAlone() {
    const workbook::LessonPart part = workbook::ReadLessonPart(PartKey);
    int shown = part.pageCount();
    workbook::PassageCallbacks cb;
    cb.heading = [&](const workbook::PassageHeading &) { ++shown; };
    cb.verse = [&](const workbook::PassageVerse &) { ++shown; };
    workbook::ReadPassage(part.mainPassageName, part.lessonNumber, cb);
    workbook::ReadPassage(part.supplementalPassageName, part.lessonNumber, cb);
    return shown;
}

// One opening, timed from SetStudy until the window shows its first page; the window is closed
// and destroyed outside the time.
double openOnce() {
    frmAnswer answer;
    frmMain main(answer);
    QElapsedTimer t;
    t.start();
    main.SetStudy(PartKey);
    main.Show();
    const double ms = t.nsecsElapsed() / 1e6;
    if (!main.LoadError().isEmpty() || !main.MainWindow() || !main.MainWindow()->isVisible())
        qFatal("the part did not open: %s", qPrintable(main.LoadError()));
    main.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return ms;
}

void BM_OpenPartInWindow(benchmark::State &state) {
    for (auto _ : state) {
        const double ms = openOnce();
        state.SetIterationTime(ms / 1000);
    }
}
void BM_ReadPartAlone(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readAlone());
}
BENCHMARK(BM_OpenPartInWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPartAlone)->Unit(benchmark::kMillisecond);

template <typename F> double medianMs(F &&f) {
    std::vector<double> times;
    for (int i = 0; i < 9; ++i)
        times.push_back(f());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    // Offscreen, with a settings store of its own: the window stores the page it shows.
    QTemporaryDir settings;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        qFatal("no temporary folder");
    generate();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double window = medianMs(openOnce);
    const double alone = medianMs([] {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(readAlone());
        return t.nsecsElapsed() / 1e6;
    });
    std::printf("open the 300-page part in the window: %.1f ms (target 150), reading alone: %.1f ms\n",
                window, alone);
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
