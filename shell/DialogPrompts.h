#pragma once

#include "platform/Prompts.h"

// The prompts of the running program, on Qt's message boxes and dialogs. A file dialog whose
// folder does not exist starts in the last folder used, else in the documents folder
// (dialogStartFolder).
class TDialogPrompts : public TPrompts {
public:
    void message(const QString& text) override;
    Answer question(const QString& text, bool withCancel = true) override;
    bool chooseColor(TColor initial, TColor& chosen) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString openPicture(const QString& title, const QString& filter, const QString& folder) override;
    int chooseItem(const QString& title, const QString& label, const QStringList& items) override;

protected:
    QString pickSaveName(const QString& title, const QString& filter, const QString& folder) override;
};
