/*
 * Drives the button properties window through its real widgets against a document of three
 * buttons, with a preview window used to select them. The fixture builds the document, preview and
 * window, selects slot 0 and clears the modified flag, so each test starts from an unedited
 * document. PageUi and WindowUi find controls by object name, and at() reads or sets panels
 * directly without counting as edits. The scripted prompts answer colour and file dialogs from
 * queued values and record presets, dialog titles and messages. A help handler records the
 * requested topic numbers.
 */
#include "editor/PropertiesWindow.h"

#include "editor/ButtonView.h"
#include "editor/ColorSwatch.h"
#include "editor/FirstUseHint.h"
#include "editor/PreviewWindow.h"
#include "editor/PropertiesPage.h"
#include "editor/SpinEdit.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "platform/ScriptedPrompts.h"
#include "publish/HtmlFragment.h"
#include "tests/support/Controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The controls of one page, by their names.
struct PageUi {
    // Finds every control of one state page by object name through control<T>. The pointers are
    // borrowed from the page, so tests build a fresh PageUi from page() each time rather than
    // keeping one across window refills.
    explicit PageUi(const QWidget& p)
        : captionEdit(control<QPlainTextEdit>(p, "caption")), fontList(control<QComboBox>(p, "fontName")),
          sizeList(control<QComboBox>(p, "fontSize")), plain(control<QToolButton>(p, "plain")),
          bold(control<QToolButton>(p, "bold")), italic(control<QToolButton>(p, "italic")),
          alignLeft(control<QToolButton>(p, "alignLeft")),
          alignCenter(control<QToolButton>(p, "alignCenter")),
          alignRight(control<QToolButton>(p, "alignRight")), fontColor(control<QPushButton>(p, "fontColor")),
          shadowColor(control<QPushButton>(p, "shadowColor")), useShadow(control<QCheckBox>(p, "useShadow")),
          imageEdit(control<QLineEdit>(p, "imageName")), imageBrowse(control<QToolButton>(p, "imageBrowse")),
          imageAlignment(control<QComboBox>(p, "imageAlignment")), imageX(control<TSpinEdit>(p, "imageX")),
          imageY(control<TSpinEdit>(p, "imageY")), bkColor(control<QPushButton>(p, "bkColor")),
          fadeColor(control<QPushButton>(p, "fadeColor")),
          gradientFill(control<QCheckBox>(p, "gradientFill")),
          transparent(control<QCheckBox>(p, "transparent")),
          borderWidth(control<TSpinEdit>(p, "borderWidth")), shading(control<TSpinEdit>(p, "shading")),
          borderStyle(control<QComboBox>(p, "borderStyle")),
          borderColor(control<QPushButton>(p, "borderColor")),
          showHighlight(control<QCheckBox>(p, "showHighlight")),
          highlightColor(control<QPushButton>(p, "highlightColor")),
          soundEdit(control<QLineEdit>(p, "sound")), soundBrowse(control<QToolButton>(p, "soundBrowse"))
    {
    }
    // The alignment shown: 1 left, 2 centre, 3 right, 0 none.
    int alignment() const
    {
        // Tests the buttons in the order left, centre, right, and the first checked one wins. For
        // example, only alignRight down gives 3. When none is down the result is 0, which the
        // mixed-value test reads as the buttons differing.
        return alignLeft->isChecked() ? 1 : alignCenter->isChecked() ? 2 : alignRight->isChecked() ? 3 : 0;
    }

    // A multi-line field, so caption line breaks reach the document as typed.
    QPlainTextEdit* captionEdit;
    QComboBox* fontList;
    QComboBox* sizeList;
    QToolButton* plain;
    QToolButton* bold;
    QToolButton* italic;
    QToolButton* alignLeft;
    QToolButton* alignCenter;
    QToolButton* alignRight;
    QPushButton* fontColor;
    QPushButton* shadowColor;
    QCheckBox* useShadow;
    QLineEdit* imageEdit;
    QToolButton* imageBrowse;
    QComboBox* imageAlignment;
    // Enabled only for some image alignments; the fill and follow-up tests check when.
    TSpinEdit* imageX;
    TSpinEdit* imageY;
    QPushButton* bkColor;
    QPushButton* fadeColor;
    QCheckBox* gradientFill;
    QCheckBox* transparent;
    TSpinEdit* borderWidth;
    TSpinEdit* shading;
    QComboBox* borderStyle;
    QPushButton* borderColor;
    QCheckBox* showHighlight;
    QPushButton* highlightColor;
    QLineEdit* soundEdit;
    QToolButton* soundBrowse;
};

// The controls of the window outside the page groups.
struct WindowUi {
    // Finds the controls shared by all pages (size, position, hint, status, link, frame, help,
    // apply-all, close) by name on the whole window instead of on one page.
    explicit WindowUi(const QWidget& w)
        : eItemWidth(control<TSpinEdit>(w, "itemWidth")), eItemHeight(control<TSpinEdit>(w, "itemHeight")),
          itemXEdit(control<TSpinEdit>(w, "itemX")), itemYEdit(control<TSpinEdit>(w, "itemY")),
          hintEdit(control<QLineEdit>(w, "hintText")), hintFontList(control<QComboBox>(w, "hintFont")),
          hintSizeList(control<QComboBox>(w, "hintSize")), hintBold(control<QToolButton>(w, "hintBold")),
          statusEdit(control<QLineEdit>(w, "status")), linkEdit(control<QLineEdit>(w, "link")),
          linkBrowse(control<QToolButton>(w, "linkBrowse")), frameBox(control<QComboBox>(w, "targetFrame")),
          helpButton(control<QToolButton>(w, "help")), applyAll(control<QCheckBox>(w, "applyAll")),
          closeButton(control<QPushButton>(w, "close"))
    {
    }
    TSpinEdit* eItemWidth;
    TSpinEdit* eItemHeight;
    TSpinEdit* itemXEdit;
    TSpinEdit* itemYEdit;
    QLineEdit* hintEdit;
    QComboBox* hintFontList;
    QComboBox* hintSizeList;
    QToolButton* hintBold;
    QLineEdit* statusEdit;
    QLineEdit* linkEdit;
    QToolButton* linkBrowse;
    QComboBox* frameBox;
    QToolButton* helpButton;
    QCheckBox* applyAll;
    QPushButton* closeButton;
};

