#include "editor/PictureDialog.h"

#include "platform/AppGlobals.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void removeImageWorkingCopies(const QString& name)
{
    // An empty name would name the folder itself.
    if (name.trimmed().isEmpty())
        return;
    for (const char* folder : {"Applet Temp", "Required Files"}) {
        const QDir dir(programFolder() + QLatin1String(folder));
        const QFileInfo copy(dir.filePath(name));
        // A typed name such as "../x" must not reach files outside the working folder.
        if (copy.isFile() && copy.canonicalPath() == dir.canonicalPath())
            QFile::remove(copy.filePath());
    }
}

bool ExecutePictureDialog(TTazuForm& form)
{
    const QString folder =
        form.imagePath().isEmpty() ? programFolder() + QStringLiteral("Button Images") : form.imagePath();
    const QString chosen = prompts().openFile(QString::fromLatin1(PictureDialogTitle),
                                              QString::fromLatin1(PictureDialogFilter), folder);
    if (chosen.isEmpty())
        return false;
    removeImageWorkingCopies(form.imageName());
    form.SetimageName(QFileInfo(chosen).fileName());
    form.SetimagePath(QDir::toNativeSeparators(chosen));
    return true;
}
