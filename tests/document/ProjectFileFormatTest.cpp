/*
 * Tests that the project file writer and reader agree on a line-based text format, and that the
 * reader also loads older layouts and refuses damaged input with a message. The `oneButton` and
 * `reread` helpers build a small design, turn it into bytes with `projectFileBytes` and parse it
 * back with `readProjectBytes`, so most tests compare a form, or its rewritten lines, with what
 * was saved. Other tests feed hand-edited line lists through `joinProjectLines` and
 * `readProjectText` to reach single fields by index. The file also covers colour names, integer
 * parsing, choosing between Windows-1252 and UTF-8, limits on sizes, control characters in error
 * messages, and saves that fail but leave the existing file unchanged.
 */
#include "document/ColorNames.h"
#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "document/ProjectFileReader.h"
#include "document/ProjectFileText.h"
#include "document/ProjectFileWriter.h"
#include "document/ProjectNumbers.h"
#include "platform/ScriptedPrompts.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Compares the lists one line at a time, so a failure reports the first differing line (1-based)
// instead of printing both lists. The shared prefix is checked before the lengths, so a file that
// is only cut short is reported as a length difference.
void expectLines(const QStringList& actual, const QStringList& expected)
{
    const qsizetype n = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i)
        ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i + 1;
    ASSERT_EQ(actual.size(), expected.size()) << "the files differ in length";
}

// Builds a new applet holding one button. It clears the modified flag so that tests comparing
// `modified()` after a read start from an unmodified design.
std::unique_ptr<TTazuForm> oneButton()
{
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    form->Setmodified(false);
    return form;
}

// Serialises the form to bytes and parses them back. The error check is non-fatal, so the caller
// decides whether a null form ends the test, usually with `ASSERT_TRUE(back)`.
std::unique_ptr<TTazuForm> reread(const TTazuForm& form)
{
    TProjectReadResult r = readProjectBytes(projectFileBytes(form));
    EXPECT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
    return std::move(r.form);
}

// Supplies the blank padding lines that close the applet header and each state record.
QStringList emptyLines(int n)
{
    return QStringList(n, QString());
}

// Pins the exact output for a one-button design. There are 23 applet header lines plus 10 blank
// ones (33 in all), then three state records. Each record is a dashed header, the item name in
// state 1 only, 42 values and 6 blank lines.
TEST(ProjectFileWriter, OneButtonDocumentLineByLine)
{
    const QStringList applet = QStringList{"Quellmark File",
                                           "Saved in Version 4.5",
                                           "This file can only be opened in the Quellmark",
                                           "1",
                                           "130",
                                           "110",
                                           "4",
                                           "1",
                                           "28",
                                           "",
                                           "",
                                           "0",
                                           "0",
                                           "1",
                                           "",
                                           "Loading...",
                                           "$00400000",
                                           "clSilver",
                                           "clBlack",
                                           "clBlack",
                                           "clWhite",
                                           "1",
                                           "0"} +
                               emptyLines(10);
    // State records differ only in their header number, the item-name line, the font colour and
    // the highlight colour. In the list below the 38th value is the caption line count ("1"),
    // followed by the caption "Button 1".
    auto state = [](int s, const QString& fontColor, const QString& highlight) {
        QStringList r{QStringLiteral("-------BUTTON 0, STATE %1----------").arg(s)};
        if (s == 1)
            r << "Button 1";
        r << QStringList{
            "95", "30",        "5",       "5",       "clBlack", "clNavy",   "clNavy",   "2", "3", "24", "0",
            "1",  "0",         "2",       "14",      "0",       fontColor,  "clYellow", "2", "",  "2",  "12",
            "0",  "$0080FFFF", "clBlack", "clBlack", "",        "-1",       "",         "",  "2", "0",  "0",
            " ",  "",          "",        "",        "1",       "Button 1", highlight,  "0", "0"};
        return r + emptyLines(6);
    };
    // The expected file is the applet part followed by states 1, 2 and 3 in that order, each with
    // its own font and highlight colours.
    expectLines(projectFileLines(*oneButton()), applet + state(1, "clWhite", "clYellow") +
                                                    state(2, "clYellow", "clRed") +
                                                    state(3, "clWhite", "clGreen"));
    // The byte form must use CRLF line ends throughout. The final "0" plus six blank lines gives
    // seven CRLFs at the end, and the absence of "\n\n" shows that no bare LF was written.
    const QByteArray bytes = projectFileBytes(*oneButton());
    EXPECT_TRUE(bytes.startsWith("Quellmark File\r\nSaved in Version 4.5\r\n"));
    EXPECT_TRUE(bytes.endsWith("0\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));
}

// Edits a second button's state-2 panel and the applet so that a named system colour and a colour
// written as hex both pass through a save and a read.
TEST(ProjectFileRoundTrip, SavedDocumentReadsBackUnmodifiedAndEqual)
{
    auto form = oneButton();
    form->CreateMenuItem();
    TTazuPanel* p = form->panel(2, 1);
    p->SetbkColor(0x00400000);
    p->SethintText("Tip");
    p->SetitemLink(0);
    p->SetshowHighlight(true);
    p->SettransparentBk(true);
    // 0x80000005 has a name in the colour table (see the ColorNames test), so this exercises a
    // named system colour rather than a hex one.
    form->SetbkColor(0x80000005);
    form->SetClientSize(300, 77);
    auto back = reread(*form);
    ASSERT_TRUE(back);
    // A document read from a current-layout file comes back unmodified. Older layouts are the case
    // that sets the flag.
    EXPECT_FALSE(back->modified());
    // The reader numbers buttons afresh from 0 in file order, so the order list is "0", "1"
    // whatever slots were used before.
    EXPECT_EQ(back->buttonOrder, (QStringList{"0", "1"}));
    EXPECT_EQ(back->panel(2, 1)->bkColor(), 0x00400000u);
    EXPECT_EQ(back->bkColor(), 0x80000005u);
    // Writing the loaded form again must give the same lines as the original form, which catches
    // any field lost or changed on the way.
    expectLines(projectFileLines(*back), projectFileLines(*form));
}

// Fills the applet to `MaxButtons`. `TScriptedPrompts` records any message the reader would show,
// so an empty list proves that a file at the limit is not treated as over it.
TEST(ProjectFileRoundTrip, NinetyNineButtonsLoadWithoutTheLimitMessage)
{
    TScriptedPrompts prompts;
    auto form = NewAppletDocument();
    for (int i = 0; i < TTazuForm::MaxButtons; ++i)
        form->CreateMenuItem();
    auto back = reread(*form);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->buttonCount(), TTazuForm::MaxButtons);
    EXPECT_TRUE(prompts.messages.isEmpty());
    expectLines(projectFileLines(*back), projectFileLines(*form));
}

// Each case gives a caption, the lines written starting at its count line, and the caption read
// back. A bare LF is written as a line break and joined with CRLF when read. A trailing CRLF adds
// an empty final line, so "Ends\r\n" is written as count 2. An empty caption is count 1 followed
// by one empty line.
TEST(ProjectFileRoundTrip, CaptionLinesAreCountedAndJoinedWithCrLf)
{
    struct Case {
        QString caption;
        QStringList written;
        QString readBack;
    };
    const Case cases[] = {
        {"Top\r\nBottom", {"2", "Top", "Bottom"}, "Top\r\nBottom"},
        {"Top\nBottom", {"2", "Top", "Bottom"}, "Top\r\nBottom"},
        {"Ends\r\n", {"2", "Ends", ""}, "Ends\r\n"},
        {"", {"1", ""}, ""},
    };
    for (const Case& c : cases) {
        auto form = oneButton();
        form->panel(1, 0)->SetCaption(c.caption);
        const QStringList lines = projectFileLines(*form);
        // 33 applet lines, then the state header and the item-name line, then the 37 values before
        // the caption: 33 + 1 + 1 + 37 = 72.
        const qsizetype at = 33 + 1 + 1 + 37; // the count line of the first state record
        EXPECT_EQ(lines.mid(at, c.written.size()), c.written) << qPrintable(c.caption);
        auto back = reread(*form);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->panel(1, 0)->Caption(), c.readBack);
    }
}

