/*
 * Exercises TRspFind, a file search whose worker runs on another thread, against a tree built by
 * FindTestTree in which drive letters map to folders. Recorder hooks the three callbacks and
 * stores each report as a path relative to the tree root. It also notes whether any callback ran
 * off the application's main thread. RspFindTest::run starts a search and waits up to sixty
 * seconds for it to end. The tests cover how properties are normalised, the order of visits, the
 * directory and file filters, links, pipes and unreadable folders, the worker waiting on each
 * handler, settings copied at start, and how Stop, a second Start and destruction end a search
 * with no further callbacks.
 */
#include "browsers/RspFind.h"
#include "tests/browsers/FindTestTree.h"

#include <QCoreApplication>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records what a search reports, as paths relative to the test tree.
struct Recorder {
    // Relative paths of every reported entry, in the order they arrived.
    QStringList hits;
    QStringList folders;
    QStringList events; // both kinds, in order: "dir:..." and "hit:..."
    // Counts onCompleted calls: the tests expect exactly 1 after a normal end and 0 after a stop.
    int completed = 0;
    // Set once any callback is seen on a thread other than the application's; it is never reset.
    bool offUiThread = false;

    void attach(TRspFind& find, const QString& root)
    {
        // Strips the root and the separator after it: with root "/t", "/t/c/one.exe" becomes
        // "c/one.exe". Paths outside the root, such as the "X:" of an unmapped drive, are kept as
        // they are.
        const auto rel = [root](const QString& p) { return p.startsWith(root) ? p.mid(root.size() + 1) : p; };
        // Each hit also checks that entry.path is the directory joined with the name. The root
        // directory "/" is a special case, so the result is "/name" and not "//name".
        find.setOnFileFound([this, rel](TFindThread*, const QString& directory, const TFindEntry& entry) {
            checkThread();
            EXPECT_EQ(entry.path, directory == QLatin1String("/")
                                      ? QLatin1Char('/') + entry.name
                                      : directory + QLatin1Char('/') + entry.name);
            hits.append(rel(entry.path));
            events.append(QStringLiteral("hit:") + rel(entry.path));
        });
        find.setOnChangeDirectory([this, rel](TFindThread*, const QString& directory) {
            checkThread();
            folders.append(rel(directory));
            events.append(QStringLiteral("dir:") + rel(directory));
        });
        find.setOnCompleted([this](TFindThread*) {
            checkThread();
            ++completed;
        });
    }
    void checkThread()
    {
        // Compares with the thread that owns the QCoreApplication, so an application object must
        // exist while the tests run.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offUiThread = true;
    }
};

class RspFindTest : public FindTestTree {
protected:
    // Runs `find` to its end on the user-interface thread's event loop.
    bool run(TRspFind& find)
    {
        find.Start();
        // Returns true only when the search ran to its end; a stopped search gives false, which
        // the Stop tests rely on.
        const bool completed = find.waitForFinished(QDeadlineTimer(60000));
        // If the wait ran out, the search is still running, and this check reports it.
        EXPECT_FALSE(find.isSearching()) << "the search did not end";
        return completed;
    }
};

} // namespace

