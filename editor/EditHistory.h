#pragma once

#include "document/Document.h"

#include <QObject>
#include <QUndoStack>

// Undo and redo of the document's steps. Every step the document records becomes one command on
// the stack (the steps of a burst with the same merge key become one); the stack's clean state
// is the saved design, so undoing back to it clears the modified flag. A new design empties the
// history; a new design that is modified from the start (an older file layout, the start-up
// buttons) has no clean state to return to.
class TEditHistory : public QObject {
    Q_OBJECT
public:
    explicit TEditHistory(TDocument& document, QObject* parent = nullptr);
    ~TEditHistory() override;

    QUndoStack& stack() { return m_stack; }
    // The design was saved: the clean state is here.
    void markSaved();

private:
    void stepRecorded(const TEditStep& step);
    void documentChanged(const TChange& change);

    TDocument& m_document;
    QUndoStack m_stack;
    bool m_resetting = false;
};
