/*
 * Builds the button properties window: a bold header naming the selection, three tabs that each
 * hold a TPropertiesPage for states 1 to 3 inside a scroll area, the window's own groups
 * (Dimensions on the first page, Hint and Status on the second, Link on the third) and a bottom
 * row with help, "apply all" and close. Every edit, from a page signal or a window control, runs
 * inside applying(), so documentChanged ignores the notice of that write, and goes to m_change.
 * run() then turns the returned TPropertyChangeResult into follow-ups on the pages.
 * updatePropertiesWindow refills every control from the selected panels with m_filling set, so
 * that filling reports no edits. The tab index and the apply-all box choose which states the
 * document edits.
 */
#include "editor/PropertiesWindow.h"

#include "document/TazuForm.h"
#include "editor/FirstUseHint.h"
#include "editor/HelpGroup.h"
#include "editor/MixedValues.h"
#include "editor/PropertiesPage.h"
#include "editor/SpinEdit.h"
#include "platform/Help.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// Makes a label tied to the field it names through its buddy.
QLabel* label(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

TSpinEdit* number(int minimum, int maximum, const char* name)
{
    auto* field = new TSpinEdit;
    field->setLimits(minimum, maximum);
    field->setObjectName(QLatin1String(name));
    return field;
}

// Typed text is capped at 255 characters.
QLineEdit* textField(const char* name, const QString& accessibleName)
{
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(255);
    field->setAccessibleName(accessibleName);
    return field;
}

QPushButton* button(const QString& text, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Word wrap lets a long explanation break at the group's width instead of widening the window.
QLabel* explanation(const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}

} // namespace

// A tool window with title bar, system menu, minimize and close buttons; m_change works on the
// same document the window shows.
TPropertiesWindow::TPropertiesWindow(TDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_document(document), m_change(document)
{
    setWindowTitle(QStringLiteral("Button Properties"));

    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("header"));
    QFont strong = m_header->font();
    strong.setBold(true);
    m_header->setFont(strong);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pages"));
    const QString titles[3] = {QStringLiteral("On Load"), QStringLiteral("On MouseOver"),
                               QStringLiteral("On Click")};
    // State s lives in m_pages[s - 1] and on tab s - 1; pageChanged relies on this when it turns a
    // tab index into a state by adding one.
    for (int s = 1; s <= 3; ++s) {
        m_pages[s - 1] = new TPropertiesPage(s);
        m_pages[s - 1]->setObjectName(QStringLiteral("page%1").arg(s));
        // On a screen too small for a page, the page scrolls instead of leaving the screen.
        auto* scroll = new QScrollArea(m_tabs);
        scroll->setWidget(m_pages[s - 1]);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        m_tabs->addTab(scroll, titles[s - 1]);
    }
    // The window's own groups go on after every page exists; addGroup puts each below that page's
    // common groups.
    m_pages[0]->addGroup(buildDimensions());
    m_pages[1]->addGroup(buildHint());
    m_pages[1]->addGroup(buildStatus());
    m_pages[2]->addGroup(buildLink());
    for (TPropertiesPage* p : m_pages)
        wirePage(p);

    m_help = new QToolButton(this);
    m_help->setObjectName(QStringLiteral("help"));
    m_help->setText(QStringLiteral("?"));
    m_help->setToolTip(QStringLiteral("Help"));
    connect(m_help, &QToolButton::clicked, this, [] { showHelpTopic(HelpTopic::ButtonStates); });
    m_applyAll = new QCheckBox(
        QStringLiteral("Apply all changes to \"On Load\", \"On MouseOver\" and \"On Click\""), this);
    m_applyAll->setObjectName(QStringLiteral("applyAll"));
    m_close = button(QStringLiteral("&Close"), "close");
    // Close only hides the window, so it keeps its controls and connections until it is shown
    // again.
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_tabs, &QTabWidget::currentChanged, this, &TPropertiesWindow::pageChanged);
    connect(m_applyAll, &QCheckBox::toggled, this, &TPropertiesWindow::applyAllToggled);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_help);
    bottom->addWidget(m_applyAll);
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    // The window's size is a preference: the layout's own needs come first, then the screen's.
    QSize size = sizeHint().expandedTo(QSize(529, 451));
    for (const TPropertiesPage* p : m_pages)
        size = size.expandedTo(p->sizeHint() + (sizeHint() - m_tabs->currentWidget()->sizeHint()));
    // Room for a vertical scroll bar, so that a page cut short by the screen scrolls only one way.
    size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With no screen known the size stays unbounded; otherwise it keeps 48 pixels of the available
    // height free.
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(0, 48));
    resize(size);

    connect(&m_document, &TDocument::changed, this, &TPropertiesWindow::documentChanged);
    connect(&m_document, &TDocument::selectionChanged, this, &TPropertiesWindow::updatePropertiesWindow);
    // The first fill; it shows nothing when no button is selected.
    updatePropertiesWindow();
}

