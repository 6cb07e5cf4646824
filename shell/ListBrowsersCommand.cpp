#include "shell/Commands.h"

#include "browsers/DesktopBrowsers.h"

#include <QFile>
#include <cstdio>

// quellmark --list-browsers
// The browsers that the browser window lists before any search, one a line as NAME<TAB>PROGRAM,
// the desktop's default first.
int runListBrowsersCommand(const QStringList& args)
{
    if (!args.isEmpty()) {
        std::fprintf(stderr, "quellmark: usage: --list-browsers\n");
        return 2;
    }
    const QList<TDesktopBrowsers::Browser> browsers = TDesktopBrowsers::find();
    if (browsers.isEmpty()) {
        std::fprintf(stderr, "quellmark: no web browser found among the desktop's applications\n");
        return 1;
    }
    for (const TDesktopBrowsers::Browser& b : browsers) {
        // Tabs and line breaks inside a name would break the columns.
        QString name = TDesktopBrowsers::listedName(b);
        name.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QByteArray line = name.toUtf8() + '\t' + QFile::encodeName(b.program) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    }
    std::fflush(stdout);
    return 0;
}
