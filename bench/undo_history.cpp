// The undo history on a design of 99 buttons: undo and redo of one colour edit over every button,
// of the deletion of all 99, and 1,000 edits of mixed kinds undone and redone, with the memory the
// history holds of its own. No window repaints: what is timed is the document's side.
#include "document/Document.h"
#include "editor/EditHistory.h"
#include "platform/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int ButtonCount = 99;

std::unique_ptr<TTazuForm> makeDesign()
{
    auto form = std::make_unique<TTazuForm>();
    form->SetClientSize(1000, 1000);
    for (int i = 0; i < ButtonCount; ++i) {
        const int slot = form->CreateMenuItem();
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = form->panel(s, slot);
            p->SetBounds(10 + (i % 9) * 105, 10 + (i / 9) * 40, 95, 30);
            p->SetCaption(QStringLiteral("Item %1").arg(i));
            p->Setlink(QStringLiteral("page%1.html").arg(i));
        }
    }
    form->Setmodified(false);
    return form;
}

// One colour written into one state of every button, as the properties window does with all
// buttons selected.
void colourEverything(TDocument& d, TColor colour)
{
    TDocument::Scope scope(d);
    for (const QString& entry : QStringList(d.form().buttonOrder))
        d.setButton(entry.toInt(), 2, TPanelProperty::bkColor, TPropertyValue::of(colour));
}

void BM_UndoRedoColourOf99Buttons(benchmark::State& state)
{
    TDocument d(makeDesign());
    TEditHistory history(d);
    colourEverything(d, 0x123456);
    for (auto _ : state) {
        history.stack().undo();
        history.stack().redo();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_UndoRedoDeletionOf99Buttons(benchmark::State& state)
{
    TDocument d(makeDesign());
    TEditHistory history(d);
    {
        TDocument::Scope scope(d);
        for (const QString& entry : QStringList(d.form().buttonOrder))
            d.deleteButton(entry.toInt());
    }
    for (auto _ : state) {
        history.stack().undo();
        history.stack().redo();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

BENCHMARK(BM_UndoRedoColourOf99Buttons)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedoDeletionOf99Buttons)->Unit(benchmark::kMicrosecond);

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// 1,000 edits in a repeating mix: a colour over every button, a caption, a drag of one button, a
// link, an applet value, a new button, a deleted button, a reorder.
void mixedEdits(TDocument& d, int count)
{
    for (int i = 0; i < count; ++i) {
        const int slot = d.form().slotAt(i % d.form().buttonCount());
        switch (i % 8) {
        case 0:
            colourEverything(d, TColor(0x010101 * (i % 200)));
            break;
        case 1:
            d.setButton(slot, 1, TPanelProperty::Caption, TPropertyValue::of(QStringLiteral("Edit %1").arg(i)));
            break;
        case 2: {
            const TTazuPanel* p = d.panel(1, slot);
            d.beginStep();
            for (int step = 1; step <= 10; ++step)
                d.setBounds(slot, QRect(p->Left() + step, p->Top() + step, p->Width(), p->Height()));
            d.endStep();
            break;
        }
        case 3:
            d.setButton(slot, 1, TPanelProperty::link, TPropertyValue::of(QStringLiteral("x%1.html").arg(i)));
            break;
        case 4:
            d.setApplet(TFormProperty::bkColor, TPropertyValue::of(i));
            break;
        case 5:
            d.createButton();
            break;
        case 6:
            if (d.form().buttonCount() > ButtonCount - 2)
                d.deleteButton(slot);
            break;
        case 7: {
            QStringList order = d.form().buttonOrder;
            order.move(0, order.size() - 1);
            d.setButtonOrder(order);
            break;
        }
        }
    }
}

void reportMixedHistory()
{
    TDocument d(makeDesign());
    TEditHistory history(d);
    const size_t before = heapInUse();
    mixedEdits(d, 1000);
    const size_t withHistory = heapInUse();
    const int steps = history.stack().count();

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    while (history.stack().canUndo())
        history.stack().undo();
    const double undoMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    start = Clock::now();
    while (history.stack().canRedo())
        history.stack().redo();
    const double redoMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    // What the history held of its own: the heap it gives back when emptied.
    const size_t afterRedo = heapInUse();
    history.stack().clear();
    const size_t withoutHistory = heapInUse();
    std::printf("1,000 mixed edits on 99 buttons: %d steps; undo all %.1f ms, redo all %.1f ms\n", steps, undoMs,
                redoMs);
    std::printf("heap while editing: %.2f MB more than the design alone; the history holds %.2f MB of its own "
                "(target under 10 MB)\n",
                double(withHistory - before) / 1e6, double(afterRedo - withoutHistory) / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TScriptedPrompts quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    reportMixedHistory();
    return 0;
}
