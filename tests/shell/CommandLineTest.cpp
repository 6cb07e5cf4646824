#include "tests/support/RunProgram.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(CommandLine, HtmlPrintsTheStartupFragment)
{
    const ProgramRun r = runQuellmark({"--html"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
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

    const ProgramRun bad = runQuellmark({"--no-such-option"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains("unknown option --no-such-option"));
    EXPECT_TRUE(bad.out.isEmpty());
}

} // namespace