// Marks the window as writing for the length of one change, so documentChanged skips the notice of
// its own write and run() decides what follows. The previous flag is restored rather than cleared,
// so a nested call leaves the outer one still marked.
template <typename F> TPropertyChangeResult TPropertiesWindow::applying(F&& change)
{
    const bool was = std::exchange(m_applying, true);
    TPropertyChangeResult result = change();
    m_applying = was;
    return result;
}

QWidget* TPropertiesWindow::buildDimensions()
{
    auto* box = new THelpGroup(QStringLiteral("Dimensions"), HelpTopic::ButtonDimensions);
    // Sizes run from 0 to 10000 and positions from -10000 to 10000.
    m_itemWidth = number(0, 10000, "itemWidth");
    m_itemHeight = number(0, 10000, "itemHeight");
    m_itemX = number(-10000, 10000, "itemX");
    m_itemX->setToolTip(QStringLiteral("Horizontal position of the button"));
    m_itemY = number(-10000, 10000, "itemY");
    m_itemY->setToolTip(QStringLiteral("Vertical position of the button"));
    auto* row = new QHBoxLayout;
    row->addWidget(label(QStringLiteral("Width"), m_itemWidth));
    row->addWidget(m_itemWidth);
    row->addWidget(label(QStringLiteral("Height"), m_itemHeight));
    row->addWidget(m_itemHeight);
    row->addWidget(label(QStringLiteral("X:"), m_itemX));
    row->addWidget(m_itemX);
    row->addWidget(label(QStringLiteral("Y:"), m_itemY));
    row->addWidget(m_itemY);
    row->addStretch();
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(explanation(
        QStringLiteral("Here you can adjust the width, height and position of the selected button(s).")));
    layout->addLayout(row);
    // Dimensions report state 0 to run, which names no page, so a follow-up tied to one page's
    // state is skipped for them.
    wireNumber(m_itemWidth, TPropertyControl::ItemWidth);
    wireNumber(m_itemHeight, TPropertyControl::ItemHeight);
    wireNumber(m_itemX, TPropertyControl::ItemX);
    wireNumber(m_itemY, TPropertyControl::ItemY);
    return box;
}

