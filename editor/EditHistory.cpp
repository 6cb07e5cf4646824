#include "editor/EditHistory.h"


namespace {

// One step of the document on the stack. The document did it already when it is pushed, so the
// first redo does nothing.
class TStepCommand : public QUndoCommand {
public:
    TStepCommand(TDocument& document, TEditStep step)
        : QUndoCommand(step.name), m_document(document), m_records(std::move(step.records)),
          m_mergeKey(step.mergeKey)
    {
    }

    void undo() override { m_document.undo(m_records); }
    void redo() override
    {
        if (m_pushed) {
            m_pushed = false;
            return;
        }
        m_document.redo(m_records);
    }
    int id() const override { return m_mergeKey; }
    bool mergeWith(const QUndoCommand* other) override
    {
        m_records += static_cast<const TStepCommand*>(other)->m_records;
        return true;
    }

private:
    TDocument& m_document;
    QList<TEditRecord> m_records;
    int m_mergeKey;
    bool m_pushed = true;
};

} // namespace

TEditHistory::TEditHistory(TDocument& document, QObject* parent) : QObject(parent), m_document(document)
{
    connect(&m_document, &TDocument::stepRecorded, this, &TEditHistory::stepRecorded);
    connect(&m_document, &TDocument::changed, this, &TEditHistory::documentChanged);
    connect(&m_stack, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (!m_resetting)
            m_document.setModified(!clean);
    });
    if (m_document.modified())
        m_stack.resetClean();
}

TEditHistory::~TEditHistory()
{
    // The stack says it is clean as it goes; the document need not hear it.
    m_resetting = true;
}

void TEditHistory::markSaved()
{
    m_stack.setClean();
}

void TEditHistory::stepRecorded(const TEditStep& step)
{
    m_stack.push(new TStepCommand(m_document, step));
}

void TEditHistory::documentChanged(const TChange& change)
{
    if (!change.replaced())
        return;
    // The history of one design means nothing to the next.
    m_resetting = true;
    m_stack.clear();
    if (m_document.modified())
        m_stack.resetClean();
    m_resetting = false;
}
