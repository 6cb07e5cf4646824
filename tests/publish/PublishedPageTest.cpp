/*
 * Checks the page that publishing a menu writes: PublishFolder writes index.html into an output
 * folder, and publishedPageLines, publishedPage, publishedPageTitle and publishedPageLanguage
 * build its head, title, encoding and language around BuildHtml's fragment. The fixture points the
 * settings store at a settings.ini inside the temporary root through QUELLMARK_SETTINGS and puts
 * the earlier value back afterwards, so a stored language stays within one test. oneButton gives a
 * new applet document with one menu item and a chosen file name, from which the title is derived.
 * Whole lines are compared, so indentation and CR LF line ends are part of what is checked.
 */
#include "PublishFixture.h"

#include "document/NewApplet.h"
#include "document/ProjectFileText.h"
#include "platform/SettingsStore.h"
#include "publish/HtmlFragment.h"
#include "publish/PublishFolder.h"
#include "publish/ScriptLine.h"
#include "publish/TestPage.h"

namespace {

class PublishedPage : public PublishFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because root must exist before a settings path inside it can
        // be set.
        PublishFixture::SetUp();
        previousSettings = qgetenv("QUELLMARK_SETTINGS");
        qputenv("QUELLMARK_SETTINGS", root.filePath("settings.ini").toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("QUELLMARK_SETTINGS", previousSettings);
        // The variable is put back before the base fixture clears the program folder, undoing
        // SetUp in reverse order.
        PublishFixture::TearDown();
    }
    void storeLanguage(const QString& value)
    {
        // sync writes the value to settings.ini so that the code under test, reading through its
        // own store, sees it.
        TSettingsStore store;
        store.writeString(TSettingsStore::keyPath(ScriptLineWindow), PageLanguageValue, value);
        store.sync();
    }
    static std::unique_ptr<TTazuForm> oneButton(const QString& fileName)
    {
        // CreateMenuItem adds the one button; the file name is what publishedPageTitle works from
        // in the tests below.
        auto form = NewAppletDocument();
        form->CreateMenuItem();
        form->fileName = fileName;
        return form;
    }

    QByteArray previousSettings;
};

TEST_F(PublishedPage, IsTheTestPageWithLanguageEncodingAndTitle)
{
    auto form = oneButton(root.filePath("designs/Toolbar Five.qmf"));
    const QString out = root.filePath("site");
    // An empty string from PublishFolder means it succeeded; anything else would be an error text.
    ASSERT_EQ(PublishFolder(*form, out), "");
    const QStringList fragment = BuildHtml(*form);

    // Expected page: language, charset and title in the head, then each fragment line indented six
    // spaces inside a centered paragraph, all joined with CR LF and ending with one.
    QStringList want{"<HTML LANG=\"en\">",
                     "  <HEAD>",
                     "    <META CHARSET=\"windows-1252\">",
                     "    <TITLE>Toolbar Five</TITLE>",
                     "  </HEAD>",
                     "  <BODY BGCOLOR=\"#000000\">",
                     "    <P ALIGN=\"CENTER\">"};
    for (const QString& line : fragment)
        want << "      " + line;
    want << "    </P>"
         << "  </BODY>"
         << "</HTML>";
    // Read as Latin-1 because this page is expected in windows-1252 with nothing before <HTML.
    EXPECT_EQ(QString::fromLatin1(readTestFile(out + "/index.html")), want.join("\r\n") + "\r\n");

    // The designer's own test page keeps its layout: the same fragment lines, no head.
    const QStringList testPage = testPageLines(fragment);
    EXPECT_EQ(testPage.first(), "<HTML>");
    // want[5] is the BODY line, so the test page is a bare <HTML> followed by the same body lines,
    // without the four head lines.
    EXPECT_EQ(testPage.mid(1), want.mid(5));
}

