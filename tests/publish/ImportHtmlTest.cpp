/*
 * Tests for importing a menu back from an HTML page: the round-trip tests turn a design into its
 * fragment with BuildHtml, wrap it in a page with decoy menus, import it with TImportHtml, and
 * require the same fragment from the imported design and from its saved and reopened project file.
 * Other tests feed hand-spelled pages, edited fragments, several encodings, page files with images
 * and sounds beside them, and very large pages. They check the design, the messages, the error,
 * the menu count and the missing files that the import reports. overrideAppendScriptLine changes
 * what BuildHtml writes for later calls, so each use is paired with resetAppendScriptLine, and the
 * fixture's TearDown calls it too.
 */
#include "publish/ImportHtml.h"

#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "document/ProjectFileReader.h"
#include "document/ProjectFileWriter.h"
#include "publish/HtmlFragment.h"
#include "publish/ScriptLine.h"
#include "tests/publish/PublishFixture.h"
#include "tests/support/FragmentDesigns.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Compares two lists of lines and names the first that differs.
void expectLines(const QStringList& actual, const QStringList& expected)
{
    // Lines are compared up to the shorter length first, so a mismatch is reported by its 1-based
    // number before any length difference; an ASSERT here leaves only this helper, not the calling
    // test.
    const qsizetype n = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i)
        ASSERT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "first difference at line " << i + 1;
    ASSERT_EQ(actual.size(), expected.size()) << "the lists differ in length";
}

// Gives one line per message and the empty string when there are none, so comparing with QString()
// checks for "no message" and prints every message when that fails.
QString messagesOf(const TImportResult& r)
{
    QStringList lines;
    for (const TImportMessage& m : r.messages)
        lines << m.toString();
    return lines.join('\n');
}

// A page of the kind the fragment was pasted into: a commented-out menu and a script that
// writes one come before it, a table cell holds it.
QString pageAround(const QString& fragment, const QString& eol)
{
    // Every line before the fragment holds an APPLET that must not count: one in the title text,
    // one inside a script string and one inside a comment. The round trip therefore expects a menu
    // count of exactly 1.
    QStringList lines = {
        "<!DOCTYPE html>",
        "<html><head><title>Our <APPLET> menu</title>",
        "<script>document.write('<APPLET CODE=\"tazubutton.class\" WIDTH=1 HEIGHT=1></APPLET>');</script>",
        "</head><body>",
        "<!-- the old one: <APPLET CODE=\"tazubutton.class\" WIDTH=5 HEIGHT=5></APPLET> -->",
        "<table><tr><td>",
        fragment,
        "</td></tr></table>",
        "</body></html>",
    };
    // The line end also follows the last line, so the page ends with `eol` just as each of its
    // inner lines does.
    return lines.join(eol) + eol;
}

using Design = std::function<std::unique_ptr<TTazuForm>()>;

// A named factory, so SCOPED_TRACE can say which design failed and each line-end pass starts from
// a fresh form.
struct DesignCase {
    const char* name;
    Design make;
};

// The designs of the fragment tests, and designs that reach the corners of every field.
std::vector<DesignCase> designs()
{
    // Each factory builds a new form on every call, because the two line-end passes of a test both
    // use it.
    return {
        {"one new button", [] { return designWithButtons(1); }},
        {"buttons in slots 3 and 0", buttonsInSlots3And0},
        {"no buttons", [] { return NewAppletDocument(); }},
        {"alternate HTML over two lines",
         [] {
             auto form = NewAppletDocument();
             // A CR LF inside the alternate HTML checks that its own line ends survive whatever
             // line ends the page around it uses.
             form->SetaltHTML("<P>No Java?</P>\r\n<A HREF=\"x.html\">Home</A>");
             return form;
         }},
        {"applet values", appletValuesDesign},
        {"applet with gradient",
         [] {
             auto form = designWithButtons(2);
             form->Setfade(true);
             // Gradient and load text are set away from the default; the load text holds the '|'
             // field separator and the HTML characters '<', '>' and '&', which must come back
             // unchanged.
             form->SetfadeColor(0x0080FFFF);
             form->SetloadText("Wait | please <b>&</b>");
             return form;
         }},
        {"state values",
         [] {
             auto form = stateValuesDesign();
             // An empty caption on state 2 of the first slot, which must round-trip as empty and
             // not be filled from another state.
             form->panel(2, form->slotAt(0))->SetCaption(QString());
             return form;
         }},
        {"every field away from its default",
         [] {
             auto form = designWithButtons(3);
             // Alternate HTML with leading and trailing blanks, blank lines, a character reference
             // and a closed comment that holds an APPLET end tag. The comment must not end the
             // element early, since the round trip allows no message.
             form->SetaltHTML(
                 "\r\n  <p>Menu: <a href=\"a.html?x=1&amp;y=2\">A</a></p>\r\n\r\n<!-- </APPLET> -->\r\n  ");
             for (int slot = 0; slot < 3; ++slot) {
                 TTazuPanel* first = form->panel(1, slot);
                 // Bounds differ per slot, and slot 0 gets a negative left of -3, so the import
                 // must keep signs and the geometry of each button apart.
                 first->SetBounds(-3 + slot, 7 * slot, 120, 41);
                 first->SethintText(QString("Go ~ there, 'now' <%1> & AT&T").arg(slot));
                 first->SethintFont(1);
                 first->SethintSize(72);
                 first->SethintStyle(2);
                 first->SethintBkClr(0x010203);
                 first->SethintBdrClr(0xA0B0C0);
                 first->SethintTextClr(0xFFFFFF);
                 first->Setlink(QString("page%1.html?a=1&b=2#top").arg(slot));
                 first->Setframe("_blank");
                 for (int s = 1; s <= 3; ++s) {
                     TTazuPanel* p = form->panel(s, slot);
                     p->SetBounds(-3 + slot, 7 * slot, 120, 41);
                     // Border widths -1, 0 and 1 for states 1 to 3, which puts a negative value, a
                     // zero and a positive value through the same field.
                     p->SetborderWidth(qint16(-2 + s));
                     p->SetborderStyle(qint16(s));
                     p->Setraised(s == 2);
                     p->SetborderShading(1000);
                     p->SetbkColor(0x00FF8000 + TColor(s));
                     p->SetborderColor(0x0000FF00);
                     p->SetimageName(s == 1 ? "home20.gif" : "Images\\home 20_hot.GIF");
                     p->SetimageStyle(quint8(s + 2));
                     // -10000 and 32767 put the image offsets at large values, 32767 being the top
                     // of a 16-bit signed range.
                     p->SetimageX(-10000);
                     p->SetimageY(32767);
                     // State 3 gets a caption with outer blanks and an empty line between CR LFs;
                     // the other states get non-ASCII text (é and an arrow) to check the
                     // characters and the encoding.
                     p->SetCaption(s == 3 ? QString("  two  \r\n\r\nblank lines ")
                                          : QString("Caf\u00e9 \u2192 %1").arg(s));
                     p->SetfontName(quint8(s - 1));
                     p->SetfontSize(quint8(s * 8));
                     p->SetfontStyle(2);
                     p->SetfontAlignment(3);
                     p->SetfontShadow(s != 2);
                     p->SetfontColor(0x00ABCDEF);
                     p->SetfontShadowColor(0);
                     p->Setstatus(QString("Status ~ %1 <tt>").arg(s));
                     // A single blank, the sound of a new button (see
                     // FieldsTheFragmentDoesNotCarry), set on states 1 and 3, with a real name on
                     // state 2.
                     p->SetsoundName(s == 2 ? "click.au" : " ");
                     p->Setfade(s != 3);
                     p->SetfadeColor(0x00102030);
                     p->SettransparentBk(s == 1);
                     p->SetshowHighlight(s != 1);
                     p->SethighlightColor(0x000000);
                 }
             }
             return form;
         }},
        {"ninety-nine buttons",
         [] {
             // The largest button count a design holds, with a client size of 10000 by 10000, the
             // top of the applet size range named in the WIDTH message below.
             auto form = designWithButtons(TTazuForm::MaxButtons);
             form->SetClientSize(10000, 10000);
             return form;
         }},
    };
}

