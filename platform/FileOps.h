#pragma once

#include <QByteArray>
#include <QString>

// File operations of the working folders. Failures that the program does not report (a copy
// onto an existing file, a missing source, a failed delete) come back as false.

bool fileExists(const QString& path);

// Copies `source` to `target` unless `target` already exists (it is never replaced) or `source`
// is missing. When a copy was tried and failed, `error` (if given) names the target and the
// reason; it is left alone otherwise.
bool copyFileNoReplace(const QString& source, const QString& target, QString* error = nullptr);
// The same, but an existing target file is replaced.
bool copyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Deletes a file when one exists there; folders are left alone.
bool deleteFileIfExists(const QString& path);

// Creates the folder (and its parents) unless it exists; on failure `error` names the folder and
// the reason.
bool makeFolder(const QString& path, QString& error);

// Writes `bytes` to `path` through a temporary file that takes the place of `path` only once every
// byte is written: a write that fails (a full disk, a read-only folder) leaves the file that was
// there as it was. Returns the reason of a failure, empty on success.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);
