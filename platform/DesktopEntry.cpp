/*
 * Parses desktop-entry text into groups of raw key/value strings and answers lookups from them,
 * undoing escapes only when a value is read. localeString tries suffixed keys through string and
 * then falls back to the plain key; list splits on unescaped semicolons before it unescapes each
 * item. execArguments stands apart from the parsed groups: it tokenises an Exec value and fills in
 * field codes from a Launch.
 */
#include "platform/DesktopEntry.h"

#include <QFile>

namespace {

// Text without a backslash comes back unchanged; an unknown escape keeps its backslash, so "a\qb"
// stays "a\qb".
QString unescape(QStringView raw)
{
    if (!raw.contains(QLatin1Char('\\')))
        return raw.toString();
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        switch (raw[++i].unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        case ';':
            out += QLatin1Char(';');
            break;
        default:
            out += c;
            out += raw[i];
        }
    }
    return out;
}

// A carriage return is cut only at the end, so CRLF lines lose it, while one at the start is kept.
QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t'))
        v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r'))
        v.chop(1);
    return v;
}

} // namespace

TDesktopEntry TDesktopEntry::parse(QByteArrayView text)
{
    TDesktopEntry entry;
    QHash<QString, QString>* group = nullptr;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = trimmed(text.sliced(at, end - at));
        at = end + 1;
        if (line.isEmpty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // A broken header such as "[Foo" ends the current group, so the keys after it are
            // dropped instead of joining the previous group.
            if (line.back() != ']') {
                group = nullptr;
                continue;
            }
            const QString name = QString::fromUtf8(line.sliced(1, line.size() - 2));
            // A repeated group is ignored as a whole.
            group = entry.m_groups.contains(name) ? nullptr : &entry.m_groups[name];
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Skips keys before any group and lines with no '=' or with '=' first, such as "=x".
        if (!group || equals <= 0)
            continue;
        const QString key = QString::fromUtf8(trimmed(line.first(equals)));
        // Key and value are trimmed, so "Name = X" stores "X" under "Name"; of repeated keys, the
        // first wins.
        if (!key.isEmpty() && !group->contains(key))
            group->insert(key, QString::fromUtf8(trimmed(line.sliced(equals + 1))));
    }
    return entry;
}

TDesktopEntry TDesktopEntry::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

QString TDesktopEntry::string(const QString& key, const QString& group) const
{
    const auto g = m_groups.constFind(group);
    if (g == m_groups.cend())
        return {};
    const auto v = g->constFind(key);
    return v == g->cend() ? QString() : unescape(*v);
}

QString TDesktopEntry::localeString(const QString& key, const QString& locale, const QString& group) const
{
    QString lang = locale;
    QString modifier;
    // "de_DE.UTF-8@euro" gives modifier "@euro" and, once the encoding is cut, lang "de_DE".
    if (const qsizetype at = lang.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = lang.mid(at);
        lang.truncate(at);
    }
    if (const qsizetype dot = lang.indexOf(QLatin1Char('.')); dot >= 0)
        lang.truncate(dot);
    QStringList candidates;
    // An empty, C or POSIX locale tries no suffixed key, only the plain one.
    if (!lang.isEmpty() && lang != QLatin1String("C") && lang != QLatin1String("POSIX")) {
        const qsizetype underscore = lang.indexOf(QLatin1Char('_'));
        const QString language = underscore < 0 ? lang : lang.left(underscore);
        // For "de_DE@euro" the keys tried are Name[de_DE@euro], Name[de_DE], Name[de@euro] and
        // Name[de].
        if (underscore >= 0 && !modifier.isEmpty())
            candidates << lang + modifier;
        if (underscore >= 0)
            candidates << lang;
        if (!modifier.isEmpty())
            candidates << language + modifier;
        candidates << language;
    }
    for (const QString& c : candidates) {
        const QString value = string(key + QLatin1Char('[') + c + QLatin1Char(']'), group);
        // isNull rather than isEmpty: a localised key set to an empty value still wins over the
        // plain key.
        if (!value.isNull())
            return value;
    }
    return string(key, group);
}