// Three buttons (slots 0, 1, 2) with the preview and the properties window; slot 0 selected.
class PropertiesWindowTest : public ::testing::Test {
protected:
    // Order matters here: the buttons exist before the preview and properties windows are built.
    // Slot 0 is selected before the modified flag is cleared, so neither the set-up writes nor the
    // selection count as edits in later checks.
    void SetUp() override
    {
        // An invalid temporary folder stops the test before it is used as the program folder.
        ASSERT_TRUE(dir.isValid());
        setProgramFolder(dir.path());
        // Every help request appends its topic to topics, which tests clear before clicking so
        // that each click is checked on its own.
        setHelpHandler([this](int topic) { topics << topic; });
        for (int i = 0; i < 3; ++i)
            doc.createButton();
        preview = std::make_unique<TPreviewWindow>(doc);
        window = std::make_unique<TPropertiesWindow>(doc);
        preview->selectItem(0, Qt::LeftButton, Qt::NoModifier);
        // From here on form().modified() reports only what the test itself does through the
        // window.
        doc.setModified(false);
    }
    void TearDown() override
    {
        // Destroys the windows in reverse order of creation, then resets the global help handler
        // and program folder so that neither reaches the next test.
        window.reset();
        preview.reset();
        setHelpHandler({});
        setProgramFolder(QString());
    }

    // Set-up and reading; writes here are not edits (the state as a loaded file would give it).
    TTazuPanel& at(int slot, int state) { return *doc.paintTarget(state, slot); }
    PageUi page(int state) { return PageUi(*window->page(state)); }
    WindowUi ui() { return WindowUi(*window); }
    const TTazuForm& form() const { return doc.form(); }
    // Replaces a field's text the way the user does: select all, then type.
    static void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    std::array<bool, 3> visibleStates(int slot)
    {
        // Visibility of states 1, 2 and 3 of one slot, in that order, to compare with the edit
        // states.
        return {at(slot, 1).Visible(), at(slot, 2).Visible(), at(slot, 3).Visible()};
    }

    // Declared first, so it is built before the program folder points into it and is destroyed
    // last.
    QTemporaryDir dir;
    // Queued colours and files answer the next dialogs; an empty queue makes a dialog end without
    // a choice, which the tests use as cancelling.
    TScriptedPrompts script;
    QList<int> topics;
    // Declared before preview and window, which are built on it in SetUp.
    TDocument doc;
    std::unique_ptr<TPreviewWindow> preview;
    std::unique_ptr<TPropertiesWindow> window;
};

// One expected group: the 1-based page, its title and the help topic its help button must send.
struct GroupRow {
    int page;
    const char* title;
    int topic;
};