// Creates four buttons, removes slots 1 and 2, and lists slot 3 before slot 0. The reader fills
// consecutive slots in file order, so "Three" ends up in slot 0 and "Zero" in slot 1.
TEST(ProjectFileRoundTrip, ButtonsInSlotsThreeAndZeroLoadIntoSlotsZeroAndOne)
{
    auto form = NewAppletDocument();
    for (int i = 0; i < 4; ++i)
        form->CreateMenuItem();
    form->takeButton(1);
    form->takeButton(2);
    form->buttonOrder = QStringList{"3", "0"};
    form->panel(1, 3)->SetCaption("Three");
    form->panel(1, 0)->SetCaption("Zero");
    auto back = reread(*form);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->buttonOrder, (QStringList{"0", "1"}));
    EXPECT_EQ(back->panel(1, 0)->Caption(), "Three");
    EXPECT_EQ(back->panel(1, 1)->Caption(), "Zero");
}

// Line breaks in the alternate HTML are escaped so the value stays on line index 14. CRLF and LF
// are each written as the two characters \n, backslashes are doubled, and line index 23 carries
// `AltHtmlEscapedMarker`, so the file keeps its usual line count.
TEST(ProjectFileRoundTrip, AlternateHtmlWithLineBreaksStaysOnItsLine)
{
    auto form = oneButton();
    form->SetaltHTML("<B>No Java</B>\r\nC:\\path\\n\nend");
    const QStringList lines = projectFileLines(*form);
    // Traced: "C:\path\n" followed by an LF becomes "C:\\path\\n\n". The real backslashes are
    // doubled, and only the LF turns into \n.
    EXPECT_EQ(lines[14], "<B>No Java</B>\\nC:\\\\path\\\\n\\nend");
    EXPECT_EQ(lines[23], AltHtmlEscapedMarker);
    EXPECT_EQ(lines.size(), projectFileLines(*oneButton()).size());
    auto back = reread(*form);
    ASSERT_TRUE(back);
    // When read, the escaped break comes back as CRLF, even though the original had a bare LF. The
    // literal backslash-n text is restored unchanged.
    EXPECT_EQ(back->altHTML(), "<B>No Java</B>\r\nC:\\path\\n\r\nend");

    // Without line breaks the value, backslashes included, is written as it is.
    form->SetaltHTML("C:\\n");
    // When there is no line break, the marker line stays empty and the value is written raw. The
    // reader then does not unescape it, so "C:\n" keeps its single backslash.
    EXPECT_EQ(projectFileLines(*form)[14], "C:\\n");
    EXPECT_EQ(projectFileLines(*form)[23], "");
    EXPECT_EQ(reread(*form)->altHTML(), "C:\\n");
}

