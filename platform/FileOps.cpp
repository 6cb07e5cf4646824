#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

namespace {

bool copyFile(const QString& source, const QString& target, QString* error)
{
    QFile file(source);
    if (file.copy(target))
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), file.errorString());
    return false;
}

} // namespace

bool copyFileNoReplace(const QString& source, const QString& target, QString* error)
{
    // A dangling link counts as an existing target: copying onto it must not write elsewhere.
    const QFileInfo existing(target);
    if (!fileExists(source) || existing.exists() || existing.isSymLink())
        return false;
    return copyFile(source, target, error);
}

bool copyFileReplacing(const QString& source, const QString& target, QString* error)
{
    if (!fileExists(source))
        return false;
    if (QFileInfo(target).isDir()) {
        if (error)
            *error = QStringLiteral("%1: a folder of that name is in the way")
                         .arg(QDir::toNativeSeparators(target));
        return false;
    }
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;
    QFile::remove(target);
    return copyFile(source, target, error);
}

bool deleteFileIfExists(const QString& path)
{
    if (!fileExists(path) && !QFileInfo(path).isSymLink())
        return false;
    return QFile::remove(path);
}

bool makeFolder(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (QDir().mkpath(path))
        return true;
    const int code = errno;
    error =
        QStringLiteral("%1: cannot create the folder (%2)")
            .arg(QDir::toNativeSeparators(path), info.exists() ? QStringLiteral("a file of that name exists")
                                                               : QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

QString writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The last bytes wait in the file's buffer; flushing them here is what tells whether they were
    // written, since commit() would put a file cut short in the place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // A write that took part of the bytes comes back without a reason: Qt's "unknown error".
        QString reason = file.errorString();
        if (reason == QFile().errorString())
            reason = QStringLiteral("only part of it could be written; the disk may be full");
        const QStorageInfo disk(QFileInfo(path).absolutePath());
        if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < bytes.size())
            reason = QStringLiteral("the disk is full (%1 bytes free, %2 needed)")
                         .arg(disk.bytesAvailable())
                         .arg(bytes.size());
        file.cancelWriting();
        return reason + QStringLiteral("; the file that was there is unchanged");
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
