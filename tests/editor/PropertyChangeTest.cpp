#include "editor/PropertyChange.h"

#include "document/NewApplet.h"
#include "platform/AppGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "publish/HtmlFragment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using C = TPropertyControl;

// Three buttons (slots 0, 1, 2); slots 2 and 0 are selected in that order, slot 1 is not.
class PropertyChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setProgramFolder(dir.path());
        QDir(dir.path()).mkdir(QStringLiteral("Required Files"));
        QDir(dir.path()).mkdir(QStringLiteral("Applet Temp"));
        reset();
    }
    // A fresh document for each row of a table.
    void reset()
    {
        auto form = std::make_unique<TTazuForm>();
        for (int i = 0; i < 3; ++i)
            form->CreateMenuItem();
        form->Setmodified(false);
        doc = std::make_unique<TDocument>(std::move(form));
        rule = std::make_unique<TPropertyChange>(*doc);
        doc->setSelection({QStringLiteral("2"), QStringLiteral("0")});
        changes.clear();
        QObject::connect(doc.get(), &TDocument::changed, [this](const TChange& c) { changes << c; });
    }
    void TearDown() override { setProgramFolder(QString()); }

    void touch(const QString& folder, const QString& name)
    {
        QFile f(folder.isEmpty() ? dir.filePath(name) : dir.filePath(folder + QLatin1Char('/') + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool exists(const QString& folder, const QString& name) const
    {
        return QFile::exists(dir.filePath(folder + QLatin1Char('/') + name));
    }
    // Set-up and reading; writes here are not edits (the state as a loaded file would give it).
    TTazuPanel& at(int slot, int state) { return *doc->paintTarget(state, slot); }

    QTemporaryDir dir;
    TScriptedPrompts script;
    std::unique_ptr<TDocument> doc;
    std::unique_ptr<TPropertyChange> rule;
    QList<TChange> changes;
};

enum class Kind { Number, Text, Check, Choice, Color };
enum class Reach { Edit, All, First, Second };

struct Row {
    const char* name;
    C control;
    Kind kind;
    QString input; // field text, check state ("1"/"0"), list value
    std::function<QString(const TTazuPanel&)> read;
    QString expected;
    Reach reach;
};

QString num(int v)
{
    return QString::number(v);
}

// Every row of the change rule, driven on the "On MouseOver" page (edit state 2 alone).
const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        {"Width", C::ItemWidth, Kind::Number, "120", [](auto& p) { return num(p.Width()); }, "120",
         Reach::All},
        {"Height", C::ItemHeight, Kind::Number, "44", [](auto& p) { return num(p.Height()); }, "44",
         Reach::All},
        {"X", C::ItemX, Kind::Number, "-7", [](auto& p) { return num(p.Left()); }, "-7", Reach::All},
        {"Y", C::ItemY, Kind::Number, "70", [](auto& p) { return num(p.Top()); }, "70", Reach::All},
        {"BorderWidth", C::BorderWidth, Kind::Number, "9", [](auto& p) { return num(p.borderWidth()); }, "9",
         Reach::Edit},
        {"Shading", C::BorderShading, Kind::Number, "33", [](auto& p) { return num(p.borderShading()); },
         "33", Reach::Edit},
        {"ImageX", C::ImageX, Kind::Number, "-3", [](auto& p) { return num(p.imageX()); }, "-3", Reach::Edit},
        {"ImageY", C::ImageY, Kind::Number, "12", [](auto& p) { return num(p.imageY()); }, "12", Reach::Edit},
        {"GradientFill", C::GradientFill, Kind::Check, "0", [](auto& p) { return num(p.fade()); }, "0",
         Reach::Edit},
        {"ImageName", C::ImageName, Kind::Text, "b.gif",
         [](auto& p) { return p.imageName() + QLatin1Char(',') + p.imagePath(); }, "b.gif,b.gif",
         Reach::Edit},
        {"ImageAlignment", C::ImageAlignment, Kind::Choice, "4", [](auto& p) { return num(p.imageStyle()); },
         "4", Reach::Edit},
        {"BorderStyle", C::BorderStyle, Kind::Choice, "3",
         [](auto& p) { return num(p.borderStyle()) + QLatin1Char('/') + num(p.raised()); }, "2/0",
         Reach::Edit},
        {"BkColor", C::BkColor, Kind::Color, "", [](auto& p) { return num(p.bkColor()); }, "1193046",
         Reach::Edit},
        {"FadeColor", C::FadeColor, Kind::Color, "", [](auto& p) { return num(p.fadeColor()); }, "1193046",
         Reach::Edit},
        {"BorderColor", C::BorderColor, Kind::Color, "", [](auto& p) { return num(p.borderColor()); },
         "1193046", Reach::Edit},
        {"Caption", C::Caption, Kind::Text, "Two\r\nLines", [](auto& p) { return p.Caption(); },
         "Two\r\nLines", Reach::Edit},
        {"FontSize", C::FontSize, Kind::Choice, "36", [](auto& p) { return num(p.fontSize()); }, "36",
         Reach::Edit},
        {"FontName", C::FontName, Kind::Choice, "1", [](auto& p) { return num(p.fontName()); }, "1",
         Reach::Edit},
        {"FontStyle", C::FontStyle, Kind::Choice, "2", [](auto& p) { return num(p.fontStyle()); }, "2",
         Reach::Edit},
        {"FontAlignment", C::FontAlignment, Kind::Choice, "3", [](auto& p) { return num(p.fontAlignment()); },
         "3", Reach::Edit},
        {"FontColor", C::FontColor, Kind::Color, "", [](auto& p) { return num(p.fontColor()); }, "1193046",
         Reach::Edit},
        {"FontShadowColor", C::FontShadowColor, Kind::Color, "",
         [](auto& p) { return num(p.fontShadowColor()); }, "1193046", Reach::Edit},
        {"UseShadow", C::UseShadow, Kind::Check, "1", [](auto& p) { return num(p.fontShadow()); }, "1",
         Reach::Edit},
        {"ShowHighlight", C::ShowHighlight, Kind::Check, "1", [](auto& p) { return num(p.showHighlight()); },
         "1", Reach::Edit},
        {"HighlightColor", C::HighlightColor, Kind::Color, "",
         [](auto& p) { return num(p.highlightColor()); }, "1193046", Reach::Edit},
        {"Transparent", C::Transparent, Kind::Check, "1", [](auto& p) { return num(p.transparentBk()); }, "1",
         Reach::Edit},
        {"SoundName", C::SoundName, Kind::Text, "ping.au",
         [](auto& p) { return p.soundName() + QLatin1Char(',') + p.soundPath(); }, "ping.au,ping.au",
         Reach::Edit},
        {"Link", C::Link, Kind::Text, "next.html~1", [](auto& p) { return p.link(); }, "next.html~1",
         Reach::First},
        {"TargetFrame", C::TargetFrame, Kind::Text, "_top", [](auto& p) { return p.frame(); }, "_top",
         Reach::First},
        {"Status", C::Status, Kind::Text, "Go on", [](auto& p) { return p.status(); }, "Go on",
         Reach::Second},
        {"HintText", C::HintText, Kind::Text, "Tip", [](auto& p) { return p.hintText(); }, "Tip",
         Reach::First},
        {"HintFont", C::HintFont, Kind::Choice, "1", [](auto& p) { return num(p.hintFont()); }, "1",
         Reach::First},
        {"HintSize", C::HintSize, Kind::Choice, "20", [](auto& p) { return num(p.hintSize()); }, "20",
         Reach::First},
        {"HintStyle", C::HintStyle, Kind::Choice, "1", [](auto& p) { return num(p.hintStyle()); }, "1",
         Reach::First},
        {"HintTextColor", C::HintTextColor, Kind::Color, "", [](auto& p) { return num(p.hintTextClr()); },
         "1193046", Reach::First},
        {"HintBkColor", C::HintBkColor, Kind::Color, "", [](auto& p) { return num(p.hintBkClr()); },
         "1193046", Reach::First},
        {"HintBorderColor", C::HintBorderColor, Kind::Color, "", [](auto& p) { return num(p.hintBdrClr()); },
         "1193046", Reach::First},
    };
    return table;
}

