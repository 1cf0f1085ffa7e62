// Opens a generated 300-page lesson part, whose two passage files hold 2,000 lines each (half of
// all lines stored shifted), in the workbook window offscreen: from SetStudy to the first page
// shown. Beside it, the reading alone, so that the cost of the widgets shows.

#include "bench/common/generated_part.h"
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

// One opening, timed from SetStudy until the window shows its first page; the window is closed
// and destroyed outside the time.
double openOnce() {
    frmAnswer answer;
    frmMain main(answer);
    QElapsedTimer t;
    t.start();
    main.SetStudy(bench::PartKey);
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
        benchmark::DoNotOptimize(bench::ReadGeneratedPart());
}
BENCHMARK(BM_OpenPartInWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPartAlone)->Unit(benchmark::kMillisecond);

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
    bench::WriteGeneratedPart();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double window = bench::MedianOf(openOnce, 9);
    const double alone = bench::MedianMs([] { benchmark::DoNotOptimize(bench::ReadGeneratedPart()); }, 9);
    std::printf("open the 300-page part in the window: %.1f ms (target 150), reading alone: %.1f ms\n",
                window, alone);
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
