// How long a running search takes to end after Stop while it reads a large file: the time from
// the stop request until the worker has finished.
#include "browsers/RspFind.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

static void BM_StopInsideLargeFile(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.bin")));
    if (!big.open(QIODevice::WriteOnly) || !big.resize(qint64(4) << 30)) {
        state.SkipWithError("cannot create the large file");
        return;
    }
    big.close();
    for (auto _ : state) {
        TRspFind find;
        find.setDelivery(TFindThread::Delivery::WorkerThread);
        find.setFolders({dir.path()});
        find.setFileMask(QStringLiteral("*"));
        find.setContainingText(QStringLiteral("needle"));
        find.Start();
        QThread::msleep(50); // well inside the 4 GiB file by now
        QElapsedTimer timer;
        timer.start();
        find.Stop();
        find.worker()->wait();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (find.worker()->completed())
            state.SkipWithError("the search ended before the stop");
    }
}
BENCHMARK(BM_StopInsideLargeFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
