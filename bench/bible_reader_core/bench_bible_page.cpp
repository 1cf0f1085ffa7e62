// The reader page from the reference to the finished page text, beside a bare read of the same
// book file, and CStringBuilder.Append beside QString::append.
//
// The King James text is taken from QM_BIBLE_DIR, else from the build's app folder; when it is not
// there, a text of the same size and shape is generated in a temporary folder.

#include "bible_reader/bible_files.h"
#include "bible_reader/cstringbuilder.h"
#include "bible_reader/reader_page.h"
#include "platform/cp1252.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<QTemporaryDir> generated;

// Psalms: 150 chapters, 2461 verses, about 254 KB; John: 21 chapters, 879 verses, about 107 KB;
// verses wrapped at about 70 characters, CR LF line ends, a paragraph sign now and then.
void writeBook(const QString &path, const QString &name, int chapters, int verses, int verseLength) {
    QByteArray out = name.toLatin1() + "\r\n";
    const QByteArray words = "and the LORD said unto them behold I will make thee a great nation ";
    int made = 0;
    for (int c = 1; c <= chapters; ++c) {
        const int inChapter = verses / chapters + (c <= verses % chapters ? 1 : 0);
        for (int v = 1; v <= inChapter; ++v, ++made) {
            out += QByteArray::number(c).rightJustified(3, '0') + ':' +
                   QByteArray::number(v).rightJustified(3, '0') + ' ';
            if (made % 7 == 0)
                out += "\xB6 ";
            QByteArray text;
            while (text.size() < verseLength)
                text += words.mid((made * 13 + text.size()) % 40, 20);
            for (int at = 0; at < text.size(); at += 70) {
                if (at > 0)
                    out += ' ';
                out += text.mid(at, 70) + "\r\n";
            }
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
        if (b == 19)
            index += "Psalms|150\r\n";
        else if (b == 43)
            index += "John|21\r\n";
        else
            index += "Book" + QByteArray::number(b) + "|20\r\n";
    QFile f(g + QStringLiteral("/biblekjv.idx"));
    if (f.open(QIODevice::WriteOnly))
        f.write(index);
    f.close();
    writeBook(g + QStringLiteral("/kjv/kjv19"), QStringLiteral("Psalms"), 150, 2461, 95);
    writeBook(g + QStringLiteral("/kjv/kjv43"), QStringLiteral("John"), 21, 879, 112);
    std::fprintf(stderr, "No King James text in %s: using a generated text of the same shape.\n",
                 qPrintable(dir));
    return g;
}

void pageFromReference(benchmark::State &state, const char *reference) {
    const QString ref = QString::fromLatin1(reference);
    qint64 bytes = 0;
    for (auto _ : state) {
        bible::ReaderState reader;
        const bible::FindResult r = bible::Find(reader, ref);
        if (!r.found) {
            state.SkipWithError("book not found");
            return;
        }
        bytes = r.pageBytes.size();
        benchmark::DoNotOptimize(r.pageBytes.constData());
    }
    state.counters["page_bytes"] = double(bytes);
}

void bareRead(benchmark::State &state, int book) {
    const QString path = bible::BookTextPath(QStringLiteral("kjv"), book);
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no book file");
            return;
        }
        const QString text = platform::decodeCp1252(f.readAll());
        benchmark::DoNotOptimize(text.constData());
    }
}

const QString piece = QStringLiteral("For God so loved the world, that he gave");

void builderAppend(benchmark::State &state) {
    for (auto _ : state) {
        CStringBuilder b;
        for (int i = 0; i < 100000; ++i)
            b.Append(piece);
        benchmark::DoNotOptimize(b.Length());
    }
}

void qstringAppend(benchmark::State &state) {
    for (auto _ : state) {
        QString s;
        for (int i = 0; i < 100000; ++i)
            s.append(piece);
        benchmark::DoNotOptimize(s.constData());
    }
}

// Keeps each benchmark's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv) {
    platform::SetProgramFolder(bibleFolder());

    benchmark::RegisterBenchmark("page/Psalms", pageFromReference, "Psalms")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_read/Psalms", bareRead, 19)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("page/John 3", pageFromReference, "John 3")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("page/John 3:16", pageFromReference, "John 3:16")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_read/John", bareRead, 43)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("append/CStringBuilder", builderAppend)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("append/QString", qstringAppend)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ratio = [&reporter](const char *a, const char *b, double target) {
        const auto x = reporter.times.find(a), y = reporter.times.find(b);
        if (x == reporter.times.end() || y == reporter.times.end() || y->second <= 0)
            return;
        const double r = x->second / y->second;
        std::printf("%-24s / %-24s = %5.2fx  (target %.1fx: %s)\n", a, b, r, target,
                    r <= target ? "met" : "MISSED");
    };
    ratio("page/Psalms", "bare_read/Psalms", 3.0);
    ratio("page/John 3", "bare_read/John", 3.0);
    ratio("page/John 3:16", "bare_read/John", 3.0);
    ratio("append/CStringBuilder", "append/QString", 1.5);
    return 0;
}
