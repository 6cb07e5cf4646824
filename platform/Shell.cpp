/*
 * Carries out the shell operations on the desktop and holds the shell that the rest of the program
 * reaches through shell(). One DesktopShell instance is the default, and setShell may replace it
 * with an installed shell. setStartProblemReporter always configures that desktop instance, even
 * while another shell is installed. When a reporter is set, a start runs the program under
 * /bin/sh, which stores its error output and exit status in temporary files. A one-shot timer
 * checks those files later and reports a failing status.
 */
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

class DesktopShell : public TShell {
public:
    bool open(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    bool run(const QString& program, const QString& argument, const QString& folder) override
    {
        QStringList arguments;
        // An empty argument means no argument at all, not an empty string argument.
        if (!argument.isEmpty())
            arguments << argument;
        return QProcess::startDetached(program, arguments, folder);
    }
    bool openAddress(const QString& address) override { return QDesktopServices::openUrl(QUrl(address)); }
    bool start(const QString& program, const QStringList& arguments, const QString& folder,
               QString& error) override
    {
        // The plain detached start is only a fallback, and only it fills `error`. A watched start
        // that succeeds reports its problems later, through the reporter.
        if (watchedStart(program, arguments, folder))
            return true;
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(folder);
        if (process.startDetached())
            return true;
        error = process.errorString();
        return false;
    }

    TStartProblemReporter reporter;
    // The delay in milliseconds before the status is checked. It is set together with the
    // reporter.
    int within = 2500;

private:
    // Starts an executable program through a shell that waits for it and keeps its status and
    // error output, which are looked at a moment later. False when it was not started that way.
    bool watchedStart(const QString& program, const QStringList& arguments, const QString& folder)
    {
        // A program given as a bare name that is only found through PATH fails the isExecutable
        // check, because QFileInfo resolves it against the working folder. Such a program falls
        // back to the plain start.
        if (!reporter || !QCoreApplication::instance() || !QFileInfo(program).isExecutable() ||
            !QFileInfo::exists(QStringLiteral("/bin/sh")))
            return false;
        // The directory is shared with the timer's lambda. It therefore stays until that lambda is
        // destroyed after it runs, and QTemporaryDir then removes it.
        auto files = std::make_shared<QTemporaryDir>();
        if (!files->isValid())
            return false;
        const QString said = files->filePath(QStringLiteral("said"));
        const QString status = files->filePath(QStringLiteral("status"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The file paths travel through the environment rather than the script text, so spaces or
        // quotes in them need no escaping. The script unsets these variables before the program
        // runs.
        environment.insert(QStringLiteral("QM_SAID"), said);
        environment.insert(QStringLiteral("QM_STATUS"), status);
        QProcess process;
        process.setProgram(QStringLiteral("/bin/sh"));
        // The status file appears whole, once the program has ended.
        process.setArguments(
            QStringList{QStringLiteral("-c"),
                        QStringLiteral("said=$QM_SAID; status=$QM_STATUS; unset QM_SAID QM_STATUS; "
                                       "\"$0\" \"$@\" 2>\"$said\"; { echo $? >\"$status.part\" && "
                                       "mv \"$status.part\" \"$status\"; } 2>/dev/null"),
                        program} +
            arguments);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder);
        if (!process.startDetached())
            return false;
        // The application object is the timer's context, so the check runs in the event loop and
        // runs once.
        QTimer::singleShot(
            within, QCoreApplication::instance(), [files, said, status, program, report = reporter] {
                QFile statusFile(status);
                if (!statusFile.open(QIODevice::ReadOnly))
                    return; // still running
                bool number = false;
                const int code = QString::fromUtf8(statusFile.readAll()).trimmed().toInt(&number);
                // A status that does not parse, or a zero status, is not reported.
                if (!number || code == 0)
                    return;
                QFile saidFile(said);
                QByteArray text = saidFile.open(QIODevice::ReadOnly) ? saidFile.readAll() : QByteArray();
                // The end says why; a long output is cut from the start.
                constexpr qsizetype Kept = 1000;
                // With 1500 bytes of error output, the report gets "..." followed by the last 1000
                // bytes.
                if (text.size() > Kept)
                    text = "..." + text.right(Kept);
                report(program, code, QString::fromLocal8Bit(text).trimmed());
            });
        return true;
    }
};

DesktopShell g_desktop;
TShell* g_shell = &g_desktop;

} // namespace

// The fallback accepts only local-file addresses and hands their path to open(). An http address
// returns false.
bool TShell::openAddress(const QString& address)
{
    const QUrl url(address);
    return url.isLocalFile() && open(url.toLocalFile());
}

// This is the fallback for shells that only implement run(). When the list is empty, value(0)
// gives an empty string, which run() takes as no argument.
bool TShell::start(const QString& program, const QStringList& arguments, const QString& folder,
                   QString& error)
{
    if (arguments.size() > 1) {
        error = QStringLiteral("this shell passes one argument only");
        return false;
    }
    return run(program, arguments.value(0), folder);
}

void setStartProblemReporter(TStartProblemReporter reporter, int withinMs)
{
    g_desktop.reporter = std::move(reporter);
    g_desktop.within = withinMs;
}

TShell& shell()
{
    return *g_shell;
}

void setShell(TShell* s)
{
    // Passing nullptr restores the desktop shell, so shell() never dereferences null.
    g_shell = s ? s : &g_desktop;
}

bool ShellRun(const QString& file, const QString& parameters, const QString& folder)
{
    const QFileInfo info(file);
    // Folders and non-executable files are opened. Executables get `parameters` as one single
    // argument.
    if (info.isDir() || !info.isExecutable())
        return shell().open(file);
    return shell().run(file, parameters, folder);
}
