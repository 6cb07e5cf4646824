/*
 * Caches decoded pictures by canonical path, and reuses an entry only while the file's size,
 * modification time and metadata-change time all match what was recorded when it was decoded. One
 * mutex guards the hash. A picture stays cached while a caller still shares its QImage; entries
 * that only the store holds are dropped under the lock on every load and by dropUnused.
 */
#include "render/PictureStore.h"

#include "render/ImageFiles.h"

#include <QFileInfo>
#include <QMutexLocker>

TPictureStore& TPictureStore::shared()
{
    static TPictureStore store;
    return store;
}

QImage TPictureStore::load(const QString& path, QString& error)
{
    error.clear();
    const QFileInfo info(path);
    const QString key = info.canonicalFilePath();
    // A path that does not resolve to a regular file is still handed to decodeImageFile, but only
    // for the error it sets; the image is thrown away and nothing is cached.
    if (key.isEmpty() || !info.isFile()) {
        QImage none;
        decodeImageFile(path, none, error);
        return {};
    }
    // The file is examined before the lock is taken, so disk access never holds the mutex.
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const QDateTime changed = info.metadataChangeTime();

    QMutexLocker lock(&m_mutex);
    auto found = m_entries.find(key);
    if (found != m_entries.end() && found->size == size && found->modified == modified &&
        found->changed == changed) {
        // The copy is taken before the sweep, which keeps this entry from being detached, so the
        // picture just asked for is never dropped.
        const QImage picture = found->picture;
        dropUnusedLocked();
        return picture;
    }
    if (found != m_entries.end())
        m_entries.erase(found);
    // Unused pictures go before the new one is decoded, so they never add to its peak.
    dropUnusedLocked();
    QImage picture;
    // A failed decode leaves no entry, so the next load reads the file again.
    if (!decodeImageFile(path, picture, error))
        return {};
    m_entries.insert(key, TEntry{size, modified, changed, picture});
    return picture;
}

void TPictureStore::dropUnused()
{
    QMutexLocker lock(&m_mutex);
    dropUnusedLocked();
}

void TPictureStore::dropUnusedLocked()
{
    // isDetached: only the store's copy refers to the pixels.
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->picture.isDetached() ? m_entries.erase(it) : std::next(it);
}

int TPictureStore::size() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}