TPropertyChangeResult run(TPropertyChange& change, const Row& row, int page)
{
    switch (row.kind) {
    case Kind::Number:
        return change.numberChanged(row.control, row.input);
    case Kind::Text:
        return change.textChanged(row.control, row.input);
    case Kind::Check:
        return change.checkChanged(row.control, row.input == QLatin1String("1"));
    case Kind::Choice:
        return change.choiceChanged(row.control, row.input.toInt());
    case Kind::Color:
        return change.colorPressed(row.control, page);
    }
    return {};
}

bool reached(Reach reach, int state)
{
    switch (reach) {
    case Reach::Edit:
        return state == 2;
    case Reach::All:
        return true;
    case Reach::First:
        return state == 1;
    case Reach::Second:
        return state == 2;
    }
    return false;
}

TEST_F(PropertyChangeTest, EveryRowWritesItsScopeOfTheSelectionAndNothingElse)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        reset();
        doc->setEditStates({false, true, false});
        script.colors.clear();
        script.colors << TColor(0x123456);
        QString before[3][4];
        for (int slot = 0; slot < 3; ++slot)
            for (int s = 1; s <= 3; ++s)
                before[slot][s] = row.read(at(slot, s));

        const TPropertyChangeResult result = run(*rule, row, 2);

        EXPECT_TRUE(result.written);
        EXPECT_TRUE(doc->modified());
        for (int slot : {2, 0})
            for (int s = 1; s <= 3; ++s) {
                SCOPED_TRACE(QStringLiteral("slot %1 state %2").arg(slot).arg(s).toStdString());
                if (reached(row.reach, s)) {
                    EXPECT_EQ(row.read(at(slot, s)), row.expected);
                } else {
                    EXPECT_EQ(row.read(at(slot, s)), before[slot][s]);
                }
            }
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(row.read(at(1, s)), before[1][s]) << "unselected button, state " << s;
        // One announcement names exactly the buttons and states written.
        ASSERT_EQ(changes.size(), 1);
        const TChange& c = changes[0];
        EXPECT_EQ(c.flags, TChange::Buttons);
        EXPECT_TRUE(c.touches(2) && c.touches(0) && !c.touches(1));
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(c.states[s - 1], reached(row.reach, s)) << "state " << s;
    }
}

