#pragma once

#include "platform/Prompts.h"

#include <QQueue>
#include <QStringList>

// Prompts for tests: records what was shown and answers from queues. An empty queue answers
// Cancel (questions) or cancels the dialog. Each save dialog takes the next name in `files`;
// the extension and the question about replacing a file are the program's own (TPrompts), so a
// No there is answered from `answers` and the dialog shown again.
class TScriptedPrompts : public TPrompts {
public:
    TScriptedPrompts();
    ~TScriptedPrompts() override;

    void message(const QString& text) override;
    Answer question(const QString& text, bool withCancel = true) override;
    bool chooseColor(TColor initial, TColor& chosen) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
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

protected:
    QString pickSaveName(const QString& title, const QString& filter, const QString& folder) override;

private:
    TPrompts* m_previous;
};