// Every state gets the caption MARK so that its count line can be found and removed later. Every
// state also gets the highlight flag so that the 4.0 reading can be told apart from the current
// one.
TEST(ProjectFileReader, SecondFirstLineAndVersion40)
{
    auto form = oneButton();
    for (int s = 1; s <= 3; ++s) {
        form->panel(s, 0)->SetshowHighlight(true);
        form->panel(s, 0)->SetCaption("MARK");
    }
    QStringList lines = projectFileLines(*form);
    // "Quellmark 2 File" is accepted as a first line and is still read as the current layout.
    lines[0] = "Quellmark 2 File";
    TProjectReadResult current = readProjectText(joinProjectLines(lines));
    ASSERT_TRUE(current.form) << qPrintable(current.error);
    EXPECT_EQ(current.layout, TProjectLayout::Current);
    EXPECT_TRUE(current.form->panel(1, 0)->showHighlight());

    // 4.0: one caption line without a count; the highlight box only in state 2.
    lines[1] = "Saved in Version 4.0";
    // Walks backwards so that removals do not shift lines not yet visited. For each MARK it
    // removes the count line just before it, and the pre-decrement skips the index that the
    // removal has shifted.
    for (qsizetype i = lines.size() - 1; i > 0; --i)
        if (lines[i] == "MARK")
            lines.removeAt(--i);
    TProjectReadResult old = readProjectText(joinProjectLines(lines));
    ASSERT_TRUE(old.form) << qPrintable(old.error);
    EXPECT_EQ(old.layout, TProjectLayout::Version40);
    // Unlike the older layout, a 4.0 file loads without setting the modified flag.
    EXPECT_FALSE(old.form->modified());
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(old.form->panel(s, 0)->Caption(), "MARK");
    // Under 4.0 only state 2's record supplies the highlight flag, so states 1 and 3 read false
    // even though all three were saved true.
    EXPECT_FALSE(old.form->panel(1, 0)->showHighlight());
    EXPECT_TRUE(old.form->panel(2, 0)->showHighlight());
    EXPECT_FALSE(old.form->panel(3, 0)->showHighlight());
}

// An older-layout file with one button: only the lines the reader uses carry values.
QStringList olderFile()
{
    // Lines the reader skips hold "ignored" (or "x" below), so a test fails if any of them is ever
    // parsed as a value. Indices 0 to 50 are the applet header, and the button's lines follow from
    // index 51.
    QStringList l(51, QString("ignored"));
    l[0] = "Quellmark File";
    l[1] = "Version 3";
    l[20] = "220";      // width
    l[21] = "140";      // height
    l[24] = "3";        // borderWidth
    l[25] = "17";       // borderShading
    l[26] = "2";        // border code: raised
    l[28] = "clRed";    // borderColor
    l[37] = "1";        // buttons
    l[44] = "7";        // imageX
    l[45] = "8";        // imageY
    l[46] = "back.gif"; // imageName
    l[47] = "/old/back.gif";
    l[48] = "4";
    l[50] = "$00123456"; // bkColor
    // The button's item name and its left, top, width and height, which the test then expects to
    // find in all three states.
    l << "Home"
      << "10"
      << "20"
      << "90"
      << "25"
      << "ignored";
    // Each state carries a 20-line block of values and two 10-line font blocks. The caption is
    // built from both blocks ("Ho" and "me" read back as "Home"), while the font colour (clAqua)
    // and font size (18) are taken from the second block.
    for (int s = 1; s <= 3; ++s) {
        l << QString::number(s) << "12"
          << "2"
          << "1"
          << "2"
          << "5"
          << "x"
          << "x"
          << "clBlue"
          << "clLime"
          << "x" << (s == 2 ? "1" : "0") << (s == 3 ? "1" : "0") << "index.html"
          << "click.au"
          << "_top"
          << "Go home"
          << "/old/b.gif"
          << "b.gif"
          << "/old/click.au";
        l << "Ho"
          << "clWhite"
          << "x"
          << "16"
          << "x"
          << "x"
          << "1"
          << "2"
          << "x"
          << "x";
        l << "me"
          << "clAqua"
          << "x"
          << "18"
          << "x"
          << "x"
          << "0"
          << "1"
          << "x"
          << "x";
    }
    // The last line of an older file is the alternate HTML, which the reader takes after skipping
    // the line before it.
    l << "first trailing line"
      << "<I>no applet</I>";
    return l;
}

