/*
 * Prints the HTML fragment for a project to stdout, one line at a time. The project is loaded from
 * the single optional file argument, or from an empty name when none is given. Loader notes go to
 * stderr. Exit codes: 2 for too many arguments, 1 when loading fails.
 */
#include "shell/Commands.h"

#include "publish/HtmlFragment.h"
#include "shell/ProjectCommands.h"

#include <cstdio>

int runHtmlCommand(const QStringList& args)
{
    if (args.size() > 1) {
        std::fprintf(stderr, "quellmark: --html takes at most one project file\n");
        return 2;
    }
    QString error;
    QStringList notes;
    // args.value(0) gives an empty string when no file is named.
    const std::unique_ptr<TTazuForm> form = commandLineDocument(args.value(0), error, notes);
    for (const QString& note : std::as_const(notes))
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(note));
    if (!form) {
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(error));
        return 1;
    }
    for (const QString& line : BuildHtml(*form))
        std::printf("%s\n", line.toLocal8Bit().constData());
    return 0;
}
