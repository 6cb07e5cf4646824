/*
 * Runs the built quellmark program with --find as a child process and checks the paths it prints,
 * one per line, along with its exit status and error text. Arguments are a mask, optional --case
 * and --text TEXT, then the folders to search. The tests expect exit code 0 on success, 1 when a
 * folder is missing and 2 for a bad call.
 */
#include "tests/browsers/FindTestTree.h"

#include <QProcess>

namespace {

struct FindRun {
    int status = -1;
    QStringList lines;
    QString err;
};

class FindCommandTest : public FindTestTree {
protected:
    void SetUp() override
    {
        FindTestTree::SetUp();
        // The test is skipped rather than failed when the binary is absent.
        if (!QFileInfo::exists(program()))
            GTEST_SKIP() << "the program is not built";
    }
    static QString program() { return QStringLiteral(QM_BINARY_DIR "/quellmark"); }

    FindRun find(const QStringList& args)
    {
        QProcess p;
        p.start(program(), QStringList{QStringLiteral("--find")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        FindRun r;
        // A crash or kill is recorded as -1 so it cannot pass for an expected exit code.
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.lines =
            QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Output order is not fixed, so the lines are sorted before comparing.
        r.lines.sort();
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }
};

} // namespace

TEST_F(FindCommandTest, PrintsOnePathPerHit)
{
    write(QStringLiteral("a/x.DAT"), "Hello there");
    write(QStringLiteral("a/b/y.dat"), "nothing");
    write(QStringLiteral("b/z.txt"), "HELLO");

    // *.dat matches x.DAT without case and finds a/b/y.dat one level down. b/z.txt does not match
    // the mask.
    const FindRun names =
        find({QStringLiteral("*.dat"), path(QStringLiteral("a")), path(QStringLiteral("b"))});
    EXPECT_EQ(names.status, 0) << qPrintable(names.err);
    EXPECT_EQ(names.lines, (QStringList{path(QStringLiteral("a/b/y.dat")), path(QStringLiteral("a/x.DAT"))}));

    // Without --case, "hello" matches both "Hello there" and "HELLO", while y.dat's "nothing" does
    // not.
    const FindRun folded =
        find({QStringLiteral("*"), QStringLiteral("--text"), QStringLiteral("hello"), root()});
    EXPECT_EQ(folded.status, 0);
    EXPECT_EQ(folded.lines, (QStringList{path(QStringLiteral("a/x.DAT")), path(QStringLiteral("b/z.txt"))}));

    // The printed paths must match the plain path form even though the root is given with a
    // trailing slash.
    const FindRun exact = find({QStringLiteral("--case"), QStringLiteral("*"), QStringLiteral("--text"),
                                QStringLiteral("HELLO"), root() + QStringLiteral("/")});
    EXPECT_EQ(exact.status, 0);
    EXPECT_EQ(exact.lines, QStringList{path(QStringLiteral("b/z.txt"))});
}

TEST_F(FindCommandTest, BadCallsAndMissingFolders)
{
    write(QStringLiteral("a/x.dat"));
    // No arguments, a mask without folders, --text without its value, and an unknown option are
    // each a usage error.
    const QStringList usage[] = {{},
                                 {QStringLiteral("*.dat")},
                                 {QStringLiteral("*.dat"), QStringLiteral("--text")},
                                 {QStringLiteral("--bogus"), QStringLiteral("*"), root()}};
    for (const QStringList& args : usage)
        EXPECT_EQ(find(args).status, 2) << qPrintable(args.join(QLatin1Char(' ')));

    // A missing folder is reported and fails the run; the others are still searched.
    const FindRun r =
        find({QStringLiteral("*.dat"), path(QStringLiteral("none")), path(QStringLiteral("a"))});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.lines, QStringList{path(QStringLiteral("a/x.dat"))});
    EXPECT_TRUE(r.err.contains(QStringLiteral("no such folder")));
}
