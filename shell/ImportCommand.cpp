/*
 * Runs the page import from the command line. It splits the arguments into exactly two paths and
 * an optional --menu number, and has TImportHtml read the page into a design. It reports the menu
 * count, the import messages and any missing files on stderr, then writes the design as a project
 * file. Exit status 2 means bad arguments, 1 a failed import or write, and 0 success.
 */
#include "shell/Commands.h"

#include "document/ProjectFile.h"
#include "document/ProjectFileReader.h"
#include "publish/ImportHtml.h"

#include <QDir>
#include <cstdio>

int runImportCommand(const QStringList& args)
{
    QStringList files;
    int menu = 0;
    bool menuGiven = false;
    // --menu may stand anywhere and its value is consumed with it: "a.html --menu 2 b.qmf" leaves
    // the files a.html and b.qmf and menu 2.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] != u"--menu") {
            files << args[i];
            continue;
        }
        bool ok = false;
        // A --menu given last has no value, so ok stays false and the command stops with status 2.
        menu = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
        if (!ok || menu < 1) {
            std::fprintf(stderr, "quellmark: --menu takes the number of a menu, counted from 1\n");
            return 2;
        }
        menuGiven = true;
        ++i;
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "quellmark: --import takes a web page and the project file to write\n");
        return 2;
    }
    // What the page says reaches a terminal: its control characters are shown as \xNN.
    const QString page = printableText(QDir::toNativeSeparators(files[0]));
    TImportOptions options;
    options.pagePath = files[0];
    // The option counts from 1 and the import from 0, so --menu 2 asks for index 1; without the
    // option the first menu is taken.
    options.menu = menuGiven ? menu - 1 : 0;
    const TImportResult result = TImportHtml::fromFile(options);
    if (!result.form) {
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(printableText(result.error)));
        return 1;
    }
    if (!menuGiven && result.menuCount > 1)
        std::fprintf(stderr,
                     "quellmark: %s: the page holds %d menus; imported the first (--menu N picks another)\n",
                     qPrintable(page), result.menuCount);
    for (const TImportMessage& m : result.messages)
        std::fprintf(stderr, "quellmark: %s: %s\n", qPrintable(page),
                     qPrintable(printableText(m.toString())));
    if (!result.missingFiles.isEmpty())
        std::fprintf(stderr, "quellmark: %s: %s\n", qPrintable(page),
                     qPrintable(printableText(TImportHtml::missingFilesMessage(result.missingFiles))));
    const QString error = writeProjectFile(*result.form, files[1]);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