// The groups of a page in reading order: top to bottom, left to right, by where they are laid out.
static QList<QGroupBox*> groupsInReadingOrder(QWidget* page)
{
    // findChildren also returns groups nested inside other groups, so a nested group would be
    // counted as one of the page's groups.
    QList<QGroupBox*> groups = page->findChildren<QGroupBox*>();
    // Orders by the top-left corner mapped into page coordinates, y first and then x. For example,
    // groups at (10,200) and (300,20) sort with the second first, because 20 < 200.
    std::ranges::sort(groups, [page](QGroupBox* a, QGroupBox* b) {
        const QPoint pa = a->mapTo(page, QPoint()), pb = b->mapTo(page, QPoint());
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    return groups;
}

TEST_F(PropertiesWindowTest, PagesHoldTheirGroupsInOrderWithTheirHelpTopics)
{
    // The window's title, a lower bound on its size, and that it can be resized.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Button Properties"));
    EXPECT_GE(window->width(), 529);
    EXPECT_GE(window->height(), 451);
    EXPECT_LT(window->minimumWidth(), window->maximumWidth()) << "the window can be resized";
    ASSERT_EQ(window->pages()->count(), 3);
    EXPECT_EQ(window->pages()->tabText(0), QStringLiteral("On Load"));
    EXPECT_EQ(window->pages()->tabText(1), QStringLiteral("On MouseOver"));
    EXPECT_EQ(window->pages()->tabText(2), QStringLiteral("On Click"));
    // Apply-all starts unchecked, so edits at first reach only the page's own state.
    EXPECT_EQ(ui().applyAll->text(),
              QStringLiteral("Apply all changes to \"On Load\", \"On MouseOver\" and \"On Click\""));
    EXPECT_FALSE(ui().applyAll->isChecked());
    EXPECT_EQ(ui().closeButton->text(), QStringLiteral("&Close"));

    // Each page's expected groups in reading order. Pages 2 and 3 end with their own Hint, Status
    // Bar Message and Link groups, and only page 1 has Dimensions.
    const GroupRow rows[] = {
        {1, "Text", 41},
        {1, "Background", 50},
        {1, "Border", 40},
        {1, "Highlight Box", 49},
        {1, "Sound", 44},
        {1, "Dimensions", 22},
        {2, "Text", 41},
        {2, "Background", 50},
        {2, "Border", 40},
        {2, "Highlight Box", 49},
        {2, "Sound", 44},
        {2, "Hint", 42},
        {2, "Status Bar Message", 43},
        {3, "Text", 41},
        {3, "Background", 50},
        {3, "Border", 40},
        {3, "Highlight Box", 49},
        {3, "Sound", 44},
        {3, "Link", 45},
    };
    // Shown so that layouts give groups real positions for the ordering and overlap checks.
    window->show();
    for (int state = 1; state <= 3; ++state) {
        // Tab index is the state minus one.
        window->pages()->setCurrentIndex(state - 1);
        // Lets the new tab lay out before positions are read.
        QApplication::processEvents();
        const QList<QGroupBox*> groups = groupsInReadingOrder(window->page(state));
        // Walks the sorted groups in step with this page's rows; rows of other pages are skipped.
        int at = 0;
        for (const GroupRow& row : rows) {
            if (row.page != state)
                continue;
            SCOPED_TRACE(testing::Message() << "page " << state << ", " << row.title);
            ASSERT_LT(at, groups.size());
            QGroupBox* box = groups[at++];
            EXPECT_EQ(box->title(), QString::fromLatin1(row.title));
            auto* help = box->findChild<QToolButton*>();
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(help->property("helpTopic").toInt(), row.topic);
            topics.clear();
            // Clicking must send exactly the topic stored on the button, through the help handler.
            help->click();
            EXPECT_EQ(topics, QList<int>{row.topic});
        }
        // Catches groups beyond the rows, which the loop above would not reach.
        EXPECT_EQ(at, groups.size()) << "page " << state << " holds groups beyond the expected ones";
        // No two groups of a page overlap.
        for (qsizetype i = 0; i < groups.size(); ++i)
            for (qsizetype j = i + 1; j < groups.size(); ++j) {
                // Both rectangles are mapped into window coordinates, so groups with different
                // parents can be compared.
                const QRect a(groups[i]->mapTo(window.get(), QPoint()), groups[i]->size());
                const QRect b(groups[j]->mapTo(window.get(), QPoint()), groups[j]->size());
                EXPECT_FALSE(a.intersects(b))
                    << groups[i]->title().toStdString() << " and " << groups[j]->title().toStdString();
            }
    }

    topics.clear();
    // The window's own help button, outside any group.
    ui().helpButton->click();
    EXPECT_EQ(topics, QList<int>{46});
}

TEST_F(PropertiesWindowTest, ControlsStartWithTheirListsAndRanges)
{
    const PageUi p = page(1);
    // Fixed list contents and field limits that the fill and edit tests rely on, such as index 5
    // of the border styles and the ±10000 position range.
    EXPECT_EQ(p.borderStyle->count(), 6);
    EXPECT_EQ(p.borderStyle->itemText(5), QStringLiteral("Lowered Bump"));
    EXPECT_EQ(p.imageAlignment->itemText(5), QStringLiteral("Resize"));
    EXPECT_EQ(p.sizeList->itemText(13), QStringLiteral("72"));
    EXPECT_EQ(p.fontList->itemText(1), QStringLiteral("Courier"));
    EXPECT_EQ(ui().frameBox->itemText(3), QStringLiteral("_parent"));
    EXPECT_TRUE(ui().frameBox->isEditable());
    EXPECT_EQ(p.borderWidth->maximumLimit(), 1000);
    EXPECT_EQ(ui().eItemWidth->maximumLimit(), 10000);
    EXPECT_EQ(ui().itemXEdit->minimumLimit(), -10000);
    EXPECT_EQ(p.soundEdit->maxLength(), 255);
    EXPECT_EQ(ui().linkEdit->maxLength(), 255);
    EXPECT_EQ(p.imageEdit->toolTip(), QStringLiteral("Background Image for this Applet"));
    EXPECT_EQ(p.shading->toolTip(), QStringLiteral("How Fast the Border Color Gets Lighter or Darker"));

    // A fresh window shows the centre alignment down and the image position disabled.
    TDocument empty;
    // Built on the local document, so it is destroyed before that document at the end of the test.
    TPropertiesWindow fresh(empty);
    const PageUi second(*fresh.page(2));
    EXPECT_EQ(second.alignment(), 2);
    EXPECT_FALSE(second.imageX->isEnabled());
    EXPECT_FALSE(second.shading->isEnabled());
}

TEST_F(PropertiesWindowTest, FillingShowsTheReferenceButtonAndWritesNothing)
{
    // Slots 1 and 2 differ in background colour in state 1 but share a caption that uses CRLF line
    // breaks.
    at(1, 1).SetbkColor(0x0000FF);
    at(2, 1).SetbkColor(0xFF0000);
    at(1, 1).SetCaption(QStringLiteral("Red\r\nTwo"));
    at(2, 1).SetCaption(QStringLiteral("Red\r\nTwo"));
    // Slot 1 clicked alone, then slot 2 added with Control; slot 1 is the one shown.
    preview->selectItem(1, Qt::LeftButton, Qt::NoModifier);
    preview->selectItem(2, Qt::LeftButton, Qt::ControlModifier);
    // The CRLF from the document is shown as a single line break.
    EXPECT_EQ(page(1).captionEdit->toPlainText(), QStringLiteral("Red\nTwo"));
    EXPECT_FALSE(form().modified()) << "filling must not write into the document";
    // The queued colour answers the dialog that the button opens.
    script.colors << TColor(0x00FF00);
    page(1).bkColor->click();
    // The dialog's preset is slot 1's colour, and the chosen colour is written into both selected
    // buttons.
    EXPECT_EQ(script.colorPresets.last(), TColor(0x0000FF)) << "the dialog starts from the shown button";
    EXPECT_EQ(at(1, 1).bkColor(), TColor(0x00FF00));
    EXPECT_EQ(at(2, 1).bkColor(), TColor(0x00FF00));

    // Makes slot 2 differ again so the next preset shows which button is the reference.
    at(2, 1).SetbkColor(0xFF0000);
    preview->selectItem(1, Qt::LeftButton, Qt::ControlModifier);
    preview->selectItem(2, Qt::LeftButton, Qt::NoModifier);
    // After this reselection slot 2 is the shown button, confirmed through the header.
    ASSERT_EQ(window->header(), QStringLiteral("Button 3"));
    // No colour is queued, so the dialog ends without a choice; only its preset is checked.
    page(1).bkColor->click(); // cancelled
    EXPECT_EQ(script.colorPresets.last(), TColor(0xFF0000));
}

TEST_F(PropertiesWindowTest, FillingShowsOneBlankAsEmptyOnlyWhereItShould)
{
    // A single blank is stored in link, frame, status and image name, which the fill shows as
    // empty. In hint, caption and sound the blank is kept as it is.
    at(0, 1).Setlink(QStringLiteral(" "));
    at(0, 1).Setframe(QStringLiteral(" "));
    at(0, 2).Setstatus(QStringLiteral(" "));
    at(0, 3).SetimageName(QStringLiteral(" "));
    at(0, 1).SethintText(QStringLiteral(" "));
    at(0, 2).SetCaption(QStringLiteral(" "));
    at(0, 2).SetsoundName(QStringLiteral(" "));
    // Values beyond the fields' ±10000 limits are shown at the limits, while the document keeps
    // them.
    at(0, 1).SetWidth(20000);
    at(0, 1).SetLeft(-30000);
    // Refills the window from the document without writing anything back.
    window->updatePropertiesWindow();
    EXPECT_EQ(ui().linkEdit->text(), QString());
    EXPECT_EQ(ui().frameBox->currentText(), QString());
    EXPECT_EQ(ui().statusEdit->text(), QString());
    EXPECT_EQ(page(3).imageEdit->text(), QString());
    EXPECT_EQ(ui().hintEdit->text(), QStringLiteral(" "));
    EXPECT_EQ(page(2).captionEdit->toPlainText(), QStringLiteral(" "));
    EXPECT_EQ(page(2).soundEdit->text(), QStringLiteral(" "));
    EXPECT_EQ(ui().eItemWidth->value(), 10000);
    EXPECT_EQ(ui().itemXEdit->value(), -10000);
    EXPECT_EQ(ui().itemXEdit->text(), QStringLiteral("-10000"));
    EXPECT_EQ(at(0, 1).Width(), 20000) << "the document keeps its value";
    EXPECT_EQ(at(0, 1).link(), QStringLiteral(" "));
    EXPECT_FALSE(form().modified());
}

// One border case: the stored style code and raised flag, the list text expected, and whether
// shading is enabled.
struct StyleRow {
    qint16 borderStyle;
    bool raised;
    const char* shown;
    bool shading;
};

TEST_F(PropertiesWindowTest, FillingShowsTheBorderStyleAndEnablesShadingForBumps)
{
    // Style and raised together choose the entry; for example (3, raised) shows "Raised Bump" with
    // shading enabled, while (2, not raised) shows "Lowered Bevel" without it. Row order matters,
    // because the last row's text is what the out-of-list code below must keep.
    const StyleRow rows[] = {
        {2, false, "Lowered Bevel", false}, {3, true, "Raised Bump", true}, {1, true, "Raised Frame", false}};
    for (const StyleRow& row : rows) {
        at(0, 2).SetborderStyle(row.borderStyle);
        at(0, 2).Setraised(row.raised);
        window->updatePropertiesWindow();
        EXPECT_EQ(page(2).borderStyle->currentText(), QString::fromLatin1(row.shown));
        EXPECT_EQ(page(2).shading->isEnabled(), row.shading) << row.shown;
    }
    // A code outside the list leaves the list as it was.
    at(0, 2).SetborderStyle(7);
    window->updatePropertiesWindow();
    EXPECT_EQ(page(2).borderStyle->currentText(), QStringLiteral("Raised Frame"));
    EXPECT_FALSE(form().modified());
}

TEST_F(PropertiesWindowTest, FillingShowsTheBackgroundSwitches)
{
    // State 1 is transparent with fade on, state 2 has fade, shadow and highlight on, and state 3
    // has fade off and image style 0.
    at(0, 1).SettransparentBk(true);
    at(0, 1).Setfade(true);
    at(0, 2).Setfade(true);
    at(0, 3).Setfade(false);
    at(0, 3).SetimageStyle(0);
    at(0, 2).SetfontShadow(true);
    at(0, 2).SetshowHighlight(true);
    window->updatePropertiesWindow();
    const PageUi p1 = page(1);
    EXPECT_TRUE(p1.transparent->isChecked());
    // With transparency, both background colours and the gradient are disabled, and the gradient
    // is shown unchecked even though fade stays true in the document.
    EXPECT_FALSE(p1.bkColor->isEnabled());
    EXPECT_FALSE(p1.fadeColor->isEnabled());
    EXPECT_FALSE(p1.gradientFill->isEnabled());
    EXPECT_FALSE(p1.gradientFill->isChecked());
    EXPECT_TRUE(at(0, 1).fade()) << "the fill writes nothing";
    const PageUi p2 = page(2);
    EXPECT_TRUE(p2.bkColor->isEnabled());
    EXPECT_TRUE(p2.gradientFill->isChecked());
    EXPECT_TRUE(p2.fadeColor->isEnabled());
    EXPECT_TRUE(p2.shadowColor->isEnabled());
    EXPECT_TRUE(p2.highlightColor->isEnabled());
    EXPECT_FALSE(page(3).shadowColor->isEnabled());
    EXPECT_FALSE(page(3).fadeColor->isEnabled());
    // Image style 0 enables the image position on page 3, while page 2 keeps its default disabled
    // position.
    EXPECT_TRUE(page(3).imageX->isEnabled());
    EXPECT_FALSE(p2.imageX->isEnabled());
}

TEST_F(PropertiesWindowTest, PageAndApplyAllChooseTheEditedAndShownStates)
{
    // Choosing the On Click tab makes state 3 the only edited state, and every slot shows only
    // state 3 in the preview.
    window->pages()->setCurrentIndex(2);
    EXPECT_EQ(form().editStates, (std::array<bool, 3>{false, false, true}));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(visibleStates(slot), (std::array<bool, 3>{false, false, true}));
    EXPECT_TRUE(preview->view(1, 3)->isVisibleTo(preview.get()));
    EXPECT_FALSE(preview->view(1, 1)->isVisibleTo(preview.get()));

    // With state 3 alone edited, typing reaches neither state 1 nor state 2.
    type(page(3).borderWidth, QStringLiteral("7"));
    EXPECT_EQ(at(0, 3).borderWidth(), 7);
    EXPECT_NE(at(0, 1).borderWidth(), 7);
    EXPECT_NE(at(0, 2).borderWidth(), 7);

    // Apply-all edits all three states and shows state 1 of every slot, whichever page is current.
    ui().applyAll->setChecked(true);
    EXPECT_EQ(form().editStates, (std::array<bool, 3>{true, true, true}));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(visibleStates(slot), (std::array<bool, 3>{true, false, false}));
    // While apply-all is on, changing page does not narrow the edited states.
    window->pages()->setCurrentIndex(1);
    EXPECT_EQ(form().editStates, (std::array<bool, 3>{true, true, true})) << "apply-all keeps all states";

    // Turning it off goes back to the current page alone: index 1, so state 2.
    ui().applyAll->setChecked(false);
    EXPECT_EQ(form().editStates, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(visibleStates(2), (std::array<bool, 3>{false, true, false}));
}

TEST_F(PropertiesWindowTest, TheFirstShowingOpensTheStateHelpOnce)
{
    // Resets the stored first-use flag so the state help is due.
    TFirstUseHint::setValue(QString::fromLatin1(ShowedStateHint), QStringLiteral("false"));
    // Showing twice checks that only the first showing opens help topic 46 and stores the flag as
    // "true".
    window->show();
    window->hide();
    window->show();
    EXPECT_EQ(topics, QList<int>{46});
    EXPECT_EQ(TFirstUseHint::value(QString::fromLatin1(ShowedStateHint)), QStringLiteral("true"));
    // Close hides the window.
    ui().closeButton->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PropertiesWindowTest, TypingIntoTheButtonPositionMovesAtOnce)
{
    // Adds slot 2 to the selected slot 0, so the position is written into both buttons.
    preview->selectItem(2, Qt::LeftButton, Qt::ControlModifier);
    ui().itemXEdit->setFocus();
    QTest::keyClick(ui().itemXEdit, Qt::Key_A, Qt::ControlModifier);
    // A lone minus is already an edit: the document gets -10000, the field's lower limit.
    QTest::keyClick(ui().itemXEdit, Qt::Key_Minus);
    EXPECT_EQ(at(0, 1).Left(), -10000);
    // "-5" then reaches all three states of both selected slots, leaves the unselected slot 1
    // alone, and moves its preview view at once.
    QTest::keyClick(ui().itemXEdit, Qt::Key_5);
    for (int slot : {0, 2})
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(at(slot, s).Left(), -5);
    EXPECT_NE(at(1, 1).Left(), -5);
    EXPECT_EQ(preview->view(2, 1)->x(), -5);

    // The typed 20000 reaches every state of slot 2, even though it is above the field's 10000
    // limit, and marks the document modified.
    type(ui().eItemWidth, QStringLiteral("20000"));
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(at(2, s).Width(), 20000);
    EXPECT_TRUE(form().modified());
}

TEST_F(PropertiesWindowTest, ABarInTheCaptionIsRefusedAndTheTextKept)
{
    type(page(1).captionEdit, QStringLiteral("Go"));
    EXPECT_EQ(at(0, 1).Caption(), QStringLiteral("Go"));
    // Shift+Bar types '|'. The message is shown and the document keeps "Go", while the field keeps
    // the text with the bar.
    QTest::keyClick(page(1).captionEdit, Qt::Key_Bar, Qt::ShiftModifier);
    EXPECT_EQ(script.messages, QStringList{QString::fromLatin1(CaptionCharacterMessage)});
    EXPECT_EQ(at(0, 1).Caption(), QStringLiteral("Go"));
    EXPECT_EQ(page(1).captionEdit->toPlainText(), QStringLiteral("Go|"));
    // Return and "x" are two more changes with the bar still in the field, so each one shows the
    // message again, for 3 in all.
    QTest::keyClick(page(1).captionEdit, Qt::Key_Return);
    QTest::keyClicks(page(1).captionEdit, QStringLiteral("x"));
    EXPECT_EQ(script.messages.size(), 3) << "the message repeats while the character stays";
}

TEST_F(PropertiesWindowTest, TheLinkFieldWritesStateOneOnly)
{
    // The On Click page is current, yet the link is stored only in state 1.
    window->pages()->setCurrentIndex(2);
    type(ui().linkEdit, QStringLiteral("a.html"));
    EXPECT_EQ(at(0, 1).link(), QStringLiteral("a.html"));
    EXPECT_TRUE(at(0, 3).link().isEmpty());
    EXPECT_TRUE(at(0, 2).link().isEmpty());

    // The queued path answers the browse dialog; the field and document get only the file name.
    script.files << dir.filePath(QStringLiteral("site/b.html"));
    ui().linkBrowse->click();
    EXPECT_EQ(ui().linkEdit->text(), QStringLiteral("b.html"));
    EXPECT_EQ(at(0, 1).link(), QStringLiteral("b.html"));

    // Frame list index 2 is stored as "_blank" in state 1.
    pick(ui().frameBox, 2);
    EXPECT_EQ(at(0, 1).frame(), QStringLiteral("_blank"));
}

TEST_F(PropertiesWindowTest, LoweredBumpEnablesShadingOnTheEditedPages)
{
    // Apply-all with the On MouseOver page current, so the pick on page 2 reaches all states.
    ui().applyAll->setChecked(true);
    window->pages()->setCurrentIndex(1);
    // "Lowered Bump" (index 5) is stored as style 3 with raised false, and shading is enabled on
    // every edited page.
    pick(page(2).borderStyle, 5);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(at(0, s).borderStyle(), 3);
        EXPECT_FALSE(at(0, s).raised());
        EXPECT_TRUE(page(s).shading->isEnabled()) << "page " << s;
    }
    // Index 0 disables shading again on all three pages.
    pick(page(2).borderStyle, 0);
    for (int s = 1; s <= 3; ++s)
        EXPECT_FALSE(page(s).shading->isEnabled());
}

TEST_F(PropertiesWindowTest, TransparentTurnsTheGradientOffAndTheRefillShowsIt)
{
    at(0, 1).Setfade(true);
    window->updatePropertiesWindow();
    ASSERT_TRUE(page(1).gradientFill->isChecked());
    // Turning transparency on also clears fade in the document. The refill then shows the gradient
    // unchecked and disabled, and the background colour disabled.
    page(1).transparent->click();
    EXPECT_TRUE(at(0, 1).transparentBk());
    EXPECT_FALSE(at(0, 1).fade());
    EXPECT_FALSE(page(1).gradientFill->isChecked());
    EXPECT_FALSE(page(1).gradientFill->isEnabled());
    EXPECT_FALSE(page(1).bkColor->isEnabled());

    // Turning it off enables the gradient again, but the fade colour stays disabled because fade
    // was cleared above.
    page(1).transparent->click();
    EXPECT_FALSE(at(0, 1).transparentBk());
    EXPECT_TRUE(page(1).gradientFill->isEnabled());
    EXPECT_FALSE(page(1).fadeColor->isEnabled());
}

TEST_F(PropertiesWindowTest, CheckBoxFollowUpsReachTheEditedPages)
{
    // Fade off in every state, so the gradient click below switches it on.
    for (int s = 1; s <= 3; ++s)
        at(0, s).Setfade(false);
    ui().applyAll->setChecked(true);
    ASSERT_FALSE(page(3).gradientFill->isChecked());
    // With apply-all on, a click on page 1 is written to every state, and each page's check box
    // and colour button follow.
    page(1).useShadow->click();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_TRUE(at(0, s).fontShadow());
        EXPECT_TRUE(page(s).useShadow->isChecked());
        EXPECT_TRUE(page(s).shadowColor->isEnabled());
    }
    page(3).gradientFill->click();
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(page(s).fadeColor->isEnabled());
    page(2).showHighlight->click();
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(page(s).highlightColor->isEnabled());
    // The image alignment list only updates its own page: page 2 keeps its image position
    // disabled.
    pick(page(1).imageAlignment, 0);
    EXPECT_TRUE(page(1).imageX->isEnabled());
    EXPECT_FALSE(page(2).imageX->isEnabled()) << "only the list's own page follows";
}

TEST_F(PropertiesWindowTest, TheHintSizeAndStyleMarkTheDocumentModified)
{
    // The On MouseOver page is current, but the hint size is stored in state 1.
    window->pages()->setCurrentIndex(1);
    pick(ui().hintSizeList, ui().hintSizeList->findText(QStringLiteral("28")));
    EXPECT_TRUE(form().modified());
    EXPECT_EQ(at(0, 1).hintSize(), 28);
    // State 2 matches an unedited panel, so the hint size reached state 1 alone.
    EXPECT_EQ(at(0, 2).hintSize(), form().panel(2, 1)->hintSize());
    doc.setModified(false);
    // Bold for the hint is stored as hint style 2 and also marks the document modified.
    ui().hintBold->click();
    EXPECT_EQ(at(0, 1).hintStyle(), 2);
    EXPECT_TRUE(form().modified());
    // Italic on page 2 is stored as font style 1 in state 2 only.
    page(2).italic->click();
    EXPECT_EQ(at(0, 2).fontStyle(), 1);
    EXPECT_NE(at(0, 1).fontStyle(), 1);
}

TEST_F(PropertiesWindowTest, ChoosingAnImageShowsItsNameAndSwitchesTransparencyOff)
{
    at(0, 1).SettransparentBk(true);
    window->updatePropertiesWindow();
    ASSERT_TRUE(page(1).transparent->isChecked());
    // The queued file answers the image dialog. The field and name get "logo.gif", the path keeps
    // the full file name, and transparency is switched off.
    script.files << dir.filePath(QStringLiteral("img/logo.gif"));
    page(1).imageBrowse->click();
    EXPECT_EQ(page(1).imageEdit->text(), QStringLiteral("logo.gif"));
    EXPECT_EQ(at(0, 1).imageName(), QStringLiteral("logo.gif"));
    EXPECT_EQ(at(0, 1).imagePath(), dir.filePath(QStringLiteral("img/logo.gif")));
    EXPECT_FALSE(at(0, 1).transparentBk());
    EXPECT_FALSE(page(1).transparent->isChecked());

    // Cancelling the dialog leaves a transparent state transparent.
    at(0, 1).SettransparentBk(true);
    window->updatePropertiesWindow();
    page(1).imageBrowse->click();
    EXPECT_TRUE(at(0, 1).transparentBk());
    EXPECT_EQ(at(0, 1).imageName(), QStringLiteral("logo.gif"));
}

TEST_F(PropertiesWindowTest, ChoosingASoundShowsItsNameOnTheEditedPages)
{
    ui().applyAll->setChecked(true);
    window->pages()->setCurrentIndex(2);
    // With apply-all, one choice on page 3 shows and stores the sound name on all three pages. The
    // dialog's title is recorded once.
    script.files << dir.filePath(QStringLiteral("snd/ding.au"));
    page(3).soundBrowse->click();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(page(s).soundEdit->text(), QStringLiteral("ding.au"));
        EXPECT_EQ(at(0, s).soundName(), QStringLiteral("ding.au"));
    }
    EXPECT_EQ(script.dialogs, QStringList{QStringLiteral("Open Sound File")});
}

