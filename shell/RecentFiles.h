#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;
class TSettingsStore;

// The recent-files list of the main window: full paths, most recent first. The menu shows and
// the store keeps the nine most recent, as the string list "MRUList" in the main window's key.
class TRecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxEntries = 9;

    explicit TRecentFiles(QObject* parent = nullptr);

    const QStringList& paths() const { return m_paths; }
    // Puts `path` at the top; an equal entry is removed first, so a path stands in the list once.
    void add(const QString& path);
    // Drops the entries whose files no longer exist.
    void dropMissing();

    // Reads the stored list, dropping missing files; writes the nine most recent.
    void restore(const TSettingsStore& store);
    void save(TSettingsStore& store) const;

    // Rebuilds `menu`: missing files are dropped first, then one "&<n> <file name>" entry per
    // path, with " (<folder>)" after names that two entries share; choosing an entry calls
    // `open` with its full path. The menu is disabled when empty.
    void rebuildMenu(QMenu& menu, const std::function<void(const QString&)>& open);

signals:
    void changed();

private:
    QStringList m_paths;
};
