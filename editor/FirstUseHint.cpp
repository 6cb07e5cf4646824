/*
 * Keeps the first-use flags in a process-wide in-memory hash unless setStore installs a reader and
 * writer. value and setValue use the installed function only when it is non-empty, so each falls
 * back on its own. showOnce marks the flag before opening the help topic.
 */
#include "editor/FirstUseHint.h"

#include "platform/Help.h"

#include <QHash>

namespace {

QHash<QString, QString>& memory()
{
    static QHash<QString, QString> flags;
    return flags;
}

TFirstUseHint::Reader& reader()
{
    static TFirstUseHint::Reader r;
    return r;
}

TFirstUseHint::Writer& writer()
{
    static TFirstUseHint::Writer w;
    return w;
}

} // namespace

QString TFirstUseHint::value(const QString& flag)
{
    if (reader())
        return reader()(flag);
    // An unknown flag reads as "false" in memory.
    return memory().value(flag, QStringLiteral("false"));
}

void TFirstUseHint::setValue(const QString& flag, const QString& v)
{
    if (writer())
        writer()(flag, v);
    else
        memory().insert(flag, v);
}

void TFirstUseHint::showOnce(const QString& flag, int topic)
{
    if (value(flag) == QLatin1String("true"))
        return;
    setValue(flag, QStringLiteral("true"));
    showHelpTopic(topic, THelpOpening::Hint);
}

void TFirstUseHint::setStore(Reader r, Writer w)
{
    reader() = std::move(r);
    writer() = std::move(w);
}
