/*
 * Runs the built program as a separate process through runQuellmark and checks its exit status,
 * its standard output and its standard error. The status codes checked are: 0 for success, 2 for
 * an unknown option or a bad argument, and 1 for a picture that cannot be written. Files are
 * written only in temporary directories. The settings file is chosen through the
 * QUELLMARK_SETTINGS environment variable, which the last test sets for its runs and then puts
 * back.
 */
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CommandLine, HtmlPrintsTheStartupFragment)
{
    const ProgramRun r = runQuellmark({"--html"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Empty lines are dropped, so the count of 9 is the applet tag, its PARAM lines and the
    // closing tag.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "<APPLET CODE=\"tazubutton.class\" WIDTH=105 HEIGHT=130>");
    EXPECT_TRUE(lines[4].startsWith("<PARAM NAME=\"0\" VALUE=\"95|30|5|5| |2|12|0|FFFF80|"));
    EXPECT_TRUE(lines[7].startsWith("<PARAM NAME=\"3\" VALUE=\"95|30|5|95|"));
    EXPECT_EQ(lines[8], "</APPLET>");
}

TEST(CommandLine, HelpAndBadOptions)
{
    const ProgramRun help = runQuellmark({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("--html"));

    // An unknown option ends with status 2, names the option on standard error and prints nothing
    // on standard output.
    const ProgramRun bad = runQuellmark({"--no-such-option"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains("unknown option --no-such-option"));
    EXPECT_TRUE(bad.out.isEmpty());
}

TEST(CommandLine, RenderWritesThePictureAtAScale)
{
    QTemporaryDir dir;
    const QString once = dir.filePath(QStringLiteral("once.png"));
    const QString twice = dir.filePath(QStringLiteral("twice.png"));
    ASSERT_EQ(runQuellmark({"--render", once}).status, 0);
    const ProgramRun r = runQuellmark({"--render", twice, "--scale", "2", "--state", "2"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The default scale gives the applet's own 105 x 130. Scale 2 doubles both sides, giving 210 x
    // 260.
    EXPECT_EQ(QImage(once).size(), QSize(105, 130));
    EXPECT_EQ(QImage(twice).size(), QSize(210, 260));
    // A disk that fills up while the picture is written leaves the picture that was there.
    const QByteArray before = readTestFile(twice);
    {
        // The file size limit is a quarter of the earlier picture's size, so writing the state 3
        // picture at scale 2 fails partway. The block ends the limit's life before the file is
        // read back and the loop below starts.
        const TFileSizeLimit limit(rlim_t(before.size() / 4));
        ASSERT_TRUE(limit.set());
        const ProgramRun full = runQuellmark({"--render", twice, "--scale", "2", "--state", "3"});
        EXPECT_EQ(full.status, 1);
        EXPECT_TRUE(full.err.contains("cannot write")) << full.err.toStdString();
    }
    // The failed write left the earlier picture byte for byte.
    EXPECT_EQ(readTestFile(twice), before);
    // 0 and 5 are outside the scale's range of 1 to 4, and "two" is not a number; all three are
    // refused with status 2.
    for (const char* bad : {"0", "5", "two"}) {
        const ProgramRun refused = runQuellmark({"--render", twice, "--scale", bad});
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_TRUE(refused.err.contains("the scale is 1 to 4")) << refused.err.toStdString();
    }
}

TEST(CommandLine, ACorruptSettingsFileIsReportedOnceAndKept)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("quellmark.ini");
    // The length is given, so the QByteArray holds exactly these 29 bytes, which are compared
    // again at the end.
    const QByteArray junk("\x01\x02 not settings \xff\xfe\n[broken\n", 29);
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    // The old value is kept, and put back right after the two runs, before any check can end the
    // test.
    const QByteArray before = qgetenv("QUELLMARK_SETTINGS");
    qputenv("QUELLMARK_SETTINGS", settings.toLocal8Bit());
    const ProgramRun html = runQuellmark({"--html"});
    const ProgramRun designer = runQuellmark({"--quit-when-shown"});
    qputenv("QUELLMARK_SETTINGS", before);

    for (const ProgramRun& run : {html, designer}) {
        EXPECT_EQ(run.status, 0) << qPrintable(run.err);
        // Each run reports the unreadable file exactly once and names the path it was kept under,
        // with ".corrupt" appended.
        EXPECT_EQ(run.err.count("could not be read"), 1) << qPrintable(run.err);
        EXPECT_TRUE(run.err.contains(settings + ".corrupt")) << qPrintable(run.err);
    }
    // The designer wrote its settings on the way out, after keeping the damaged file.
    QFile kept(settings + ".corrupt");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), junk);
}

} // namespace
