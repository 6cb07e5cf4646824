#include "fuzz/FuzzOptions.h"
#include "render/ImageFiles.h"
#include "render/PictureStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Two files' contents (the first two bytes give the first one's length) are written in turn
// under one name that keeps changing; the store must always hand out what a fresh decode of the
// file as it is now gives, share one picture between loads of an unchanged file, and hold
// nothing once no one uses its pictures.

namespace {

void fault(const char* what)
{
    std::fprintf(stderr, "picture store fault: %s\n", what);
    __builtin_trap();
}

void put(const QString& path, const QByteArray& bytes, qint64 stamp)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fault("cannot write the input file");
    // Written out first: a later flush would set the modification time again.
    file.flush();
    file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + stamp), QFileDevice::FileModificationTime);
}

// Loads through the store, checks it against a fresh decode and returns a digest of the picture
// (0 for none), so that no more than two pictures are held at once.
size_t checkedLoad(const QString& path)
{
    QString storeError;
    const QImage stored = TPictureStore::shared().load(path, storeError);
    QImage fresh;
    QString freshError;
    const bool decoded = decodeImageFile(path, fresh, freshError);
    if (decoded != !stored.isNull())
        fault("the store and a fresh decode disagree on whether the file can be shown");
    if (stored != fresh) {
        std::fprintf(stderr, "stored %dx%d format %d, fresh %dx%d format %d\n", stored.width(),
                     stored.height(), int(stored.format()), fresh.width(), fresh.height(),
                     int(fresh.format()));
        fault("the store and a fresh decode give different pictures");
    }
    if (stored.isNull() == storeError.isEmpty())
        fault("a load neither gives a picture nor says why");
    QString againError;
    const QImage again = TPictureStore::shared().load(path, againError);
    if (again.constBits() != stored.constBits())
        fault("an unchanged file was decoded twice");
    if (stored.isNull())
        return 0;
    return qHash(QByteArrayView(stored.constBits(), stored.sizeInBytes())) ^ size_t(stored.width()) << 20 ^
           size_t(stored.height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static qint64 stamp = 0;
    if (size < 2)
        return 0;
    const size_t split = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const QByteArray first(reinterpret_cast<const char*>(data + 2), qsizetype(split));
    const QByteArray second(reinterpret_cast<const char*>(data + 2 + split), qsizetype(size - 2 - split));
    // The content decides the decoder, whatever the accepted name says.
    const QString changing = dir.filePath(data[0] & 1 ? QStringLiteral("a.gif") : QStringLiteral("a.jpg"));
    const QString other = dir.filePath(QStringLiteral("b.JPG"));
    {
        put(changing, first, ++stamp);
        put(other, second, ++stamp);
        checkedLoad(changing);
        const size_t b = checkedLoad(other);
        put(changing, second, ++stamp);
        if (checkedLoad(changing) != b)
            fault("one content decoded two ways");
    }
    TPictureStore::shared().dropUnused();
    if (TPictureStore::shared().size() != 0)
        fault("pictures no one uses are still held");
    QFile::remove(changing);
    QFile::remove(other);
    return 0;
}
