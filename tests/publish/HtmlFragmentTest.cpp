/*
 * Tests BuildHtml, which turns a design into the lines of an APPLET fragment. The fragment holds
 * the opening tag with the applet's size, GENERATOR, GENERAL and BORDER params for applet-wide
 * values, and one numbered PARAM per button. Each button's value is pipe-terminated fields: 14 for
 * the button, then 29 for each of three states. Alternate-HTML lines and the closing tag follow.
 * Also checks getHexColor's byte order, the characters that captions and values cannot carry, and
 * that building only reads the design.
 */
#include "publish/HtmlFragment.h"
#include "document/NewApplet.h"
#include "document/ProjectFileWriter.h"
#include "platform/ScriptedPrompts.h"
#include "tests/support/FragmentDesigns.h"

#include <gtest/gtest.h>

namespace {

// Compares two fragments line by line and names the first line that differs.
void expectLines(const QStringList& actual, const QStringList& expected)
{
    // The common part is compared first, so a mismatch names the first differing line before the
    // length is checked.
    const int n = std::min(actual.size(), expected.size());
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i + 1;
    ASSERT_EQ(actual.size(), expected.size()) << "the fragments differ in length";
}

// Field `index` (0-based) of a button value.
QString buttonField(const QString& line, int index)
{
    // 7 skips past `VALUE="`, so field 0 is the first after the quote. The closing `">` stays on
    // the last field.
    const int start = line.indexOf(QLatin1String("VALUE=\"")) + 7;
    return line.mid(start).split(QLatin1Char('|')).at(index);
}

// The two states differ only in field 18, the colour that is FFFFFF in one and FFFF00 in the
// other.
const QString StateFields1 =
    "2|3|1|24|000000|000080| |2|0|0|Button 1 ~ |2|14|0|2|0|0|0|FFFFFF|FFFF00| | |1|000080|0|0|0|0|0|";
const QString StateFields2 =
    "2|3|1|24|000000|000080| |2|0|0|Button 1 ~ |2|14|0|2|0|0|0|FFFF00|FFFF00| | |1|000080|0|0|0|0|0|";

TEST(BuildHtml, OneNewButton)
{
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    form->Setmodified(false);
    // The button line holds 14 button fields followed by state 1, state 2 and state 1 again.
    expectLines(
        BuildHtml(*form),
        {
            "<APPLET CODE=\"tazubutton.class\" WIDTH=130 HEIGHT=110>",
            "<PARAM NAME=\"GENERATOR\" VALUE=\"CREATED WITH THE QUELLMARK "
            "HTTP://WWW.KELVARA.COM/QUELLMARK\">",
            "<PARAM NAME=\"GENERAL\" VALUE=\"1|10|000000| |1|0|0|1000|Loading...|000000|FFFFFF|000000\">",
            "<PARAM NAME=\"BORDER\"  VALUE=\"4|C0C0C0|1|0|28\">",
            "<PARAM NAME=\"0\" VALUE=\"95|30|5|5| |2|12|0|FFFF80|000000|000000| | |0|" + StateFields1 +
                StateFields2 + StateFields1 + "\">",
            "</APPLET>",
        });
    // The blanks are the fragment's: the design keeps its empty texts.
    EXPECT_FALSE(form->modified());
    // The fragment writes blanks for empty texts, yet the design's texts stay empty.
    const TTazuPanel* p = form->panel(1, 0);
    EXPECT_TRUE(p->link().isEmpty());
    EXPECT_TRUE(p->frame().isEmpty());
    EXPECT_TRUE(p->hintText().isEmpty());
    EXPECT_TRUE(p->status().isEmpty());
    EXPECT_TRUE(p->imageName().isEmpty());
}

TEST(BuildHtml, ButtonLinesFollowTheButtonOrderAndAreNamedByPosition)
{
    // Buttons fill slots 3 and 0. PARAM names follow their order in the fragment, not the slot
    // numbers.
    auto form = buttonsInSlots3And0();
    const QStringList lines = BuildHtml(*form);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[2].startsWith("<PARAM NAME=\"GENERAL\" VALUE=\"2|10|"));
    // PARAM "0" is the slot-3 button, Button 4, at the lower position 95. PARAM "1" is the slot-0
    // button at 5.
    EXPECT_TRUE(lines[4].startsWith("<PARAM NAME=\"0\" VALUE=\"95|30|5|95|")) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].contains("Button 4 ~ "));
    EXPECT_TRUE(lines[5].startsWith("<PARAM NAME=\"1\" VALUE=\"95|30|5|5|"));
    for (const QString& line : {lines[4], lines[5]}) {
        EXPECT_TRUE(line.endsWith("|\">"));
        const QString value = line.mid(line.indexOf("VALUE=\"") + 7).chopped(2);
        // 14 + 3 × 29 = 101 pipes, because every field, the last included, ends in one.
        EXPECT_EQ(value.count(QLatin1Char('|')), 14 + 3 * 29);
    }
}

