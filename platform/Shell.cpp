#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopShell : public TShell {
public:
    bool open(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    bool run(const QString& program, const QString& argument, const QString& folder) override
    {
        QStringList arguments;
        if (!argument.isEmpty())
            arguments << argument;
        return QProcess::startDetached(program, arguments, folder);
    }
    bool openAddress(const QString& address) override { return QDesktopServices::openUrl(QUrl(address)); }
    bool start(const QString& program, const QStringList& arguments, const QString& folder,
               QString& error) override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(folder);
        if (process.startDetached())
            return true;
        error = process.errorString();
        return false;
    }
};

DesktopShell g_desktop;
TShell* g_shell = &g_desktop;

} // namespace

bool TShell::openAddress(const QString& address)
{
    const QUrl url(address);
    return url.isLocalFile() && open(url.toLocalFile());
}

bool TShell::start(const QString& program, const QStringList& arguments, const QString& folder,
                   QString& error)
{
    if (arguments.size() > 1) {
        error = QStringLiteral("this shell passes one argument only");
        return false;
    }
    return run(program, arguments.value(0), folder);
}

TShell& shell()
{
    return *g_shell;
}

void setShell(TShell* s)
{
    g_shell = s ? s : &g_desktop;
}

bool ShellRun(const QString& file, const QString& parameters, const QString& folder)
{
    const QFileInfo info(file);
    if (info.isDir() || !info.isExecutable())
        return shell().open(file);
    return shell().run(file, parameters, folder);
}