TEST_F(PropertiesWindowTest, EditsWithNothingSelectedShowTheMessage)
{
    // With no button selected, the edit shows the message, writes nothing and leaves the typed 3
    // in the field.
    doc.clearSelection();
    type(page(1).borderWidth, QStringLiteral("3"));
    EXPECT_EQ(script.messages.value(0), QStringLiteral("You do not have any buttons selected."));
    EXPECT_FALSE(form().modified());
    EXPECT_EQ(page(1).borderWidth->value(), 3) << "the control keeps what it shows";
}

} // namespace

namespace {

TEST_F(PropertiesWindowTest, TheKeyboardReachesTheControls)
{
    // The window must be active so that mnemonics and Tab reach its controls.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    at(0, 1).SetfontColor(0x0A0B0C);
    page(1).borderStyle->setFocus();
    // Alt+N from a control on page 1 presses "Fo&nt Color". Its dialog opens with state 1's font
    // colour as preset.
    QTest::keyClick(page(1).borderStyle, Qt::Key_N, Qt::AltModifier);
    // A mnemonic presses its button with a short animation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !script.colorPresets.isEmpty(); }, 2000));
    EXPECT_EQ(script.colorPresets, QList<TColor>{0x0A0B0C}) << "Alt+N is \"Fo&nt Color\"";

    // On page 2, Alt+G reaches the hint's "Back&ground Color". Its preset, the second one
    // recorded, comes from state 1, where the hint lives.
    window->pages()->setCurrentIndex(1);
    at(0, 1).SethintBkClr(0x010203);
    ui().hintFontList->setFocus();
    QTest::keyClick(ui().hintFontList, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return script.colorPresets.size() > 1; }, 2000));
    EXPECT_EQ(script.colorPresets.value(1), TColor(0x010203)) << "Alt+G is \"Back&ground Color\" of the hint";

    page(2).captionEdit->setFocus();
    // Tab moves from the caption to the font list, then to the size list.
    QTest::keyClick(page(2).captionEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page(2).fontList);
    QTest::keyClick(page(2).fontList, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page(2).sizeList);
}

} // namespace

