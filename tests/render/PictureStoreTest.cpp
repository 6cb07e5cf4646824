/*
 * Tests TPictureStore, the process-wide store of decoded pictures. Forms and panels that load one
 * file, or a link to it, must share a single pixel buffer. A file whose modification time or
 * length changes is decoded again. Pictures nobody holds are dropped, and failures are not kept.
 * Each store result must match a fresh decodeImageFile. Because the store is shared, the fixture
 * empties it before and after each test. Modification times are set explicitly rather than left to
 * the clock.
 */
#include "render/PictureStore.h"
#include "render/ImageFiles.h"

#include "tests/render/TestGif.h"
#include "tests/support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both palette entries are the given colour and every index is 0, so the whole picture is one
// colour. The default size is 4 x 3.
QByteArray gifOf(QRgb colour, int width = 4, int height = 3)
{
    TTestGif gif;
    gif.screenWidth = width;
    gif.screenHeight = height;
    gif.colors = {colour, colour};
    for (int i = 0; i < width * height; ++i)
        gif.indexes << 0;
    return gif.encode();
}

// Its ASSERTs return only from this helper, so a failure here does not stop the calling test.
void setModified(const QString& path, qint64 seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime));
}

class PictureStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only unused pictures can be dropped, so the size check catches anything an earlier test
        // still holds.
        TPictureStore::shared().dropUnused();
        ASSERT_EQ(TPictureStore::shared().size(), 0);
    }
    void TearDown() override { TPictureStore::shared().dropUnused(); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        writeTestFile(path, bytes);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PictureStoreTest, EveryStateAndTheAppletShareOneDecode)
{
    write(QStringLiteral("pic.gif"), gifOf(qRgb(255, 0, 0)));
    const QString folder = dir.path() + QLatin1Char('/');
    TTazuForm form;
    form.SetimageName(QStringLiteral("pic.gif"));
    // LoadImage reports success with an empty string.
    ASSERT_EQ(LoadImage(form, folder), QString());
    const int slot = form.CreateMenuItem();
    for (int s = 1; s <= 3; ++s) {
        TTazuPanel& panel = *form.panel(s, slot);
        panel.SetimageName(QStringLiteral("pic.gif"));
        ASSERT_EQ(LoadImage(panel, folder), QString());
        // Equal bit pointers prove one shared buffer, not just equal pixels.
        EXPECT_EQ(panel.picture.constBits(), form.picture.constBits()) << "state " << s;
    }
    // A symbolic link to the file resolves to the same picture.
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("pic.gif")), dir.filePath(QStringLiteral("link.gif"))));
    TTazuPanel linked;
    linked.SetimagePath(dir.filePath(QStringLiteral("link.gif")));
    // A full path with an empty folder argument.
    ASSERT_EQ(LoadImage(linked, QString()), QString());
    EXPECT_EQ(linked.picture.constBits(), form.picture.constBits());
    // The link adds no second entry: the form, the three states and the linked panel share one
    // decode.
    EXPECT_EQ(TPictureStore::shared().size(), 1);
}

