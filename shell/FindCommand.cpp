/*
 * Runs a file search from the command line and prints each hit's full path to stdout. It first
 * reads the arguments into a file mask, an optional containing text, a case flag and a list of
 * folders. It then configures a TRspFind, starts it and blocks until it finishes. Hits arrive on
 * the search's own worker thread, so the callback writes them straight to stdout.
 */
#include "shell/Commands.h"

#include "browsers/RspFind.h"

#include <QFileInfo>
#include <cstdio>

// quellmark --find MASK [--text TEXT] [--case] FOLDER...
// Prints the full path of every hit as it is found. Events are taken on the worker itself:
// there is no window to hand them to.
int runFindCommand(const QStringList& args)
{
    QString mask;
    QString text;
    bool caseSensitive = false;
    QStringList folders;
    const auto usage = [] {
        std::fprintf(stderr, "quellmark: usage: --find MASK [--text TEXT] [--case] FOLDER...\n");
        return 2;
    };
    // The first argument that is not an option becomes the mask, because mask stays null until
    // then; every later one is a folder. For example, "*.txt a b" gives the mask "*.txt" and the
    // folders a and b. Any other "--" argument is a usage error.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--text")) {
            // A trailing "--text" with no value after it is a usage error, exit code 2.
            if (++i == args.size())
                return usage();
            text = args[i];
        } else if (a == QLatin1String("--case")) {
            caseSensitive = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage();
        } else if (mask.isNull()) {
            mask = a;
        } else {
            folders.append(a);
        }
    }
    if (mask.isEmpty() || folders.isEmpty())
        return usage();
    // Folders that do not exist are reported, but the search still runs over the whole list; only
    // the exit status records the problem.
    int status = 0;
    for (const QString& folder : folders)
        if (!QFileInfo(folder).isDir()) {
            std::fprintf(stderr, "quellmark: %s: no such folder\n", qPrintable(folder));
            status = 1;
        }

    TRspFind find;
    find.setDelivery(TFindThread::Delivery::WorkerThread);
    find.setFileMask(mask);
    find.setFolders(folders);
    find.setContainingText(text);
    find.setCaseSensitive(caseSensitive);
    find.setOnFileFound([](TFindThread*, const QString&, const TFindEntry& entry) {
        // QFile::encodeName gives the path in the local file-name encoding. Writing it with fwrite
        // keeps any '%' in the name from being read as a printf format.
        const QByteArray line = QFile::encodeName(entry.path);
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fputc('\n', stdout);
    });
    find.Start();
    const bool completed = find.waitForFinished();
    std::fflush(stdout);
    // Exit code: 1 when waitForFinished reports the search did not complete; otherwise 0, or 1 if
    // a folder was missing.
    return completed ? status : 1;
}
