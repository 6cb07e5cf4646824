#include "shell/Commands.h"

#include "document/NewApplet.h"
#include "publish/HtmlFragment.h"

#include <cstdio>

int runHtmlCommand(const QStringList& args)
{
    if (args.size() > 1) {
        std::fprintf(stderr, "quellmark: --html takes at most one project file\n");
        return 2;
    }
    std::unique_ptr<TTazuForm> form;
    if (args.isEmpty()) {
        form = StartupDocument();
    } else {
        std::fprintf(stderr, "quellmark: reading project files is not available yet: %s\n",
                     qPrintable(args.first()));
        return 2;
    }
    for (const QString& line : BuildHtml(*form))
        std::printf("%s\n", line.toLocal8Bit().constData());
    return 0;
}
