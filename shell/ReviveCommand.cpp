/*
 * Runs the revive command line. "--dry-run" anywhere sets dry run, every other argument counts as
 * a folder, and exactly one folder is required. Changed lines go to stdout, which is flushed
 * before problems go to stderr. report.failed alone decides exit status 1.
 */
#include "shell/Commands.h"

#include "publish/ReviveSite.h"
#include "publish/ScriptLine.h"

#include <cstdio>

int runReviveCommand(const QStringList& args)
{
    QStringList folders;
    bool dryRun = false;
    for (const QString& a : args) {
        if (a == u"--dry-run")
            dryRun = true;
        else
            folders << a;
    }
    if (folders.size() != 1) {
        std::fprintf(stderr, "quellmark: --revive takes one folder\n");
        return 2;
    }
    const TReviveReport report = TReviveSite::revive(folders[0], dryRun, menuScriptSource());
    for (const QString& line : report.changed)
        std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
    for (const QString& line : report.problems)
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(line));
    return report.failed ? 1 : 0;
}
