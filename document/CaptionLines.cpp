/*
 * Splits captions into lines at CR LF, lone LF or lone CR, and joins them with CR LF.
 */
#include "document/CaptionLines.h"

QStringList captionLines(const QString& caption)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << caption.mid(start, i - start);
        // A CR directly followed by LF is one break: "a\r\nb\n" gives "a", "b" and "".
        if (c == u'\r' && i + 1 < caption.size() && caption[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines << caption.mid(start);
    return lines;
}

QString joinCaptionLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}