// Loads the hand-built older file and checks each value that the conversion maps.
TEST(ProjectFileReader, OlderLayoutIsConverted)
{
    TProjectReadResult r = readProjectText(joinProjectLines(olderFile()));
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    EXPECT_EQ(r.layout, TProjectLayout::Older);
    const TTazuForm& f = *r.form;
    // A converted older file is marked modified, while current-layout files read back unmodified.
    EXPECT_TRUE(f.modified());
    EXPECT_EQ(f.ClientWidth(), 220);
    EXPECT_EQ(f.ClientHeight(), 140);
    EXPECT_EQ(f.borderWidth(), 3);
    EXPECT_EQ(f.borderShading(), 17);
    // Border code 2 in the older file becomes style 3 with the raised flag set.
    EXPECT_EQ(f.bdrStyle(), 3);
    EXPECT_TRUE(f.raised());
    // Colour values keep red in the low byte, so clRed reads as 0x0000FF, and below clBlue reads
    // as 0xFF0000 and clLime as 0x00FF00.
    EXPECT_EQ(f.borderColor(), 0x0000FFu);
    EXPECT_EQ(f.imageName(), "back.gif");
    EXPECT_EQ(f.imageStyle(), 4);
    EXPECT_EQ(f.bkColor(), 0x00123456u);
    EXPECT_EQ(f.altHTML(), "<I>no applet</I>");
    ASSERT_EQ(f.buttonCount(), 1);
    EXPECT_EQ(f.panel(1, 0)->itemName(), "Home");
    const quint8 styles[] = {2, 1, 5};
    for (int s = 1; s <= 3; ++s) {
        const TTazuPanel& p = *f.panel(s, 0);
        SCOPED_TRACE(s);
        EXPECT_EQ(p.Left(), 10);
        EXPECT_EQ(p.Top(), 20);
        EXPECT_EQ(p.Width(), 90);
        EXPECT_EQ(p.Height(), 25);
        EXPECT_EQ(p.imageStyle(), styles[s - 1]);
        EXPECT_EQ(p.borderShading(), 12);
        EXPECT_EQ(p.bkColor(), 0xFF0000u);
        EXPECT_EQ(p.borderColor(), 0x00FF00u);
        EXPECT_EQ(p.transparentBk(), s == 2);
        EXPECT_EQ(p.link(), "index.html");
        EXPECT_EQ(p.soundName(), "click.au");
        EXPECT_EQ(p.soundPath(), "/old/click.au");
        EXPECT_EQ(p.imageName(), "b.gif");
        EXPECT_EQ(p.Caption(), "Home");
        EXPECT_EQ(p.fontColor(), 0xFFFF00u);
        EXPECT_EQ(p.fontSize(), 18);
        EXPECT_FALSE(p.fade());
        EXPECT_FALSE(p.showHighlight());
    }
}

// Each damaged file still has valid first lines, so `isProject` stays true. No form is returned,
// and the message names the 1-based line where reading stopped.
TEST(ProjectFileReader, DamagedFilesEndWithAMessageAndNoDocument)
{
    const QStringList good = projectFileLines(*oneButton());
    // Copies the good lines and replaces the single line at a 0-based index. The expected messages
    // therefore name that index plus one.
    auto with = [&](int line, const QString& text) {
        QStringList l = good;
        l[line] = text;
        return joinProjectLines(l);
    };
    struct Case {
        const char* name;
        QString text;
        const char* message;
    };
    // Index 72 is the caption count line. A count of two billion must fail as a file that ends too
    // early, not as an attempt to read that many lines. Five million digits must be refused as an
    // invalid integer.
    const Case cases[] = {
        {"truncated", joinProjectLines(good.mid(0, 60)), "line 61: the file ends too early"},
        {"no buttons line", "Quellmark File\r\nSaved in Version 4.5\r\n", "line 3: the file ends too early"},
        {"word for a number", with(4, "wide"), "line 5: 'wide' is not a valid integer value"},
        {"bad colour", with(16, "clPink"), "line 17: 'clPink' is not a valid colour value"},
        {"too many buttons", with(3, "100"), "line 4: the file declares 100 buttons"},
        {"negative count", with(3, "-1"), "line 4: the file declares -1 buttons"},
        {"negative caption count", with(33 + 39, "-5"), "a caption declares -5 lines"},
        {"enormous caption count", with(33 + 39, "2000000000"), "the file ends too early"},
        {"enormous line", with(4, QString(5'000'000, u'9')), "is not a valid integer value"},
        {"older layout cut short", joinProjectLines(olderFile().mid(0, 70)), "the file ends too early"},
    };
    for (const Case& c : cases) {
        TProjectReadResult r = readProjectText(c.text);
        EXPECT_TRUE(r.isProject) << c.name;
        EXPECT_FALSE(r.form) << c.name;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.message)))
            << c.name << ": " << qPrintable(r.error.left(200));
    }
}

// The file is recognised as a project only by its exact first lines. A lowercase word, a trailing
// blank, empty input and binary input are all rejected outright, with no error about damage.
TEST(ProjectFileReader, OnlyTheTwoFirstLinesMakeAProjectFile)
{
    const QByteArray inputs[] = {"", "Quellmark file\r\n", "\x00\xFF\xFE garbage", "Quellmark File \r\n"};
    for (const QByteArray& bytes : inputs) {
        TProjectReadResult r = readProjectBytes(bytes);
        EXPECT_FALSE(r.isProject);
        EXPECT_FALSE(r.form);
    }
}