TEST_F(PropertyChangeTest, ApplyAllReachesEveryState)
{
    doc->setEditStates({true, true, true});
    rule->numberChanged(C::BorderWidth, QStringLiteral("6"));
    for (int slot : {2, 0})
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(at(slot, s).borderWidth(), 6);
    EXPECT_NE(at(1, 1).borderWidth(), 6);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].states, (std::array<bool, 3>{true, true, true}));
}

TEST_F(PropertyChangeTest, AValueEqualToTheOneHeldChangesNothing)
{
    const TPropertyChangeResult r = rule->numberChanged(C::BorderWidth, QStringLiteral("2"));
    EXPECT_TRUE(r.written) << "the rule ran";
    EXPECT_FALSE(doc->modified());
    EXPECT_TRUE(changes.isEmpty());
}

struct NumberCase {
    C control;
    const char* text;
    bool written;
    int expected;
    bool modifies; // the value differs from the one held
};

TEST_F(PropertyChangeTest, NumericFieldsReadTheirText)
{
    const NumberCase cases[] = {
        {C::ItemWidth, "20000", true, 20000, true},   // out of range: used as typed
        {C::ItemX, "-", true, -10000, true},          // not a number: the field's minimum
        {C::ItemX, "-5", true, -5, true},             //
        {C::ItemY, "1.5", true, -10000, true},        //
        {C::ItemHeight, "x", true, 0, true},          //
        {C::BorderWidth, " 12 ", true, 12, true},     //
        {C::ItemWidth, "", false, 0, false},          // empty: nothing written
        {C::ItemWidth, "-5", true, 0, true},          // a size is never negative
        {C::BorderWidth, "99999", true, 32767, true}, // kept inside the 16-bit property
        {C::ImageX, "-40000", true, -32768, true},    //
        {C::ImageY, "abc", true, 0, false},           //
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        reset();
        const TPropertyChangeResult r = rule->numberChanged(c.control, QString::fromLatin1(c.text));
        EXPECT_EQ(r.written, c.written);
        EXPECT_EQ(doc->modified(), c.modifies);
        if (!c.written) {
            EXPECT_EQ(at(2, 1).Width(), TTazuPanel::DefaultWidth);
            continue;
        }
        for (int s = 1; s <= 3; ++s) {
            const TTazuPanel& p = at(2, s);
            const int actual = c.control == C::ItemWidth    ? p.Width()
                               : c.control == C::ItemHeight ? p.Height()
                               : c.control == C::ItemX      ? p.Left()
                               : c.control == C::ItemY      ? p.Top()
                               : c.control == C::ImageX     ? p.imageX()
                               : c.control == C::ImageY     ? p.imageY()
                                                            : p.borderWidth();
            if (c.control == C::ItemWidth || c.control == C::ItemHeight || c.control == C::ItemX ||
                c.control == C::ItemY || s == 1) {
                EXPECT_EQ(actual, c.expected) << "state " << s;
            }
        }
    }
}

