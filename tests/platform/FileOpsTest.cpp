#include "platform/FileOps.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Files in `dir`, hidden ones too: a failed write must leave no temporary file behind.
QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(FileOps, AnAtomicWriteReplacesTheFileOnlyWhenEveryByteIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    const QByteArray old(4000, 'o');
    ASSERT_EQ(writeFileAtomically(path, old), "");
    EXPECT_EQ(readTestFile(path), old);

    // Larger and smaller than the file's buffer, on a disk that takes only part of them.
    for (const qsizetype size : {qsizetype(6000), qsizetype(100000)}) {
        SCOPED_TRACE(size);
        QString error;
        {
            const TFileSizeLimit limit(5000);
            ASSERT_TRUE(limit.set());
            error = writeFileAtomically(path, QByteArray(size, 'n'));
        }
        // A reason the user can act on, not Qt's "unknown error".
        EXPECT_EQ(error, "only part of it could be written; the disk may be full; the file that was there is "
                         "unchanged");
        EXPECT_EQ(readTestFile(path), old);
        EXPECT_EQ(filesIn(dir), QStringList{"page.html"});
    }

    EXPECT_FALSE(writeFileAtomically(dir.filePath("no folder/page.html"), old).isEmpty());
    const QByteArray replaced(6000, 'r');
    ASSERT_EQ(writeFileAtomically(path, replaced), "");
    EXPECT_EQ(readTestFile(path), replaced);
    EXPECT_EQ(filesIn(dir), QStringList{"page.html"});
}

} // namespace