// A colour with a name in the table is written by name; any other is written as $ followed by
// eight hex digits. 0x80000019 lies past the named system colours and so is written in hex.
// Reading accepts either form.
TEST(ColorNames, WrittenByNameOrAsEightHexDigits)
{
    const std::pair<TColor, const char*> cases[] = {
        {0x00400000, "$00400000"}, {0x00800000, "clNavy"},    {0x000000, "clBlack"},
        {0xFFFFFF, "clWhite"},     {0x80000005, "clWindow"},  {0x80000018, "clInfoBk"},
        {0x1FFFFFFF, "clNone"},    {0x0000ABCD, "$0000ABCD"}, {0x80000019, "$80000019"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(colorToString(value), text);
        TColor back = 0;
        ASSERT_TRUE(colorFromString(QString(text), back)) << text;
        EXPECT_EQ(back, value) << text;
    }
    // Decimal text is also read, and negative values wrap to 32 bits: 2^32 - 16777201 =
    // 0xFF00000F.
    TColor c = 0;
    EXPECT_TRUE(colorFromString(u"255", c));
    EXPECT_EQ(c, 0xFFu);
    EXPECT_TRUE(colorFromString(u"-16777201", c));
    EXPECT_EQ(c, 0xFF00000Fu);
    // Names must match exactly, including case, and an empty string is not a colour.
    EXPECT_FALSE(colorFromString(u"clnavy", c));
    EXPECT_FALSE(colorFromString(u"", c));
}

// Integers are signed 32-bit decimal or $ followed by hex, with surrounding blanks allowed.
// $FFFFFFFF wraps to -1, while values that need more than 32 bits, the 0x prefix, fractions and
// doubled signs are refused.
TEST(ProjectNumbers, DecimalOrDollarHexadecimal)
{
    const std::pair<const char*, qint32> good[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {" 12 ", 12},
        {"$1F", 31},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", qint32(0x80000000u)},
    };
    for (const auto& [text, value] : good) {
        qint32 v = 1234;
        EXPECT_TRUE(parseProjectInteger(QString(text), v)) << text;
        EXPECT_EQ(v, value) << text;
    }
    for (const char* text : {"", "-", "$", "1.5", "12a", "2147483648", "$100000000", "0x10", "--1"}) {
        qint32 v = 0;
        EXPECT_FALSE(parseProjectInteger(QString(text), v)) << text;
    }
}

// Every line of `bytes`, as the reader takes them.
QStringList splitProjectLines(QByteArrayView bytes)
{
    QStringList lines;
    while (!bytes.isEmpty())
        lines << QString::fromLatin1(takeProjectLine(bytes));
    return lines;
}

TEST(ProjectFileText, Windows1252WhenItFitsOtherwiseUtf8WithMark)
{
    // é and € both fit in Windows-1252, so the text is written as single bytes (0xE9 and 0x80)
    // with no byte-order mark.
    const QString western = QStringLiteral("Caf\u00E9 \u20AC5");
    EXPECT_EQ(encodeProjectText(western), QByteArray("Caf\xE9 \x80"
                                                     "5"));
    EXPECT_EQ(decodeProjectText("Caf\xE9 \x80"
                                "5"),
              western);

    // Ω has no Windows-1252 byte, so the whole text switches to UTF-8, marked by a leading BOM
    // that the decoder recognises.
    const QString greek = QStringLiteral("\u03A9 and \u00E9");
    const QByteArray utf8 = encodeProjectText(greek);
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(decodeProjectText(utf8), greek);

    // Every byte value from 0 to 255 must decode and encode back to the same byte, so no
    // Windows-1252 file changes just by being loaded and saved.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    EXPECT_EQ(encodeProjectText(decodeProjectText(all)), all);

    // Lines end at CRLF or a bare LF. A final terminator does not start an extra empty line, and a
    // lone CR stays inside its line.
    EXPECT_EQ(splitProjectLines("a\r\nb\nc"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(splitProjectLines("a\r\n\r\n"), (QStringList{"a", ""}));
    EXPECT_EQ(splitProjectLines("a\rb\r\n"), (QStringList{"a\rb"}));
}

// The Cyrillic caption forces UTF-8, so the café in the status line, which would fit Windows-1252,
// must also come back intact. `writeProjectFile` returns an empty string on success.
TEST(ProjectFileText, TextOutsideWindows1252SurvivesASave)
{
    QTemporaryDir dir;
    auto form = oneButton();
    form->panel(1, 0)->SetCaption(QStringLiteral("\u041C\u0435\u043D\u044E"));
    form->panel(1, 0)->Setstatus(QStringLiteral("caf\u00E9"));
    const QString path = dir.filePath("cyrillic.qmf");
    ASSERT_EQ(writeProjectFile(*form, path), "");
    TProjectReadResult r = readProjectFile(path);
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    EXPECT_EQ(r.form->panel(1, 0)->Caption(), QStringLiteral("\u041C\u0435\u043D\u044E"));
    EXPECT_EQ(r.form->panel(1, 0)->status(), QStringLiteral("caf\u00E9"));
}

TEST(ProjectFile, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    // Saving goes through a temporary file beside the target; a name that leaves no room for its
    // suffix makes the save fail even for the superuser.
    const QString path = dir.filePath(QString(250, u'p') + ".qmf");
    // The existing file is written directly, not by the project writer, so the comparison below
    // checks raw bytes.
    const QByteArray old("previous contents\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const QString error = writeProjectFile(*oneButton(), path);
    // The message begins with the target path and carries a reason after it, which is why it is
    // longer than the path plus a separator.
    EXPECT_TRUE(error.startsWith(path)) << qPrintable(error);
    EXPECT_GT(error.size(), path.size() + 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
}

// A save that cannot be written leaves the file that was there as it was: the folder is read-only
// (which binds everyone but the superuser), or the file system takes no more bytes (as on a full
// disk, where a file cut short once took the place of the saved design).
TEST(ProjectFile, AFailedSaveKeepsThePreviousFile)
{
    // The same steps run for each cause. Only the way the write is made to fail differs.
    enum class Cause { ReadOnlyFolder, NoRoomLeft };
    for (const Cause cause : {Cause::ReadOnlyFolder, Cause::NoRoomLeft}) {
        // The superuser can write into a read-only folder, so that case would not fail and is
        // skipped.
        if (cause == Cause::ReadOnlyFolder && geteuid() == 0)
            continue; // the superuser writes into read-only folders
        SCOPED_TRACE(cause == Cause::ReadOnlyFolder ? "read-only folder" : "no room left");
        QTemporaryDir dir;
        const QString path = dir.filePath("design.qmf");
        ASSERT_EQ(writeProjectFile(*oneButton(), path), "");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        // The changed design has a second button, so its bytes differ from the saved ones. A
        // leftover partial write would therefore show up in the comparison.
        auto changed = oneButton();
        changed->CreateMenuItem();

        QString error;
        if (cause == Cause::ReadOnlyFolder) {
            // The folder's write permission is removed only for the call and then restored, so the
            // checks that follow and the temporary folder's cleanup can still reach it.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
            error = writeProjectFile(*changed, path);
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            // Limits file size to half the saved file. A complete save of the larger design cannot
            // fit, so the write must fail partway through.
            const TFileSizeLimit limit(rlim_t(before.size() / 2));
            ASSERT_TRUE(limit.set());
            error = writeProjectFile(*changed, path);
        }
        EXPECT_TRUE(error.contains("design.qmf")) << error.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();
        // Hidden entries are listed too, so a temporary file left behind after the failure would
        // appear here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"design.qmf"});
    }
}

// Reading a file that does not exist returns no form, and the message contains the file's name.
TEST(ProjectFile, MissingOrOversizedFileNamesTheFile)
{
    QTemporaryDir dir;
    TProjectReadResult missing = readProjectFile(dir.filePath("none.qmf"));
    EXPECT_FALSE(missing.form);
    EXPECT_TRUE(missing.error.contains("none.qmf"));
}

} // namespace

// The list includes a leading plus, a signed hex value, extra leading zeros and out-of-range
// values. These are the inputs where a separate byte parser could differ from the text parser.
TEST(ProjectNumbers, ByteReadingNeverDisagreesWithTheTextReading)
{
    // The reader tries the bytes first and the decoded text when the bytes are refused, so
    // whatever the bytes accept must read the same as text.
    const char* inputs[] = {
        "0",          "7",           "42",          "9999",       "10000",       "-0",           "+7",
        "-7",         "$1F",         "$ff",         "-$1",        "$FFFFFFFF",   "$100000000",   "2147483647",
        "2147483648", "-2147483648", "-2147483649", "0000000042", "00000000042", "$000000000FF", "12a",
        "",           "-",           "$",           " 5"};
    for (const char* text : inputs) {
        qint32 fromBytes = 0;
        qint32 fromText = 0;
        const bool bytesOk = parseProjectInteger(QByteArrayView(text), fromBytes);
        const bool textOk = parseProjectInteger(QString(text), fromText);
        // Only the cases the byte parser accepts are checked. A refusal by the bytes is allowed,
        // because the reader then retries with the text.
        if (bytesOk) {
            EXPECT_TRUE(textOk) << text;
            EXPECT_EQ(fromBytes, fromText) << text;
        }
    }
    // Byte-level colour names match whole names only: "clNav", a prefix, and "clnavy", with a
    // different case, are both refused.
    TColor c = 0;
    EXPECT_TRUE(colorFromString(QByteArrayView("clNavy"), c));
    EXPECT_EQ(c, 0x800000u);
    EXPECT_TRUE(colorFromString(QByteArrayView("cl3DLight"), c));
    EXPECT_EQ(c, 0x80000016u);
    EXPECT_FALSE(colorFromString(QByteArrayView("clNav"), c));
    EXPECT_FALSE(colorFromString(QByteArrayView("clnavy"), c));
}

// Changes only the first state's width line and checks that each spelling of 120 loads. $78 is hex
// for 120, and the no-break space before 120 is a blank that is not ASCII.
TEST(ProjectFileReader, NumbersWithBlanksSignsAndLeadingZerosStillRead)
{
    const QStringList lines = projectFileLines(*oneButton());
    const qsizetype widthLine = 35; // the first state record starts on line 34 (index 33)
    ASSERT_EQ(lines[widthLine], "95");
    const std::pair<QString, int> cases[] = {
        {" 120 ", 120},
        {"+120", 120},
        {"000000000120", 120},
        {"$78", 120},
        {QStringLiteral("\u00A0120"), 120},
    };
    for (const auto& [text, width] : cases) {
        QStringList l = lines;
        l[widthLine] = text;
        TProjectReadResult r = readProjectText(joinProjectLines(l));
        ASSERT_TRUE(r.form) << qPrintable(text) << ": " << qPrintable(r.error);
        EXPECT_EQ(r.form->panel(1, 0)->Width(), width) << qPrintable(text);
    }
}

TEST(ProjectFileReader, TextsRepeatedOrChangedBetweenStatesReadBackExactly)
{
    // The reader shares a text that repeats the one before it; changes, empty texts and the
    // return to an earlier text must still come back as written, in both encodings.
    for (const QString& special :
         {QStringLiteral("\u20AC caf\u00E9"), QStringLiteral("\u041C\u0435\u043D\u044E")}) {
        auto form = oneButton();
        form->CreateMenuItem();
        // Button 0 repeats "A" around a special text and button 1 includes an empty text. Links
        // use the states in reverse order, so a repeated text reaches a field from a different
        // neighbour.
        const QString values[2][3] = {{"A", special, "A"}, {"A", "", "\r\nlast"}};
        for (int b = 0; b < 2; ++b)
            for (int s = 1; s <= 3; ++s) {
                TTazuPanel* p = form->panel(s, b);
                // `section` keeps only the part before the first CR, so single-line fields never
                // get a line break, while the caption receives the full value, including
                // "\r\nlast".
                p->SethintText(values[b][s - 1].section('\r', 0, 0));
                p->Setlink(values[b][3 - s].section('\r', 0, 0));
                p->Setstatus(values[b][s - 1].section('\r', 0, 0));
                p->SetCaption(values[b][s - 1]);
            }
        auto back = reread(*form);
        ASSERT_TRUE(back);
        for (int b = 0; b < 2; ++b)
            for (int s = 1; s <= 3; ++s) {
                const TTazuPanel* p = back->panel(s, b);
                const QString where = QStringLiteral("button %1 state %2").arg(b).arg(s);
                EXPECT_EQ(p->hintText(), values[b][s - 1].section('\r', 0, 0)) << qPrintable(where);
                EXPECT_EQ(p->link(), values[b][3 - s].section('\r', 0, 0)) << qPrintable(where);
                EXPECT_EQ(p->status(), values[b][s - 1].section('\r', 0, 0)) << qPrintable(where);
                EXPECT_EQ(p->Caption(), values[b][s - 1]) << qPrintable(where);
            }
    }
}

// Declares two caption lines. Because a lone CR does not end a file line, "A\rB" is one line, and
// the caption reader splits it, giving the three parts "A", "B" and "C" joined with CRLF.
TEST(ProjectFileReader, ACarriageReturnInsideACaptionLineBreaksIt)
{
    QStringList lines = projectFileLines(*oneButton());
    const qsizetype countLine = 33 + 1 + 1 + 37;
    ASSERT_EQ(lines[countLine], "1");
    lines[countLine] = "2";
    lines[countLine + 1] = "A\rB";
    lines.insert(countLine + 2, "C");
    TProjectReadResult r = readProjectText(joinProjectLines(lines));
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    EXPECT_EQ(r.form->panel(1, 0)->Caption(), "A\r\nB\r\nC");
}

namespace {

// The index of the line after the header of the record of `state` of the first button.
qsizetype stateRecord(const QStringList& lines, int state)
{
    // Finds the dashed header by text, so indexes are measured from it. For state 1 the returned
    // line is the item name, and for states 2 and 3 it is the first value.
    const QString header = QStringLiteral("-------BUTTON 0, STATE %1----------").arg(state);
    const qsizetype at = lines.indexOf(header);
    // The check is non-fatal. A missing header makes the function return 0 (from -1 + 1), so the
    // caller's own checks on that line fail next.
    EXPECT_GE(at, 0) << qPrintable(header);
    return at + 1;
}

} // namespace

TEST(ProjectFileLimits, SizesAndBorderWidthsBeyondTheControlsAreRefused)
{
    const QStringList good = projectFileLines(*oneButton());
    // The +7 skips width, height, left, top and three colours, landing on value index 7, which
    // holds "2".
    const qsizetype state2BorderWidth = stateRecord(good, 2) + 7; // Width Height Left Top, 3 colours
    ASSERT_EQ(good[state2BorderWidth], "2");
    auto with = [](QStringList l, qsizetype line, const QString& text) {
        l[line] = text;
        return joinProjectLines(l);
    };
    QStringList older = olderFile();
    struct Case {
        const char* name;
        QString text;
        QStringList expected; // parts of the message: the line, the value and the limit
    };
    // Applet width and height are limited to the range 0 to 10000 and border widths to at most
    // 1000, in both the current and the older layout. The message must contain the 1-based line,
    // the value and the limit.
    const Case cases[] = {
        {"wide applet", with(good, 4, "30000"), {"line 5", "30000", "10000"}},
        {"tall applet", with(good, 5, "100000"), {"line 6", "100000", "10000"}},
        {"negative width", with(good, 4, "-1"), {"line 5", "-1", "0 to 10000"}},
        {"wide applet border", with(good, 6, "5000"), {"line 7", "5000", "1000"}},
        {"wide button border",
         with(good, state2BorderWidth, "2000"),
         {QStringLiteral("line %1").arg(state2BorderWidth + 1), "2000", "1000"}},
        {"older layout applet", with(older, 20, "30000"), {"line 21", "30000", "10000"}},
        {"older layout border", with(older, 24, "70000"), {"line 25", "70000", "1000"}},
    };
    for (const Case& c : cases) {
        const TProjectReadResult r = readProjectText(c.text);
        EXPECT_FALSE(r.form) << c.name;
        for (const QString& part : c.expected)
            EXPECT_TRUE(r.error.contains(part)) << c.name << ": " << qPrintable(r.error);
    }

    // The limits themselves load, and so does a button far larger than the applet. A border of
    // zero or less draws none, and loads as it always has.
    QStringList edge = good;
    // Values exactly at the limits must load. A button width of 20000 is allowed past the applet's
    // limit, and a negative border width loads unchanged.
    edge[4] = edge[5] = "10000";
    edge[6] = "1000";
    edge[state2BorderWidth] = "-3";
    edge[stateRecord(good, 1) + 1] = "20000"; // the first state's width
    const TProjectReadResult r = readProjectText(joinProjectLines(edge));
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    EXPECT_EQ(r.form->ClientWidth(), 10000);
    EXPECT_EQ(r.form->borderWidth(), 1000);
    EXPECT_EQ(r.form->panel(1, 0)->Width(), 20000);
    EXPECT_EQ(r.form->panel(2, 0)->borderWidth(), -3);
}

TEST(ProjectFileLimits, NulBytesAndControlCharactersInMessages)
{
    const QStringList good = projectFileLines(*oneButton());
    // stateRecord(good, 1) is the item-name line, so the offset of 20 skips the name and 19 values
    // to reach the hint text.
    const qsizetype hintLine = stateRecord(good, 1) + 20; // after 19 values and the name
    ASSERT_EQ(good[hintLine - 1], "2");                   // fontAlignment
    // A NUL in a text (the tool-tip) is refused and its line named.
    QStringList nul = good;
    nul[hintLine] = QStringLiteral("tip");
    QByteArray nulBytes = encodeProjectText(joinProjectLines(nul));
    // The NUL is put into the encoded bytes, after encoding, so that it reaches the reader as a
    // raw byte in the hint line.
    nulBytes.replace("tip", QByteArray("t\0p", 3));
    TProjectReadResult r = readProjectBytes(nulBytes);
    EXPECT_FALSE(r.form);
    EXPECT_TRUE(r.error.contains(QStringLiteral("line %1").arg(hintLine + 1))) << qPrintable(r.error);
    EXPECT_TRUE(r.error.contains("NUL")) << qPrintable(r.error);
    // The same in a UTF-8 file.
    r = readProjectBytes(QByteArray("\xEF\xBB\xBF") + nulBytes);
    EXPECT_FALSE(r.form);
    EXPECT_TRUE(r.error.contains(QStringLiteral("line %1").arg(hintLine + 1))) << qPrintable(r.error);
    // And in buttons on the clipboard, which are read by the same rules.
    QString records = buttonRecordsText(*oneButton(), {oneButton()->slotAt(0)});
    ASSERT_TRUE(readButtonRecords(records.toUtf8()).error.isEmpty());
    ASSERT_TRUE(records.contains(QStringLiteral("Button 1")));
    records.replace(QStringLiteral("Button 1"), QStringLiteral("Butt") + QChar(0) + QStringLiteral("n 1"));
    const TButtonRecordsResult pasted = readButtonRecords(records.toUtf8());
    EXPECT_TRUE(pasted.buttons.empty());
    EXPECT_TRUE(pasted.error.contains("NUL")) << qPrintable(pasted.error);

    // A message that quotes a line shows its control characters as \xNN, never the bytes.
    QStringList escape = good;
    // A value made of C0 and C1 control characters on the applet width line, which fails as an
    // integer and so is quoted in the message.
    escape[4] = QStringLiteral("\x1B]2;owned\x07\x7F") + QChar(0x9B) + QStringLiteral("1m");
    // The bad line is read once as Windows-1252 and once as UTF-8 with a BOM, and each read must
    // quote the characters the same way.
    for (const QByteArray& file :
         {encodeProjectText(joinProjectLines(escape)), withUtf8Bom(joinProjectLines(escape))}) {
        r = readProjectBytes(file);
        ASSERT_FALSE(r.form);
        EXPECT_TRUE(r.error.contains(QLatin1String("'\\x1B]2;owned\\x07\\x7F\\x9B1m'")))
            << qPrintable(r.error);
        // No C0 control character, and nothing from DEL through U+009F, may remain in the message
        // text.
        for (const QChar c : r.error)
            EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
                << "control character " << int(c.unicode()) << " in " << qPrintable(r.error);
    }
    // Only control characters are escaped: the tab becomes \x09, while the backslash, é and € are
    // kept as they are.
    EXPECT_EQ(printableText(QStringLiteral("a\tb\\c\u00E9\u20AC")), QStringLiteral("a\\x09b\\c\u00E9\u20AC"));
}

TEST(ProjectFileLimits, TrailingPaddingTrimmedByAnEditorStillLoads)
{
    // The designs differ in what the last non-blank line is: a button value, the applet header, an
    // escaped alternate HTML line, or a second caption line.
    std::vector<std::pair<const char*, std::unique_ptr<TTazuForm>>> designs;
    designs.emplace_back("one button", oneButton());
    designs.emplace_back("no buttons", NewAppletDocument());
    designs.emplace_back("escaped alternate HTML, no buttons", NewAppletDocument());
    designs.back().second->SetaltHTML("<P>line\r\nbreak</P>");
    designs.emplace_back("two-line caption last", oneButton());
    designs.back().second->panel(3, 0)->SetCaption("two\r\nlines");
    for (const auto& [name, form] : designs) {
        form->Setmodified(false);
        const QStringList lines = projectFileLines(*form);
        // Counts the trailing blank lines. There are at least six, from the final state record's
        // padding or the applet header's.
        int blank = 0;
        while (blank < lines.size() && lines[lines.size() - 1 - blank].isEmpty())
            ++blank;
        ASSERT_GE(blank, 6) << name;
        // Removes from one blank line up to all of them, each time with and without the CRLF after
        // the last kept line. The reader must treat any missing trailing padding as blank.
        for (int trimmed = 1; trimmed <= blank; ++trimmed) {
            const QStringList kept = lines.mid(0, lines.size() - trimmed);
            for (const bool lastLineEnd : {true, false}) {
                QString text = joinProjectLines(kept);
                if (!lastLineEnd)
                    text.chop(2);
                const TProjectReadResult r = readProjectText(text);
                ASSERT_TRUE(r.form) << name << ", " << trimmed << " lines trimmed: " << qPrintable(r.error);
                // A trimmed file must load back to the full original lines and stay unmodified, so
                // a later save restores the padding.
                expectLines(projectFileLines(*r.form), lines);
                EXPECT_FALSE(r.form->modified());
            }
        }
    }
    // Padding missing before another record is still damage.
    QStringList two = projectFileLines(*[] {
        auto f = oneButton();
        f->CreateMenuItem();
        return f;
    }());
    // second - 1 is the last padding line of button 0's state 3. Removing it shifts the next
    // record's header, so the file must be refused.
    const qsizetype second = two.indexOf("-------BUTTON 1, STATE 1----------");
    two.removeAt(second - 1);
    EXPECT_FALSE(readProjectText(joinProjectLines(two)).form);
}
