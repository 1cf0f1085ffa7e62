// The reader window's find on the King James text: from cmdOkay_Click to the page painted in the
// view, for the whole book of Psalms and for John 3:16, and beside each the page text alone.
//
// The text is taken from QM_BIBLE_DIR, else from the build's app folder; when it is not there, a
// text of the same size and shape is generated. Settings and notes go to a temporary folder.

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

std::unique_ptr<QTemporaryDir> generated;
frmBible *reader = nullptr;

// Verses of about the real length, wrapped at 70 characters, with a paragraph sign now and then.
void writeBook(const QString &path, const char *name, int chapters, int verses, int verseLength) {
    QByteArray out = QByteArray(name) + "\r\n";
    const QByteArray words = "and the LORD said unto them behold I will make thee a great nation ";
    int made = 0;
    for (int c = 1; c <= chapters; ++c) {
        const int inChapter = verses / chapters + (c <= verses % chapters ? 1 : 0);
        for (int v = 1; v <= inChapter; ++v, ++made) {
            out += QByteArray::number(c).rightJustified(3, '0') + ':' +
                   QByteArray::number(v).rightJustified(3, '0') + ' ' + (made % 7 == 0 ? "\xB6" : "");
            QByteArray text;
            while (text.size() < verseLength)
                text += words.mid((made * 13 + text.size()) % 40, 20);
            for (int at = 0; at < text.size(); at += 70)
                out += (at > 0 ? " " : "") + text.mid(at, 70) + "\r\n";
            out += "\r\n";
        }
    }
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(out);
}

QString bibleFolder() {
    QString dir = qEnvironmentVariable("QM_BIBLE_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(QM_DEFAULT_BIBLE_DIR);
    if (QFileInfo(dir + QStringLiteral("/kjv/kjv19")).size() > 0 &&
        QFileInfo(dir + QStringLiteral("/kjv/kjv43")).size() > 0)
        return dir;
    generated = std::make_unique<QTemporaryDir>();
    const QString g = generated->path();
    QDir(g).mkdir(QStringLiteral("kjv"));
    QByteArray index;
    for (int b = 1; b <= 66; ++b)
        index += b == 19   ? QByteArray("Psalms|150\r\n")
                 : b == 43 ? QByteArray("John|21\r\n")
                           : "Book" + QByteArray::number(b) + "|20\r\n";
    QFile f(g + QStringLiteral("/biblekjv.idx"));
    if (f.open(QIODevice::WriteOnly))
        f.write(index);
    f.close();
    writeBook(g + QStringLiteral("/kjv/kjv19"), "Psalms", 150, 2461, 95);
    writeBook(g + QStringLiteral("/kjv/kjv43"), "John", 21, 879, 112);
    std::fprintf(stderr, "No King James text in %s: using a generated text of the same shape.\n",
                 qPrintable(dir));
    return g;
}

// Find Verse with the reference in the box, until the view has painted the page.
void findInWindow(benchmark::State &state, const char *reference) {
    const QString ref = QString::fromLatin1(reference);
    for (auto _ : state) {
        reader->txtVerse->setText(ref);
        reader->cmdOkay_Click();
        reader->Text1->viewport()->repaint();
    }
    if (!reader->Text1->toPlainText().contains(QStringLiteral("1")))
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
    platform::SetProgramFolder(bibleFolder());

    frmBible form;
    reader = &form;
    form.Show();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.Unload();
    return 0;
}