// Checks defaults and setter normalisation; no search is run.
TEST(RspFindProperties, AssignmentRules)
{
    TRspFind find;
    EXPECT_EQ(find.FileMask(), QStringLiteral("*.exe"));
    EXPECT_EQ(find.Drives(), QStringLiteral("C"));
    EXPECT_FALSE(find.CaseSensitive());
    EXPECT_EQ(find.ThreadPriority(), QThread::NormalPriority);

    struct DriveCase {
        const char* assigned;
        const char* kept;
    };
    // Only the letters A to Z survive, upper-cased and in the given order: "z9a!" keeps "ZA", not
    // "AZ". An empty string stays empty, and the non-ASCII bytes before "b" are dropped.
    for (const DriveCase& c :
         {DriveCase{"c;d:", "CD"}, DriveCase{"c, d", "CD"}, DriveCase{"z9a!", "ZA"}, DriveCase{"", ""},
          DriveCase{"\xc3\xa4"
                    "b",
                    "B"}}) {
        find.setDrives(QString::fromUtf8(c.assigned));
        EXPECT_EQ(find.Drives(), QString::fromLatin1(c.kept)) << c.assigned;
    }

    // Empty entries and duplicates are dropped and the rest sorted case-insensitively, so "apps"
    // comes before "Data".
    find.setDirectories({QStringLiteral("windows"), QString(), QStringLiteral("Data"),
                         QStringLiteral("windows"), QStringLiteral("apps")});
    EXPECT_EQ(find.Directories(),
              (QStringList{QStringLiteral("apps"), QStringLiteral("Data"), QStringLiteral("windows")}));
    // Inserted in sorted place between "apps" and "Data"; the second "Data" is ignored as a
    // duplicate.
    find.addDirectory(QStringLiteral("Bin"));
    find.addDirectory(QStringLiteral("Data"));
    EXPECT_EQ(find.Directories(), (QStringList{QStringLiteral("apps"), QStringLiteral("Bin"),
                                               QStringLiteral("Data"), QStringLiteral("windows")}));
    // Replaces the whole list rather than merging into it.
    find.setDirectories({QStringLiteral("only")});
    EXPECT_EQ(find.Directories(), QStringList{QStringLiteral("only")});
}

// Drives are searched in the order given, and each is announced as a folder before its hits. The
// default mask "*.exe" leaves out readme.txt, and every callback runs on the application thread.
TEST_F(RspFindTest, DrivesArePassedInOrderOnTheUiThread)
{
    mapDrives({{'C', "c"}, {'D', "d"}});
    write(QStringLiteral("c/one.exe"));
    write(QStringLiteral("d/two.exe"));
    write(QStringLiteral("d/readme.txt"));
    TRspFind find;
    Recorder r;
    r.attach(find, root());
    find.setDrives(QStringLiteral("c;d:"));
    ASSERT_TRUE(run(find));
    EXPECT_EQ(r.events, (QStringList{QStringLiteral("dir:c"), QStringLiteral("hit:c/one.exe"),
                                     QStringLiteral("dir:d"), QStringLiteral("hit:d/two.exe")}));
    EXPECT_EQ(r.completed, 1);
    EXPECT_FALSE(r.offUiThread);
    EXPECT_TRUE(find.worker()->completed());
}

// Within a folder, its own matching files are reported before any subfolder is entered.
TEST_F(RspFindTest, FolderOwnFilesComeBeforeItsSubfoldersDepthFirst)
{
    mapDrives({{'C', "c"}});
    write(QStringLiteral("c/a/deep/x.exe"));
    write(QStringLiteral("c/a/y.exe"));
    write(QStringLiteral("c/b/z.exe"));
    write(QStringLiteral("c/top.exe"));
    TRspFind find;
    Recorder r;
    r.attach(find, root());
    ASSERT_TRUE(run(find));
    ASSERT_EQ(r.hits.size(), 4);
    const auto at = [&](const char* e) { return r.events.indexOf(QString::fromLatin1(e)); };
    EXPECT_LT(at("hit:c/top.exe"), at("dir:c/a"));
    EXPECT_LT(at("hit:c/top.exe"), at("dir:c/b"));
    EXPECT_LT(at("dir:c/a"), at("hit:c/a/y.exe"));
    EXPECT_LT(at("hit:c/a/y.exe"), at("dir:c/a/deep"));
    EXPECT_LT(at("dir:c/a/deep"), at("hit:c/a/deep/x.exe"));
    // Depth first: whichever of a and b comes first is finished before the other starts.
    const bool aFirst = at("dir:c/a") < at("dir:c/b");
    if (aFirst) {
        EXPECT_LT(at("hit:c/a/deep/x.exe"), at("dir:c/b"));
    } else {
        EXPECT_LT(at("hit:c/b/z.exe"), at("dir:c/a"));
    }
}