TEST_F(PictureStoreTest, AChangedFileIsReadAgain)
{
    const QString path = write(QStringLiteral("pic.gif"), gifOf(qRgb(255, 0, 0)));
    // An explicit time, so the next write can be given a later one.
    setModified(path, 1'000'000'000);
    TTazuPanel first;
    first.SetimagePath(path);
    ASSERT_EQ(LoadImage(first, QString()), QString());
    ASSERT_EQ(first.picture.pixel(0, 0), qRgb(255, 0, 0));

    // Same size, new content and a new modification time.
    write(QStringLiteral("pic.gif"), gifOf(qRgb(0, 0, 255)));
    setModified(path, 1'000'000'100);
    TTazuPanel second;
    second.SetimagePath(path);
    ASSERT_EQ(LoadImage(second, QString()), QString());
    EXPECT_EQ(second.picture.pixel(0, 0), qRgb(0, 0, 255));
    // The state that loaded before the change keeps what it showed until it loads again.
    EXPECT_EQ(first.picture.pixel(0, 0), qRgb(255, 0, 0));
    ASSERT_EQ(LoadImage(first, QString()), QString());
    // Loading again picks up the store's current picture, the same buffer second holds.
    EXPECT_EQ(first.picture.constBits(), second.picture.constBits());

    // A file of another length is a change too, even with the old time.
    write(QStringLiteral("pic.gif"), gifOf(qRgb(0, 255, 0), 6, 5));
    // The time is the same as before, so only the 6 x 5 file's different length reveals the
    // change.
    setModified(path, 1'000'000'100);
    ASSERT_EQ(LoadImage(first, QString()), QString());
    EXPECT_EQ(first.picture.size(), QSize(6, 5));
}

TEST_F(PictureStoreTest, PicturesNoOneUsesAreDropped)
{
    const QString red = write(QStringLiteral("red.gif"), gifOf(qRgb(255, 0, 0)));
    const QString blue = write(QStringLiteral("blue.gif"), gifOf(qRgb(0, 0, 255)));
    {
        TTazuPanel a;
        a.SetimagePath(red);
        ASSERT_EQ(LoadImage(a, QString()), QString());
        TTazuPanel b;
        b.SetimagePath(red);
        ASSERT_EQ(LoadImage(b, QString()), QString());
        // Two panels holding one file count as one entry.
        EXPECT_EQ(TPictureStore::shared().size(), 1);
        // Choosing another picture releases the old one: the next load drops it.
        b.SetimagePath(blue);
        ASSERT_EQ(LoadImage(b, QString()), QString());
        // Red stays, because a still holds it.
        EXPECT_EQ(TPictureStore::shared().size(), 2);
        a.SetimagePath(blue);
        ASSERT_EQ(LoadImage(a, QString()), QString());
        // The red picture lost its last holder, so this load dropped it, leaving only blue.
        EXPECT_EQ(TPictureStore::shared().size(), 1);
    }
    // The panels died with their scope, so blue is unused now and dropUnused empties the store.
    TPictureStore::shared().dropUnused();
    EXPECT_EQ(TPictureStore::shared().size(), 0);
}

TEST_F(PictureStoreTest, FailuresAreNotKeptAndNameTheFile)
{
    // A four-byte file that cannot decode.
    const QString path = write(QStringLiteral("pic.jpg"), QByteArray("\xFF\xD8\xFF\xE0", 4));
    QString error;
    EXPECT_TRUE(TPictureStore::shared().load(path, error).isNull());
    EXPECT_TRUE(error.contains(path)) << qPrintable(error);
    // The failure left no entry behind, so the next load reads the disk again.
    EXPECT_EQ(TPictureStore::shared().size(), 0);
    // Mended on disk, the file loads at once.
    write(QStringLiteral("pic.jpg"), gifOf(qRgb(1, 2, 3)));
    EXPECT_FALSE(TPictureStore::shared().load(path, error).isNull()) << qPrintable(error);
    EXPECT_TRUE(TPictureStore::shared().load(dir.filePath("missing.gif"), error).isNull());
    EXPECT_TRUE(error.contains(QLatin1String("missing.gif"))) << qPrintable(error);
}

TEST_F(PictureStoreTest, PictureProblemExplainsWhatWillNotBeDrawn)
{
    const QString good = write(QStringLiteral("good.gif"), gifOf(qRgb(1, 2, 3)));
    const QString named = write(QStringLiteral("named.Gif"), gifOf(qRgb(1, 2, 3)));
    const QString broken = write(QStringLiteral("broken.JPG"), QByteArray("not a picture"));
    // Empty means nothing to report, for a good file and for an empty path alike.
    EXPECT_EQ(pictureProblem(good), QString());
    EXPECT_EQ(pictureProblem(QString()), QString());
    // ".Gif" in mixed case is reported by name, even though its content is a valid GIF.
    EXPECT_TRUE(pictureProblem(named).contains(QLatin1String("only names ending in")))
        << qPrintable(pictureProblem(named));
    EXPECT_TRUE(pictureProblem(dir.filePath("gone.jpg")).contains(QLatin1String("does not exist")));
    EXPECT_TRUE(pictureProblem(broken).contains(broken));
}

// The picture store fuzz target's inputs: the first two bytes give the length of the first
// file, the rest is the second. Each file decodes through the store as a fresh decode does.
TEST_F(PictureStoreTest, FuzzCorpusReplaysThroughTheStore)
{
    const QDir seeds(QStringLiteral(QM_SOURCE_DIR "/fuzz/corpus/picture_store"));
    const QStringList files = seeds.entryList(QDir::Files);
    // An empty seed folder fails rather than passing with nothing checked.
    ASSERT_FALSE(files.isEmpty());
    // Each part gets a later time, so the store cannot reuse the previous part's entry at the same
    // path.
    int stamp = 0;
    for (const QString& name : files) {
        const QByteArray input = readTestFile(seeds.filePath(name));
        if (input.size() < 2)
            continue;
        // Little-endian 16-bit length, clamped to the bytes after the prefix. For example, with
        // prefix 05 00 and 10 more bytes, each part gets 5 bytes; with prefix FF FF and 10 more
        // bytes, the first part gets all 10 and the second is empty.
        const qsizetype split =
            std::min<qsizetype>(input.size() - 2, quint8(input[0]) | quint8(input[1]) << 8);
        const QString path = dir.filePath(QStringLiteral("input.jpg"));
        for (const QByteArray& part : {input.mid(2, split), input.mid(2 + split)}) {
            writeTestFile(path, part);
            setModified(path, 1'000'000'000 + ++stamp);
            QString storeError;
            const QImage stored = TPictureStore::shared().load(path, storeError);
            QImage fresh;
            QString freshError;
            // The store must succeed exactly when a fresh decode does.
            EXPECT_EQ(decodeImageFile(path, fresh, freshError), !stored.isNull()) << qPrintable(name);
            // QImage equality compares pixel content. Two null images compare equal, so matching
            // failures pass.
            EXPECT_TRUE(stored == fresh) << qPrintable(name);
        }
    }
}

} // namespace