QWidget* TPropertiesWindow::buildHint()
{
    auto* box = new THelpGroup(QStringLiteral("Hint"), HelpTopic::ButtonHint);
    m_hintText = textField("hintText", QStringLiteral("Hint"));
    m_hintFont = new QComboBox(box);
    m_hintFont->setObjectName(QStringLiteral("hintFont"));
    // The hint font is reported by its item index: 0, 1 or 2 in this order.
    m_hintFont->addItems({QStringLiteral("TimesRoman"), QStringLiteral("Courier"), QStringLiteral("Arial")});
    m_hintSize = new QComboBox(box);
    m_hintSize->setObjectName(QStringLiteral("hintSize"));
    m_hintSize->addItems(TPropertiesPage::sizeItems());
    m_hintStyle = new QButtonGroup(box);
    auto* styles = new QHBoxLayout;
    // Each button's id is the FontStyle value reported on a click; the buttons are drawn plain,
    // bold or italic to match.
    const struct {
        int id;
        const char* text;
        const char* name;
    } kinds[] = {
        {FontStyle::Plain, "N", "Plain"}, {FontStyle::Bold, "B", "Bold"}, {FontStyle::Italic, "I", "Italic"}};
    for (const auto& k : kinds) {
        auto* b = new QToolButton(box);
        b->setObjectName(QStringLiteral("hint") + QLatin1String(k.name));
        b->setText(QString::fromLatin1(k.text));
        b->setToolTip(QString::fromLatin1(k.name));
        b->setAccessibleName(QString::fromLatin1(k.name));
        b->setCheckable(true);
        QFont f = b->font();
        f.setBold(k.id == FontStyle::Bold);
        f.setItalic(k.id == FontStyle::Italic);
        b->setFont(f);
        m_hintStyle->addButton(b, k.id);
        styles->addWidget(b);
    }
    // Plain starts checked until a fill shows the document's style.
    m_hintStyle->button(FontStyle::Plain)->setChecked(true);
    m_hintTextColor = button(QStringLiteral("Fon&t Color"), "hintTextColor");
    m_hintBkColor = button(QStringLiteral("Back&ground Color"), "hintBkColor");
    m_hintBorderColor = button(QStringLiteral("Border C&olor"), "hintBorderColor");
    auto* first = new QHBoxLayout;
    first->addWidget(m_hintText, 1);
    first->addWidget(m_hintFont);
    first->addWidget(m_hintSize);
    auto* second = new QHBoxLayout;
    second->addLayout(styles);
    second->addWidget(m_hintTextColor);
    second->addWidget(m_hintBkColor);
    second->addWidget(m_hintBorderColor);
    second->addStretch();
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(first);
    layout->addLayout(second);

    // Every hint control reports state 2 to run.
    wireText(m_hintText, TPropertyControl::HintText, 2);
    // activated comes only from a user's pick, not from a fill that sets the index; m_filling is
    // checked as well.
    connect(m_hintFont, &QComboBox::activated, this, [this](int i) {
        if (!m_filling)
            run(applying([&] { return m_change.choiceChanged(TPropertyControl::HintFont, i); }), 2);
    });
    connect(m_hintSize, &QComboBox::activated, this, [this](int i) {
        if (!m_filling)
            run(applying([&] {
                    // The size is reported as the number its item shows, so an item "12" sends 12.
                    return m_change.choiceChanged(TPropertyControl::HintSize,
                                                  m_hintSize->itemText(i).toInt());
                }),
                2);
    });
    // idClicked comes from clicks only, and a fill that checks a button does not click it, so no
    // m_filling check is made here.
    connect(m_hintStyle, &QButtonGroup::idClicked, this, [this](int id) {
        run(applying([&] { return m_change.choiceChanged(TPropertyControl::HintStyle, id); }), 2);
    });
    wireColor(m_hintTextColor, TPropertyControl::HintTextColor, 2);
    wireColor(m_hintBkColor, TPropertyControl::HintBkColor, 2);
    wireColor(m_hintBorderColor, TPropertyControl::HintBorderColor, 2);
    return box;
}

QWidget* TPropertiesWindow::buildStatus()
{
    auto* box = new THelpGroup(QStringLiteral("Status Bar Message"), HelpTopic::StatusMessage);
    m_status = textField("status", QStringLiteral("Status Bar Message"));
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(m_status);
    wireText(m_status, TPropertyControl::Status, 2);
    return box;
}

