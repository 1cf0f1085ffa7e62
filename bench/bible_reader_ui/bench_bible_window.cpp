// The reader window's find on the King James text: from cmdOkay_Click to the page painted in the
// view, for the whole book of Psalms and for John 3:16, and beside each the page text alone.
//
// The text is taken from QM_BIBLE_DIR, else from the build's app folder; when it is not there, a
// text of the same size and shape is generated. Settings and notes go to a temporary folder.

#include "bench/common/bible_text.h"
#include "bible_reader/frm_bible.h"
#include "bible_reader/reader_page.h"
#include "platform/files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

frmBible *reader = nullptr;

// Find Verse with the reference in the box, until the view has painted the page.
void findInWindow(benchmark::State &state, const char *reference) {
    const QString ref = QString::fromLatin1(reference);
    for (auto _ : state) {
        reader->txtVerse->setText(ref);
        reader->cmdOkay_Click();
        reader->webPage->viewport()->repaint();
    }
    if (!reader->webPage->toPlainText().contains(QStringLiteral("1")))
        state.SkipWithError("the page was not shown");
}

// The page text alone, as the find builds it.
void pageTextOnly(benchmark::State &state, const char *reference) {
    const QString ref = QString::fromLatin1(reference);
    for (auto _ : state) {
        bible::ReaderState s;
        const bible::FindResult r = bible::Find(s, ref);
        if (!r.found) {
            state.SkipWithError("book not found");
            return;
        }
        benchmark::DoNotOptimize(r.pageBytes.constData());
    }
}

void BM_WindowFind_Psalms(benchmark::State &s) {
    findInWindow(s, "Psalms");
}
void BM_PageText_Psalms(benchmark::State &s) {
    pageTextOnly(s, "Psalms");
}
void BM_WindowFind_John3_16(benchmark::State &s) {
    findInWindow(s, "John 3:16");
}
void BM_PageText_John3_16(benchmark::State &s) {
    pageTextOnly(s, "John 3:16");
}
BENCHMARK(BM_WindowFind_Psalms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageText_Psalms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFind_John3_16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageText_John3_16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Never touch the user's own settings or notes, and need no display.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    QDir(home.path()).mkpath(QStringLiteral("data"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmarsden"));
    QApplication::setApplicationName(QStringLiteral("Quillmarsden"));
    platform::SetProgramFolder(bench::BibleFolder());

    frmBible form;
    reader = &form;
    form.Show();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.Unload();
    return 0;
}