// Two selected buttons (slots 1 and 2, slot 1 shown) that differ in one property, for each kind
// of control: the control shows that they differ, re-choosing the shown button's value writes it
// into both, and leaving the control without a choice (or cancelling the colour dialog) leaves
// both as they were.
struct MixedRow {
    // Label of the control kind, used in failure traces.
    const char* kind;
    // Page whose tab is made current: 1-based, like the states.
    int page;
    int state; // the state that holds the property (the hint lives in "On Load")
    // Makes the two buttons' states differ.
    std::function<void(TTazuPanel& shown, TTazuPanel& other)> differ;
    // True while the control shows that the two buttons differ, each kind in its own way: no list
    // index, no toggle down, partly checked, an empty field with a "(mixed)" placeholder, or a
    // split swatch.
    std::function<bool()> showsMixed;
    // Chooses the shown button's value again, which must still be written into both buttons.
    std::function<void()> chooseShownValue;
    std::function<void()> leaveWithoutChoosing;
    // Turns the property into text, so that every kind is compared the same way.
    std::function<QString(const TTazuPanel&)> read;
};

// The colour of a swatch icon at its left and right ends.
static std::pair<TColor, TColor> swatchEnds(const QPushButton* button)
{
    // Renders the icon at swatch size and samples the middle row 3 pixels in from the left and 4
    // in from the right. A swatch split between two colours then gives one colour from each end;
    // for example, a 40-pixel-wide image is sampled at x 3 and x 36.
    const QImage image = button->icon().pixmap(QSize(SwatchWidth, SwatchHeight)).toImage();
    const QRgb left = image.pixel(3, image.height() / 2);
    const QRgb right = image.pixel(image.width() - 4, image.height() / 2);
    return {makeColor(qRed(left), qGreen(left), qBlue(left)),
            makeColor(qRed(right), qGreen(right), qBlue(right))};
}

