#include "publish/BrowserTest.h"

#include "platform/FileOps.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "publish/HtmlFragment.h"
#include "publish/RequiredFiles.h"
#include "publish/ScriptLine.h"
#include "publish/TestPage.h"
#include "publish/WorkingFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool ensureFolder(const QString& folder)
{
    QString error;
    if (makeFolder(folder, error))
        return true;
    prompts().message(error);
    return false;
}

QString withoutSeparator(const QString& folder)
{
    return folder.endsWith(QDir::separator()) ? folder.chopped(1) : folder;
}

} // namespace

TBrowserTestResult TestInBrowser(TTazuForm& form, const QString& browser)
{
    const QStringList fragment = BuildHtml(form);
    const QString folder = workingFolder(AppletTempFolder);
    if (!ensureFolder(folder))
        return TBrowserTestResult::Failed;
    copyFileNoReplace(classFileSource(), folder + QLatin1String(AppletClassFile));
    copyMenuScript(folder);
    CopyRequiredFiles(form, folder);
    const QString page = folder + QLatin1String(TestPageName);
    const QString error = writeTestPage(page, fragment);
    if (!error.isEmpty()) {
        prompts().message(error);
        return TBrowserTestResult::Failed;
    }
    if (browser == QLatin1String("default")) {
        shell().open(page);
        return TBrowserTestResult::Opened;
    }
    if (fileExists(browser)) {
        // The page goes to the browser as one argument, so a path with blanks needs no quotes.
        const QFileInfo program(browser);
        shell().run(program.absoluteFilePath(), page, program.absolutePath());
        return TBrowserTestResult::Opened;
    }
    prompts().message(QLatin1String(NoBrowserMessage));
    return TBrowserTestResult::NoBrowser;
}

bool OpenClassFileFolder()
{
    const QString folder = workingFolder(TazubuttonFolder);
    if (!ensureFolder(folder))
        return false;
    copyFileNoReplace(classFileSource(), folder + QLatin1String(AppletClassFile));
    copyMenuScript(folder);
    ShellRun(folder, withoutSeparator(folder), folder);
    return true;
}

bool OpenRequiredFilesFolder(const TTazuForm& form)
{
    const QString folder = workingFolder(RequiredFilesFolder);
    if (QFileInfo(folder).isDir())
        ClearWorkingCopies(form);
    else if (!ensureFolder(folder))
        return false;
    CopyRequiredFiles(form, folder);
    ShellRun(folder, folder, folder);
    return true;
}
