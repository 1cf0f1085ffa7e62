// Saving and reading one answer in a settings store that already holds the answers of 40 lesson
// parts of 30 pages each (about 400 KB), as a user who has worked through several studies has.

#include "platform/settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString section(int part) {
    return QStringLiteral("study%1-%2.dat:%3").arg(part / 4).arg(part % 2 + 1).arg(part % 10 + 1);
}

QString answer(int page, int round) {
    QString text = QStringLiteral("Answer %1, round %2: ").arg(page).arg(round);
    while (text.size() < 300)
        text += QStringLiteral("grace and truth came through him, \r\n");
    return text;
}

void fillStore() {
    for (int part = 0; part < 40; ++part)
        for (int page = 1; page <= 30; ++page)
            if (!platform::SaveSetting(platform::appName(), section(part), QStringLiteral("Page%1").arg(page),
                                       answer(page, 0)))
                qFatal("the store could not be filled");
}

void BM_SaveChangedAnswer(benchmark::State &state) {
    int round = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::SaveSetting(platform::appName(), section(7), QStringLiteral("Page12"), answer(12, round++)));
}
void BM_SaveUnchangedAnswer(benchmark::State &state) {
    const QString same = answer(13, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::SaveSetting(platform::appName(), section(7), QStringLiteral("Page13"), same));
}
void BM_ReadAnswer(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::GetSetting(platform::appName(), section(7), QStringLiteral("Page14")));
}
BENCHMARK(BM_SaveChangedAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnchangedAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAnswer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // A store of its own, never the user's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    fillStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