TEST(BuildHtml, NoButtonsAndAlternateHtml)
{
    auto form = NewAppletDocument();
    QStringList lines = BuildHtml(*form);
    // With no buttons there are only the opening tag, the two header params, BORDER and the
    // closing tag; GENERAL's count is 0.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].startsWith("<PARAM NAME=\"GENERAL\" VALUE=\"0|10|"));
    EXPECT_EQ(lines[4], "</APPLET>");

    // The alternate HTML is split on CRLF, and its lines are placed before the closing tag.
    form->SetaltHTML("<P>No Java?</P>\r\n<A HREF=\"x.html\">Home</A>");
    lines = BuildHtml(*form);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[4], "<P>No Java?</P>");
    EXPECT_EQ(lines[5], "<A HREF=\"x.html\">Home</A>");
    EXPECT_EQ(lines[6], "</APPLET>");
}

TEST(BuildHtml, AppletValues)
{
    auto form = appletValuesDesign();

    QStringList lines = BuildHtml(*form);
    EXPECT_EQ(lines[0], "<APPLET CODE=\"tazubutton.class\" WIDTH=300 HEIGHT=45>");
    // Without the gradient the last field repeats the background colour.
    EXPECT_EQ(lines[2],
              "<PARAM NAME=\"GENERAL\" VALUE=\"0|10|000040|back.gif|0|-7|12|1000| |000000|FFFFFF|000040\">");
    // The empty load text is written as the blank field in GENERAL above.
    EXPECT_TRUE(form->loadText().isEmpty());
    EXPECT_EQ(lines[3], "<PARAM NAME=\"BORDER\"  VALUE=\"3|C0C0C0|3|1|40\">");

    // With the gradient on, GENERAL's last field takes the fade colour. Raised writes 0 in
    // BORDER's fourth field.
    form->Setfade(true);
    form->Setraised(true);
    lines = BuildHtml(*form);
    EXPECT_TRUE(lines[2].endsWith("|FFFF80\">"));
    EXPECT_EQ(lines[3], "<PARAM NAME=\"BORDER\"  VALUE=\"3|C0C0C0|3|0|40\">");
}

TEST(BuildHtml, StateValues)
{
    auto form = stateValuesDesign();
    TTazuPanel* s2 = form->panel(2, form->slotAt(0));

    QString line = BuildHtml(*form)[4];
    // 14 button fields plus state 1's 29 fields give 43, where state 2 begins; its field 10 is the
    // caption.
    const int s2Start = 14 + 29;
    EXPECT_EQ(buttonField(line, s2Start + 2), "0") << "raised is written as 0";
    EXPECT_EQ(buttonField(line, s2Start + 4), "563412");
    EXPECT_EQ(buttonField(line, s2Start + 10), "Our ~ Products ~ ");
    EXPECT_EQ(buttonField(line, s2Start + 17), "1");
    EXPECT_EQ(buttonField(line, s2Start + 23), "563412") << "fadeColor follows bkColor without the gradient";
    EXPECT_EQ(buttonField(line, s2Start + 24), "1");
    EXPECT_EQ(buttonField(line, s2Start + 25), "0") << "no highlight box";
    EXPECT_EQ(s2->fadeColor(), 0xABCDEFu) << "the design keeps its fade colour";
    const int s3Start = 14 + 2 * 29;
    EXPECT_EQ(buttonField(line, s3Start + 10), "Home ~  ~ ");
    EXPECT_EQ(buttonField(line, s3Start + 25), "008000");

    // An empty caption is written as a blank before the " ~ " separator.
    s2->SetCaption(QString());
    line = BuildHtml(*form)[4];
    EXPECT_EQ(buttonField(line, s2Start + 10), "  ~ ");
}

