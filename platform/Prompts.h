#pragma once

#include "platform/Color.h"

#include <QString>
#include <QStringList>

// Everything the program asks the user goes through one prompts object: the program installs
// one built on Qt dialogs, tests install TScriptedPrompts.
class TPrompts {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~TPrompts() = default;
    // A modal message box with an OK button.
    virtual void message(const QString& text) = 0;
    // Yes / No / Cancel (or Yes / No when withCancel is false).
    virtual Answer question(const QString& text, bool withCancel = true) = 0;
    // The colour dialog preset to `initial`; false when cancelled.
    virtual bool chooseColor(TColor initial, TColor& chosen) = 0;
    // File dialogs; an empty string when cancelled. `filter` uses Qt's filter syntax.
    virtual QString openFile(const QString& title, const QString& filter, const QString& folder) = 0;
    // The save dialog: a name chosen without an extension gets `defaultSuffix` (when given)
    // before the user is asked whether to replace an existing file (overwriteQuestion), so the
    // question is about the file that will be written; No lets the user choose again.
    QString saveFile(const QString& title, const QString& filter, const QString& folder,
                     const QString& defaultSuffix);
    // The open dialog for pictures, which previews the picked file where the prompts can.
    virtual QString openPicture(const QString& title, const QString& filter, const QString& folder)
    {
        return openFile(title, filter, folder);
    }
    // A list to pick one item from, the first preselected: its index, or -1 when cancelled.
    virtual int chooseItem(const QString& title, const QString& label, const QStringList& items) = 0;

protected:
    // The name the user chose in a save dialog starting in `folder`, as chosen (saveFile adds
    // the extension and asks about replacing); empty when cancelled.
    virtual QString pickSaveName(const QString& title, const QString& filter, const QString& folder) = 0;
};

// The save dialog's question before it replaces the file at `path`.
QString overwriteQuestion(const QString& path);
// `path` with "." + `defaultSuffix` added when its file name has no extension.
QString withDefaultSuffix(const QString& path, const QString& defaultSuffix);

// The prompts object in use; by default one that writes messages to standard error and
// cancels every question and dialog (the command line has no windows).
TPrompts& prompts();
// Installs `p` (not owned; nullptr restores the default).
void setPrompts(TPrompts* p);
