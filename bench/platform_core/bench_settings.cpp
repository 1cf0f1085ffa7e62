// Saving and reading one answer in a settings store that already holds many answers: 40 lesson
// parts of 30 pages each (about 400 KB), as a user who has worked through several studies has, and
// ten times that (about 4 MB), a store that years of use may reach. The argument of each benchmark
// is the number of lesson parts.

#include "platform/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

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

// One store per size, each in a folder of its own, filled once. QSettings writes the same format
// and fills a large store far faster than thousands of single saves.
void useStore(int parts) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> stores;
    std::unique_ptr<QTemporaryDir> &folder = stores[parts];
    const bool fresh = !folder;
    if (fresh)
        folder = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", folder->path().toLocal8Bit());
    if (!fresh)
        return;
    const QString path = platform::SettingsFilePath(platform::appName());
    {
        QSettings filler(path, QSettings::IniFormat);
        for (int part = 0; part < parts; ++part)
            for (int page = 1; page <= 30; ++page)
                filler.setValue(section(part) + QStringLiteral("/Page%1").arg(page), answer(page, 0));
        filler.sync();
        if (filler.status() != QSettings::NoError)
            qFatal("the store could not be filled");
    }
    // One save through the store, so that the file is in the shape the store leaves it in.
    if (!platform::SaveSetting(platform::appName(), section(7), QStringLiteral("Page11"), answer(11, 1)))
        qFatal("the store could not be saved");
}

void countStoreSize(benchmark::State &state) {
    state.counters["store_KB"] =
        double(QFileInfo(platform::SettingsFilePath(platform::appName())).size()) / 1000;
}

void BM_SaveChangedAnswer(benchmark::State &state) {
    useStore(int(state.range(0)));
    int round = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::SaveSetting(platform::appName(), section(7),
                                                       QStringLiteral("Page12"), answer(12, round++)));
    countStoreSize(state);
}
void BM_SaveUnchangedAnswer(benchmark::State &state) {
    useStore(int(state.range(0)));
    const QString same = answer(13, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::SaveSetting(platform::appName(), section(7), QStringLiteral("Page13"), same));
    countStoreSize(state);
}
void BM_ReadAnswer(benchmark::State &state) {
    useStore(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::GetSetting(platform::appName(), section(7), QStringLiteral("Page14")));
    countStoreSize(state);
}
BENCHMARK(BM_SaveChangedAnswer)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnchangedAnswer)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAnswer)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
