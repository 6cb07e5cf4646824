/*
 * Carries out the HTML tab's publishing commands: writing a test page and its files into a working
 * folder and opening it in a browser, and copying the class file or the document's files into
 * folders that are then opened. TestInBrowser builds the fragment, makes the folder, copies files
 * while collecting failures, writes the page and picks a loopback or file address. It then hands
 * the result to openPage, which chooses between the desktop's default browser, a desktop entry and
 * a program. Each step returns or fills a TBrowserTestResult, whose status stays Failed until a
 * browser is started or refused; copy failures are appended to its message last.
 */
#include "publish/BrowserTest.h"

#include "document/ProjectFileReader.h"
#include "platform/DesktopEntry.h"
#include "platform/FileOps.h"
#include "platform/Shell.h"
#include "publish/HtmlFragment.h"
#include "publish/RequiredFiles.h"
#include "publish/ScriptLine.h"
#include "publish/TestPage.h"
#include "publish/TestPageServer.h"
#include "publish/WorkingFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

QString withoutSeparator(const QString& folder)
{
    // Chops only one trailing native separator; any other text is returned unchanged.
    return folder.endsWith(QDir::separator()) ? folder.chopped(1) : folder;
}

TBrowserTestResult notStarted(TBrowserTestResult result, const QString& what, const QString& reason)
{
    result.status = TBrowserTestResult::Status::NotStarted;
    // The message reads "The browser could not be started: WHAT (REASON)."; without a reason the
    // parenthesis is left out.
    result.message = QStringLiteral("The browser could not be started: %1").arg(what);
    if (!reason.isEmpty())
        result.message += QStringLiteral(" (%1)").arg(reason);
    result.message += QLatin1Char('.');
    return result;
}

// Runs the Exec line of the desktop entry `entryPath` for the page.
TBrowserTestResult startEntry(TBrowserTestResult result, const QString& entryPath, const QString& page)
{
    const TDesktopEntry entry = TDesktopEntry::read(entryPath);
    TDesktopEntry::Launch launch;
    launch.url = result.address;
    launch.localFile = page;
    launch.name = entry.localeString(QStringLiteral("Name"), TDesktopEntry::messagesLocale());
    launch.icon = entry.string(QStringLiteral("Icon"));
    launch.entryPath = entryPath;
    // The field codes of the Exec line are filled from `launch`; no value means the line gave no
    // command to run.
    const std::optional<QStringList> command =
        TDesktopEntry::execArguments(entry.string(QStringLiteral("Exec")), launch);
    const QString where = QDir::toNativeSeparators(entryPath);
    if (!command)
        return notStarted(result, where, QStringLiteral("it has no command to run"));
    // The entry's Path key sets the working folder; without one the browser starts in the page's
    // folder.
    QString folder = entry.string(QStringLiteral("Path"));
    if (folder.isEmpty())
        folder = QFileInfo(page).absolutePath();
    QString error;
    if (!shell().start(command->first(), command->mid(1), folder, error))
        return notStarted(result, where, error);
    result.status = TBrowserTestResult::Status::Opened;
    return result;
}

// The files that could not be copied go into the one message the user sees, after what the
// browser said: a test page without them shows less than the design.
TBrowserTestResult withCopyFailures(TBrowserTestResult result, const QStringList& failures)
{
    if (failures.isEmpty())
        return result;
    if (!result.message.isEmpty())
        result.message += QLatin1String("\n\n");
    result.message += QStringLiteral("These files could not be copied beside the test page, so it shows "
                                     "the menu without them:\n") +
                      failures.join(u'\n');
    return result;
}

// Fills the test folder; what could not be copied is added to `failures`.
void copyTestFiles(const TTazuForm& form, const QString& folder, QStringList& failures)
{
    QString error;
    copyFileNoReplace(classFileSource(), folder + QLatin1String(AppletClassFile), &error);
    if (!error.isEmpty())
        failures << error;
    error.clear();
    // A menu script whose source is missing is not reported: only a copy that had something to
    // copy and failed is. An empty error text gets a generic line naming the target.
    if (!copyMenuScript(folder, &error) && fileExists(menuScriptSource()))
        failures
            << (error.isEmpty()
                    ? QStringLiteral("%1: could not be copied").arg(folder + QLatin1String(MenuScriptFile))
                    : error);
    // Files already in the test folder are kept, and this call adds its own failures to the same
    // list.
    CopyRequiredFiles(form, folder, TCopyMode::KeepExisting, &failures);
}

