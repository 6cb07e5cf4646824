// The settings store: a first-use flag asked on every mouse move over the preview (from the
// cache the shell installs, and straight from the store for comparison), and one run's save and
// restore of everything the windows keep.
#include "editor/FirstUseHint.h"
#include "platform/SettingsStore.h"
#include "shell/WindowSettings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Points at the temporary folder owned by main; it is set before any benchmark runs.
QTemporaryDir* folder;

QString settingsFile()
{
    return folder->filePath(QStringLiteral("settings.ini"));
}

void BM_FlagFromInstalledCache(benchmark::State& state)
{
    // The installed cache stays active only for this loop.
    WindowSettings::installFirstUseStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(TFirstUseHint::value(QLatin1String(ShowedPreviewHint)));
    // Resets the installed store after timing, so the benchmarks that follow do not run with it.
    TFirstUseHint::setStore({}, {});
}

void BM_FlagFromStoreEachTime(benchmark::State& state)
{
    const QString key = TSettingsStore::keyPath(QStringLiteral("mainWindow"));
    for (auto _ : state) {
        // A fresh store each iteration, so its construction is part of the time.
        const TSettingsStore store;
        benchmark::DoNotOptimize(store.readString(key, QLatin1String(ShowedPreviewHint)));
    }
}

void BM_SaveAndRestoreARun(benchmark::State& state)
{
    QStringList recent, names, paths;
    for (int i = 0; i < 9; ++i)
        recent << QStringLiteral("/home/user/My Menus/menu %1.qmf").arg(i);
    for (int i = 0; i < 4; ++i) {
        names << QStringLiteral("Browser %1").arg(i);
        paths << QStringLiteral("/usr/lib/browser %1/browser").arg(i);
    }
    const QString main = TSettingsStore::keyPath(QStringLiteral("mainWindow"));
    const QString browsers =
        TSettingsStore::keyPath(QStringLiteral("BrowserWindow"), QStringLiteral("BrowserPaths"));
    const QString grid = TSettingsStore::keyPath(QStringLiteral("gridWindow"), QStringLiteral("eGridWidth"));
    for (auto _ : state) {
        {
            TSettingsStore store;
            store.writeStringList(main, QStringLiteral("MRUList"), recent);
            store.writeString(main, QLatin1String(ShowedPreviewHint), QStringLiteral("true"));
            store.writeStringList(browsers, QStringLiteral("Names"), names);
            store.writeEncryptedStringList(browsers, QStringLiteral("Items"), paths);
            store.writeEncryptedInteger(grid, QStringLiteral("Value"), 12);
        }
        const TSettingsStore store;
        benchmark::DoNotOptimize(store.readStringList(main, QStringLiteral("MRUList")));
        benchmark::DoNotOptimize(store.readEncryptedStringList(browsers, QStringLiteral("Items")));
        benchmark::DoNotOptimize(store.readEncryptedInteger(grid, QStringLiteral("Value")));
    }
}

BENCHMARK(BM_FlagFromInstalledCache);
BENCHMARK(BM_FlagFromStoreEachTime);
BENCHMARK(BM_SaveAndRestoreARun)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The folder lives until main returns and is removed then.
    QTemporaryDir dir;
    folder = &dir;
    // Points the variable at settings.ini inside the temporary folder before any benchmark creates
    // a store.
    qputenv("QUELLMARK_SETTINGS", settingsFile().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
