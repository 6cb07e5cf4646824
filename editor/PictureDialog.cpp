/*
 * Opens the picture chooser for the applet's background and passes the removal of an image's
 * working copies on to the publishing code.
 */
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

std::optional<TPictureChoice> ExecutePictureDialog(const TTazuForm& form)
{
    // An empty image path falls back to "Button Images" under the program folder, joined with no
    // separator added.
    const QString folder =
        form.imagePath().isEmpty() ? programFolder() + QStringLiteral("Button Images") : form.imagePath();
    const QString chosen = prompts().openPicture(QString::fromLatin1(PictureDialogTitle),
                                                 QString::fromLatin1(PictureDialogFilter), folder);
    if (chosen.isEmpty())
        return std::nullopt;
    // For example, a choice of C:/art/sky.gif on Windows gives the name sky.gif and the path
    // C:\art\sky.gif.
    return TPictureChoice{QFileInfo(chosen).fileName(), QDir::toNativeSeparators(chosen)};
}
