#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

// Decoded pictures shared by every state and the applet: a file is decoded once while it keeps
// its resolved path, size and modification times, and every object that names it holds the same
// implicitly shared QImage. A changed file is decoded again on its next load (a rewrite that keeps
// the length and sets the old modification time back within the same millisecond goes unseen).
// Pictures that only the store still holds are dropped at the next load of another file (or by
// dropUnused).
class TPictureStore {
public:
    // The store the program's documents share.
    static TPictureStore& shared();

    // The picture in the file at `path`; a null image with `error` set (naming the file and the
    // reason) when the file cannot be read or decoded. Failures are not kept: the next load tries
    // the file again.
    QImage load(const QString& path, QString& error);

    // Drops every picture that no document holds any more.
    void dropUnused();
    // Pictures held now.
    int size() const;

private:
    struct TEntry {
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        QImage picture;
    };

    void dropUnusedLocked();

    mutable QMutex m_mutex;
    QHash<QString, TEntry> m_entries;
};
