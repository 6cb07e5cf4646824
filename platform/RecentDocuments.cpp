#include "platform/RecentDocuments.h"

#include "platform/FileOps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Larger lists are left alone rather than read whole.
constexpr qint64 MaxListSize = 16 * 1024 * 1024;

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;"));
}

QByteArray bookmark(const QString& href, const QString& now)
{
    const QString stamp = xmlEscaped(now);
    return QStringLiteral(
               "  <bookmark href=\"%1\" added=\"%2\" modified=\"%2\" visited=\"%2\">\n"
               "    <info>\n"
               "      <metadata owner=\"http://freedesktop.org\">\n"
               "        <mime:mime-type type=\"text/plain\"/>\n"
               "        <bookmark:applications>\n"
               "          <bookmark:application name=\"Quellmark\" exec=\"&apos;quellmark %u&apos;\" "
               "modified=\"%2\" count=\"1\"/>\n"
               "        </bookmark:applications>\n"
               "      </metadata>\n"
               "    </info>\n"
               "  </bookmark>\n")
        .arg(xmlEscaped(href), stamp)
        .toUtf8();
}

const QByteArray EmptyList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>\n";

} // namespace

QString recentDocumentsFile()
{
    QString folder = qEnvironmentVariable("XDG_DATA_HOME");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share");
    return folder + QStringLiteral("/recently-used.xbel");
}

void addToRecentDocuments(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString href =
        QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded());
    const QString listPath = recentDocumentsFile();

    QByteArray list = EmptyList;
    QFile existing(listPath);
    if (existing.exists()) {
        if (existing.size() > MaxListSize || !existing.open(QIODevice::ReadOnly))
            return;
        list = existing.readAll();
        existing.close();
    }
    // Already listed: the desktop shows it; leave the entry and its history as they are.
    if (list.contains("href=\"" + xmlEscaped(href).toUtf8() + "\""))
        return;
    const qsizetype end = list.lastIndexOf("</xbel>");
    // The entry uses the two namespaces of the format: a list that does not declare them would
    // no longer parse with it.
    if (end < 0 || !list.contains("<xbel") || !list.contains("xmlns:bookmark=") ||
        !list.contains("xmlns:mime="))
        return;
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    list.insert(end, bookmark(href, now));

    QDir().mkpath(QFileInfo(listPath).absolutePath());
    // A list that cannot be written stays as it was.
    writeFileAtomically(listPath, list);
}