// Round trips write a project file under the fixture's root, and TearDown undoes the script-line
// override even when an assertion ended the test early.
class ImportRoundTrip : public PublishFixture {
protected:
    void TearDown() override
    {
        resetAppendScriptLine();
        PublishFixture::TearDown();
    }

    // The fragment of `form` goes into a page, with `eol` line ends and with or without the
    // script line; the page imports without a message to a design with the same fragment,
    // whose project file opens to that fragment too.
    void expectRoundTrip(TTazuForm& form, const QString& eol, bool scriptLine)
    {
        // The override must come before BuildHtml, which decides by it whether the fragment
        // carries the script line.
        overrideAppendScriptLine(scriptLine);
        const QStringList fragment = BuildHtml(form);
        const TImportResult r = TImportHtml::fromText(pageAround(fragment.join(eol), eol));
        ASSERT_TRUE(r.form) << qPrintable(r.error);
        EXPECT_EQ(messagesOf(r), QString());
        EXPECT_EQ(r.menuCount, 1);
        // The import yields a new, unsaved design: not marked modified and with no file name.
        EXPECT_FALSE(r.form->modified());
        EXPECT_TRUE(r.form->fileName.isEmpty());
        expectLines(BuildHtml(*r.form), fragment);

        // The second half checks that the project file carries everything the fragment needs: the
        // design read back must build the very same fragment lines.
        const QString path = root.filePath("imported.qmf");
        ASSERT_EQ(writeProjectFile(*r.form, path), QString());
        const TProjectReadResult reopened = readProjectFile(path);
        ASSERT_TRUE(reopened.form) << qPrintable(reopened.error);
        expectLines(BuildHtml(*reopened.form), fragment);
    }
};