QWidget* TPropertiesWindow::buildLink()
{
    auto* box = new THelpGroup(QStringLiteral("Link"), HelpTopic::ButtonLink);
    m_link = textField("link", QStringLiteral("Link"));
    m_linkBrowse = new QToolButton(box);
    m_linkBrowse->setObjectName(QStringLiteral("linkBrowse"));
    m_linkBrowse->setText(QStringLiteral("..."));
    m_linkBrowse->setToolTip(QStringLiteral("Browse for Link"));
    m_targetFrame = new QComboBox(box);
    m_targetFrame->setObjectName(QStringLiteral("targetFrame"));
    // The target frame takes typed names too; NoInsert keeps typed text out of the list, and the
    // empty edit text shows nothing until a fill.
    m_targetFrame->setEditable(true);
    m_targetFrame->setInsertPolicy(QComboBox::NoInsert);
    m_targetFrame->addItems({QStringLiteral("_self"), QStringLiteral("_top"), QStringLiteral("_blank"),
                             QStringLiteral("_parent")});
    m_targetFrame->setEditText(QString());
    auto* row = new QHBoxLayout;
    row->addWidget(m_link, 1);
    row->addWidget(m_linkBrowse);
    row->addSpacing(6);
    row->addWidget(label(QStringLiteral("Target Frame"), m_targetFrame));
    row->addWidget(m_targetFrame);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(explanation(
        QStringLiteral("Enter the URL which you would like the button to link to when it is clicked")));
    layout->addLayout(row);

    wireText(m_link, TPropertyControl::Link, 3);
    connect(m_linkBrowse, &QToolButton::clicked, this, [this] {
        // An empty name, as from a cancelled browse, leaves the link field as it is.
        const QString name = TPropertyChange::browseLink();
        if (!name.isEmpty())
            m_link->setText(name);
    });
    connect(m_targetFrame, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // editTextChanged also fires when a fill sets the edit text, so the m_filling check keeps
        // fills from being written back.
        if (!m_filling)
            run(applying([&] { return m_change.textChanged(TPropertyControl::TargetFrame, t); }), 3);
    });
    // Picking the item the list shows applies it too.
    connect(m_targetFrame, &QComboBox::activated, this, [this](int i) {
        if (!m_filling)
            run(applying([&] {
                    return m_change.textChanged(TPropertyControl::TargetFrame, m_targetFrame->itemText(i));
                }),
                3);
    });
    return box;
}

// Numbers typed into the window's own fields go through the change rule with state 0.
void TPropertiesWindow::wireNumber(TSpinEdit* field, TPropertyControl control)
{
    connect(field, &TSpinEdit::edited, this, [this, control](const QString& text) {
        if (!m_filling)
            run(applying([&] { return m_change.numberChanged(control, text); }), 0);
    });
    // A field left shows what the document holds (an emptied field its value, "-" the minimum
    // written).
    connect(field, &QSpinBox::editingFinished, this, [this] {
        if (!m_filling)
            updatePropertiesWindow();
    });
}

void TPropertiesWindow::wireText(QLineEdit* field, TPropertyControl control, int state)
{
    // Text typed into a window field goes through the change rule with the state of the page that
    // holds it.
    MixedValues::onTextTyped(this, field, m_filling, [this, control, state](const QString& t) {
        run(applying([&] { return m_change.textChanged(control, t); }), state);
    });
}

void TPropertiesWindow::wireColor(QPushButton* b, TPropertyControl control, int state)
{
    // The state is passed both to the colour change and to run, so the colour is written for that
    // page's state.
    connect(b, &QPushButton::clicked, this, [this, control, state] {
        run(applying([&] { return m_change.colorPressed(control, state); }), state);
        // The swatches show the colours written.
        updatePropertiesWindow();
    });
}

// Forwards each signal of one page into the change rule, with the page's own state captured as s.
void TPropertiesWindow::wirePage(TPropertiesPage* p)
{
    const int s = p->state();
    connect(p, &TPropertiesPage::numberEdited, this, [this, s](TPropertyControl c, const QString& text) {
        run(applying([&] { return m_change.numberChanged(c, text); }), s);
    });
    connect(p, &TPropertiesPage::numberLeft, this, &TPropertiesWindow::updatePropertiesWindow);
    connect(p, &TPropertiesPage::textEdited, this, [this, s](TPropertyControl c, const QString& text) {
        run(applying([&] { return m_change.textChanged(c, text); }), s);
    });
    connect(p, &TPropertiesPage::checkEdited, this, [this, s](TPropertyControl c, bool on) {
        run(applying([&] { return m_change.checkChanged(c, on); }), s);
    });
    connect(p, &TPropertiesPage::choiceEdited, this, [this, s](TPropertyControl c, int value) {
        run(applying([&] { return m_change.choiceChanged(c, value); }), s);
    });
    connect(p, &TPropertiesPage::colorPressed, this, [this, s](TPropertyControl c) {
        run(applying([&] { return m_change.colorPressed(c, s); }), s);
        updatePropertiesWindow();
    });
    connect(p, &TPropertiesPage::imageBrowseRequested, this,
            [this, s] { run(applying([&] { return m_change.browseImage(); }), s); });
    // A chosen sound's name is put on each page the result marks before run, since run shows names
    // only for the transparent rule.
    connect(p, &TPropertiesPage::soundBrowseRequested, this, [this, s] {
        const TPropertyChangeResult r = applying([&] { return m_change.browseSound(s); });
        if (r.written)
            for (int k = 1; k <= 3; ++k)
                if (r.pages[k - 1])
                    m_pages[k - 1]->showSoundName(r.shownName);
        run(r, s);
    });
}

