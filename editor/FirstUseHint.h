#pragma once

#include <QString>
#include <functional>

// The first-use help topics: each opens once per installation, remembered in a flag that holds
// "true" or "false". The flags live in memory until a store is installed that persists them.
class TFirstUseHint {
public:
    using Reader = std::function<QString(const QString& flag)>;
    using Writer = std::function<void(const QString& flag, const QString& value)>;

    // Opens help `topic` and sets `flag` to "true" unless it already holds exactly "true".
    static void showOnce(const QString& flag, int topic);
    static QString value(const QString& flag);
    static void setValue(const QString& flag, const QString& value);
    // Installs a persistent store; empty functions restore the in-memory one.
    static void setStore(Reader reader, Writer writer);
};

inline constexpr const char* ShowedPreviewHint = "Showed Preview Hint";
inline constexpr const char* ShowedStateHint = "Showed State Hint";
