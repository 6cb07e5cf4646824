/*
 * Maps drive letters to root folders from a comma-separated environment variable of letter=folder
 * items, or maps only C to "/" when the variable is blank; the variable is read again on each
 * call.
 */
#include "platform/DriveMap.h"

#include <QFileInfo>
#include <array>

namespace {

std::array<QString, 26> readMap()
{
    std::array<QString, 26> roots;
    const QString spec = qEnvironmentVariable("QUELLMARK_DRIVES");
    if (spec.trimmed().isEmpty()) {
        roots['C' - 'A'] = QStringLiteral("/");
        return roots;
    }
    for (const QString& item : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        // Skips items with no '=' or with nothing before it.
        if (eq < 1)
            continue;
        const QString letter = item.left(eq).trimmed().toUpper();
        const QString root = item.mid(eq + 1).trimmed();
        // The letter is upper-cased, so "d=/mnt" sets D; a later item for the same letter replaces
        // an earlier one.
        if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('Z') ||
            root.isEmpty())
            continue;
        roots[letter[0].unicode() - 'A'] = root;
    }
    return roots;
}

} // namespace

QString TDriveMap::root(QChar letter)
{
    const char16_t c = letter.toUpper().unicode();
    if (c < u'A' || c > u'Z')
        return {};
    return readMap()[c - u'A'];
}

QString TDriveMap::letters()
{
    const auto roots = readMap();
    QString result;
    for (int i = 0; i < 26; ++i)
        if (!roots[i].isEmpty())
            result += QChar(u'A' + i);
    return result;
}

QString TDriveMap::fixedDrives()
{
    const auto roots = readMap();
    QString result;
    for (int i = 0; i < 26; ++i)
        if (!roots[i].isEmpty() && QFileInfo(roots[i]).isDir())
            result += QChar(u'A' + i);
    return result;
}
