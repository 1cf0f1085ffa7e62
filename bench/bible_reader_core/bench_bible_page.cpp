// The reader page from the reference to the finished page text, beside a bare read of the same
// book file, and CStringBuilder.Append beside QString::append.
//
// The King James text is taken from QM_BIBLE_DIR, else from the build's app folder; when it is not
// there, a text of the same size and shape is generated in a temporary folder.

#include "bench/common/bible_text.h"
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

// Each iteration starts from a fresh ReaderState, so no state from an earlier find carries into
// the next. The first miss stops the whole benchmark. page_bytes records the size of the last page
// that was built.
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

// This is the baseline the page benchmarks are divided by: the file is read and decoded from
// cp1252, and no page is built. Books 19 and 43 match the kjv19 and kjv43 files that BibleFolder
// checks for.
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

// The piece is 40 characters long, so each iteration builds a string of 100000 × 40 = 4,000,000
// characters.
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
    // Only plain iteration runs without an error are kept, so aggregate rows, whose names carry a
    // suffix, never enter the map. With repetitions, each run overwrites the last, so the final
    // repetition's time is the one used for the ratio.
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
    // This must come before any benchmark runs, so that books are read from the folder BibleFolder
    // returned, whether that holds the real text or a generated one.
    platform::SetProgramFolder(bench::BibleFolder());

    benchmark::RegisterBenchmark("page/Psalms", pageFromReference, "Psalms")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_read/Psalms", bareRead, 19)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("page/John 3", pageFromReference, "John 3")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("page/John 3:16", pageFromReference, "John 3:16")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_read/John", bareRead, 43)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("append/CStringBuilder", builderAppend)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("append/QString", qstringAppend)->Unit(benchmark::kMillisecond);

    // Flags such as --benchmark_filter are parsed here. A benchmark filtered out leaves no time in
    // the reporter, and ratio then skips every pair that names it.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // This prints a over b against a target. For example, a page at 6 ms over a bare read at 2.5
    // ms gives 2.40x, which meets a 3.0 target. The pair is skipped when either time is missing or
    // the divisor is not positive.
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
