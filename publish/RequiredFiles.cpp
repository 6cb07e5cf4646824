/*
 * Finds the files a design names, copies them into a folder, and deletes their working copies.
 * forEachState walks each button position through states 1 to 3 and passes every panel that exists
 * to a callback, so ClearWorkingCopies and CopyRequiredFiles cover the same panels. Each source
 * lookup tries its candidate paths in a fixed order and takes the first that exists. A name for
 * which workingCopyPath gives an empty path is skipped rather than reported.
 */
#include "publish/RequiredFiles.h"

#include "platform/FileOps.h"
#include "publish/WorkingFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString projectFolderFile(const QString& projectFile, const QString& name)
{
    // Empty when there is no project file or no name, so the candidate lists below treat it as not
    // found.
    if (projectFile.isEmpty() || name.isEmpty())
        return {};
    return QFileInfo(projectFile).absolutePath() + QDir::separator() + name;
}

template <typename F> void forEachState(const TTazuForm& form, F f)
{
    for (int position = 0; position < form.buttonCount(); ++position)
        for (int state = 1; state <= 3; ++state)
            if (const TTazuPanel* p = form.panel(state, form.slotAt(position)))
                f(*p);
}

bool copyInto(const QString& source, const QString& folder, const QString& name, TCopyMode mode,
              QStringList* failures)
{
    const QString target = workingCopyPath(folder, name);
    if (target.isEmpty() || source.isEmpty())
        return false;
    QString error;
    const bool copied = mode == TCopyMode::Replace ? copyFileReplacing(source, target, &error)
                                                   : copyFileNoReplace(source, target, &error);
    // Only the error text is collected, once per distinct text: two copies that fail with the same
    // message add one line.
    if (!error.isEmpty() && failures && !failures->contains(error))
        *failures << error;
    return copied;
}

} // namespace

void ClearWorkingCopies(const TTazuForm& form)
{
    DeleteWorkingCopies(form.imageName());
    forEachState(form, [](const TTazuPanel& p) {
        if (!p.imageName().isEmpty())
            DeleteWorkingCopies(p.imageName());
        if (!p.soundName().isEmpty())
            DeleteWorkingCopies(p.soundName());
    });
}

QString appletImageSource(const TTazuForm& form)
{
    const QString candidates[] = {form.imageName(), form.imagePath(),
                                  projectFolderFile(form.fileName, form.imageName())};
    for (const QString& c : candidates)
        if (!c.isEmpty() && fileExists(c))
            return c;
    return {};
}

QString soundSource(const TTazuPanel& panel, const QString& projectFile)
{
    const QString candidates[] = {panel.soundPath(), panel.soundName(),
                                  projectFolderFile(projectFile, panel.soundName())};
    for (const QString& c : candidates)
        if (!c.trimmed().isEmpty() && fileExists(c))
            return c;
    return {};
}

QStringList CopyRequiredFiles(const TTazuForm& form, const QString& folder, TCopyMode mode,
                              QStringList* failures)
{
    QStringList missing;
    auto copy = [&](const QString& source, const QString& name) {
        // A name that workingCopyPath rejects is neither copied nor reported as missing.
        if (workingCopyPath(folder, name).isEmpty())
            return;
        if (source.isEmpty()) {
            if (!missing.contains(name))
                missing << name;
            return;
        }
        copyInto(source, folder, name, mode, failures);
    };
    if (!form.imageName().trimmed().isEmpty())
        copy(appletImageSource(form), form.imageName());
    forEachState(form, [&](const TTazuPanel& p) {
        if (!p.imageName().trimmed().isEmpty())
            copy(fileExists(p.imagePath()) ? p.imagePath() : QString(), p.imageName());
        if (!p.soundPath().trimmed().isEmpty() && !p.soundName().trimmed().isEmpty())
            copy(soundSource(p, form.fileName), p.soundName());
    });
    return missing;
}
