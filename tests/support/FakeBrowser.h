#pragma once

#include "tests/support/TestFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

// A browser program for the tests: a script at `path` that writes its arguments, one a line, to
// `record` (whole, once it is done). Returns `path`.
inline QString writeFakeBrowser(const QString& path, const QString& record)
{
    const QByteArray to = record.toUtf8();
    writeTestFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + to + ".part\"\nmv \"" + to + ".part\" \"" +
                            to + "\"\n");
    QFile(path).setPermissions(QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

// The bytes of the file at `path` once it is there (waiting up to 20 seconds for a program
// started detached to write it).
inline QByteArray waitForFile(const QString& path)
{
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return readTestFile(path);
}
