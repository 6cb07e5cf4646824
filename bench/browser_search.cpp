// One name search over a generated tree of 60 000 files: one mask, and the dozen browser program
// names that one search of the browser window carries. Both walk the tree once, so the second
// should cost about what the first does.
#include "browsers/BrowserPrograms.h"
#include "browsers/RspFind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* tree;

void makeTree()
{
    tree = new QTemporaryDir;
    for (int folder = 0; folder < 600; ++folder) {
        const QString dir = tree->filePath(QStringLiteral("d%1/s%2").arg(folder / 20).arg(folder % 20));
        QDir().mkpath(dir);
        for (int i = 0; i < 100; ++i) {
            const QString name = (i == 7 && folder % 50 == 0) ? QStringLiteral("firefox")
                                                              : QStringLiteral("file%1.dat").arg(i);
            QFile(dir + QLatin1Char('/') + name).open(QIODevice::WriteOnly);
        }
    }
}

void search(benchmark::State& state, const QStringList& masks)
{
    qint64 hits = 0;
    for (auto _ : state) {
        TRspFind find;
        find.setDelivery(TFindThread::Delivery::WorkerThread);
        find.setFolders({tree->path()});
        find.setFileMasks(masks);
        find.setOnFileFound([&](TFindThread*, const QString&, const TFindEntry&) { ++hits; });
        find.Start();
        find.waitForFinished();
    }
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}

void BM_OneMask(benchmark::State& state)
{
    search(state, {QStringLiteral("firefox")});
}
BENCHMARK(BM_OneMask)->Unit(benchmark::kMillisecond);

void BM_BrowserMasksOfOneSearch(benchmark::State& state)
{
    search(state, TBrowserPrograms::masks(1));
}
BENCHMARK(BM_BrowserMasksOfOneSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    makeTree();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete tree;
    return 0;
}
