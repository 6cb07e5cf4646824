#include "publish/ScriptLine.h"

#include "platform/SettingsStore.h"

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