// Focuses a field and moves the focus away, as a user tabbing through does.
static void passThrough(QWidget* field, QWidget* next)
{
    // Events are processed after each focus change, so the field's focus-in and focus-out handling
    // runs before the next step.
    field->setFocus();
    QApplication::processEvents();
    next->setFocus();
    QApplication::processEvents();
}

TEST_F(PropertiesWindowTest, DifferingButtonsShowMixedAndAChoiceAppliesToBoth)
{
    // Shown and active so that the focus changes in the rows produce real focus events.
    window->show();
    QApplication::setActiveWindow(window.get());
    const MixedRow rows[] = {
        {"list", 1, 1,
         [](TTazuPanel& a, TTazuPanel& b) {
             a.SetfontName(FontFace::Courier);
             b.SetfontName(FontFace::Arial);
         },
         [&] { return page(1).fontList->currentIndex() == -1; },
         [&] { pick(page(1).fontList, FontFace::Courier); },
         [&] {
             // Escape closes the list without a choice before focus passes through it.
             page(1).fontList->setFocus();
             QTest::keyClick(page(1).fontList, Qt::Key_Escape);
             passThrough(page(1).fontList, page(1).captionEdit);
         },
         [](const TTazuPanel& p) { return QString::number(p.fontName()); }},
        {"toggle", 1, 1,
         [](TTazuPanel& a, TTazuPanel& b) {
             a.SetfontAlignment(TextAlignment::Left);
             b.SetfontAlignment(TextAlignment::Right);
         },
         [&] { return page(1).alignment() == 0; }, [&] { page(1).alignLeft->click(); },
         [&] { passThrough(page(1).alignLeft, page(1).captionEdit); },
         [](const TTazuPanel& p) { return QString::number(p.fontAlignment()); }},
        {"check box", 1, 1,
         [](TTazuPanel& a, TTazuPanel& b) {
             a.SetfontShadow(true);
             b.SetfontShadow(false);
         },
         [&] { return page(1).useShadow->checkState() == Qt::PartiallyChecked; },
         [&] { page(1).useShadow->click(); }, [&] { passThrough(page(1).useShadow, page(1).captionEdit); },
         [](const TTazuPanel& p) { return QString::number(p.fontShadow()); }},
        {"number", 1, 1,
         [](TTazuPanel& a, TTazuPanel& b) {
             a.SetborderWidth(2);
             b.SetborderWidth(7);
         },
         [&] {
             // A number field shows mixed values as empty text with the "(mixed)" placeholder.
             return page(1).borderWidth->text().isEmpty() &&
                    page(1).borderWidth->placeholderText() == QStringLiteral("(mixed)");
         },
         [&] {
             // Focus moves away after typing so that the typed value is committed.
             type(page(1).borderWidth, QStringLiteral("2"));
             page(1).captionEdit->setFocus();
         },
         [&] { passThrough(page(1).borderWidth, page(1).captionEdit); },
         [](const TTazuPanel& p) { return QString::number(p.borderWidth()); }},
        {"text", 1, 1,
         [](TTazuPanel& a, TTazuPanel& b) {
             a.SetCaption(QStringLiteral("Home"));
             b.SetCaption(QStringLiteral("News"));
         },
         [&] {
             return page(1).captionEdit->toPlainText().isEmpty() &&
                    page(1).captionEdit->placeholderText() == QStringLiteral("(mixed)");
         },
         [&] { type(page(1).captionEdit, QStringLiteral("Home")); },
         [&] { passThrough(page(1).captionEdit, page(1).borderWidth); },
         [](const TTazuPanel& p) { return QString(p.Caption()); }},
        {"text field", 2, 1,
         [](TTazuPanel& a, TTazuPanel& b) {
             a.SethintText(QStringLiteral("Start"));
             b.SethintText(QStringLiteral("Latest"));
         },
         [&] {
             return ui().hintEdit->text().isEmpty() &&
                    ui().hintEdit->placeholderText() == QStringLiteral("(mixed)");
         },
         [&] {
             // The hint is on page 2 but lives in state 1, so the row's state is 1.
             type(ui().hintEdit, QStringLiteral("Start"));
             ui().statusEdit->setFocus();
         },
         [&] { passThrough(ui().hintEdit, ui().statusEdit); },
         [](const TTazuPanel& p) { return p.hintText(); }},
        {"colour", 1, 1,
         [](TTazuPanel& a, TTazuPanel& b) {
             a.SetbkColor(0x0000FF);
             b.SetbkColor(0xFF0000);
         },
         [&] {
             // The mixed colour button carries a "mixed" property and an icon split between the
             // two colours.
             return page(1).bkColor->property("mixed").toBool() &&
                    swatchEnds(page(1).bkColor) == std::pair(TColor(0x0000FF), TColor(0xFF0000));
         },
         [&] {
             // The queued colour is the shown button's, so choosing it writes that colour into
             // both buttons.
             script.colors << TColor(0x0000FF);
             page(1).bkColor->click();
         },
         [&] { page(1).bkColor->click(); }, // the dialog is cancelled
         [](const TTazuPanel& p) { return QString::number(p.bkColor(), 16); }},
    };
    for (const MixedRow& row : rows) {
        SCOPED_TRACE(row.kind);
        // Each row changes its own property, so earlier rows do not affect it.
        row.differ(at(1, row.state), at(2, row.state));
        const QString shown = row.read(at(1, row.state)), other = row.read(at(2, row.state));
        window->pages()->setCurrentIndex(row.page - 1);
        // Slot 1 clicked alone, then slot 2 added: slot 1 is the shown button. The selection is
        // refreshed after differ so that the window fills from the new values.
        preview->selectItem(1, Qt::LeftButton, Qt::NoModifier);
        preview->selectItem(2, Qt::LeftButton, Qt::ControlModifier);
        // Set-up writes and the reselection must not count as the control's edit.
        doc.setModified(false);
        EXPECT_TRUE(row.showsMixed());

        // Only focus passing through or a cancelled dialog: neither button changes, the document
        // is not modified and the control still shows mixed.
        row.leaveWithoutChoosing();
        EXPECT_EQ(row.read(at(1, row.state)), shown);
        EXPECT_EQ(row.read(at(2, row.state)), other);
        EXPECT_FALSE(form().modified());
        EXPECT_TRUE(row.showsMixed());

        // Events are processed after the choice so that any deferred commit has run before the
        // check.
        row.chooseShownValue();
        QApplication::processEvents();
        EXPECT_EQ(row.read(at(1, row.state)), shown);
        EXPECT_EQ(row.read(at(2, row.state)), shown) << "the choice reaches the other button";
        EXPECT_TRUE(form().modified());
        EXPECT_FALSE(row.showsMixed());
    }
}

