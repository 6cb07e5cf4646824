#include "publish/PublishFolder.h"

#include "platform/FileOps.h"
#include "publish/HtmlFragment.h"
#include "publish/RequiredFiles.h"
#include "publish/ScriptLine.h"
#include "publish/TestPage.h"
#include "publish/WorkingFolders.h"

#include <QDir>

QString PublishFolder(TTazuForm& form, const QString& folder)
{
    QString error;
    if (!makeFolder(folder, error))
        return error;
    QString target = QDir::toNativeSeparators(folder);
    if (!target.endsWith(QDir::separator()))
        target += QDir::separator();
    error = writeTestPage(target + QLatin1String(PublishedPageName), BuildHtml(form));
    if (!error.isEmpty())
        return error;
    copyFileReplacing(classFileSource(), target + QLatin1String(AppletClassFile));
    copyFileReplacing(menuScriptSource(), target + QLatin1String(MenuScriptFile));
    const QStringList missing = CopyRequiredFiles(form, target, TCopyMode::Replace);
    if (!missing.isEmpty())
        return QStringLiteral("images or sounds not found: %1").arg(missing.join(QStringLiteral(", ")));
    return {};
}
