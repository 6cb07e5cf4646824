/*
 * Reads and writes project files on disk. Parsing and serialising are left to readProjectBytes and
 * projectFileBytes; this code adds the size limit and the atomic write, and puts the native path
 * in front of every error message.
 */
#include "document/ProjectFile.h"

#include "platform/FileOps.h"

#include "document/ProjectFileWriter.h"

#include <QDir>
#include <QFile>

namespace {

QString withFile(const QString& path, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

TProjectReadResult readProjectFile(const QString& path)
{
    TProjectReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = withFile(path, file.errorString());
        return result;
    }
    // The size is checked before anything is read, so an oversized file fails without its bytes
    // being loaded.
    if (file.size() > MaxProjectFileSize) {
        result.error = withFile(
            path, QStringLiteral("the file is too large for a project file (%1 bytes)").arg(file.size()));
        return result;
    }
    // The read is capped one byte past the limit, so a file that grew after the check is still
    // read only up to that cap.
    const QByteArray bytes = file.read(MaxProjectFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = withFile(path, file.errorString());
        return result;
    }
    result = readProjectBytes(bytes);
    // Parser errors get the path prefixed here, the same way open and read errors do.
    if (!result.error.isEmpty())
        result.error = withFile(path, result.error);
    return result;
}

QString writeProjectFile(const TTazuForm& form, const QString& path)
{
    const QString error = writeFileAtomically(path, projectFileBytes(form));
    // An empty string from writeFileAtomically means success, and it is passed on unchanged as
    // success.
    return error.isEmpty() ? QString() : withFile(path, error);
}
