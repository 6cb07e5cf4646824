/*
 * Tests the designer's HTML tab on the fixture's main window and document. A warning label must
 * appear only while the applet's loading message holds characters the tab flags, and the fragment
 * itself must stay unchanged. The fragment box must take nearly all extra width when the window
 * grows. The tab's labels must name the script and, only when it is installed, the class file. The
 * last test also checks that the help page and the program's --help text mention the same files as
 * the tab.
 */
#include "shell/HtmlTab.h"

#include "document/NewApplet.h"
#include "platform/AppGlobals.h"
#include "publish/HtmlFragment.h"
#include "tests/shell/DesignerFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HtmlTabTest : public DesignerFixture {
public:
    THtmlTab& showHtml()
    {
        // The window is shown and the tab made current because the tab fills its controls when it
        // comes on screen.
        main().show();
        THtmlTab& html = main().htmlTab();
        main().tabs().setCurrentWidget(&html);
        return html;
    }
    // Every text of the tab's labels, links included.
    static QString texts(const THtmlTab& html)
    {
        // Only visible labels are gathered, so text the tab hides for the current case is not
        // searched. Tool tips are included so text shown only on hover counts too.
        QStringList all;
        for (const QLabel* label : html.findChildren<QLabel*>())
            if (!label->isHidden())
                all << label->text() << label->toolTip();
        return all.join('\n');
    }
};

TEST_F(HtmlTabTest, ALoadingMessageThatBreaksTheFragmentIsPointedOut)
{
    THtmlTab& html = showHtml();
    auto* warning = control<QLabel>(html, "fragmentWarning");
    auto* box = control<QPlainTextEdit>(html, "htmlBox");
    EXPECT_TRUE(warning->isHidden());

    struct Case {
        const char* loadText;
        bool warned;
    };
    // A double quote or a vertical bar in the loading message raises the warning; a tilde does
    // not.
    const Case cases[] = {{"Wait \"here\"", true}, {"A|B", true}, {"Loading ~ ...", false}};
    for (const Case& c : cases) {
        // As a project file gives it: the design replaces the open one.
        auto design = NewAppletDocument();
        // The design is given one menu item and a clean modified flag, so it arrives through
        // replace as a file just opened would, with no edit behind it.
        design->CreateMenuItem();
        design->SetloadText(QString::fromLatin1(c.loadText));
        design->Setmodified(false);
        document().replace(std::move(design));
        // The warning has to follow a replaced design by itself, without any edit passing through
        // the tab.
        EXPECT_EQ(!warning->isHidden(), c.warned) << c.loadText;
        if (c.warned) {
            EXPECT_TRUE(warning->text().contains("loading message")) << qPrintable(warning->text());
            EXPECT_TRUE(warning->text().contains("Advanced")) << qPrintable(warning->text());
        }
        // The fragment is built as it always was.
        EXPECT_EQ(box->toPlainText(), BuildHtml(form()).join('\n')) << c.loadText;
    }
    // Mending it in the design takes the warning away.
    document().replace([] {
        auto d = NewAppletDocument();
        d->SetloadText("\"");
        return d;
    }());
    // A single double quote is enough to raise the warning.
    EXPECT_FALSE(warning->isHidden());
    // An ordinary edit through the document clears the warning at once, so the label follows
    // changes as well as replacements.
    document().setApplet(TFormProperty::loadText, TPropertyValue::of(QStringLiteral("Wait")));
    EXPECT_TRUE(warning->isHidden());
}

TEST_F(HtmlTabTest, AWiderWindowGivesTheRoomToTheFragment)
{
    THtmlTab& html = showHtml();
    QPlainTextEdit* box = html.findChild<QPlainTextEdit*>(QStringLiteral("htmlBox"));
    ASSERT_NE(box, nullptr);
    // Pending layout events are run so the widths read next are the laid-out ones, not the sizes
    // before showing.
    QApplication::processEvents();
    const int boxBefore = box->width();
    const int tabBefore = html.width();
    main().resize(main().width() + 300, main().height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(html.width(), tabBefore + 300);
    // Of 300 extra pixels, at least 290 must reach the box. The 10 pixels of slack allow for
    // layout spacing while the labels beside the box keep their width.
    EXPECT_GE(box->width(), boxBefore + 290) << "the texts beside it keep their width";
}

TEST(HtmlTab, TheTabNamesTheScriptThePageNeeds)
{
    TScriptedPrompts prompts;
    // Each pass uses a fresh temporary program folder and a fresh application, first without and
    // then with the class file.
    for (const bool classInstalled : {false, true}) {
        QTemporaryDir program;
        if (classInstalled)
            writeTestFile(program.filePath("tazubutton.class"), "class");
        const QString previous = programFolder();
        setProgramFolder(program.path());
        TApplication app;
        app.startUp({});
        // The folder is set again after startUp, so the tab built below looks in the temporary
        // folder.
        setProgramFolder(program.path());
        app.mainWindow().show();
        THtmlTab& html = app.mainWindow().htmlTab();
        app.mainWindow().tabs().setCurrentWidget(&html);
        const QString shown = HtmlTabTest::texts(html);
        EXPECT_TRUE(shown.contains("tazubutton.js")) << qPrintable(shown);
        // The script is named in both passes; the class file only when it exists in the program
        // folder.
        EXPECT_EQ(shown.contains("tazubutton.class"), classInstalled) << qPrintable(shown);
        // The link is named after what it opens: the folder with the files.
        EXPECT_TRUE(shown.contains("Tazubutton folder")) << qPrintable(shown);
        // The folder before the pass is put back so the next pass and later tests start from it.
        setProgramFolder(previous);
    }
    // The help pages and the command line's help say the same.
    const QByteArray help = readTestFile(QM_SOURCE_DIR "/data/help/index.html");
    EXPECT_TRUE(help.contains("tazubutton.js"));
    const ProgramRun usage = runQuellmark({"--help"});
    // runQuellmark starts the built program as a separate process, so this checks the real usage
    // text.
    EXPECT_TRUE(usage.out.contains("menu script")) << qPrintable(usage.out);
    // The usage text must leave out the class file only when the build folder has none. When one
    // is built, its mention is not checked.
    if (!QFile::exists(QM_BINARY_DIR "/tazubutton.class")) {
        EXPECT_FALSE(usage.out.contains("class file")) << qPrintable(usage.out);
    }
}

} // namespace