// Applies what a change rule asks for after a write; a result that wrote nothing changes nothing.
// File problems are rechecked for the first selected panel of each state, names are shown, page
// follow-ups use r.value on each page the result marks, and window follow-ups come last.
void TPropertiesWindow::run(const TPropertyChangeResult& r, int state)
{
    if (!r.written)
        return;
    // A name just typed or chosen may name a file that cannot be used: the pages say so at once.
    for (int k = 1; k <= 3; ++k)
        if (const QList<const TTazuPanel*> shown = selectedPanels(k); !shown.isEmpty())
            m_pages[k - 1]->showFileProblems(*shown.first());
    // Only the transparent rule carries an image name the pages must show.
    if (!r.shownName.isEmpty() && r.followUp == TFollowUp::TransparentRule)
        for (int k = 1; k <= 3; ++k)
            if (r.pages[k - 1])
                m_pages[k - 1]->showImageName(r.shownName);
    for (int k = 1; k <= 3; ++k) {
        if (!r.pages[k - 1])
            continue;
        TPropertiesPage* p = m_pages[k - 1];
        switch (r.followUp) {
        case TFollowUp::FadeColorEnabled:
            p->setFadeColorEnabled(r.value);
            break;
        case TFollowUp::ShadingEnabled:
            p->setShadingEnabled(r.value);
            break;
        case TFollowUp::UseShadow:
            p->showUseShadow(r.value);
            break;
        case TFollowUp::HighlightColorEnabled:
            p->setHighlightColorEnabled(r.value);
            break;
        default:
            break;
        }
    }
    switch (r.followUp) {
    // Only the page whose state made the change gets its image position enabled or disabled; state
    // 0 from Dimensions matches none.
    case TFollowUp::ImageXYEnabled:
        if (state >= 1 && state <= 3)
            m_pages[state - 1]->setImagePositionEnabled(r.value);
        break;
    case TFollowUp::Refill:
        // A refill rereads every control from the document.
        updatePropertiesWindow();
        break;
    case TFollowUp::TransparentRule:
        // Unchecking the box runs its own rule, which writes and refills; an unchecked box
        // changes nothing.
        m_pages[0]->uncheckTransparent();
        break;
    default:
        break;
    }
}

// Reacts to document changes made elsewhere; writes from this window are skipped while m_applying
// is set.
void TPropertiesWindow::documentChanged(const TChange& change)
{
    if (m_applying)
        return;
    if (change.replaced()) {
        // A new design starts on the "On Load" page with only its state edited.
        hide();
        // m_filling makes pageChanged and applyAllToggled return at once, so these resets neither
        // refill nor set edit states.
        const bool was = std::exchange(m_filling, true);
        m_applyAll->setChecked(false);
        m_tabs->setCurrentIndex(0);
        m_filling = was;
        m_header->clear();
        return;
    }
    // Selection entries are button numbers as text, so "7" is checked as 7; one touched selected
    // button is enough for a refill.
    for (const QString& entry : std::as_const(m_document.form().selectionList))
        if (change.touches(entry.toInt())) {
            updatePropertiesWindow();
            return;
        }
}