TEST_F(ImportRoundTrip, EveryTemplate)
{
    // The templates are listed sorted by name, and there must be exactly 8, so a lost or added
    // template fails here instead of passing silently.
    const QStringList templates = QDir(QM_SOURCE_DIR "/data").entryList({"*.qmf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(templates.size(), 8);
    for (const QString& name : templates) {
        for (const char* eol : {"\r\n", "\n"}) {
            // eol[1] is non-zero only for "\r\n", which gives each trace its line-end label.
            SCOPED_TRACE(name.toStdString() + (eol[1] ? " CR LF" : " LF"));
            const TProjectReadResult read = readProjectFile(QM_SOURCE_DIR "/data/" + name);
            ASSERT_TRUE(read.form) << qPrintable(read.error);
            // Templates use the script line with CR LF and go without it with LF; the next test
            // pairs them the other way round, so both tests together cover all four combinations.
            expectRoundTrip(*read.form, eol, eol[1] != 0);
        }
    }
}

TEST_F(ImportRoundTrip, DesignsOfTheFragmentTestsAndEveryField)
{
    for (const DesignCase& c : designs()) {
        for (const char* eol : {"\r\n", "\n"}) {
            SCOPED_TRACE(std::string(c.name) + (eol[1] ? " CR LF" : " LF"));
            auto form = c.make();
            expectRoundTrip(*form, eol, eol[1] == 0);
        }
    }
}

// Fields the fragment does not carry get values of their own: names from the captions, the
// states' geometry from state 1, the highlight colours of a new button.
TEST_F(ImportRoundTrip, FieldsTheFragmentDoesNotCarry)
{
    // Slot 0 gets a caption with outer blanks and a line break, and slot 1 an empty one. Worked
    // case: "  Products \r\nand more" gives the item name "Products", while the empty caption
    // gives "Button 2", the slot number plus one.
    auto form = designWithButtons(2);
    form->panel(1, 0)->SetCaption("  Products \r\nand more");
    form->panel(1, 1)->SetCaption(QString());
    // All three states of slot 1 share the same bounds, so the bounds read back for every state
    // can be checked against state 1.
    for (int s = 1; s <= 3; ++s)
        form->panel(s, 1)->SetBounds(10, 20, 30, 40);
    const TImportResult r = TImportHtml::fromText(BuildHtml(*form).join('\n'));
    ASSERT_TRUE(r.form);
    const TTazuForm& f = *r.form;
    EXPECT_EQ(f.panel(1, 0)->itemName(), "Products");
    EXPECT_EQ(f.panel(1, 1)->itemName(), "Button 2");
    EXPECT_EQ(f.panel(1, 0)->Caption(), "  Products \r\nand more");
    EXPECT_EQ(f.panel(1, 1)->Caption(), "");
    for (int s = 1; s <= 3; ++s) {
        const TTazuPanel* p = f.panel(s, 1);
        EXPECT_EQ(QList<int>({p->Left(), p->Top(), p->Width(), p->Height()}), QList<int>({10, 20, 30, 40}));
    }
    // These highlight colours are never set in the design, so the values checked are those the
    // import gives a new button.
    EXPECT_EQ(f.panel(1, 0)->highlightColor(), 0x00FFFFu);
    EXPECT_EQ(f.panel(2, 0)->highlightColor(), 0x0000FFu);
    EXPECT_EQ(f.panel(1, 0)->link(), "") << "the fragment's one blank is the empty text";
    EXPECT_EQ(f.panel(1, 0)->soundName(), " ") << "a new button's sound";
    // The button order lists the slots by their numbers as text, in the order of the page.
    EXPECT_EQ(f.buttonOrder, QStringList({"0", "1"}));
}

// A design of two buttons and its fragment's values, for pages that spell the same menu in the
// ways old pages do.
struct Canonical {
    // Builds a two-button design and its fragment without the script line, so the fragment's line
    // indexes are fixed: 2 is GENERAL, 3 is BORDER, and 4 and 5 are the two buttons.
    Canonical()
    {
        form = designWithButtons(2);
        form->panel(1, 0)->SetCaption("Tom & Jerry");
        // An imported button is named after its caption.
        form->panel(1, 0)->SetitemName("Tom & Jerry");
        form->panel(1, 1)->SethintText("Next page");
        // The override is undone at once, because this struct is used by plain tests with no
        // fixture TearDown to reset it.
        overrideAppendScriptLine(false);
        fragment = BuildHtml(*form);
        resetAppendScriptLine();
        general = valueOf(fragment[2]);
        border = valueOf(fragment[3]);
        buttons = {valueOf(fragment[4]), valueOf(fragment[5])};
        // The project file lines are the yardstick: every spelling of the page must import to
        // exactly these lines.
        project = projectFileLines(*form);
    }
    static QString valueOf(const QString& line)
    {
        // "VALUE=\"" is 7 characters long, so `start` is the first character of the value, and the
        // value runs up to the line's last double quote.
        const qsizetype start = line.indexOf("VALUE=\"") + 7;
        return line.mid(start, line.lastIndexOf('"') - start);
    }
    // `page` with %G%, %B%, %0% and %1% replaced by the values.
    QString fill(QString page) const
    {
        // Each placeholder is replaced everywhere it occurs, in the order GENERAL, BORDER, button
        // 0, button 1.
        return page.replace("%G%", general)
            .replace("%B%", border)
            .replace("%0%", buttons[0])
            .replace("%1%", buttons[1]);
    }
    std::unique_ptr<TTazuForm> form;
    QStringList fragment;
    QString general, border;
    QStringList buttons;
    QStringList project;
};

// When nothing imports, this returns one marker line holding the error, so expectLines reports the
// error as the first differing line instead of a bare length mismatch.
QStringList importedProject(const TImportResult& r)
{
    if (!r.form)
        return {"<nothing imported: " + r.error + ">"};
    return projectFileLines(*r.form);
}

TEST(ImportHtml, LegacySpellingsImportToTheSameDesign)
{
    const Canonical c;
    struct Case {
        const char* name;
        QString page;
    };
    // The same page is then spelled with character references: "&amp;" for the ampersand in the
    // caption, and decimal and hexadecimal references for the '|' separators after "2" and "10".
    QString refs = c.fill("<APPLET CODE=\"tazubutton.class\" WIDTH=130 HEIGHT=110>\n"
                          "<PARAM NAME=\"GENERAL\" VALUE=\"%G%\">\n<PARAM NAME=\"BORDER\" VALUE=\"%B%\">\n"
                          "<PARAM NAME=\"0\" VALUE=\"%0%\">\n<PARAM NAME=\"1\" VALUE=\"%1%\">\n</APPLET>");
    refs.replace("Tom & Jerry", "Tom &amp; Jerry").replace("2|10|", "2&#124;10&#x7c;");
    QString captions =
        c.fill("<APPLET CODE=\"tazubutton.class\" WIDTH=130 HEIGHT=110>\n"
               "<PARAM NAME=\"GENERAL\" VALUE=\"%G%\">\n<PARAM NAME=\"BORDER\" VALUE=\"%B%\">\n"
               "<PARAM NAME=\"0\" VALUE=\"%0%\">\n<PARAM NAME=\"1\" VALUE=\"%1%\">\n</APPLET>");
    // Removes the blanks around "~" in the first caption and drops " ~ " from the second, so both
    // caption spellings must import to the same design.
    captions.replace("Tom & Jerry ~ ", "Tom & Jerry~").replace("Button 2 ~ ", "Button 2");
    QString numbers = c.fill("<APPLET CODE=\"tazubutton.class\" WIDTH=130 HEIGHT=110>\n"
                             "<PARAM NAME=\"GENERAL\" VALUE=\"%G%\">\n<PARAM NAME=\"BORDER\" VALUE=\"%B%\">\n"
                             "<PARAM NAME=\"0\" VALUE=\"%0%\">\n<PARAM NAME=\"1\" VALUE=\"%1%\">\n</APPLET>");
    // Colours in lower case, plus a leading "+" and blanks around the first number of a value
    // beginning with "4|"; each must read as the same number.
    numbers.replace("C0C0C0", "c0c0c0").replace("\"4|", "\" +4 |").replace("FFFF80", "ffff80");
    // Every case must import without a message to the same project lines as the Canonical design.
    const Case cases[] = {
        {"the fragment itself", c.fragment.join('\n')},
        {"lower-case tags, attributes and PARAM names",
         c.fill("<applet code=\"tazubutton.class\" width=130 height=110>\n<param name=\"generator\" "
                "value=\"x\">\n"
                "<param name=\"general\" value=\"%G%\">\n<param name=\"border\" value=\"%B%\">\n"
                "<param name=\"0\" value=\"%0%\">\n<param name=\"1\" value=\"%1%\">\n</applet>")},
        {"CODE without quotes in another letter case, sizes quoted",
         c.fill("<APPLET CODE=TazuButton.CLASS WIDTH=\"130\" HEIGHT='110'>\n<PARAM NAME=\"GENERAL\" "
                "VALUE=\"%G%\">\n"
                "<PARAM NAME=\"BORDER\"  VALUE=\"%B%\">\n<PARAM NAME=\"0\" VALUE=\"%0%\">\n"
                "<PARAM NAME=\"1\" VALUE=\"%1%\">\n</APPLET>")},
        {"CODE in single quotes with blanks, after WIDTH",
         c.fill("<APPLET WIDTH=130 CODE=' tazubutton.class ' HEIGHT=110>\n<PARAM NAME=\"GENERAL\" "
                "VALUE=\"%G%\">\n"
                "<PARAM NAME=\"BORDER\" VALUE=\"%B%\">\n<PARAM NAME=\"0\" VALUE=\"%0%\">\n"
                "<PARAM NAME=\"1\" VALUE=\"%1%\">\n</APPLET>")},
        {"CODEBASE, ARCHIVE, NAME, ALIGN, HSPACE and more",
         c.fill(
             "<APPLET CODEBASE=\"classes/\" ARCHIVE=\"tazubutton.jar\" NAME=\"menu\" ALIGN=\"left\" HSPACE=4 "
             "VSPACE=\"2\" CODE=\"tazubutton.class\" WIDTH=130 HEIGHT=110 MAYSCRIPT>\n"
             "<PARAM NAME=\"GENERAL\" VALUE=\"%G%\">\n<PARAM NAME=\"BORDER\" VALUE=\"%B%\">\n"
             "<PARAM NAME=\"0\" VALUE=\"%0%\">\n<PARAM NAME=\"1\" VALUE=\"%1%\">\n</APPLET>")},
        {"the element across several lines, CR LF, indented PARAMs",
         c.fill("<APPLET\r\n   CODE = \"tazubutton.class\"\r\n   WIDTH = 130\r\n   HEIGHT = 110\r\n>\r\n"
                "\t<PARAM NAME=\"GENERAL\"\r\n\t       VALUE=\"%G%\">\r\n  <PARAM NAME=\"BORDER\" "
                "VALUE=\"%B%\">\r\n"
                "\t<PARAM NAME=\"0\" VALUE=\"%0%\">\r\n\t<PARAM NAME=\"1\" VALUE=\"%1%\">\r\n</APPLET\r\n>")},
        {"VALUE before NAME, PARAMs closed with />",
         c.fill("<APPLET CODE=\"tazubutton.class\" WIDTH=130 HEIGHT=110>\n<PARAM VALUE=\"%G%\" "
                "NAME=\"GENERAL\" />\n"
                "<PARAM VALUE=\"%B%\" NAME=\"BORDER\"/>\n<PARAM VALUE=\"%0%\" NAME=\"0\" />\n"
                "<PARAM VALUE=\"%1%\" NAME=\"1\" />\n</APPLET>")},
        {"names and a value without quotes",
         c.fill(
             "<APPLET CODE=\"tazubutton.class\" WIDTH=130 HEIGHT=110>\n<PARAM NAME=GENERAL VALUE=\"%G%\">\n"
             "<PARAM NAME=BORDER VALUE=%B%>\n<PARAM NAME=0 VALUE=\"%0%\">\n<PARAM NAME=1 "
             "VALUE='%1%'>\n</APPLET>")},
        {"one line, BORDER first, no GENERATOR, end tag in another case",
         c.fill("<APPLET CODE=\"tazubutton.class\" WIDTH=130 HEIGHT=110><PARAM NAME=\"BORDER\" VALUE=\"%B%\">"
                "<PARAM NAME=\"GENERAL\" VALUE=\"%G%\"><PARAM NAME=\"0\" VALUE=\"%0%\"><PARAM NAME=\"1\" "
                "VALUE=\"%1%\"></Applet >")},
        {"menus in comments, scripts and templates before it",
         "<!-- <APPLET CODE=\"tazubutton.class\" WIDTH=1 HEIGHT=1></APPLET> -->\n<script>var s = '<APPLET "
         "CODE=\"tazubutton.class\">';</script>\n<template><APPLET "
         "CODE=\"tazubutton.class\"></APPLET></template>\n" +
             c.fragment.join('\n')},
        {"character references in values", refs},
        {"captions without the blanks around ~, or without ~", captions},
        {"lower-case colours and blanks around numbers", numbers},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TImportResult r = TImportHtml::fromText(k.page);
        EXPECT_EQ(messagesOf(r), QString());
        expectLines(importedProject(r), c.project);
    }
}

// Sets field `index` (0-based) of the PARAM named `name` in `lines`.
void setField(QStringList& lines, const QString& name, int index, const QString& text)
{
    // Only the first matching line is changed. The value is taken to run from after VALUE=" up to
    // the closing `">`. Worked case: field 0 of BORDER with "5000" turns "4|C0C0C0|…" into
    // "5000|C0C0C0|…".
    for (QString& line : lines)
        if (line.startsWith("<PARAM NAME=\"" + name + "\"")) {
            const qsizetype start = line.indexOf("VALUE=\"") + 7;
            QStringList fields = line.mid(start, line.size() - start - 2).split('|');
            fields[index] = text;
            line = line.left(start) + fields.join('|') + "\">";
            return;
        }
    // A name with no PARAM line fails the test instead of passing with an unchanged page.
    ADD_FAILURE() << "no PARAM " << qPrintable(name);
}

void removeParam(QStringList& lines, const QString& name)
{
    // Removes every line for that name, not just the first.
    lines.removeIf([&](const QString& l) { return l.startsWith("<PARAM NAME=\"" + name + "\""); });
}

TEST(ImportHtml, WhatTheFormatCannotHoldIsReported)
{
    auto form = designWithButtons(3);
    overrideAppendScriptLine(false);
    const QStringList base = BuildHtml(*form);
    resetAppendScriptLine();
    // A button value has 14 fields of its own, then 29 per state, so 14 + 3 × 29 = 101 fields.
    // Worked case: index state1 + 12 = 26 is state 1 field 13, and state1 + 29 + 2 is state 2
    // field 3.
    const int state1 = 14;
    struct Case {
        const char* name;
        std::function<void(QStringList&)> edit;
        // One expected message text per entry, compared in order, so both the texts and the order
        // in which the import reports them are checked.
        QStringList expected; // each the whole text of one message, in order
        // The button count the design must end with; every button short of 3 must come with one
        // Skipped message.
        int buttons;
        std::function<void(const TTazuForm&)> check;
    };
    const Case cases[] = {
        {"a font size out of range",
         [&](QStringList& l) { setField(l, "0", state1 + 12, "300"); },
         {"PARAM \"0\", state 1 field 13 (font size): \"300\" is outside 0..255; 14 is kept"},
         3,
         [](const TTazuForm& f) { EXPECT_EQ(f.panel(1, 0)->fontSize(), 14); }},
        {"a tool-tip size out of range",
         [](QStringList& l) { setField(l, "2", 6, "70000"); },
         {"PARAM \"2\", field 7 (tool-tip size): \"70000\" is outside -32768..32767; 12 is kept"},
         3,
         nullptr},
        {"a border width wider than a design may hold",
         [](QStringList& l) { setField(l, "BORDER", 0, "5000"); },
         {"PARAM \"BORDER\", field 1 (border width): \"5000\" is outside -32768..1000; 4 is kept"},
         3,
         nullptr},
        {"an applet wider than a design may hold",
         [](QStringList& l) { l[0].replace("WIDTH=", "WIDTH=30"); },
         {"APPLET, WIDTH: \"30130\" is outside 0..10000; 300 is used"},
         3,
         nullptr},
        {"a border width that is no number",
         [](QStringList& l) { setField(l, "BORDER", 0, "wide"); },
         {"PARAM \"BORDER\", field 1 (border width): \"wide\" is not a whole number; 4 is kept"},
         3,
         nullptr},
        {"a colour written another way",
         [](QStringList& l) { setField(l, "GENERAL", 2, "#000000"); },
         {"PARAM \"GENERAL\", field 3 (background colour): \"#000000\" is not a colour (RRGGBB); 000000 is "
          "kept"},
         3,
         nullptr},
        {"a raised flag that is neither 0 nor 1",
         [&](QStringList& l) { setField(l, "1", state1 + 29 + 2, "2"); },
         {"PARAM \"1\", state 2 field 3 (raised): \"2\" is neither 0 nor 1; read as 0"},
         3,
         [](const TTazuForm& f) { EXPECT_TRUE(f.panel(2, 1)->raised()); }},
        {"a fixed field with another value",
         [](QStringList& l) { setField(l, "GENERAL", 1, "12"); },
         {"PARAM \"GENERAL\", field 2 (always 10): \"12\" is not kept: a design always has \"10\" here"},
         3,
         nullptr},
        {"unknown fields after the last",
         [](QStringList& l) { l[5].insert(l[5].size() - 2, "7|8|"); },
         {"PARAM \"1\": 103 fields of 101; the fields after field 101 are ignored"},
         3,
         nullptr},
        {"a button cut off in state 2",
         [](QStringList& l) {
             // Keeps the first 14 + 29 + 10 = 53 fields: the button's own fields, all of state 1
             // and 10 fields of state 2.
             const qsizetype at = l[5].indexOf("VALUE=\"") + 7;
             l[5] = l[5].left(at) + l[5].mid(at).split('|').mid(0, 14 + 29 + 10).join('|') + "\">";
         },
         {"PARAM \"1\": 53 fields of 101; a missing state looks like the state before it, as in a browser"},
         3,
         [](const TTazuForm& f) {
             EXPECT_EQ(f.panel(3, 1)->Caption(), f.panel(2, 1)->Caption());
             EXPECT_EQ(f.panel(3, 1)->fontColor(), f.panel(2, 1)->fontColor());
         }},
        {"a button too short to import",
         [](QStringList& l) {
             const qsizetype at = l[5].indexOf("VALUE=\"") + 7;
             // 30 fields is fewer than 14 + 29 = 43, the least that covers state 1, so the whole
             // button is skipped and button 3 moves up to slot 1.
             l[5] = l[5].left(at) + l[5].mid(at).split('|').mid(0, 30).join('|') + "\">";
         },
         {"PARAM \"1\": 30 fields, too few for a button (at least 43 of 101); button 2 is skipped"},
         2,
         [](const TTazuForm& f) { EXPECT_EQ(f.panel(1, 1)->Caption(), "Button 3"); }},
        {"a missing button PARAM",
         [](QStringList& l) { removeParam(l, "1"); },
         {"PARAM \"1\": missing; button 2 is skipped"},
         2,
         nullptr},
        {"button PARAMs out of order",
         [](QStringList& l) { l.swapItemsAt(4, 5); },
         {"the button PARAMs are out of order (PARAM \"0\" comes after PARAM \"1\"); the buttons follow the "
          "numbers "
          "in their names"},
         3,
         [](const TTazuForm& f) { EXPECT_EQ(f.panel(1, 0)->Caption(), "Button 1"); }},
        {"more than 99 buttons",
         [](QStringList& l) {
             // GENERAL claims 120 buttons. The three button lines are replaced by 120 copies of
             // button 0's value, named 0 to 119 in order, because inserting at 4 from 119 down
             // leaves them ascending.
             setField(l, "GENERAL", 0, "120");
             const QString button = l[4].mid(l[4].indexOf(" VALUE="));
             l.removeAt(4);
             l.removeAt(4);
             l.removeAt(4);
             // Of the 120, the 21 beyond 99 are listed as five names and "16 more".
             for (int i = 119; i >= 0; --i)
                 l.insert(4, QString("<PARAM NAME=\"%1\"").arg(i) + button);
         },
         {"PARAM \"GENERAL\", field 1 (button count): 120 buttons; a design holds 99, so the buttons after "
          "the "
          "99th are not imported",
          "button PARAMs beyond the 99 buttons that GENERAL names are not imported: \"99\", \"100\", "
          "\"101\", "
          "\"102\", \"103\" and 16 more"},
         99,
         nullptr},
        {"GENERAL missing, names the menu does not use",
         [](QStringList& l) {
             // Besides dropping GENERAL, adds one PARAM without a name and two unknown names;
             // "007" is not taken as button 7.
             removeParam(l, "GENERAL");
             l.insert(1,
                      "<PARAM NAME=\"MENU\" VALUE=\"x\"><PARAM VALUE=\"y\"><PARAM NAME=\"007\" VALUE=\"z\">");
         },
         {"1 PARAM elements without a name are ignored",
          "PARAM names the menu does not use are ignored: \"MENU\", \"007\"",
          "PARAM \"GENERAL\": missing; the applet keeps the values of a new design"},
         3,
         nullptr},
        {"a PARAM given twice",
         [](QStringList& l) { l.insert(5, "<PARAM NAME=\"0\" VALUE=\"x\">"); },
         {"a PARAM name given twice counts the first time only, as in a browser: \"0\""},
         3,
         nullptr},
        {"no WIDTH, HEIGHT in percent",
         [](QStringList& l) { l[0] = "<APPLET CODE=\"tazubutton.class\" HEIGHT=\"100%\">"; },
         {"APPLET, WIDTH: missing; 300 is used",
          "APPLET, HEIGHT: \"100%\" is not a size in pixels; 200 is used"},
         3,
         nullptr},
        {"texts the fragment cannot carry",
         [](QStringList& l) {
             // A single-quoted value lets a double quote stand in the tool-tip; the closing `">`
             // becomes `'>` to match.
             l[4].replace("VALUE=\"95|30|5|5| |", "VALUE='95|30|5|5|say \"hi\"|");
             l[4].chop(2);
             l[4] += "'>";
             // "&amp;amp;" is decoded once to "&amp;", which the design keeps but the fragment
             // cannot write back as it is.
             setField(l, "1", state1 + 10, "Tom &amp;amp; Jerry ~ ");
         },
         {"the design keeps what the page shows, but its fragment cannot carry all of it as it is: PARAM "
          "\"0\", "
          "field 5 (tool-tip): a double quote, which would end the PARAM value; PARAM \"1\", state 1 field "
          "11 "
          "(text): an \"&\" that a browser would read as a character reference"},
         3,
         [](const TTazuForm& f) { EXPECT_EQ(f.panel(1, 1)->Caption(), "Tom &amp; Jerry"); }},
        {"a line break inside a text",
         [](QStringList& l) { setField(l, "0", state1 + 20, "Go\nhome"); },
         {"PARAM \"0\", state 1 field 21 (status): a line break is kept as a blank"},
         3,
         [](const TTazuForm& f) { EXPECT_EQ(f.panel(1, 0)->status(), "Go home"); }},
        {"no end tag",
         [](QStringList& l) {
             // The end tag is replaced by text that opens a comment, so the element runs to the
             // end of the page.
             l.removeLast();
             l << "<p>No Java? <!-- the rest";
         },
         {"APPLET: the element has no end tag, so it runs to the end of the page; its alternate HTML is all "
          "that "
          "follows its PARAMs",
          "the design keeps what the page shows, but its fragment cannot carry all of it as it is: the "
          "alternate "
          "HTML: it leaves something open (a comment, tag, script or template) or holds an APPLET end tag or "
          "a "
          "PARAM, so the element would not end where it should"},
         3,
         [](const TTazuForm& f) { EXPECT_EQ(f.altHTML(), "<p>No Java? <!-- the rest"); }},
        {"an end tag the page ends inside",
         [](QStringList& l) {
             l.removeLast();
             // An APPLET end tag without its ">" is the last thing on the page, so it is not taken
             // as the end of the element.
             l << "<p>x</p>"
               << "</APPLET";
         },
         {"APPLET: the element has no end tag, so it runs to the end of the page; its alternate HTML is all "
          "that "
          "follows its PARAMs",
          "the design keeps what the page shows, but its fragment cannot carry all of it as it is: the "
          "alternate "
          "HTML: it leaves something open (a comment, tag, script or template) or holds an APPLET end tag or "
          "a "
          "PARAM, so the element would not end where it should"},
         3,
         [](const TTazuForm& f) { EXPECT_EQ(f.altHTML(), "<p>x</p>\r\n</APPLET"); }},
    };
    // Each case edits its own copy of the base lines.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QStringList lines = base;
        k.edit(lines);
        const TImportResult r = TImportHtml::fromText(lines.join('\n'));
        ASSERT_TRUE(r.form) << qPrintable(r.error);
        QStringList texts;
        int skipped = 0;
        for (const TImportMessage& m : r.messages) {
            texts << m.toString();
            // Counts the Skipped messages, so each button left out must come with exactly one of
            // them.
            skipped += m.kind == TImportMessage::Kind::Skipped;
        }
        expectLines(texts, k.expected);
        EXPECT_EQ(r.form->buttonCount(), k.buttons);
        EXPECT_EQ(skipped, std::max(0, 3 - k.buttons)) << "one Skipped message per button left out";
        // readsBack must be false exactly when a message says the fragment cannot carry what the
        // design holds.
        EXPECT_EQ(r.readsBack, !texts.join('\n').contains("its fragment cannot carry"));
        if (k.check)
            k.check(*r.form);
    }
}

// A menu of GENERAL and BORDER only, with a button count of 0; the WIDTH tells which menu a test
// imported.
QString smallMenu(int width, const QString& extra = QString())
{
    return QString(
               "<APPLET CODE=\"tazubutton.class\" WIDTH=%1 HEIGHT=20 %2>\n"
               "<PARAM NAME=\"GENERAL\" VALUE=\"0|10|000000| |1|0|0|1000|Loading...|000000|FFFFFF|000000\">\n"
               "<PARAM NAME=\"BORDER\" VALUE=\"4|C0C0C0|1|0|28\">\n</APPLET>")
        .arg(width)
        .arg(extra);
}

TEST(ImportHtml, MenusOfAPage)
{
    // Menus of width 1 to 5 sit in a comment, a script string, a textarea, a noscript and a
    // template, and none of them count; only the menus of width 10 and 20 do.
    const QString page = "<!-- " + smallMenu(1) + " -->\n<script>x = '" + smallMenu(2) + "'</script>\n" +
                         "<textarea>" + smallMenu(3) + "</textarea><noscript>" + smallMenu(4) +
                         "</noscript>\n" + "<template>" + smallMenu(5) + "</template>\n" + smallMenu(10) +
                         "\n<p>\n" + smallMenu(20);
    TImportOptions options;
    TImportResult r = TImportHtml::fromText(page, options);
    ASSERT_TRUE(r.form);
    EXPECT_EQ(r.menuCount, 2);
    EXPECT_EQ(r.form->ClientWidth(), 10);
    // options.menu counts from 0, so 1 picks the second menu, while the error for 2 names "menu
    // 3", counting from 1.
    options.menu = 1;
    r = TImportHtml::fromText(page, options);
    ASSERT_TRUE(r.form);
    EXPECT_EQ(r.form->ClientWidth(), 20);
    options.menu = 2;
    r = TImportHtml::fromText(page, options);
    EXPECT_FALSE(r.form);
    EXPECT_EQ(r.error, "the page holds 2 menus; there is no menu 3");

    // A menu for another class, or one inside a comment, does not count, and the error says so
    // with a menu count of 0.
    r = TImportHtml::fromText("<!-- " + smallMenu(1) + " -->\n<p>" +
                              smallMenu(1).toLower().replace("tazubutton", "other"));
    EXPECT_FALSE(r.form);
    EXPECT_EQ(r.error, "the page holds no menu (no APPLET element for tazubutton.class)");
    EXPECT_EQ(r.menuCount, 0);
}

// How browsers decode pages: a byte-order mark, else the META charset, else UTF-8 when the bytes
// are UTF-8, else Windows-1252 (also for pages that say ISO-8859-1).
TEST(ImportHtml, PageEncodings)
{
    // The é is in Latin-1 and the € sign is not, so toLatin1 writes '?' for it, and the tests
    // below replace that byte with 0x80, the € sign in Windows-1252.
    const QString menu = smallMenu(10).replace("Loading...", "Caf\u00e9 \u20ac");
    auto encoded = [](const QString& text, QStringConverter::Encoding e, bool bom) {
        QStringEncoder encoder(e, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder(text));
    };
    struct Case {
        const char* name;
        QByteArray page;
    };
    // The META names ISO-8859-1, yet the byte 0x80 must still decode to the € sign, as it does in
    // Windows-1252.
    const QByteArray latin = "<meta charset=\"iso-8859-1\">" + menu.toLatin1();
    const Case cases[] = {
        {"UTF-8 with a byte-order mark", encoded(menu, QStringConverter::Utf8, true)},
        {"UTF-8 without a declaration", menu.toUtf8()},
        {"UTF-16LE", encoded(menu, QStringConverter::Utf16LE, true)},
        {"UTF-16BE", encoded(menu, QStringConverter::Utf16BE, true)},
        {"Windows-1252 without a declaration", QByteArray(menu.toLatin1()).replace('?', '\x80')},
        {"ISO-8859-1 named in a META", QByteArray(latin).replace('?', '\x80')},
        {"Windows-1252 named in an http-equiv META",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">" +
             QByteArray(menu.toLatin1()).replace('?', '\x80')},
        {"UTF-16 named in a META means UTF-8", "<meta charset=utf-16>" + menu.toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TImportResult r = TImportHtml::fromBytes(c.page);
        ASSERT_TRUE(r.form) << qPrintable(r.error);
        EXPECT_EQ(r.form->loadText().toStdString(), "Caf\u00e9 \u20ac");
    }
}

class ImportLookup : public PublishFixture {};

// Images and sounds are found in the CODEBASE folder first, then beside the page, then in the
// working folders and the folders installed beside the program; what is missing is listed once.
// A picture folder holds pictures only: the same name as a sound is looked for among sounds.
TEST_F(ImportLookup, ANameIsLookedUpAsAPictureAndAsASoundApart)
{
    // "ding" exists only among pictures and "dong" only among sounds, while both states use each
    // name as both picture and sound.
    QDir(root.path()).mkpath("program/Button Images");
    QDir(root.path()).mkpath("program/Sounds");
    QDir(root.path()).mkpath("site");
    writeTestFile(root.filePath("program/Button Images/ding"), "x");
    writeTestFile(root.filePath("program/Sounds/dong"), "x");
    auto form = designWithButtons(1);
    for (const auto& [state, name] : {std::pair{1, "ding"}, std::pair{2, "dong"}}) {
        form->panel(state, 0)->SetimageName(name);
        form->panel(state, 0)->SetsoundName(name);
    }
    writeTestFile(root.filePath("site/page.html"), BuildHtml(*form).join('\n').toUtf8());
    TImportOptions options;
    options.pagePath = root.filePath("site/page.html");
    const TImportResult r = TImportHtml::fromFile(options);
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    EXPECT_EQ(r.form->panel(1, 0)->imagePath(), root.filePath("program/Button Images/ding"));
    EXPECT_EQ(r.form->panel(1, 0)->soundPath(), "");
    EXPECT_EQ(r.form->panel(2, 0)->imagePath(), "");
    EXPECT_EQ(r.form->panel(2, 0)->soundPath(), root.filePath("program/Sounds/dong"));
    // Each name is missing once, "ding" as a sound and "dong" as a picture, and each is listed
    // once.
    EXPECT_EQ(r.missingFiles, QStringList({"ding", "dong"}));
}

TEST_F(ImportLookup, ImagesAndSoundsAreLookedUp)
{
    // home.gif exists both in the CODEBASE folder and beside the page, and the CODEBASE copy must
    // win; the program folders hold names found nowhere else.
    QDir(root.path()).mkpath("site/classes");
    QDir(root.path()).mkpath("program/Button Images");
    QDir(root.path()).mkpath("program/Required Files");
    for (const char* f :
         {"site/classes/home.gif", "site/home.gif", "site/back.jpg", "site/my sound.au",
          "program/Required Files/star.gif", "program/Button Images/mail.gif", "program/click.au"})
        writeTestFile(root.filePath(f), "x");
    auto form = designWithButtons(2);
    form->SetimageName("back.jpg");
    form->panel(1, 0)->SetimageName("home.gif");
    form->panel(2, 0)->SetimageName("star.gif");
    form->panel(3, 0)->SetimageName("mail.gif");
    form->panel(1, 1)->SetimageName("gone.gif");
    // The percent-encoded blank must be decoded to find "my sound.au" beside the page.
    form->panel(2, 1)->SetsoundName("my%20sound.au");
    form->panel(3, 1)->SetsoundName("click.au");
    // gone.gif is used twice but listed once among the missing files.
    form->panel(3, 1)->SetimageName("gone.gif");
    form->panel(1, 1)->SetsoundName("quiet.au");
    QString page = BuildHtml(*form).join('\n');
    page.replace("<APPLET ", "<APPLET CODEBASE=\"classes\" ");
    writeTestFile(root.filePath("site/page.html"), page.toUtf8());

    TImportOptions options;
    options.pagePath = root.filePath("site/page.html");
    const TImportResult r = TImportHtml::fromFile(options);
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    const TTazuForm& f = *r.form;
    EXPECT_EQ(f.imagePath(), root.filePath("site/back.jpg"));
    EXPECT_EQ(f.panel(1, 0)->imagePath(), root.filePath("site/classes/home.gif"));
    EXPECT_EQ(f.panel(2, 0)->imagePath(), root.filePath("program/Required Files/star.gif"));
    EXPECT_EQ(f.panel(3, 0)->imagePath(), root.filePath("program/Button Images/mail.gif"));
    EXPECT_EQ(f.panel(2, 1)->soundPath(), root.filePath("site/my sound.au"));
    EXPECT_EQ(f.panel(3, 1)->soundPath(), root.filePath("program/click.au"));
    EXPECT_EQ(f.panel(1, 1)->imagePath(), "");
    EXPECT_EQ(r.missingFiles, QStringList({"gone.gif", "quiet.au"}));
    EXPECT_EQ(
        TImportHtml::missingFilesMessage(r.missingFiles),
        "These images and sounds were not found beside the page or in the working folders: \"gone.gif\", "
        "\"quiet.au\"");
    // Missing files are reported in missingFiles, not as import messages.
    EXPECT_EQ(messagesOf(r), "");

    // A page file that does not exist gives no form and an error beginning with its native path
    // and ": ".
    options.pagePath = root.filePath("site/none.html");
    const TImportResult none = TImportHtml::fromFile(options);
    EXPECT_FALSE(none.form);
    EXPECT_TRUE(none.error.startsWith(QDir::toNativeSeparators(options.pagePath) + ": "))
        << qPrintable(none.error);
}

// Pages much larger than any menu, built to make a careless reader slow or wrong; the benchmark
// measures that the time grows linearly.
TEST(ImportHtml, HugeAndUnterminatedPages)
{
    const QByteArray menu = smallMenu(10).toUtf8();
    // " -- > --!" looks like a comment end but is not one, so the comment never closes over about
    // 4 MiB, and no menu inside it counts.
    QByteArray comment = "<p>before</p><!-- ";
    while (comment.size() < 4 * 1024 * 1024)
        comment += menu + " -- > --!";
    TImportResult r = TImportHtml::fromBytes(comment);
    EXPECT_FALSE(r.form);
    EXPECT_EQ(r.menuCount, 0);

    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += menu + "\n";
    EXPECT_EQ(TImportHtml::menuCount(many), 5000);

    // 20000 APPLET elements without end tags, each inside the one before it; all 20001 count as
    // menus, and the first keeps its width of 7.
    QByteArray nested =
        "<applet code=tazubutton.class width=7 height=8><param name=\"GENERAL\" value=\"0|10\">";
    for (int i = 0; i < 20000; ++i)
        nested += "<applet code=tazubutton.class><param name=\"0\" value=\"1|2\">";
    r = TImportHtml::fromBytes(nested);
    ASSERT_TRUE(r.form);
    EXPECT_EQ(r.menuCount, 20001);
    EXPECT_EQ(r.form->ClientWidth(), 7);

    // The menu loses its end tag and is followed by an attribute value that never closes, 2 MiB
    // long, which becomes the alternate HTML with both messages.
    QByteArray unterminated = menu.left(menu.indexOf("</APPLET>")) + "<p title=\"";
    unterminated += QByteArray(2 * 1024 * 1024, 'x');
    r = TImportHtml::fromBytes(unterminated);
    ASSERT_TRUE(r.form);
    EXPECT_TRUE(r.form->altHTML().startsWith("<p title=\"xxx"));
    EXPECT_TRUE(messagesOf(r).contains("the element has no end tag"));
    EXPECT_TRUE(messagesOf(r).contains("the alternate HTML: it leaves something open"));
}

} // namespace
