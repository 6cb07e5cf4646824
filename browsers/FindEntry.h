#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <functional>

class TFindThread;

// The directory entry passed with a hit. The name is the name as it is on disk; `path` is the
// full native path of the entry. Size and time are read from the file system only when asked
// for, so a name search does not touch every file it reports.
struct TFindEntry {
    enum class Kind { File, Folder, SymLink, Other };

    QString name;
    QString path;
    Kind kind = Kind::File;
    qint64 knownSize = -1; // set by the contents search, which has the size at hand

    bool isFolder() const { return kind == Kind::Folder; }
    bool isHidden() const { return name.startsWith(QLatin1Char('.')); }
    qint64 size() const { return knownSize >= 0 ? knownSize : QFileInfo(path).size(); }
    QDateTime lastModified() const { return QFileInfo(path).lastModified(); }
};

// The three events of a search. The sender is the worker that runs it; `directory` is the folder
// without a trailing separator ("/" for the file-system root).
using TFileFoundEvent =
    std::function<void(TFindThread* sender, const QString& directory, const TFindEntry& entry)>;
using TChangeDirectoryEvent = std::function<void(TFindThread* sender, const QString& directory)>;
using TCompletedEvent = std::function<void(TFindThread* sender)>;