// Collects the state's panel for each selected button in selection order; a button with no panel
// in that state is left out, so the list can be shorter than the selection.
QList<const TTazuPanel*> TPropertiesWindow::selectedPanels(int state) const
{
    QList<const TTazuPanel*> panels;
    for (const QString& entry : std::as_const(m_document.form().selectionList))
        if (const TTazuPanel* p = m_document.panel(state, entry.toInt()))
            panels << p;
    return panels;
}

// Names the selection from the first selected button's state 1 panel: one button gives its name,
// three give "3 buttons (showing" that name ")"; no selection or no such panel gives an empty
// header.
QString TPropertiesWindow::header() const
{
    const QStringList& selection = m_document.form().selectionList;
    const TTazuPanel* reference =
        selection.isEmpty() ? nullptr : m_document.panel(1, selection.first().toInt());
    if (!reference)
        return {};
    if (selection.size() == 1)
        return reference->itemName();
    return QStringLiteral("%1 buttons (showing %2)").arg(selection.size()).arg(reference->itemName());
}

// Refills every control from the selected panels, but only when every state has a panel for each
// selected button; otherwise the controls keep what they showed.
void TPropertiesWindow::updatePropertiesWindow()
{
    const QList<const TTazuPanel*> first = selectedPanels(1);
    const QList<const TTazuPanel*> second = selectedPanels(2);
    const QList<const TTazuPanel*> third = selectedPanels(3);
    if (first.isEmpty() || second.size() != first.size() || third.size() != first.size())
        return;
    using P = TPanelProperty;
    namespace M = MixedValues;
    // The previous m_filling value is restored afterwards, so a refill inside another fill leaves
    // that fill marked.
    const bool was = std::exchange(m_filling, true);
    m_header->setText(header());
    M::showNumber(m_itemWidth, first, P::Width);
    M::showNumber(m_itemHeight, first, P::Height);
    M::showNumber(m_itemX, first, P::Left);
    M::showNumber(m_itemY, first, P::Top);

    M::showText(m_link, first, P::link, true);
    M::showText(m_targetFrame->lineEdit(), first, P::frame, true);
    // The status is read from the state 2 panels, the link, frame and hint from the state 1
    // panels.
    M::showText(m_status, second, P::status, true);
    M::showText(m_hintText, first, P::hintText, false);
    M::showChoice(m_hintFont, first, P::hintFont, M::itemIndex);
    M::showChoice(m_hintSize, first, P::hintSize, M::itemWithText);
    M::showToggles(m_hintStyle, first, P::hintStyle);
    M::showColor(m_hintTextColor, first, P::hintTextClr);
    M::showColor(m_hintBkColor, first, P::hintBkClr);
    M::showColor(m_hintBorderColor, first, P::hintBdrClr);

    // Each page shows its own state's panels, with the first selected button's first.
    m_pages[0]->fill(first);
    m_pages[1]->fill(second);
    m_pages[2]->fill(third);
    m_filling = was;
}

// Makes the document edit only one state; state must be 1 to 3, so state 2 gives {false, true,
// false}.
void TPropertiesWindow::showPageState(int state)
{
    std::array<bool, 3> states{};
    states[state - 1] = true;
    m_document.setEditStates(states);
}

// A new tab refills the window, then makes its state the only one edited unless "apply all" is
// checked; tab 0 is state 1.
void TPropertiesWindow::pageChanged(int index)
{
    if (m_filling)
        return;
    updatePropertiesWindow();
    if (m_applyAll->isChecked())
        return;
    showPageState(index + 1);
}

// Checking "apply all" edits all three states; unchecking returns to the current tab's state
// through pageChanged, which refills too.
void TPropertiesWindow::applyAllToggled(bool checked)
{
    if (m_filling)
        return;
    if (checked)
        m_document.setEditStates({true, true, true});
    else
        pageChanged(m_tabs->currentIndex());
    updatePropertiesWindow();
}

void TPropertiesWindow::showEvent(QShowEvent* event)
{
    // After the base show, asks TFirstUseHint for the button-states hint, keyed by
    // ShowedStateHint.
    QWidget::showEvent(event);
    TFirstUseHint::showOnce(QString::fromLatin1(ShowedStateHint), HelpTopic::ButtonStates);
}
