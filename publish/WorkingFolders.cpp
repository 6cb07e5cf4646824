/*
 * Finds the folder that holds the working folders and builds paths inside it. The program folder
 * is used when it is writable, then the application data location, then the temp folder.
 * workingCopyPath accepts only a bare name, so DeleteWorkingCopies deletes files only directly
 * inside a working folder.
 */
#include "publish/WorkingFolders.h"

#include "platform/AppGlobals.h"
#include "platform/FileOps.h"
#include "publish/HtmlFragment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSeparator(const QString& folder)
{
    // Converting first means a folder written with '/' on Windows is recognised as already ending
    // in a separator.
    QString f = QDir::toNativeSeparators(folder);
    if (!f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f;
}

} // namespace

QString workingRoot()
{
    const QString program = programFolder();
    if (!program.isEmpty() && QFileInfo(program).isWritable())
        return withSeparator(program);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An empty data location falls back to the system temp folder.
    return withSeparator(data.isEmpty() ? QDir::tempPath() : data);
}

QString workingFolder(const char* name)
{
    return workingRoot() + QLatin1String(name) + QDir::separator();
}

QString classFileSource()
{
    return programFolder() + QLatin1String(AppletClassFile);
}

QString workingCopyPath(const QString& folder, const QString& name)
{
    // A name that passes these checks can only name an entry directly inside `folder`.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return {};
    return withSeparator(folder) + name;
}

void DeleteWorkingCopies(const QString& name)
{
    // A rejected name gives an empty path here, so that folder is skipped and nothing is deleted.
    for (const char* folder : {AppletTempFolder, RequiredFilesFolder}) {
        const QString path = workingCopyPath(workingFolder(folder), name);
        if (!path.isEmpty())
            deleteFileIfExists(path);
    }
}
