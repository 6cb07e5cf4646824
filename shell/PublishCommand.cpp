#include "shell/Commands.h"

#include "publish/PublishFolder.h"
#include "shell/ProjectCommands.h"

#include <cstdio>

int runPublishCommand(const QStringList& args)
{
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "quellmark: --publish takes an output folder and at most one project file\n");
        return 2;
    }
    QString error;
    QStringList notes;
    const std::unique_ptr<TTazuForm> form = commandLineDocument(args.value(1), error, notes);
    for (const QString& note : std::as_const(notes))
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(note));
    if (!form) {
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(error));
        return 1;
    }
    error = PublishFolder(*form, args.first());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
