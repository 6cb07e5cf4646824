// Saving and loading a 99-button design with two-line captions, next to reading and writing the
// same bytes with a plain QFile. Prints the time per operation and the ratios at the end.
#include "bench/BigDesign.h"
#include "document/ProjectFile.h"
#include "document/ProjectFileText.h"
#include "document/ProjectFileWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Built once and shared by all the benchmarks and main; bytes is initialised from form, which
// works only because form is declared before bytes.
struct Files {
    Files() : form(bigDesign()), bytes(projectFileBytes(*form))
    {
        path = dir.filePath("design.qmf");
        plainPath = dir.filePath("plain.qmf");
        writeProjectFile(*form, path);
        // plain.qmf holds exactly the project bytes, so the plain read and write move the same
        // amount of data as the load and save.
        QFile f(plainPath);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QTemporaryDir dir;
    std::unique_ptr<TTazuForm> form;
    QByteArray bytes;
    QString path;
    QString plainPath;
};

// A function-local static, so the files are written on the first call and removed with the
// temporary directory at program exit.
Files& files()
{
    static Files f;
    return f;
}

void LoadProject(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration parses the whole file from disk, so the time includes opening and reading
        // it.
        TProjectReadResult r = readProjectFile(files().path);
        if (!r.form)
            state.SkipWithError("the design did not load");
        benchmark::DoNotOptimize(r.form.get());
    }
    // The size of the in-memory bytes stands for the file size, both coming from projectFileBytes.
    state.SetBytesProcessed(state.iterations() * files().bytes.size());
}

void PlainRead(benchmark::State& state)
{
    for (auto _ : state) {
        // The floor for a load: open the file and read every byte, with no parsing.
        QFile f(files().plainPath);
        f.open(QIODevice::ReadOnly);
        QByteArray b = f.readAll();
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * files().bytes.size());
}

// The least a line-by-line reader does: read the bytes and split them into lines as the reader
// does. A reference for the load, next to the plain read.
void ReadAndSplitLines(benchmark::State& state)
{
    // Kept outside the loop so its capacity is reused; the views point into b and are valid only
    // within one iteration.
    std::vector<QByteArrayView> lines;
    for (auto _ : state) {
        QFile f(files().plainPath);
        f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        lines.clear();
        // Each takeProjectLine call has to consume from rest, or this loop would never end.
        for (QByteArrayView rest(b); !rest.isEmpty();)
            lines.push_back(takeProjectLine(rest));
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() * files().bytes.size());
}

void SaveProject(benchmark::State& state)
{
    for (auto _ : state) {
        // Each save overwrites design.qmf, the same file LoadProject reads.
        const QString error = writeProjectFile(*files().form, files().path);
        if (!error.isEmpty())
            state.SkipWithError("the design was not saved");
    }
    state.SetBytesProcessed(state.iterations() * files().bytes.size());
}

void PlainWrite(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(files().plainPath);
        // The QFile closes when it leaves scope at the end of each iteration, so the close is part
        // of the timed work.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(files().bytes);
    }
    state.SetBytesProcessed(state.iterations() * files().bytes.size());
}

// Benchmarks run in this order unless a filter on the command line picks others.
BENCHMARK(LoadProject)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadAndSplitLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveProject)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWrite)->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of every run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Stores seconds per iteration under the run's name; runs with zero iterations are skipped so
    // nothing is divided by zero.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.iterations > 0) {
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
                cpuSeconds[r.benchmark_name()] = r.cpu_accumulated_time / double(r.iterations);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
};

// Prints only when both runs exist and the plain one took time; a 500 us load against a 100 us
// read prints ratio 5.00, exactly the target.
void printRatio(std::map<std::string, double>& s, const char* kind, const char* ours, const char* plain,
                const char* what)
{
    if (s.count(ours) && s.count(plain) && s[plain] > 0)
        std::printf("%s: %s %.1f us, plain %s %.1f us, ratio %.2f\n", kind, ours, s[ours] * 1e6, what,
                    s[plain] * 1e6, s[ours] / s[plain]);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("design file: %lld bytes, %d buttons\n", static_cast<long long>(files().bytes.size()),
                files().form->buttonCount());
    for (auto [kind, times] :
         {std::pair{"wall time", &reporter.seconds}, {"cpu time", &reporter.cpuSeconds}}) {
        printRatio(*times, kind, "LoadProject", "PlainRead", "read");
        printRatio(*times, kind, "LoadProject", "ReadAndSplitLines", "read and line split");
        printRatio(*times, kind, "SaveProject", "PlainWrite", "write");
    }
    std::printf("target: a load within 5 times the plain read\n");
    benchmark::Shutdown();
    return 0;
}
