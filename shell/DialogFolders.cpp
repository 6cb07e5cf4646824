/*
 * Chooses where file dialogs start and keeps the folder last chosen in the settings, under the
 * main window's key. dialogStartFolder tries the given path, then lastDialogFolder, then the
 * documents or home folder; both refuse paths that are missing or unreadable, and the program
 * folder.
 */
#include "shell/DialogFolders.h"

#include "platform/AppGlobals.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString mainWindowKey()
{
    return TSettingsStore::keyPath(QStringLiteral("mainWindow"));
}

// Compares canonical paths, so a link or a ".." spelling of the program folder still matches; when
// the program folder cannot be resolved, its path is empty and nothing matches.
bool isProgramFolder(const QString& folder)
{
    const QString program = QFileInfo(programFolder()).canonicalFilePath();
    return !program.isEmpty() && QFileInfo(folder).canonicalFilePath() == program;
}

bool usable(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // For a file, only its folder must be readable: "C:/x/a.qmf" checks "C:/x".
    return QFileInfo(info.isDir() ? path : info.absolutePath()).isReadable();
}

} // namespace

QString lastDialogFolder()
{
    const QString stored =
        TSettingsStore().readString(mainWindowKey(), QLatin1String(LastFolderValue)).value_or(QString());
    if (stored.isEmpty() || !QFileInfo(stored).isDir() || !usable(stored) || isProgramFolder(stored))
        return {};
    return stored;
}

void rememberDialogFolder(const QString& chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(QFileInfo(chosenFile).absolutePath());
    if (isProgramFolder(folder))
        return;
    TSettingsStore store;
    store.writeString(mainWindowKey(), QLatin1String(LastFolderValue), folder);
    store.sync();
}

QString dialogStartFolder(const QString& preferred)
{
    if (usable(preferred))
        return preferred;
    if (const QString last = lastDialogFolder(); !last.isEmpty())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
