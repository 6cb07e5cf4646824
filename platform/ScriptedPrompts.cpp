/*
 * Test prompts that install themselves on construction and put the previous prompts back on
 * destruction, so nested instances must be destroyed in reverse order of creation.
 */
#include "platform/ScriptedPrompts.h"

#include <QFileInfo>

TScriptedPrompts::TScriptedPrompts() : m_previous(&prompts())
{
    setPrompts(this);
}

TScriptedPrompts::~TScriptedPrompts()
{
    setPrompts(m_previous);
}

void TScriptedPrompts::message(const QString& text)
{
    messages << text;
}

TPrompts::Answer TScriptedPrompts::question(const QString& text, bool withCancel)
{
    messages << text;
    if (answers.isEmpty())
        return withCancel ? Answer::Cancel : Answer::No;
    return answers.dequeue();
}

bool TScriptedPrompts::chooseColor(TColor initial, TColor& chosen)
{
    colorPresets << initial;
    if (colors.isEmpty())
        return false;
    chosen = colors.dequeue();
    return true;
}

QString TScriptedPrompts::openFile(const QString& title, const QString& filter, const QString& folder)
{
    dialogs << title;
    dialogFilters << filter;
    dialogFolders << folder;
    // Open and save dialogs draw from the same `files` queue and record into the same lists, in
    // the order they are shown.
    return files.isEmpty() ? QString() : files.dequeue();
}

QString TScriptedPrompts::pickSaveName(const QString& title, const QString& filter, const QString& folder)
{
    dialogs << title;
    dialogFilters << filter;
    dialogFolders << folder;
    return files.isEmpty() ? QString() : files.dequeue();
}

int TScriptedPrompts::chooseItem(const QString& title, const QString& label, const QStringList& items)
{
    dialogs << title;
    // The label goes first, so each recorded list is one longer than the items offered.
    itemLists << (QStringList{label} + items);
    return choices.isEmpty() ? -1 : choices.dequeue();
}