// A bare name, or one with a leading backslash, is searched as a folder on every selected drive,
// and matches below it are found too. A name with a drive prefix is searched only on that drive,
// and only if the drive is selected. "C:" alone covers all of drive C, which is why both C files
// appear in the last case.
TEST_F(RspFindTest, DirectoriesAreFoldersOnEveryDriveOrOnTheirOwn)
{
    mapDrives({{'C', "c"}, {'D', "d"}});
    write(QStringLiteral("c/Windows/sub/c1.exe"));
    write(QStringLiteral("d/Windows/d1.exe"));
    write(QStringLiteral("d/Data/d2.exe"));
    write(QStringLiteral("c/Other/c2.exe"));

    struct Case {
        QStringList directories;
        const char* drives;
        QStringList expected;
    };
    const Case table[] = {
        {{QStringLiteral("Windows")},
         "CD",
         {QStringLiteral("c/Windows/sub/c1.exe"), QStringLiteral("d/Windows/d1.exe")}},
        {{QStringLiteral("\\Windows")},
         "CD",
         {QStringLiteral("c/Windows/sub/c1.exe"), QStringLiteral("d/Windows/d1.exe")}},
        {{QStringLiteral("D:\\Data")}, "C", {}},
        {{QStringLiteral("d:\\Data"), QStringLiteral("Other")},
         "CD",
         {QStringLiteral("c/Other/c2.exe"), QStringLiteral("d/Data/d2.exe")}},
        {{QStringLiteral("xD:\\Data"), QStringLiteral("C:")},
         "C",
         {QStringLiteral("c/Other/c2.exe"), QStringLiteral("c/Windows/sub/c1.exe")}},
    };
    for (const Case& c : table) {
        TRspFind find;
        Recorder r;
        r.attach(find, root());
        find.setDirectories(c.directories);
        find.setDrives(QString::fromLatin1(c.drives));
        ASSERT_TRUE(run(find));
        // Sorted because the order between drives and folders is not what is checked here.
        QStringList hits = r.hits;
        hits.sort();
        EXPECT_EQ(hits, c.expected) << qPrintable(c.directories.join(QLatin1Char(';')));
        // When nothing can match, no folder is announced at all: "D:\\Data" with only drive C
        // enters nothing.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(r.folders.isEmpty());
        }
    }
}

// "\\tools\\a.exe" matches the path below the drive root on both drives, ignoring case (A.EXE on
// D). A bare "a.exe" matches the name anywhere. A full path with different case matches only that
// file. Neither a double backslash nor a folder name such as "tools" matches a file.
TEST_F(RspFindTest, FilesFilterComparesNameFullPathAndDrivePath)
{
    mapDrives({{'C', "c"}, {'D', "d"}});
    write(QStringLiteral("c/tools/a.exe"));
    write(QStringLiteral("d/tools/A.EXE"));
    write(QStringLiteral("c/other/a.exe"));
    write(QStringLiteral("c/tools/b.exe"));

    struct Case {
        QStringList files;
        QStringList expected;
    };
    const Case table[] = {
        {{QStringLiteral("\\tools\\a.exe")},
         {QStringLiteral("c/tools/a.exe"), QStringLiteral("d/tools/A.EXE")}},
        {{QStringLiteral("a.exe")},
         {QStringLiteral("c/other/a.exe"), QStringLiteral("c/tools/a.exe"), QStringLiteral("d/tools/A.EXE")}},
        {{path(QStringLiteral("c/other/A.exe"))}, {QStringLiteral("c/other/a.exe")}},
        {{QStringLiteral("\\\\"), QStringLiteral("tools")}, {}},
    };
    for (const Case& c : table) {
        TRspFind find;
        Recorder r;
        r.attach(find, root());
        find.setDrives(QStringLiteral("CD"));
        find.setFiles(c.files);
        ASSERT_TRUE(run(find));
        QStringList hits = r.hits;
        hits.sort();
        EXPECT_EQ(hits, c.expected) << qPrintable(c.files.join(QLatin1Char(';')));
    }
}

// The hit uses the spelling on disk (IEXPLORE.EXE for mask "Iexplore.exe"). Nothing under
// c/.hidden or c/linked is reported, so c/linked/IE/IEXPLORE.EXE is absent.
TEST_F(RspFindTest, HitsUseTheNameOnDiskAndReportMatchingFolders)
{
    mapDrives({{'C', "c"}});
    write(QStringLiteral("c/Program Files/IE/IEXPLORE.EXE"));
    mkdir(QStringLiteral("c/iexplore.exe"));
    write(QStringLiteral("c/.hidden/iexplore.exe"));
    write(QStringLiteral("c/.Iexplore.exe"));
    ASSERT_EQ(::symlink(path(QStringLiteral("c/Program Files")).toLocal8Bit().constData(),
                        path(QStringLiteral("c/linked")).toLocal8Bit().constData()),
              0);
    TRspFind find;
    Recorder r;
    r.attach(find, root());
    find.setFileMask(QStringLiteral("Iexplore.exe"));
    ASSERT_TRUE(run(find));
    QStringList hits = r.hits;
    hits.sort();
    // The folder named like the mask is reported; hidden folders and links to folders are not
    // entered.
    EXPECT_EQ(hits, (QStringList{QStringLiteral("c/Program Files/IE/IEXPLORE.EXE"),
                                 QStringLiteral("c/iexplore.exe")}));
}

