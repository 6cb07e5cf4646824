// Rebuilding the preview's paint caches, next to filling the same pixels with QImage::fill.
#include "render/AppletPainter.h"
#include "render/ButtonPainter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Sets both the applet's client size and the side of the fill image, so each iteration counts
// 1,000,000 applet pixels.
constexpr int AppletSide = 1000;
// Buttons are laid out nine to a row, so 99 fill eleven rows. The last row's top is 10 + 10 * 40 =
// 410.
constexpr int ButtonCount = 99;

// A GIF-like picture: a pattern with every fifth pixel transparent.
QImage patternPicture(int w, int h)
{
    // Pixels where (x + y) % 5 == 0 are fully transparent; (2, 3) is one. qRgb keeps the low 8
    // bits of each channel, so x * 7 wraps: x = 40 gives 280, which becomes 24.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x + y) % 5 == 0 ? qRgba(0, 0, 0, 0) : qRgb(x * 7, y * 11, 90));
    return image;
}

// Builds the same document on every call. All three states of a slot get identical bounds. Columns
// step by 105 pixels for a 95-pixel width, leaving a 10-pixel gap: button 10 lands in column 1,
// row 1, at (115, 50).
std::unique_ptr<TTazuForm> makeDocument()
{
    auto form = std::make_unique<TTazuForm>();
    form->SetClientSize(AppletSide, AppletSide);
    form->Setfade(true);
    form->SetbkColor(0x200000);
    form->SetfadeColor(0x40C0FF);
    form->picture = patternPicture(37, 23);
    form->SetimageStyle(4);
    form->Setgrid(true);
    form->SetgridX(10);
    form->SetgridY(10);
    form->SetbdrStyle(3);
    form->SetborderWidth(10);
    form->SetborderShading(20);
    // One image is assigned to every panel; QImage shares the pixel data implicitly between the
    // copies.
    const QImage buttonPicture = patternPicture(20, 12);
    for (int i = 0; i < ButtonCount; ++i) {
        const int slot = form->CreateMenuItem();
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* panel = form->panel(s, slot);
            panel->SetBounds(10 + (i % 9) * 105, 10 + (i / 9) * 40, 95, 30);
            panel->SetCaption(QStringLiteral("Line one\r\nLine %1").arg(i));
            panel->SetfontSize(12);
            panel->SetfontShadow(true);
            panel->SetimageStyle(1);
            panel->picture = buttonPicture;
            panel->SetborderStyle(3);
        }
    }
    return form;
}

qint64 buttonPixels()
{
    // Must match the bounds given in makeDocument: 99 * 3 * 95 * 30 = 846,450 pixels.
    return qint64(ButtonCount) * 3 * 95 * 30;
}

void BM_FillApplet(benchmark::State& state)
{
    // The baseline buffer is allocated once, so only the fill is timed.
    QImage image(AppletSide, AppletSide, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(qRgb(1, 2, 3));
        // Keeps the compiler from discarding a fill whose result is never read.
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * AppletSide * AppletSide);
}

void BM_AppletCache(benchmark::State& state)
{
    // The document is built outside the loop, so only the DrawBorder calls are timed.
    auto form = makeDocument();
    for (auto _ : state) {
        DrawBorder(*form);
        benchmark::DoNotOptimize(form->paintCache.constBits());
    }
    state.SetItemsProcessed(state.iterations() * AppletSide * AppletSide);
}

void BM_FillAll(benchmark::State& state)
{
    QImage applet(AppletSide, AppletSide, QImage::Format_RGB32);
    // The vector copies one image into 297 elements that share a single buffer. The detach below
    // gives each its own buffer, so the timed fills never pay for a detach.
    std::vector<QImage> buttons(ButtonCount * 3, QImage(95, 30, QImage::Format_RGB32));
    for (auto& b : buttons)
        b.detach();
    for (auto _ : state) {
        applet.fill(qRgb(1, 2, 3));
        for (QImage& b : buttons)
            b.fill(qRgb(4, 5, 6));
        benchmark::DoNotOptimize(applet.constBits());
    }
    // Per iteration: 1,000,000 + 846,450 = 1,846,450 pixels, the same count BM_FullRebuild
    // reports.
    state.SetItemsProcessed(state.iterations() * (AppletSide * AppletSide + buttonPixels()));
}

void BM_FullRebuild(benchmark::State& state)
{
    auto form = makeDocument();
    for (auto _ : state) {
        DrawBorder(*form);
        // Visits buttons by position through slotAt and draws all three states of each.
        for (int position = 0; position < form->buttonCount(); ++position)
            for (int s = 1; s <= 3; ++s)
                DrawButton(*form->panel(s, form->slotAt(position)), *form);
        benchmark::DoNotOptimize(form->paintCache.constBits());
    }
    state.SetItemsProcessed(state.iterations() * (AppletSide * AppletSide + buttonPixels()));
}

void BM_UnchangedRepaint(benchmark::State& state)
{
    auto form = makeDocument();
    // One call before the loop, so every timed call sees a document already painted once and
    // unchanged since.
    PaintApplet(*form);
    for (auto _ : state) {
        // The results are OR-ed together and passed to DoNotOptimize, so no call can be dropped.
        bool rebuilt = PaintApplet(*form);
        for (int position = 0; position < form->buttonCount(); ++position)
            for (int s = 1; s <= 3; ++s)
                rebuilt |= PaintButton(*form->panel(s, form->slotAt(position)), *form);
        benchmark::DoNotOptimize(rebuilt);
    }
}

// Repetitions with aggregates produce the "median" runs that TRatioReporter records.
BENCHMARK(BM_FillApplet)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_AppletCache)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_FillAll)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
// Has no repetitions, so it yields no median and never appears in the ratio table.
BENCHMARK(BM_UnchangedRepaint)->Unit(benchmark::kMicrosecond);

// Keeps the median CPU time of every benchmark so the ratios can be printed at the end. CPU time,
// not wall time: the work is single-threaded, and a busy machine stretches wall time unevenly.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // Records the median aggregate's CPU time under the function name, then prints as the console
    // reporter would.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Only benchmarks run with repetitions get an entry here.
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform only when there is no display and no platform was
    // chosen explicitly.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Gives -1 when either benchmark is missing (for instance, excluded by a filter) or the
    // divisor is not positive. Medians of 350 and 70 microseconds print 5.00x.
    auto ratio = [&](const char* a, const char* b) {
        const auto x = reporter.times.find(a);
        const auto y = reporter.times.find(b);
        return x != reporter.times.end() && y != reporter.times.end() && y->second > 0 ? x->second / y->second
                                                                                       : -1.0;
    };
    std::printf("applet cache 1000x1000 (gradient, tiled GIF, grid, 10-pixel bump) / QImage::fill: %.2fx "
                "(median CPU time)\n",
                ratio("BM_AppletCache", "BM_FillApplet"));
    std::printf("full rebuild (applet + 99 buttons x 3 states) / QImage::fill of the same pixels: %.2fx "
                "(median CPU time)\n",
                ratio("BM_FullRebuild", "BM_FillAll"));
    benchmark::Shutdown();
    return 0;
}
