#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the built program with `args` and collects its exit status and output.
struct ProgramRun {
    int status; // -1 when it crashed or did not finish
    QString out;
    QString err;
};

inline ProgramRun runQuellmark(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QM_BINARY_DIR "/quellmark"), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}