TEST_F(PropertiesWindowTest, TheHeaderNamesTheEditedButtons)
{
    // Only slot 1 is named, so the header shows slot 2's own item name when slot 2 is alone.
    at(1, 1).SetitemName(QStringLiteral("Home"));
    preview->selectItem(2, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(window->header(), at(2, 1).itemName());
    EXPECT_EQ(control<QLabel>(*window, "header")->text(), at(2, 1).itemName());
    // Three buttons selected with slot 1 clicked first: the header gives the count and the shown
    // button's name, and the label shows the same text.
    preview->selectItem(1, Qt::LeftButton, Qt::NoModifier);
    preview->selectItem(0, Qt::LeftButton, Qt::ControlModifier);
    preview->selectItem(2, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(window->header(), QStringLiteral("3 buttons (showing Home)"));
    EXPECT_EQ(control<QLabel>(*window, "header")->text(), QStringLiteral("3 buttons (showing Home)"));
}

struct LeftNumberRow {
    // Object name of the field on page 1.
    const char* name;
    // Text typed into the cleared field: empty, or a lone minus.
    const char* typed;
    int stored;     // before typing
    int afterwards; // what the document holds and the field shows once left
};

TEST_F(PropertiesWindowTest, ALeftNumberFieldShowsWhatTheDocumentHolds)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    // Free image placement enables the image position fields.
    at(0, 1).SetimageStyle(ImagePlacement::Free);
    // Leaving a field empty keeps the stored number, for example 5 stays 5. A lone "-" is stored
    // and shown as 0, even when the old value was -4.
    const LeftNumberRow rows[] = {
        {"borderWidth", "", 5, 5}, {"borderWidth", "-", 5, 0}, {"imageX", "", 9, 9},
        {"imageX", "-", 9, 0},     {"imageY", "-", -4, 0},
    };
    for (const LeftNumberRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << " \"" << row.typed << "\"");
        // All three properties get the row's number, so whichever field the row names starts from
        // it.
        at(0, 1).SetborderWidth(qint16(row.stored));
        at(0, 1).SetimageX(qint16(row.stored));
        at(0, 1).SetimageY(qint16(row.stored));
        window->updatePropertiesWindow();
        auto* field = control<TSpinEdit>(*window->page(1), row.name);
        ASSERT_TRUE(field->isEnabled());
        field->setFocus();
        // Ctrl+A and Delete clear the field before the typed text, so an empty text leaves nothing
        // in it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromLatin1(row.typed));
        // Moving the focus away is what commits the field.
        page(1).captionEdit->setFocus();
        QApplication::processEvents();
        // Reads back the property that the row's field edits, chosen by its name.
        const TPropertyValue held = at(0, 1).value(
            QLatin1String(row.name) == QLatin1String("borderWidth") ? TPanelProperty::borderWidth
            : QLatin1String(row.name) == QLatin1String("imageX")    ? TPanelProperty::imageX
                                                                    : TPanelProperty::imageY);
        EXPECT_EQ(held.number, row.afterwards);
        EXPECT_EQ(field->text(), QString::number(row.afterwards));
    }
}