struct CharacterCase {
    C control;
    const char* text;
    const char* message; // nullptr: accepted
};

TEST_F(PropertyChangeTest, TextFieldsRefuseCharactersTheParametersCannotCarry)
{
    const CharacterCase cases[] = {
        {C::Caption, "A|B", CaptionCharacterMessage},
        {C::Caption, "A~B", CaptionCharacterMessage},
        {C::Caption, "A\"B", CaptionCharacterMessage},
        {C::Status, "a~", CaptionCharacterMessage},
        {C::HintText, "a|", CaptionCharacterMessage},
        {C::Link, "a|b", ValueCharacterMessage},
        {C::Link, "a~b", nullptr},
        {C::TargetFrame, "\"x", ValueCharacterMessage},
        {C::ImageName, "a|.gif", ValueCharacterMessage},
        {C::SoundName, "a~.au", nullptr},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.text);
        reset();
        script.messages.clear();
        at(2, 1).SetCaption(QStringLiteral("Before"));
        const TPropertyChangeResult r = rule->textChanged(c.control, QString::fromLatin1(c.text));
        if (c.message) {
            EXPECT_FALSE(r.written);
            EXPECT_FALSE(doc->modified());
            EXPECT_EQ(script.messages, QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(at(2, 1).Caption(), QStringLiteral("Before"));
        } else {
            EXPECT_TRUE(r.written);
            EXPECT_TRUE(script.messages.isEmpty());
        }
    }
}

TEST_F(PropertyChangeTest, EveryKindOfControlRefusesAnEmptySelection)
{
    doc->clearSelection();
    const std::function<TPropertyChangeResult()> changes[] = {
        [&] { return rule->numberChanged(C::ItemWidth, QStringLiteral("50")); },
        [&] { return rule->textChanged(C::Link, QStringLiteral("a.html")); },
        [&] { return rule->checkChanged(C::UseShadow, true); },
        [&] { return rule->choiceChanged(C::HintSize, 8); },
        [&] { return rule->choiceChanged(C::FontStyle, 2); },
        [&] { return rule->colorPressed(C::BkColor, 1); },
        [&] { return rule->browseImage(); },
        [&] { return rule->browseSound(1); },
    };
    for (const auto& run : changes) {
        script.messages.clear();
        EXPECT_FALSE(run().written);
        EXPECT_EQ(script.messages, QStringList{QString::fromLatin1(TPropertyChange::NoSelectionMessage)});
    }
    EXPECT_FALSE(doc->modified());
    EXPECT_TRUE(script.colorPresets.isEmpty());
    EXPECT_TRUE(script.dialogs.isEmpty());
}