TEST_F(RspFindTest, LinkLoopsAndUnmappedDrivesEndNormally)
{
    mapDrives({{'C', "c"}});
    write(QStringLiteral("c/a/b/f.exe"));
    ASSERT_EQ(::symlink("..", path(QStringLiteral("c/a/b/up")).toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink(".", path(QStringLiteral("c/a/self")).toLocal8Bit().constData()), 0);
    ASSERT_EQ(::mkfifo(path(QStringLiteral("c/a/pipe.exe")).toLocal8Bit().constData(), 0600), 0);
    TRspFind find;
    Recorder r;
    r.attach(find, root());
    find.setDrives(QStringLiteral("CX"));
    ASSERT_TRUE(run(find));
    QStringList hits = r.hits;
    hits.sort();
    EXPECT_EQ(hits, (QStringList{QStringLiteral("c/a/b/f.exe"), QStringLiteral("c/a/pipe.exe")}));
    // Last because drives go in order and X follows C.
    EXPECT_EQ(r.folders.last(), QStringLiteral("X:"));
    EXPECT_EQ(r.completed, 1);
}

TEST_F(RspFindTest, UnreadableFoldersAreSkipped)
{
    // The super-user bypasses mode bits, so a mode-0 folder would still be read.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    mapDrives({{'C', "c"}});
    write(QStringLiteral("c/locked/secret.exe"));
    write(QStringLiteral("c/open/free.exe"));
    ASSERT_EQ(::chmod(path(QStringLiteral("c/locked")).toLocal8Bit().constData(), 0), 0);
    TRspFind find;
    Recorder r;
    r.attach(find, root());
    // The result is kept and the permissions restored before any check, so the folder is readable
    // again whatever the checks find.
    const bool completed = run(find);
    ::chmod(path(QStringLiteral("c/locked")).toLocal8Bit().constData(), 0700);
    EXPECT_TRUE(completed);
    EXPECT_EQ(r.hits, QStringList{QStringLiteral("c/open/free.exe")});
    EXPECT_TRUE(r.folders.contains(QStringLiteral("c/locked")));
}

// The worker waits while a handler runs: a file that the first handler creates in a folder
// not yet entered is found later.
TEST_F(RspFindTest, WorkerWaitsForEachHandler)
{
    mapDrives({{'C', "c"}});
    write(QStringLiteral("c/first.exe"));
    mkdir(QStringLiteral("c/later"));
    TRspFind find;
    QStringList hits;
    // The handler creates c/later/made.exe while first.exe is being reported. It is found only
    // because own files come before subfolders and the worker lists c/later after the handler
    // returns.
    find.setOnFileFound([&](TFindThread*, const QString&, const TFindEntry& entry) {
        hits.append(entry.name);
        if (entry.name == QLatin1String("first.exe"))
            write(QStringLiteral("c/later/made.exe"));
    });
    ASSERT_TRUE(run(find));
    EXPECT_EQ(hits, (QStringList{QStringLiteral("first.exe"), QStringLiteral("made.exe")}));
}

// Changes made after Start, even clearing the hit handler, do not reach the running search: the
// original mask, drive and handler still yield c/a.exe.
TEST_F(RspFindTest, WorkerKeepsItsOwnCopyOfTheSettings)
{
    mapDrives({{'C', "c"}});
    write(QStringLiteral("c/a.exe"));
    TRspFind find;
    Recorder r;
    r.attach(find, root());
    find.Start();
    find.setFileMask(QStringLiteral("*.none"));
    find.setDrives(QStringLiteral("Q"));
    find.setOnFileFound({});
    ASSERT_TRUE(find.waitForFinished(QDeadlineTimer(60000)));
    EXPECT_EQ(r.hits, QStringList{QStringLiteral("c/a.exe")});
}

// The handler stops the search on its first hit. No later hit, folder or completion arrives, and
// run returns false.
TEST_F(RspFindTest, StopEndsTheSearchWithoutFurtherEvents)
{
    mapDrives({{'C', "c"}});
    for (int i = 0; i < 30; ++i)
        write(QStringLiteral("c/f%1/x.exe").arg(i));
    TRspFind find;
    Recorder r;
    r.attach(find, root());
    find.setOnFileFound([&](TFindThread*, const QString&, const TFindEntry& entry) {
        r.hits.append(entry.name);
        find.Stop();
    });
    EXPECT_FALSE(run(find));
    EXPECT_EQ(r.hits.size(), 1);
    EXPECT_EQ(r.completed, 0);
    const int foldersAtStop = int(r.folders.size());
    // Flushes anything still queued; an unchanged folder count shows nothing was delivered after
    // Stop.
    QCoreApplication::processEvents();
    EXPECT_EQ(r.folders.size(), foldersAtStop);
    EXPECT_FALSE(find.worker()->completed());
}

// Stop from outside, while events are already queued for the user-interface thread.
TEST_F(RspFindTest, StopDropsEventsAlreadyOnTheirWay)
{
    mapDrives({{'C', "c"}});
    for (int i = 0; i < 200; ++i)
        write(QStringLiteral("c/f%1/x.exe").arg(i));
    TRspFind find;
    Recorder r;
    r.attach(find, root());
    find.Start();
    // Let the worker queue an event without running it, then stop.
    QThread::msleep(20);
    find.Stop();
    const int before = int(r.events.size());
    EXPECT_FALSE(find.waitForFinished(QDeadlineTimer(60000)));
    QCoreApplication::processEvents();
    EXPECT_EQ(r.events.size(), before);
    EXPECT_EQ(r.completed, 0);
}

// The first search's handlers stay with its worker, so firstAfterRestart counts any late events
// from it. Zero hits and no completion from the first, and a full 50 hits with one completion from
// the second, show that the second Start ended the first.
TEST_F(RspFindTest, StartTwiceEndsTheFirstSearch)
{
    mapDrives({{'C', "c"}});
    for (int i = 0; i < 50; ++i)
        write(QStringLiteral("c/f%1/x.exe").arg(i));
    TRspFind find;
    int firstAfterRestart = 0, second = 0, completedFirst = 0, completedSecond = 0;
    bool restarted = false;
    find.setOnFileFound([&](TFindThread*, const QString&, const TFindEntry&) {
        if (restarted)
            ++firstAfterRestart;
    });
    find.setOnCompleted([&](TFindThread*) { ++completedFirst; });
    find.Start();
    // The pause and event flush let the first search deliver some hits before it is replaced.
    QThread::msleep(10);
    QCoreApplication::processEvents();
    find.setOnFileFound([&](TFindThread*, const QString&, const TFindEntry&) { ++second; });
    find.setOnCompleted([&](TFindThread*) { ++completedSecond; });
    restarted = true;
    find.Start();
    EXPECT_TRUE(find.waitForFinished(QDeadlineTimer(60000)));
    QCoreApplication::processEvents();
    EXPECT_EQ(firstAfterRestart, 0);
    EXPECT_EQ(completedFirst, 0);
    EXPECT_EQ(second, 50);
    EXPECT_EQ(completedSecond, 1);
}

TEST_F(RspFindTest, DestroyingTheComponentEndsItsWorker)
{
    mapDrives({{'C', "c"}});
    for (int i = 0; i < 50; ++i)
        write(QStringLiteral("c/f%1/x.exe").arg(i));
    int hits = 0;
    {
        TRspFind find;
        find.setOnFileFound([&](TFindThread*, const QString&, const TFindEntry&) { ++hits; });
        find.Start();
        QThread::msleep(5);
    }
    // The loop never ran while the component lived, so any hit would have to come from a queued
    // event; zero shows destruction discarded them.
    QCoreApplication::processEvents();
    EXPECT_EQ(hits, 0);
}
