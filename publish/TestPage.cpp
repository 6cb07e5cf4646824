/*
 * Builds the test page around a fragment and writes pages atomically. A failure is returned with
 * the path, in native separators, in front of the reason.
 */
#include "publish/TestPage.h"

#include "document/ProjectFileText.h"
#include "platform/FileOps.h"

#include <QDir>

QStringList testPageLines(const QStringList& fragment)
{
    QStringList lines;
    // The three opening and three closing lines make six beyond the fragment.
    lines.reserve(fragment.size() + 6);
    lines << QStringLiteral("<HTML>") << QStringLiteral("  <BODY BGCOLOR=\"#000000\">")
          << QStringLiteral("    <P ALIGN=\"CENTER\">");
    for (const QString& line : fragment)
        lines << QStringLiteral("      ") + line;
    lines << QStringLiteral("    </P>") << QStringLiteral("  </BODY>") << QStringLiteral("</HTML>");
    return lines;
}

QString writeTestPage(const QString& path, const QStringList& fragment)
{
    return writePage(path, encodeProjectText(joinProjectLines(testPageLines(fragment))));
}

QString writePage(const QString& path, const QByteArray& bytes)
{
    const QString reason = writeFileAtomically(path, bytes);
    // An empty reason means success. Otherwise the result reads like "dir/index.html: reason".
    return reason.isEmpty() ? QString()
                            : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}