TEST_F(PropertyChangeTest, ColourDialogStartsFromTheReferenceAndCancelWritesNothing)
{
    // Three buttons selected on "On MouseOver"; the first selected is slot 1.
    doc->setSelection({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")});
    doc->setEditStates({false, true, false});
    for (int slot = 0; slot < 3; ++slot)
        for (int s = 1; s <= 3; ++s)
            at(slot, s).SetbkColor(TColor(0x10 * (slot + 1) + s));
    at(1, 2).SetbkColor(0x0000FF);

    script.colors << TColor(0x00FF00);
    rule->colorPressed(C::BkColor, 2);
    EXPECT_EQ(script.colorPresets, QList<TColor>{0x0000FF});
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(at(slot, 2).bkColor(), TColor(0x00FF00));
        EXPECT_EQ(at(slot, 1).bkColor(), TColor(0x10 * (slot + 1) + 1));
        EXPECT_EQ(at(slot, 3).bkColor(), TColor(0x10 * (slot + 1) + 3));
    }

    // Cancel, with the states differing and "apply to all states": nothing is written.
    for (int slot = 0; slot < 3; ++slot)
        at(slot, 2).SetbkColor(TColor(0x100 * (slot + 1)));
    doc->setEditStates({true, true, true});
    doc->setModified(false);
    rule->colorPressed(C::BkColor, 2); // cancelled
    for (int slot = 0; slot < 3; ++slot)
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(at(slot, s).bkColor(),
                      s == 2 ? TColor(0x100 * (slot + 1)) : TColor(0x10 * (slot + 1) + s));
    EXPECT_FALSE(doc->modified());
}

TEST_F(PropertyChangeTest, HintAndHighlightColoursTakeTheirReferenceState)
{
    doc->setEditStates({false, false, true});
    at(2, 1).SethintBkClr(0x111111);
    at(2, 3).SethintBkClr(0x333333);
    at(2, 2).SethighlightColor(0x222222);
    at(2, 3).SethighlightColor(0x444444);
    rule->colorPressed(C::HintBkColor, 3);
    rule->colorPressed(C::HighlightColor, 3);
    EXPECT_EQ(script.colorPresets, (QList<TColor>{0x111111, 0x444444}));
}

TEST_F(PropertyChangeTest, FollowUpsNameTheirValueAndPages)
{
    doc->setEditStates({true, false, true});
    const std::array<bool, 3> editPages{true, false, true};

    auto r = rule->choiceChanged(C::BorderStyle, 5);
    EXPECT_EQ(r.followUp, TFollowUp::ShadingEnabled);
    EXPECT_TRUE(r.value);
    EXPECT_EQ(r.pages, editPages);
    EXPECT_EQ(at(2, 1).borderStyle(), 3);
    EXPECT_FALSE(at(2, 1).raised());
    EXPECT_FALSE(rule->choiceChanged(C::BorderStyle, 2).value);

    r = rule->checkChanged(C::GradientFill, false);
    EXPECT_EQ(r.followUp, TFollowUp::FadeColorEnabled);
    EXPECT_FALSE(r.value);
    EXPECT_EQ(r.pages, editPages);
    EXPECT_EQ(rule->checkChanged(C::UseShadow, true).followUp, TFollowUp::UseShadow);
    EXPECT_EQ(rule->checkChanged(C::ShowHighlight, true).followUp, TFollowUp::HighlightColorEnabled);

    r = rule->choiceChanged(C::ImageAlignment, 0);
    EXPECT_EQ(r.followUp, TFollowUp::ImageXYEnabled);
    EXPECT_TRUE(r.value);
    EXPECT_FALSE(rule->choiceChanged(C::ImageAlignment, 1).value);

    EXPECT_EQ(rule->textChanged(C::ImageName, QStringLiteral("x.gif")).followUp, TFollowUp::TransparentRule);
    EXPECT_EQ(rule->numberChanged(C::ItemWidth, QStringLiteral("5")).followUp, TFollowUp::None);
}

TEST_F(PropertyChangeTest, TransparentSwitchesTheGradientOffAndAsksForARefill)
{
    for (TTazuPanel* p : {&at(2, 1), &at(0, 1)})
        p->Setfade(true);
    auto r = rule->checkChanged(C::Transparent, true);
    EXPECT_EQ(r.followUp, TFollowUp::Refill);
    EXPECT_TRUE(at(2, 1).transparentBk());
    EXPECT_FALSE(at(2, 1).fade());
    EXPECT_FALSE(at(0, 1).fade());

    at(2, 1).Setfade(true);
    rule->checkChanged(C::Transparent, false);
    EXPECT_FALSE(at(2, 1).transparentBk());
    EXPECT_TRUE(at(2, 1).fade()) << "unchecking leaves the gradient alone";
}

TEST_F(PropertyChangeTest, ChoicesOutsideTheirListWriteNothing)
{
    EXPECT_FALSE(rule->choiceChanged(C::BorderStyle, -1).written);
    EXPECT_FALSE(rule->choiceChanged(C::BorderStyle, 6).written);
    EXPECT_FALSE(rule->choiceChanged(C::FontName, 3).written);
    EXPECT_FALSE(rule->choiceChanged(C::FontAlignment, 0).written);
    EXPECT_FALSE(rule->choiceChanged(C::FontSize, 0).written);
    EXPECT_FALSE(doc->modified());
}

TEST_F(PropertyChangeTest, ReplacingAFileNameDeletesBothWorkingCopiesOfTheOldName)
{
    for (int slot : {0, 1, 2})
        at(slot, 1).SetimageName(QStringLiteral("a.gif"));
    at(0, 1).SetsoundName(QStringLiteral("s.au"));
    for (const char* folder : {"Required Files", "Applet Temp"})
        for (const char* name : {"a.gif", "s.au", "other.gif"})
            touch(QString::fromLatin1(folder), QString::fromLatin1(name));

    rule->textChanged(C::ImageName, QStringLiteral("b.gif"));
    // Deleted even though button 1 still names a.gif: the next copy brings it back.
    EXPECT_FALSE(exists(QStringLiteral("Required Files"), QStringLiteral("a.gif")));
    EXPECT_FALSE(exists(QStringLiteral("Applet Temp"), QStringLiteral("a.gif")));
    EXPECT_TRUE(exists(QStringLiteral("Applet Temp"), QStringLiteral("other.gif")));
    EXPECT_TRUE(exists(QStringLiteral("Required Files"), QStringLiteral("s.au")));

    rule->textChanged(C::SoundName, QStringLiteral("t.au"));
    EXPECT_FALSE(exists(QStringLiteral("Required Files"), QStringLiteral("s.au")));
    EXPECT_FALSE(exists(QStringLiteral("Applet Temp"), QStringLiteral("s.au")));
    EXPECT_TRUE(exists(QStringLiteral("Required Files"), QStringLiteral("other.gif")));
}

TEST_F(PropertyChangeTest, AnOldNameNeverReachesOutsideTheWorkingFolders)
{
    touch(QString(), QStringLiteral("keep.gif"));
    touch(QStringLiteral("Required Files"), QStringLiteral("keep.gif"));
    at(2, 1).SetimageName(QStringLiteral("../keep.gif"));
    rule->textChanged(C::ImageName, QStringLiteral("b.gif"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("keep.gif"))));
    EXPECT_TRUE(exists(QStringLiteral("Required Files"), QStringLiteral("keep.gif")));
}

