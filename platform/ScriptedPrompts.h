#pragma once

#include "platform/Prompts.h"

#include <QQueue>
#include <QStringList>

// Prompts for tests: records what was shown and answers from queues. An empty queue answers
// Cancel (questions) or cancels the dialog. The save dialog behaves as the program's does: a
// name queued in `files` gets the default extension when it has none, and when that file
// exists the dialog asks overwriteQuestion (answered from `answers`; No lets the user choose
// again, the next name in `files`).
class TScriptedPrompts : public TPrompts {
public:
    TScriptedPrompts();
    ~TScriptedPrompts() override;

    void message(const QString& text) override;
    Answer question(const QString& text, bool withCancel = true) override;
    bool chooseColor(TColor initial, TColor& chosen) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& folder,
                     const QString& defaultSuffix) override;
    int chooseItem(const QString& title, const QString& label, const QStringList& items) override;

    QStringList messages;       // every message and question text, in order
    QStringList dialogs;        // titles of the file dialogs shown
    QStringList dialogFolders;  // their initial folders
    QStringList dialogFilters;  // their filters
    QList<TColor> colorPresets; // the colour each colour dialog was preset to

    QQueue<Answer> answers;
    QQueue<TColor> colors;        // answers for chooseColor; absent = cancelled
    QQueue<QString> files;        // answers for file dialogs; absent = cancelled
    QList<QStringList> itemLists; // the items of every list shown by chooseItem, with its label first
    QQueue<int> choices;          // answers for chooseItem; absent = cancelled

private:
    TPrompts* m_previous;
};
