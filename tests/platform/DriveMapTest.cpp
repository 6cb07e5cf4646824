/*
 * Tests TDriveMap, which maps drive letters to folders, and THiddenFolders' checks for hidden
 * names, system folders and pseudo file systems. The fixture saves QUELLMARK_DRIVES in SetUp and
 * puts that saved value back in TearDown, so a test that changes the variable does not affect
 * later ones.
 */
#include "platform/DriveMap.h"
#include "platform/HiddenFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class DriveMapTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = qgetenv("QUELLMARK_DRIVES"); }
    void TearDown() override { qputenv("QUELLMARK_DRIVES", m_saved); }

private:
    QByteArray m_saved;
};

} // namespace

TEST_F(DriveMapTest, DefaultMapsCToTheRoot)
{
    qunsetenv("QUELLMARK_DRIVES");
    EXPECT_EQ(TDriveMap::root(QLatin1Char('C')), QStringLiteral("/"));
    EXPECT_EQ(TDriveMap::root(QLatin1Char('c')), QStringLiteral("/"));
    EXPECT_TRUE(TDriveMap::root(QLatin1Char('D')).isEmpty());
    EXPECT_TRUE(TDriveMap::root(QLatin1Char('1')).isEmpty());
    EXPECT_EQ(TDriveMap::letters(), QStringLiteral("C"));
    EXPECT_EQ(TDriveMap::fixedDrives(), QStringLiteral("C"));
}

TEST_F(DriveMapTest, EnvironmentReplacesTheMap)
{
    QTemporaryDir d, e;
    // The spec is split at commas and spaces are trimmed. "bad" has no "=", "CC" is two letters
    // and "=y" has no letter, so all three are skipped. C comes back empty, which shows the
    // variable replaces the default map. letters() lists "DEQ" in alphabetical order although "e"
    // came first, and fixedDrives() leaves out Q, whose folder does not exist.
    const QString spec = QStringLiteral(" e=%1 , D=%2,Q=/no/such/folder,bad,%3=x,=y")
                             .arg(e.path(), d.path(), QStringLiteral("CC"));
    qputenv("QUELLMARK_DRIVES", spec.toLocal8Bit());
    EXPECT_TRUE(TDriveMap::root(QLatin1Char('C')).isEmpty());
    EXPECT_EQ(TDriveMap::root(QLatin1Char('d')), d.path());
    EXPECT_EQ(TDriveMap::root(QLatin1Char('E')), e.path());
    EXPECT_EQ(TDriveMap::letters(), QStringLiteral("DEQ"));
    EXPECT_EQ(TDriveMap::fixedDrives(), QStringLiteral("DE"));
}

TEST(HiddenFolders, NamesAndPseudoFileSystems)
{
    EXPECT_TRUE(THiddenFolders::isHiddenName(".git"));
    EXPECT_FALSE(THiddenFolders::isHiddenName("git"));
    EXPECT_TRUE(THiddenFolders::isSystemFolder(QStringLiteral("/proc")));
    EXPECT_TRUE(THiddenFolders::isSystemFolder(QStringLiteral("/sys")));
    EXPECT_TRUE(THiddenFolders::isSystemFolder(QStringLiteral("/dev")));
    EXPECT_FALSE(THiddenFolders::isSystemFolder(QStringLiteral("/usr")));
    // A fresh temporary folder must not count as a system folder, unlike /proc, /sys and /dev.
    QTemporaryDir dir;
    EXPECT_FALSE(THiddenFolders::isSystemFolder(dir.path()));
    const QString procSelf = QStringLiteral("/proc/self");
    // isPseudoFileSystem takes an open directory descriptor, not a path, so /proc/self is opened
    // first.
    const int fd = ::open("/proc/self", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(THiddenFolders::isPseudoFileSystem(fd)) << qPrintable(procSelf);
    ::close(fd);
}
