#include "PublishFixture.h"

#include "document/NewApplet.h"
#include "platform/ScriptedPrompts.h"
#include "publish/BrowserTest.h"
#include "publish/HtmlFragment.h"
#include "publish/PublishFolder.h"
#include "publish/ScriptLine.h"
#include "publish/TestPage.h"
#include "publish/WorkingFolders.h"

namespace {

class BrowserTest : public PublishFixture {
protected:
    QString page() const { return program("Applet Temp/Applet Temp.html"); }
    TScriptedPrompts prompts;
};

std::unique_ptr<TTazuForm> oneButton()
{
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    form->Setmodified(false);
    return form;
}

TEST_F(BrowserTest, PageOfTheOneButtonDesignHasTwelveCrLfLines)
{
    // The applet's own fragment; the menu script line is a setting of its own.
    overrideAppendScriptLine(false);
    auto form = oneButton();
    const QStringList fragment = BuildHtml(*form);
    ASSERT_EQ(fragment.size(), 6);
    ASSERT_EQ(TestInBrowser(*form, "default"), TBrowserTestResult::Opened);
    const QByteArray bytes = readTestFile(page());
    ASSERT_TRUE(bytes.endsWith("</HTML>\r\n"));
    const QList<QByteArray> lines = bytes.chopped(2).split('\n');
    ASSERT_EQ(lines.size(), 12);
    for (const QByteArray& l : lines)
        EXPECT_TRUE(l.endsWith('\r') || l == "</HTML>");
    EXPECT_EQ(lines[0], "<HTML>\r");
    EXPECT_EQ(lines[1], "  <BODY BGCOLOR=\"#000000\">\r");
    EXPECT_EQ(lines[2], "    <P ALIGN=\"CENTER\">\r");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(QString::fromLatin1(lines[3 + i]), "      " + fragment[i] + "\r");
    EXPECT_EQ(lines[9], "    </P>\r");
    EXPECT_EQ(lines[10], "  </BODY>\r");
    EXPECT_EQ(lines[11], "</HTML>");
    EXPECT_EQ(shellRecorder.opened, QStringList{page()});
    // Nothing named, so the folder holds the class file, the menu script and the page only.
    EXPECT_EQ(files(program("Applet Temp")),
              (QStringList{"Applet Temp.html", "tazubutton.class", "tazubutton.js"}));
}

TEST_F(BrowserTest, PageKeepsEveryLineOfALongFragment)
{
    QStringList alt;
    for (int i = 0; i < 300; ++i)
        alt << QStringLiteral("<P>line %1</P>").arg(i);
    auto form = oneButton();
    form->SetaltHTML(alt.join("\r\n"));
    const QStringList fragment = BuildHtml(*form);
    ASSERT_GT(fragment.size(), 255);
    const QStringList lines = testPageLines(fragment);
    ASSERT_EQ(lines.size(), fragment.size() + 6);
    EXPECT_EQ(lines[fragment.size() + 2], "      " + fragment.last());
    QDir().mkpath(program("Applet Temp"));
    ASSERT_EQ(writeTestPage(page(), fragment), "");
    EXPECT_EQ(readTestFile(page()).count("\r\n"), fragment.size() + 6);
}

TEST_F(BrowserTest, BrowserChoice)
{
    const QString browser = source("my browser", "#!/bin/sh\n");
    auto form = oneButton();

    EXPECT_EQ(TestInBrowser(*form, browser), TBrowserTestResult::Opened);
    ASSERT_EQ(shellRecorder.runs.size(), 1);
    EXPECT_EQ(shellRecorder.runs[0], (QStringList{browser, page(), root.filePath("sources")}));
    EXPECT_TRUE(prompts.messages.isEmpty());

    QFile::remove(page());
    EXPECT_EQ(TestInBrowser(*form, root.filePath("sources/deleted")), TBrowserTestResult::NoBrowser);
    EXPECT_EQ(TestInBrowser(*form, ""), TBrowserTestResult::NoBrowser);
    EXPECT_EQ(prompts.messages, QStringList(2, NoBrowserMessage));
    EXPECT_TRUE(QFile::exists(page()));
    EXPECT_EQ(shellRecorder.runs.size(), 1);
    EXPECT_TRUE(shellRecorder.opened.isEmpty());
}

TEST_F(BrowserTest, NewImageNamedLikeTheOldOneIsCopiedAtTheNextTest)
{
    auto form = oneButton();
    TTazuPanel* p = form->panel(1, 0);
    p->SetimageName("pic.gif");
    p->SetimagePath(source("pic.gif", "FIRST"));
    TestInBrowser(*form, "default");
    EXPECT_EQ(readTestFile(program("Applet Temp/pic.gif")), "FIRST");

    QDir(root.path()).mkpath("other");
    const QString second = root.filePath("other/pic.gif");
    writeTestFile(second, "SECOND");
    DeleteWorkingCopies(p->imageName());
    p->SetimagePath(second);
    TestInBrowser(*form, "default");
    EXPECT_EQ(readTestFile(program("Applet Temp/pic.gif")), "SECOND");
}

TEST_F(BrowserTest, ClassFileLinkAndImagesAndSoundsLink)
{
    auto form = oneButton();
    form->panel(1, 0)->SetimageName("a.gif");
    form->panel(1, 0)->SetimagePath(source("a.gif", "A1"));
    ASSERT_TRUE(OpenClassFileFolder());
    EXPECT_EQ(readTestFile(program("Tazubutton/tazubutton.class")), "CLASS");
    EXPECT_EQ(readTestFile(program("Tazubutton/tazubutton.js")), "SCRIPT");
    ASSERT_TRUE(OpenRequiredFilesFolder(*form));
    EXPECT_EQ(readTestFile(program("Required Files/a.gif")), "A1");
    // The link clears the document's old copies first, so a changed source arrives.
    writeTestFile(root.filePath("sources/a.gif"), "A2");
    ASSERT_TRUE(OpenRequiredFilesFolder(*form));
    EXPECT_EQ(readTestFile(program("Required Files/a.gif")), "A2");
    EXPECT_EQ(shellRecorder.opened,
              (QStringList{program("Tazubutton/"), program("Required Files/"), program("Required Files/")}));

    // Without an installed class file the link copies nothing.
    for (const char* name : {"tazubutton.class", "tazubutton.js"}) {
        QFile::remove(program(name));
        QFile::remove(program(QString("Tazubutton/") + name));
    }
    ASSERT_TRUE(OpenClassFileFolder());
    EXPECT_TRUE(files(program("Tazubutton")).isEmpty());
}

TEST_F(BrowserTest, AWorkingFolderThatCannotBeCreatedStopsTheTest)
{
    writeTestFile(program("Applet Temp"), "a file where the folder belongs");
    auto form = oneButton();
    EXPECT_EQ(TestInBrowser(*form, "default"), TBrowserTestResult::Failed);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].contains("Applet Temp"));
    EXPECT_TRUE(shellRecorder.opened.isEmpty());
}

TEST_F(BrowserTest, PublishFolderHoldsPageClassFileAndNamedFiles)
{
    auto form = oneButton();
    form->panel(2, 0)->SetimageName("over.gif");
    form->panel(2, 0)->SetimagePath(source("over.gif", "OVER"));
    form->panel(3, 0)->SetsoundName("click.au");
    form->panel(3, 0)->SetsoundPath(source("click.au", "CLICK"));
    const QString out = root.filePath("site/menu");
    ASSERT_EQ(PublishFolder(*form, out), "");
    EXPECT_EQ(files(out),
              (QStringList{"click.au", "index.html", "over.gif", "tazubutton.class", "tazubutton.js"}));
    EXPECT_TRUE(readTestFile(out + "/index.html").contains("      <APPLET CODE=\"tazubutton.class\""));

    form->panel(1, 0)->SetimageName("lost.gif");
    form->panel(1, 0)->SetimagePath(root.filePath("nowhere/lost.gif"));
    EXPECT_EQ(PublishFolder(*form, out), "images or sounds not found: lost.gif");

    writeTestFile(root.filePath("site/file"), "x");
    EXPECT_TRUE(PublishFolder(*form, root.filePath("site/file")).contains("site/file"));
}

} // namespace
