// One property edit reaching every state of 99 selected buttons: the change rule alone, the rule
// with the paint caches it makes stale rebuilt, and filling the properties window.
#include "document/Document.h"
#include "editor/PropertiesWindow.h"
#include "editor/PropertyChange.h"
#include "platform/ScriptedPrompts.h"
#include "render/ButtonPainter.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int ButtonCount = 99;

// Every button is selected, its slot number in selectionList as text, and all three editStates
// entries are set, giving the 99 x 3 = 297 panels the item counts use.
std::unique_ptr<TTazuForm> makeDocument()
{
    auto form = std::make_unique<TTazuForm>();
    form->SetClientSize(1000, 1000);
    for (int i = 0; i < ButtonCount; ++i) {
        const int slot = form->CreateMenuItem();
        for (int s = 1; s <= 3; ++s)
            form->panel(s, slot)->SetBounds(10 + (i % 9) * 105, 10 + (i / 9) * 40, 95, 30);
        form->selectionList << QString::number(slot);
    }
    form->editStates = {true, true, true};
    return form;
}

void BM_ColourRule(benchmark::State& state)
{
    TDocument document(makeDocument());
    TPropertyChange change(document);
    TScriptedPrompts script;
    TColor colour = 0;
    for (auto _ : state) {
        // A different colour each iteration, counting up and kept within 24 bits by the mask, so
        // consecutive edits never queue the same value.
        script.colors.enqueue(++colour & 0xFFFFFF);
        // Only the change itself is timed; no painting follows.
        benchmark::DoNotOptimize(change.colorPressed(TPropertyControl::BkColor, 1).written);
    }
    state.SetItemsProcessed(state.iterations() * ButtonCount * 3);
}

void BM_ColourRuleAndRepaint(benchmark::State& state)
{
    TDocument document(makeDocument());
    TPropertyChange change(document);
    TScriptedPrompts script;
    TColor colour = 0;
    // The preview paints from this form, so its panels are the ones whose caches go stale.
    TTazuForm& form = document.paintTarget();
    for (auto _ : state) {
        script.colors.enqueue(++colour & 0xFFFFFF);
        change.colorPressed(TPropertyControl::BkColor, 1);
        // What the preview does next: rebuild the caches the change made stale.
        for (const QString& entry : std::as_const(form.buttonOrder))
            for (int s = 1; s <= 3; ++s)
                benchmark::DoNotOptimize(PaintButton(*form.panel(s, entry.toInt()), form));
    }
    state.SetItemsProcessed(state.iterations() * ButtonCount * 3);
}

void BM_FillWindow(benchmark::State& state)
{
    TDocument document(makeDocument());
    // Times refilling the window for a selection of 99 buttons without any edit.
    TPropertiesWindow window(document);
    for (auto _ : state)
        window.updatePropertiesWindow();
}

BENCHMARK(BM_ColourRule)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourRuleAndRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillWindow)->Unit(benchmark::kMicrosecond);

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    // Offscreen lets the widgets run with no display; QApplication is needed because
    // TPropertiesWindow is a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto rule = reporter.times.find("BM_ColourRule");
    const auto both = reporter.times.find("BM_ColourRuleAndRepaint");
    // Example: 20 us for the rule and 400 us with the repaint prints 0.0500, the share of the
    // preview's time the rule takes.
    if (rule != reporter.times.end() && both != reporter.times.end() && both->second > 0)
        std::printf("change rule / (rule + cache rebuild), 99 buttons x 3 states: %.4f\n",
                    rule->second / both->second);
    benchmark::Shutdown();
    return 0;
}
