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
};

DesktopShell g_desktop;
TShell* g_shell = &g_desktop;

} // namespace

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