TEST_F(PropertyChangeTest, BrowsingForAnImageWritesNameAndPathOfTheChosenFile)
{
    doc->setEditStates({false, true, true});
    at(2, 2).SetimageName(QStringLiteral("old.gif"));
    touch(QStringLiteral("Applet Temp"), QStringLiteral("old.gif"));
    const QString chosen = dir.filePath(QStringLiteral("pics/new.gif"));
    script.files << chosen;

    const TPropertyChangeResult r = rule->browseImage();
    EXPECT_EQ(script.dialogs, QStringList{QStringLiteral("Open Image")});
    EXPECT_EQ(script.dialogFolders, QStringList{programFolder() + QStringLiteral("Button Images")});
    EXPECT_EQ(script.dialogFilters.first(),
              QStringLiteral("All Compatible Image Files (*.jpg *.gif);;JPEG Image Files (*.jpg);;GIF Image "
                             "Files (*.gif)"));
    EXPECT_EQ(r.shownName, QStringLiteral("new.gif"));
    EXPECT_EQ(r.pages, (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(r.followUp, TFollowUp::TransparentRule);
    EXPECT_FALSE(exists(QStringLiteral("Applet Temp"), QStringLiteral("old.gif")));
    for (int slot : {2, 0})
        for (int s : {2, 3}) {
            EXPECT_EQ(at(slot, s).imageName(), QStringLiteral("new.gif"));
            EXPECT_EQ(at(slot, s).imagePath(), chosen);
        }
    EXPECT_TRUE(at(2, 1).imageName().isEmpty());

    // The next dialog opens where the reference button's state-1 image lies.
    at(2, 1).SetimagePath(dir.filePath(QStringLiteral("pics/first.gif")));
    rule->browseImage();
    EXPECT_EQ(script.dialogFolders.last(), dir.filePath(QStringLiteral("pics")));
}

TEST_F(PropertyChangeTest, CancelledBrowsingWritesNoFileAndRunsNoFollowUp)
{
    at(2, 1).SetimageName(QStringLiteral("a.gif"));
    at(2, 1).SettransparentBk(true);
    auto r = rule->browseImage();
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.followUp, TFollowUp::None);
    EXPECT_EQ(at(2, 1).imageName(), QStringLiteral("a.gif"));
    EXPECT_FALSE(doc->modified()) << "a cancelled dialog changes nothing";

    r = rule->browseSound(1);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(at(2, 1).soundName(), QStringLiteral(" "));
}

TEST_F(PropertyChangeTest, BrowsingForASoundStartsAtThePageStatesSound)
{
    doc->setEditStates({false, false, true});
    at(2, 3).SetsoundPath(dir.filePath(QStringLiteral("snd/click.au")));
    at(0, 3).SetsoundName(QStringLiteral("old.au"));
    touch(QStringLiteral("Required Files"), QStringLiteral("old.au"));
    const QString chosen = dir.filePath(QStringLiteral("snd/new.au"));
    script.files << chosen;

    const TPropertyChangeResult r = rule->browseSound(3);
    EXPECT_EQ(script.dialogs, QStringList{QStringLiteral("Open Sound File")});
    EXPECT_EQ(script.dialogFilters, QStringList{QStringLiteral("Au Sound Files (*.au)")});
    EXPECT_EQ(script.dialogFolders, QStringList{dir.filePath(QStringLiteral("snd"))});
    EXPECT_EQ(r.shownName, QStringLiteral("new.au"));
    EXPECT_FALSE(exists(QStringLiteral("Required Files"), QStringLiteral("old.au")));
    for (int slot : {2, 0}) {
        EXPECT_EQ(at(slot, 3).soundName(), QStringLiteral("new.au"));
        EXPECT_EQ(at(slot, 3).soundPath(), chosen);
        EXPECT_EQ(at(slot, 2).soundName(), QStringLiteral(" "));
    }

    at(2, 1).SetsoundPath(QString());
    rule->browseSound(1);
    EXPECT_EQ(script.dialogFolders.last(), programFolder() + QStringLiteral("Sounds"));
}

TEST_F(PropertyChangeTest, LinkBrowsingGivesTheFileNameWithoutFolder)
{
    script.files << dir.filePath(QStringLiteral("site/page.html"));
    EXPECT_EQ(TPropertyChange::browseLink(), QStringLiteral("page.html"));
    EXPECT_EQ(script.dialogFilters,
              QStringList{QStringLiteral("HTML Files (*.html *.htm);;All Files (*.*)")});
    EXPECT_TRUE(TPropertyChange::browseLink().isEmpty());
    EXPECT_FALSE(doc->modified());
}

} // namespace
