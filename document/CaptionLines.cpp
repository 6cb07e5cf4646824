#include "document/CaptionLines.h"

#include <QRegularExpression>

QStringList captionLines(const QString& caption)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return caption.split(lineBreak);
}

QString joinCaptionLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}