TEST(HtmlFragment, HexColorIsRedGreenBlue)
{
    // The lowest byte comes first, so 0x000A0B0C gives "0C0B0A".
    EXPECT_EQ(getHexColor(0x00400000), "000040");
    EXPECT_EQ(getHexColor(0x0080FFFF), "FFFF80");
    EXPECT_EQ(getHexColor(0x000A0B0C), "0C0B0A");
}

TEST(CharacterChecks, SayWhichCharacterOfWhichTextTheParametersCannotCarry)
{
    struct Case {
        QString text;
        int captionAt; // -1: accepted
        int valueAt;
    };
    // Captions refuse |, ~ and ", while values refuse only | and ". The position is that of the
    // first refused character, so "~|" gives 0 as a caption and 1 as a value.
    const Case cases[] = {
        {"plain text", -1, -1}, {"a|b", 1, 1}, {"say \"hi\"", 4, 4},        {"a~b", 1, -1},
        {"", -1, -1},           {"~|", 0, 1},  {"http://x/?a=b&c", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        for (const auto& [rule, at] :
             {std::pair{TTextRule::Caption, c.captionAt}, std::pair{TTextRule::Value, c.valueAt}}) {
            const auto found = forbiddenCharacter(c.text, rule);
            ASSERT_EQ(found.has_value(), at >= 0);
            if (found) {
                EXPECT_EQ(found->position, at);
                EXPECT_EQ(found->character, c.text.at(at));
            }
        }
    }
    EXPECT_EQ(
        forbiddenCharacterMessage(TTextRule::Caption),
        QStringLiteral("        You cannot use the |, ~ or \" character.\nRemove these characters or the "
                       "applet will not work."));
    EXPECT_EQ(forbiddenCharacterMessage(TTextRule::Value),
              QStringLiteral("        You cannot use the | or \" character.\nRemove these characters or the "
                             "applet will not work."));
}

// Building the fragment reads the design only: the blanks for empty texts and the background
// colour in place of the fade colour are the fragment's, and a design built twice stays as it was.
TEST(BuildHtml, LeavesTheDesignAsItWas)
{
    auto form = NewAppletDocument();
    const int slot = form->CreateMenuItem();
    TTazuPanel& p = *form->panel(2, slot);
    p.SetCaption(QString());
    p.Setfade(false);
    p.SetfadeColor(0x112233);
    p.SetbkColor(0x445566);
    p.SetsoundName(QString());
    form->SetloadText(QString());
    // The project-file lines are a snapshot of the whole design, compared again after building.
    const QStringList before = projectFileLines(*form);
    const QStringList lines = BuildHtml(*form);
    EXPECT_EQ(projectFileLines(*form), before);
    EXPECT_EQ(p.fadeColor(), 0x112233u) << "the fade colour survives a gradient switched off";
    EXPECT_TRUE(p.Caption().isEmpty());
    EXPECT_TRUE(lines[2].contains(QStringLiteral("|1000| |000000|FFFFFF|000000\">"))) << qPrintable(lines[2]);
    // State 2's fields: its text field is one blank, its fade colour its background colour.
    const QStringList fields = lines[4].mid(lines[4].indexOf(u'"', 20) + 1).split(u'|');
    EXPECT_EQ(fields.at(14 + 29 + 10), QStringLiteral("  ~ "));
    // The emptied sound name becomes a single blank.
    EXPECT_EQ(fields.at(14 + 29 + 21), QStringLiteral(" "));
    // 0x445566 is written low byte first, so it reads "665544".
    EXPECT_EQ(fields.at(14 + 29 + 23), QStringLiteral("665544"));
}

} // namespace