// Opens the written page in the chosen browser.
TBrowserTestResult openPage(TBrowserTestResult result, const QString& browser, const QString& page)
{
    if (browser == QLatin1String("default")) {
        if (!shell().openAddress(result.address))
            return notStarted(result, QStringLiteral("the desktop's default browser"), QString());
        result.status = TBrowserTestResult::Status::Opened;
        return result;
    }
    const QFileInfo program(browser);
    // A program must be given as an absolute path to an existing file; anything else, the empty
    // string included, is reported as no browser chosen rather than as a start failure.
    if (browser.isEmpty() || !QDir::isAbsolutePath(browser) || !program.isFile()) {
        result.status = TBrowserTestResult::Status::NoBrowser;
        result.message = QLatin1String(NoBrowserMessage);
        return result;
    }
    if (browser.endsWith(QLatin1String(".desktop")))
        return startEntry(result, browser, page);
    // The address goes to the browser as one argument, so a path with blanks needs no quotes.
    QString error;
    // The program runs in its own folder.
    if (!shell().start(program.absoluteFilePath(), {result.address}, program.absolutePath(), error))
        return notStarted(result, QDir::toNativeSeparators(browser), error);
    result.status = TBrowserTestResult::Status::Opened;
    return result;
}

} // namespace

TBrowserTestResult TestInBrowser(const TTazuForm& form, const QString& browser, TTestPageServer* server)
{
    TBrowserTestResult result;
    const QStringList fragment = BuildHtml(form);
    const QString folder = workingFolder(AppletTempFolder);
    // makeFolder fills the message, and the status is still Failed from its default.
    if (!makeFolder(folder, result.message))
        return result;
    QStringList failures;
    // Copy failures do not stop the test; they are reported only after the browser's outcome.
    copyTestFiles(form, folder, failures);
    const QString page = folder + QLatin1String(TestPageName);
    // writeTestPage returns an error text that is empty on success, so a non-empty message here
    // ends the run as Failed.
    result.message = writeTestPage(page, fragment);
    if (!result.message.isEmpty())
        return result;

    // A page from disk may not fetch the files beside it; served over loopback it may. Without
    // a port the page still opens from disk, silent.
    if (server)
        result.address = server->address(folder, QLatin1String(TestPageName));
    // This also covers a server that gives no address. FullyEncoded turns blanks and other
    // characters into percent escapes, so the address holds no blanks.
    if (result.address.isEmpty())
        result.address = QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded);
    // Copy failures are added whatever openPage returned, even to an Opened result whose message
    // was empty.
    return withCopyFailures(openPage(result, browser, page), failures);
}

QString OpenClassFileFolder()
{
    const QString folder = workingFolder(TazubuttonFolder);
    QString error;
    if (!makeFolder(folder, error))
        return error;
    // Copy failures are not reported here; the folder is opened with whatever was copied.
    copyFileNoReplace(classFileSource(), folder + QLatin1String(AppletClassFile));
    copyMenuScript(folder);
    ShellRun(folder, withoutSeparator(folder), folder);
    return {};
}

QString OpenRequiredFilesFolder(const TTazuForm& form)
{
    const QString folder = workingFolder(RequiredFilesFolder);
    QString error;
    // An existing folder has its earlier copies cleared first, so the user sees fresh copies of
    // the document's current files.
    if (QFileInfo(folder).isDir())
        ClearWorkingCopies(form);
    else if (!makeFolder(folder, error))
        return error;
    CopyRequiredFiles(form, folder);
    ShellRun(folder, folder, folder);
    return {};
}

QString browserStoppedMessage(const QString& program, int status, const QString& said)
{
    QString message = QStringLiteral("The browser stopped as soon as it started: %1 (status %2).")
                          .arg(QDir::toNativeSeparators(program))
                          .arg(status);
    if (said.isEmpty())
        return message;
    // Line by line, with any other control character shown by its code.
    QStringList lines = said.split(u'\n');
    // Each line is trimmed, and printableText then shows any control character left in it by its
    // code.
    for (QString& line : lines)
        line = printableText(QStringView(line).trimmed());
    return message + QStringLiteral("\nIt said:\n%1").arg(lines.join(u'\n'));
}
