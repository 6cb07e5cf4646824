/*
 * Runs the publish command line: it takes an output folder and at most one project file, loads the
 * design with commandLineDocument, and passes the form to PublishFolder. When there is no project
 * file, args.value(1) gives an empty string. Load notes are printed before any error. The exit
 * status is 2 for wrong arguments, 1 for a load or publish failure and 0 for success.
 */
#include "shell/Commands.h"

#include "document/ProjectFileReader.h"
#include "publish/PublishFolder.h"
#include "shell/ProjectCommands.h"

#include <QDir>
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
    QStringList missing;
    // PublishFolder returns an empty string on success. Otherwise it returns a message, and it may
    // fill `missing` with the file names the page refers to.
    error = PublishFolder(*form, args.first(), &missing);
    if (error.isEmpty())
        return 0;
    // An empty `missing` means the failure was not about absent files, so only the message is
    // printed.
    if (missing.isEmpty()) {
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(printableText(error)));
        return 1;
    }
    // One line per file the page names but the folder lacks; names from the design may hold
    // anything, so control characters are shown as \xNN.
    std::fprintf(stderr, "quellmark: the page names files that are not in %s:\n",
                 qPrintable(printableText(QDir::toNativeSeparators(args.first()))));
    for (const QString& file : std::as_const(missing))
        std::fprintf(stderr, "quellmark:   %s\n", qPrintable(printableText(file)));
    return 1;
}
