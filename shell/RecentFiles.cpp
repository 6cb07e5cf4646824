/*
 * Keeps the main window's recent-files list in m_paths, most recent first, and emits changed when
 * the list may have changed. add and restore fill the list, and dropMissing removes paths whose
 * files are gone. save and restore go through the settings store. rebuildMenu regenerates a menu
 * from the list. Only the first MaxEntries paths are stored or shown, but add itself never trims
 * the list.
 */
#include "shell/RecentFiles.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

QString mainWindowKey()
{
    return TSettingsStore::keyPath(QStringLiteral("mainWindow"));
}

} // namespace

TRecentFiles::TRecentFiles(QObject* parent) : QObject(parent) {}

void TRecentFiles::add(const QString& path)
{
    if (path.isEmpty())
        return;
    // Removing before prepending moves a repeated path to the top. For example, adding b to [a, b,
    // c] gives [b, a, c].
    m_paths.removeAll(path);
    m_paths.prepend(path);
    emit changed();
}

void TRecentFiles::dropMissing()
{
    const qsizetype before = m_paths.size();
    // isFile is false for folders as well, so a path that now names a directory is dropped too.
    m_paths.removeIf([](const QString& p) { return !QFileInfo(p).isFile(); });
    if (m_paths.size() != before)
        emit changed();
}

void TRecentFiles::restore(const TSettingsStore& store)
{
    const auto stored = store.readStringList(mainWindowKey(), QStringLiteral("MRUList"));
    // With nothing stored, the current list stays as it is.
    if (!stored)
        return;
    m_paths.clear();
    // Empty strings and repeats are skipped, and reading stops adding once MaxEntries paths are
    // kept.
    for (const QString& p : *stored)
        if (!p.isEmpty() && !m_paths.contains(p) && m_paths.size() < MaxEntries)
            m_paths.append(p);
    dropMissing();
    // This is emitted even when dropMissing already emitted, so listeners refresh after every
    // restore that found a stored list.
    emit changed();
}

void TRecentFiles::save(TSettingsStore& store) const
{
    store.writeStringList(mainWindowKey(), QStringLiteral("MRUList"), m_paths.mid(0, MaxEntries));
}

void TRecentFiles::rebuildMenu(QMenu& menu, const std::function<void(const QString&)>& open)
{
    dropMissing();
    menu.clear();
    const QStringList shown = m_paths.mid(0, MaxEntries);
    QStringList names;
    for (const QString& path : shown)
        names << QFileInfo(path).fileName();
    for (int i = 0; i < shown.size(); ++i) {
        const QString path = shown.at(i);
        QString caption = names.at(i);
        // Two entries of one name are told apart by their folders.
        if (names.count(caption) > 1)
            caption += QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        // A single "&" in a file name would otherwise become a shortcut marker.
        caption.replace(u'&', QStringLiteral("&&"));
        // The "&1" to "&9" prefixes give each entry a digit shortcut. MaxEntries of 9 keeps them
        // single digits.
        QAction* action = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        action->setData(path);
        action->setToolTip(path);
        QObject::connect(action, &QAction::triggered, &menu, [open, path] { open(path); });
    }
    // This checks m_paths after dropMissing, so a menu whose files have all vanished is disabled.
    menu.setEnabled(!m_paths.isEmpty());
}
