/*
 * Caches the append-script-line setting for the run on top of the settings store, and locates and
 * copies the menu script. The cache stays empty until the first read or set. setAppendScriptLine
 * writes through to the store; overrideAppendScriptLine changes only the cache.
 */
#include "publish/ScriptLine.h"

#include "platform/AppGlobals.h"
#include "platform/FileOps.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

std::optional<bool> current;

QString key()
{
    return TSettingsStore::keyPath(QLatin1String(ScriptLineWindow));
}

} // namespace

bool appendScriptLine()
{
    if (!current) {
        const TSettingsStore store;
        const std::optional<qint32> stored = store.readInteger(key(), QLatin1String(ScriptLineValue));
        // Any stored value other than 0 means on.
        current = !stored || *stored != 0;
    }
    return *current;
}

void setAppendScriptLine(bool on)
{
    current = on;
    TSettingsStore store;
    store.writeInteger(key(), QLatin1String(ScriptLineValue), on ? 1 : 0);
    store.sync();
}

void overrideAppendScriptLine(bool on)
{
    current = on;
}

void resetAppendScriptLine()
{
    current.reset();
}

QString menuScriptSource()
{
    return programFolder() + QLatin1String(MenuScriptFile);
}

bool copyMenuScript(const QString& folder, QString* error)
{
    const QString target = QDir(folder).filePath(QLatin1String(MenuScriptFile));
    copyFileNoReplace(menuScriptSource(), target, error);
    // Success is judged by the target existing afterwards, so a file already there counts even
    // when the copy was refused.
    return QFileInfo::exists(target);
}