TEST_F(PublishedPage, TitleIsTheFileNameWithoutExtensionEscaped)
{
    const struct {
        const char* fileName;
        const char* title;
    } cases[] = {
        {"", "Menu"},
        {"/designs/Toolbar One.qmf", "Toolbar One"},
        {"/designs/site.v2.qmf", "site.v2"},
        {"/designs/noext", "noext"},
        {"/designs/ .qmf", "Menu"},
        {"/designs/Fish & <Chips>.qmf", "Fish &amp; &lt;Chips&gt;"},
    };
    for (const auto& c : cases) {
        auto form = oneButton(QString::fromUtf8(c.fileName));
        // With no fragment lines the title still sits at index 3, after the HTML, HEAD and META
        // lines.
        const QStringList lines = publishedPageLines({}, publishedPageTitle(*form), "en", "utf-8");
        EXPECT_EQ(lines[3], QStringLiteral("    <TITLE>%1</TITLE>").arg(QString::fromUtf8(c.title)))
            << c.fileName;
    }
}

TEST_F(PublishedPage, MetaNamesTheEncodingActuallyWritten)
{
    const struct {
        const char* title;
        const char* caption;
        QByteArray start;
        const char* charset;
    } cases[] = {
        {"Plain", "Home", "<HTML", "windows-1252"},
        // The euro sign fits Windows-1252 (byte 0x80).
        {"Price \xe2\x82\xac", "Home", "<HTML", "windows-1252"},
        {"\xce\xa9mega", "Home", "\xef\xbb\xbf<HTML", "utf-8"},
        {"Plain", "\xd0\x9c\xd0\xb5\xd0\xbd\xd1\x8e", "\xef\xbb\xbf<HTML", "utf-8"},
    };
    for (const auto& c : cases) {
        auto form = oneButton({});
        // Setting the caption on panel 1 of the first button in buttonOrder brings the caption's
        // text into the fragment, so the fragment too can force the encoding.
        form->panel(1, form->buttonOrder.first().toInt())->SetCaption(QString::fromUtf8(c.caption));
        const QStringList fragment = BuildHtml(*form);
        const QByteArray bytes = publishedPage(fragment, QString::fromUtf8(c.title), "en");
        EXPECT_TRUE(bytes.startsWith(c.start)) << c.title << " " << c.caption;
        // decodeProjectText turns either encoding back into text, so the same checks serve both
        // kinds of page.
        const QString text = decodeProjectText(bytes);
        EXPECT_TRUE(text.contains(QStringLiteral("<META CHARSET=\"%1\">").arg(c.charset))) << c.title;
        EXPECT_TRUE(text.contains(QStringLiteral("<TITLE>%1</TITLE>").arg(QString::fromUtf8(c.title))));
        EXPECT_TRUE(text.contains(fragment[4])) << "the button's PARAM line survives the encoding";
    }
}

TEST_F(PublishedPage, LanguageComesFromTheSettingsStoreWhenItIsATag)
{
    const struct {
        const char* stored;
        const char* language;
    } cases[] = {
        {nullptr, "en"},
        {"de", "de"},
        {"pt-BR", "pt-BR"},
        {" fr ", "fr"},
        {"", "en"},
        {"x-klingon", "x-klingon"},
        {"en\" onload=\"x", "en"},
        {"de-", "en"},
        {"abcdefghi", "en"},
        {"zh-Hant-TW", "zh-Hant-TW"},
    };
    for (const auto& c : cases) {
        // Removing settings.ini gives the case with nothing stored; every other case overwrites
        // the same key.
        if (c.stored)
            storeLanguage(QString::fromUtf8(c.stored));
        else
            QFile::remove(root.filePath("settings.ini"));
        EXPECT_EQ(publishedPageLanguage(), c.language) << (c.stored ? c.stored : "(none)");
    }
    // The stored value must also reach the LANG attribute of a real publish, on a first line
    // ending in CR LF.
    storeLanguage("nl");
    auto form = oneButton({});
    ASSERT_EQ(PublishFolder(*form, root.filePath("site")), "");
    EXPECT_TRUE(readTestFile(root.filePath("site/index.html")).startsWith("<HTML LANG=\"nl\">\r\n"));
}

} // namespace