QStringList TDesktopEntry::list(const QString& key, const QString& group) const
{
    const auto g = m_groups.constFind(group);
    if (g == m_groups.cend())
        return {};
    const auto v = g->constFind(key);
    if (v == g->cend())
        return {};
    QStringList items;
    const QString& raw = *v;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= raw.size(); ++i) {
        // Jumping over the escaped character keeps "a\;b" as one item, unescaped to "a;b"; a
        // trailing backslash is not jumped.
        if (i + 1 < raw.size() && raw[i] == QLatin1Char('\\')) {
            ++i; // the escaped character never separates
            continue;
        }
        if (i == raw.size() || raw[i] == QLatin1Char(';')) {
            const QString item = unescape(QStringView(raw).sliced(start, qMin(i, raw.size()) - start));
            if (!item.isEmpty())
                items << item;
            start = i + 1;
        }
    }
    return items;
}

bool TDesktopEntry::boolean(const QString& key, const QString& group) const
{
    // Case-sensitive: "True" and "1" give false.
    return string(key, group) == QLatin1String("true");
}

QString TDesktopEntry::messagesLocale()
{
    // LC_ALL wins over the other two; an empty variable counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

std::optional<QStringList> TDesktopEntry::execArguments(const QString& exec, const Launch& launch)
{
    // An argument made only of field codes that expanded to nothing is dropped, but one with a
    // quote, escape or plain character survives even when empty, so `a ""` gives "a" and an empty
    // argument.
    struct Argument {
        QString text;
        bool literal = false; // holds something besides field codes that gave nothing
    };
    QList<Argument> args;
    Argument current;
    bool inArgument = false;
    bool quoted = false;
    bool targetGiven = false;
    const QString file = launch.localFile.isEmpty() ? launch.url : launch.localFile;
    const auto finish = [&] {
        if (inArgument && (current.literal || !current.text.isEmpty()))
            args << current;
        current = {};
        inArgument = false;
    };

    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                       QStringView(u"\"`$\\").contains(exec[i + 1])) {
                current.text += exec[++i];
            } else {
                current.text += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            finish();
            continue;
        }
        inArgument = true;
        if (c == QLatin1Char('"')) {
            quoted = true;
            current.literal = true;
        } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
            current.text += exec[++i];
            current.literal = true;
        } else if (c == QLatin1Char('%')) {
            if (++i == exec.size())
                return std::nullopt;
            switch (exec[i].unicode()) {
            case '%':
                current.text += QLatin1Char('%');
                current.literal = true;
                break;
            case 'u':
            case 'U':
                current.text += launch.url;
                // targetGiven keeps the url or file from being appended at the end.
                targetGiven = true;
                break;
            case 'f':
            case 'F':
                current.text += file;
                targetGiven = true;
                break;
            case 'c':
                current.text += launch.name;
                break;
            case 'k':
                current.text += launch.entryPath;
                break;
            case 'i':
                // Standing alone it becomes two arguments; it gives nothing without an icon.
                if (!launch.icon.isEmpty() && !current.literal && current.text.isEmpty() &&
                    (i + 1 == exec.size() || exec[i + 1] == QLatin1Char(' '))) {
                    args << Argument{QStringLiteral("--icon"), true};
                    current.text = launch.icon;
                    current.literal = true;
                } else {
                    current.text += launch.icon;
                }
                break;
            case 'd':
            case 'D':
            case 'n':
            case 'N':
            case 'v':
            case 'm':
                break;
            // An unknown code such as "%z" rejects the whole line.
            default:
                return std::nullopt;
            }
        } else {
            current.text += c;
            current.literal = true;
        }
    }
    if (quoted)
        return std::nullopt;
    finish();
    // E.g. "viewer" given both a url and a local file gives viewer and the url; the file is
    // appended only when there is no url.
    if (!targetGiven && !file.isEmpty() && !args.isEmpty())
        args << Argument{launch.url.isEmpty() ? file : launch.url, true};
    // Empty or all-blank lines, or lines whose arguments all expanded to nothing, end here.
    if (args.isEmpty())
        return std::nullopt;
    QStringList out;
    out.reserve(args.size());
    for (const Argument& a : args)
        out << a.text;
    return out;
}
