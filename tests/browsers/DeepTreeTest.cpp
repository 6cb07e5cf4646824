#include "browsers/RspFind.h"

#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Long names make the path outgrow PATH_MAX with fewer levels (removing folders is slow).
constexpr const char* Name = "deepfolder";

int openDescriptors()
{
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

// Removes a chain of folders named Name deeper than any path may be long, from the bottom up,
// climbing through "..".
void removeChain(const QString& base)
{
    int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY);
    int depth = 0;
    for (int next; fd >= 0 && (next = ::openat(fd, Name, O_RDONLY | O_DIRECTORY)) >= 0; ++depth) {
        ::close(fd);
        fd = next;
    }
    if (fd < 0)
        return;
    ::unlinkat(fd, "deep.txt", 0);
    for (; depth > 0; --depth) {
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        if (parent < 0)
            return;
        ::unlinkat(parent, Name, AT_REMOVEDIR);
        fd = parent;
    }
    ::close(fd);
}

} // namespace

// A tree whose paths are longer than any path may be and deeper than the descriptors a search
// should hold at once.
TEST(DeepTree, IsSearchedToTheBottomWithBoundedDescriptors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int Depth = 600;
    int fd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < Depth; ++i) {
        ASSERT_EQ(::mkdirat(fd, Name, 0700), 0);
        const int next = ::openat(fd, Name, O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
    }
    const int file = ::openat(fd, "deep.txt", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "bottom", 6), 6);
    ::close(file);
    ::close(fd);

    const int descriptorsBefore = openDescriptors();
    int maxDuring = 0;
    QStringList hits;
    int folders = 0;
    TRspFind find;
    find.setDelivery(TFindThread::Delivery::WorkerThread);
    find.setFolders({dir.path()});
    find.setFileMask(QStringLiteral("deep.txt"));
    find.setContainingText(QStringLiteral("bottom"));
    find.setOnChangeDirectory([&](TFindThread*, const QString&) {
        if (++folders % 100 == 0)
            maxDuring = qMax(maxDuring, openDescriptors());
    });
    find.setOnFileFound(
        [&](TFindThread*, const QString&, const TFindEntry& entry) { hits.append(entry.path); });
    find.Start();
    EXPECT_TRUE(find.waitForFinished(QDeadlineTimer(120000)));
    EXPECT_EQ(folders, Depth + 1);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0], dir.path() + QString(QStringLiteral("/") + QLatin1String(Name)).repeated(Depth) +
                           QStringLiteral("/deep.txt"));
    EXPECT_LT(maxDuring - descriptorsBefore, 100);
    EXPECT_EQ(openDescriptors(), descriptorsBefore);
    removeChain(dir.path());
}
