/*
 * Checks the help page and the window that shows it. Each topic number the program opens must have
 * an anchored section with the expected heading, and every contents link must lead to an existing
 * anchor. showTopic and showContents must move the browser to the right fragment and scroll
 * position. A missing page must give a notice that names index.html, and installHelpWindow must
 * send every showHelpTopic call to one shared window. The fixture points the program folder at the
 * source tree's data folder for each test and puts the previous folder back afterwards.
 */
#include "shell/HelpWindow.h"

#include "platform/AppGlobals.h"
#include "platform/Help.h"

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// Every topic number the program opens, and the words its page must talk about.
struct TopicCase {
    // The number passed to showTopic, and also the suffix of the page's "topicN" anchor.
    int topic;
    // Text that must follow that anchor directly, up to the next tag.
    const char* heading;
};
const TopicCase Topics[] = {
    {19, "Applet dimensions"},
    {20, "Applet background"},
    {22, "Dimensions"},
    {31, "Advanced options"},
    {32, "Choosing a browser"},
    {33, "The HTML tab"},
    {40, "Button border"},
    {41, "Button text"},
    {42, "Hint"},
    {43, "Status bar message"},
    {44, "Sound"},
    {45, "Link"},
    {46, "Button states"},
    {47, "The button list"},
    {48, "The preview window"},
    {49, "Highlight box"},
    {50, "Button background"},
};

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved so TearDown can put back whatever folder was set before, since
        // MissingPagesNameTheExpectedFile switches it again inside its body.
        m_previous = programFolder();
        setProgramFolder(QStringLiteral(QM_SOURCE_DIR "/data"));
    }
    void TearDown() override { setProgramFolder(m_previous); }

    QString m_previous;
};

TEST_F(HelpWindowTest, EveryTopicHasItsSectionInThePage)
{
    // helpPagePath resolves against the folder set in SetUp. If the open fails, the path is
    // printed so a wrong folder is easy to see.
    QFile page(THelpWindow::helpPagePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << qPrintable(page.fileName());
    const QString html = QString::fromUtf8(page.readAll());
    for (const TopicCase& c : Topics) {
        // The anchor is followed by the heading of the section it opens.
        const QRegularExpression section(
            QStringLiteral("<a name=\"topic%1\"></a>%2<").arg(c.topic).arg(QLatin1String(c.heading)));
        // The heading goes into the pattern as plain text. The match needs the exact sequence,
        // e.g. `<a name="topic50"></a>Button background<`, so a heading wrapped in another tag or
        // with a space after the anchor fails.
        EXPECT_TRUE(section.match(html).hasMatch()) << "topic " << c.topic;
    }
    // Every link of the contents leads to an anchor that exists.
    const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    // globalMatch visits every href="#..." in page order. Capture 1 is the anchor name without the
    // '#'.
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString anchor = it.next().captured(1);
        // Only the attribute text name="anchor" is searched, anywhere in the page.
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(anchor))) << qPrintable(anchor);
    }
}

TEST_F(HelpWindowTest, ShowTopicOpensThePageAtTheTopic)
{
    THelpWindow window;
    window.resize(400, 300);
    // The window is shown and given a fixed size so the browser has a viewport smaller than the
    // page. Without that, the scroll bar would stay at 0 and the scroll checks below would mean
    // nothing.
    window.show();
    window.showTopic(50);
    EXPECT_EQ(window.browser()->source().fragment(), QStringLiteral("topic50"));
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("Gradient Fill")));
    const int atTopic = window.browser()->verticalScrollBar()->value();
    // A value above 0 proves the view scrolled to the anchor, not just that the source URL carries
    // the fragment.
    EXPECT_GT(atTopic, 0);

    window.showContents();
    EXPECT_EQ(window.browser()->source().fragment(), QStringLiteral("contents"));
    // The contents anchor lies above topic 50 in the page, so jumping to it must scroll back up.
    EXPECT_LT(window.browser()->verticalScrollBar()->value(), atTopic);
}

TEST_F(HelpWindowTest, MissingPagesNameTheExpectedFile)
{
    QTemporaryDir empty;
    // An empty folder holds no help page, so the window has to produce its own text naming the
    // file it looked for.
    setProgramFolder(empty.path());
    THelpWindow window;
    window.showTopic(19);
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("Help is not installed")));
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("index.html")));
}

TEST_F(HelpWindowTest, InstalledHandlerRoutesTopicsToOneWindow)
{
    // installHelpWindow sets the handler that showHelpTopic uses, so later calls open the window
    // without the caller owning it.
    installHelpWindow();
    showHelpTopic(46);
    THelpWindow* first = helpWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->browser()->source().fragment(), QStringLiteral("topic46"));
    // Topic 0 is routed to the contents anchor, and the same window is reused rather than a second
    // one being created.
    showHelpTopic(0);
    EXPECT_EQ(helpWindow(), first);
    EXPECT_EQ(first->browser()->source().fragment(), QStringLiteral("contents"));
    first->close();
    // The handler is cleared so tests that run after this one do not route help requests to a
    // closed window.
    setHelpHandler(nullptr);
}

} // namespace