TEST_F(PropertiesWindowTest, PickingTheShownItemStillWritesEveryEditedState)
{
    for (int s = 1; s <= 3; ++s)
        at(0, s).SetfontName(FontFace::Courier);
    at(0, 3).SetimageStyle(ImagePlacement::Tile);
    // State 2 differs from the Courier that page 1 shows, and state 3 gets a tile placement
    // different from state 1.
    at(0, 2).SetfontName(FontFace::Arial);
    window->updatePropertiesWindow();
    ui().applyAll->setChecked(true);
    ASSERT_EQ(page(1).fontList->currentIndex(), FontFace::Courier);
    // Picking the entry already shown still writes it into every edited state, including state 2,
    // and marks the document modified.
    pick(page(1).fontList, FontFace::Courier);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(at(0, s).fontName(), FontFace::Courier) << "state " << s;
    EXPECT_TRUE(form().modified());

    doc.setModified(false);
    ASSERT_EQ(page(1).imageAlignment->currentIndex(), at(0, 1).imageStyle());
    // Re-picking the shown image alignment copies state 1's placement into state 3.
    pick(page(1).imageAlignment, page(1).imageAlignment->currentIndex());
    EXPECT_EQ(at(0, 3).imageStyle(), at(0, 1).imageStyle());
    EXPECT_TRUE(form().modified());
}

struct FileProblemRow {
    const char* what;
    bool image;          // else a sound
    // An empty value writes no file, so the chosen path does not exist.
    QByteArray contents; // empty: no file at all
    // An empty string means no problem text should be visible.
    const char* said;    // part of the message shown; empty: nothing is shown
};

TEST_F(PropertiesWindowTest, AnImageOrSoundThatCannotBeUsedIsSaidUnderIt)
{
    window->show();
    // A real sound and picture from the source data folder, read once for the rows that need
    // working files.
    QFile good(QStringLiteral(QM_SOURCE_DIR "/data/chime.au"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray sound = good.readAll();
    QFile gif(QStringLiteral(QM_SOURCE_DIR "/data/home20.gif"));
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    const QByteArray picture = gif.readAll();
    const FileProblemRow rows[] = {
        {"a picture", true, picture, ""},
        {"text named .gif", true, "not a picture", "neither a GIF nor a JPEG"},
        {"a missing picture", true, QByteArray(), "does not exist"},
        {"a sound", false, sound, ""},
        {"a wave named .au", false, QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(28, 1),
         "magic number"},
        {"a missing sound", false, QByteArray(), "does not exist"},
    };
    int n = 0;
    for (const FileProblemRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets its own numbered file, such as file1.gif and then file4.au for the fourth
        // row, so files from earlier rows are never reused.
        const QString path = dir.filePath(QStringLiteral("file%1.%2").arg(++n).arg(row.image ? "gif" : "au"));
        if (!row.contents.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.contents);
        }
        // The queued path answers the browse dialog opened by the click below.
        script.files << path;
        (row.image ? page(1).imageBrowse : page(1).soundBrowse)->click();
        QApplication::processEvents();
        // Problems are shown in a label under the image or sound field, never in a message box.
        auto* said = control<QLabel>(*window->page(1), row.image ? "imageProblem" : "soundProblem");
        // The first character tells whether the row expects any text.
        if (*row.said == '\0') {
            EXPECT_FALSE(said->isVisible()) << said->text().toStdString();
        } else {
            EXPECT_TRUE(said->isVisible());
            EXPECT_TRUE(said->text().contains(QString::fromLatin1(row.said))) << said->text().toStdString();
        }
        EXPECT_TRUE(script.messages.isEmpty())
            << "no message box: " << script.messages.join('|').toStdString();
        // Another button shows its own state; coming back shows the problem again.
        preview->selectItem(1, Qt::LeftButton, Qt::NoModifier);
        EXPECT_FALSE(said->isVisible());
        preview->selectItem(0, Qt::LeftButton, Qt::NoModifier);
        EXPECT_EQ(said->isVisible(), *row.said != '\0');
    }
}
