/*
 * Answers the program's prompts with Qt's message boxes and dialogs, each parented to the active
 * window, which is null when none of the program's windows is active. Message boxes carry the
 * application name as their title. The open dialogs start in dialogStartFolder(folder) and return
 * native separators, or an empty string when cancelled.
 */
#include "shell/DialogPrompts.h"

#include "editor/PicturePreviewDialog.h"
#include "shell/DialogFolders.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

} // namespace

void TDialogPrompts::message(const QString& text)
{
    QMessageBox::information(dialogParent(), QApplication::applicationName(), text);
}

TPrompts::Answer TDialogPrompts::question(const QString& text, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    // Any other result, such as closing the box, counts as Cancel when that was offered, else as
    // No.
    switch (QMessageBox::question(dialogParent(), QApplication::applicationName(), text, buttons)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

bool TDialogPrompts::chooseColor(TColor initial, TColor& chosen)
{
    // Only red, green and blue pass through. A cancelled dialog gives an invalid color, so
    // `chosen` is left as it was.
    const QColor c = QColorDialog::getColor(
        QColor(colorRed(initial), colorGreen(initial), colorBlue(initial)), dialogParent());
    if (!c.isValid())
        return false;
    chosen = makeColor(c.red(), c.green(), c.blue());
    return true;
}

QString TDialogPrompts::openFile(const QString& title, const QString& filter, const QString& folder)
{
    return QDir::toNativeSeparators(
        QFileDialog::getOpenFileName(dialogParent(), title, dialogStartFolder(folder), filter));
}

QString TDialogPrompts::openPicture(const QString& title, const QString& filter, const QString& folder)
{
    return QDir::toNativeSeparators(
        TPicturePreviewDialog::getPicture(dialogParent(), title, dialogStartFolder(folder), filter));
}

QString TDialogPrompts::pickSaveName(const QString& title, const QString& filter, const QString& folder)
{
    QFileDialog dialog(dialogParent(), title, dialogStartFolder(folder), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A dialog asks about the name as typed, before the extension is added; saveFile asks about
    // the file that will be written instead.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Returned as the dialog gives it, without the native separators the open dialogs apply.
    return dialog.selectedFiles().constFirst();
}

int TDialogPrompts::chooseItem(const QString& title, const QString& label, const QStringList& items)
{
    // An empty list returns -1 without showing a dialog.
    if (items.isEmpty())
        return -1;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(dialogParent(), title, label, items, 0, false, &ok);
    // The list is read-only and starts on the first item. The index is found by text, so of two
    // equal entries the first is returned.
    return ok ? int(items.indexOf(chosen)) : -1;
}
