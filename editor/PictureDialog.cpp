#include "editor/PictureDialog.h"

#include "platform/AppGlobals.h"
#include "platform/Prompts.h"
#include "publish/WorkingFolders.h"

#include <QDir>
#include <QFileInfo>

void removeImageWorkingCopies(const QString& name)
{
    DeleteWorkingCopies(name);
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
