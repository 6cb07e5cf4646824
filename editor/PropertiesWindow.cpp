#include "editor/PropertiesWindow.h"

#include "document/TazuForm.h"
#include "editor/FirstUseHint.h"
#include "editor/PropertiesPage.h"
#include "editor/SpinEdit.h"
#include "platform/Help.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <utility>

namespace {

template <typename W> W* place(W* widget, const QRect& bounds)
{
    widget->setGeometry(bounds);
    return widget;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& bounds, QWidget* buddy)
{
    auto* l = place(new QLabel(text, parent), bounds);
    l->setBuddy(buddy);
    return l;
}

TSpinEdit* number(QWidget* parent, int minimum, int maximum, const QRect& bounds)
{
    auto* field = place(new TSpinEdit(parent), bounds);
    field->setLimits(minimum, maximum);
    return field;
}

QPushButton* button(QWidget* parent, const QString& text, const QRect& bounds)
{
    return place(new QPushButton(text, parent), bounds);
}

} // namespace

TPropertiesWindow::TPropertiesWindow(TDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_document(document), m_change(document)
{
    setWindowTitle(QStringLiteral("Button Properties"));
    setFixedSize(529, 451);
    // The controls are placed at fixed bounds; a compact font keeps every caption inside them.
    QFont compact = font();
    compact.setPixelSize(11);
    setFont(compact);

    m_tabs = place(new QTabWidget(this), QRect(2, 2, 525, 414));
    m_tabs->setObjectName(QStringLiteral("pages"));
    m_tabs->setUsesScrollButtons(false);
    const QString titles[3] = {QStringLiteral("On Load"), QStringLiteral("On MouseOver"),
                               QStringLiteral("On Click")};
    for (int s = 1; s <= 3; ++s) {
        m_pages[s - 1] = new TPropertiesPage(s, m_tabs);
        m_pages[s - 1]->setObjectName(QStringLiteral("page%1").arg(s));
        m_tabs->addTab(m_pages[s - 1], titles[s - 1]);
    }
    buildDimensions(m_pages[0]);
    buildHintAndStatus(m_pages[1]);
    buildLink(m_pages[2]);
    for (TPropertiesPage* p : m_pages)
        wirePage(p);

    m_help = place(new QToolButton(this), QRect(6, 422, 24, 24));
    m_help->setObjectName(QStringLiteral("help"));
    m_help->setText(QStringLiteral("?"));
    m_help->setToolTip(QStringLiteral("Help"));
    connect(m_help, &QToolButton::clicked, this, [] { showHelpTopic(HelpTopic::ButtonStates); });
    m_applyAll = place(
        new QCheckBox(QStringLiteral("Apply all changes to \"On Load\", \"On MouseOver\" and \"On Click\""),
                      this),
        QRect(38, 426, 400, 17));
    m_applyAll->setObjectName(QStringLiteral("applyAll"));
    m_close = button(this, QStringLiteral("&Close"), QRect(446, 422, 77, 25));
    m_close->setObjectName(QStringLiteral("close"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_tabs, &QTabWidget::currentChanged, this, &TPropertiesWindow::pageChanged);
    connect(m_applyAll, &QCheckBox::toggled, this, &TPropertiesWindow::applyAllToggled);

    connect(&m_document, &TDocument::changed, this, &TPropertiesWindow::documentChanged);
    connect(&m_document, &TDocument::selectionChanged, this, &TPropertiesWindow::updatePropertiesWindow);
    updatePropertiesWindow();
}

template <typename F> TPropertyChangeResult TPropertiesWindow::applying(F&& change)
{
    const bool was = std::exchange(m_applying, true);
    TPropertyChangeResult result = change();
    m_applying = was;
    return result;
}

void TPropertiesWindow::buildDimensions(QWidget* page)
{
    QGroupBox* box = TPropertiesPage::group(page, QStringLiteral("Dimensions"), QRect(4, 264, 505, 65),
                                            HelpTopic::ButtonDimensions);
    place(new QLabel(
              QStringLiteral("Here you can adjust the width, height and position of the selected button(s)."),
              box),
          QRect(8, 18, 470, 15));
    m_itemWidth = number(box, 0, 10000, QRect(50, 37, 64, 21));
    m_itemWidth->setObjectName(QStringLiteral("itemWidth"));
    label(box, QStringLiteral("Width"), QRect(8, 40, 40, 15), m_itemWidth);
    m_itemHeight = number(box, 0, 10000, QRect(166, 37, 64, 21));
    m_itemHeight->setObjectName(QStringLiteral("itemHeight"));
    label(box, QStringLiteral("Height"), QRect(124, 40, 40, 15), m_itemHeight);
    m_itemX = number(box, -10000, 10000, QRect(258, 37, 64, 21));
    m_itemX->setObjectName(QStringLiteral("itemX"));
    m_itemX->setToolTip(QStringLiteral("Horizontal position of the button"));
    label(box, QStringLiteral("X:"), QRect(240, 40, 16, 15), m_itemX);
    m_itemY = number(box, -10000, 10000, QRect(350, 37, 64, 21));
    m_itemY->setObjectName(QStringLiteral("itemY"));
    m_itemY->setToolTip(QStringLiteral("Vertical position of the button"));
    label(box, QStringLiteral("Y:"), QRect(332, 40, 16, 15), m_itemY);
    // Room for "-10000": a shorter limit would cut the bound that the fill shows.
    for (TSpinEdit* field : {m_itemX, m_itemY})
        if (auto* edit = field->findChild<QLineEdit*>())
            edit->setMaxLength(6);
    wireNumber(m_itemWidth, TPropertyControl::ItemWidth);
    wireNumber(m_itemHeight, TPropertyControl::ItemHeight);
    wireNumber(m_itemX, TPropertyControl::ItemX);
    wireNumber(m_itemY, TPropertyControl::ItemY);
}

void TPropertiesWindow::buildHintAndStatus(QWidget* page)
{
    QGroupBox* box =
        TPropertiesPage::group(page, QStringLiteral("Hint"), QRect(4, 262, 505, 71), HelpTopic::ButtonHint);
    m_hintText = place(new QLineEdit(box), QRect(8, 18, 276, 21));
    m_hintText->setObjectName(QStringLiteral("hintText"));
    m_hintText->setMaxLength(255);
    m_hintText->setAccessibleName(QStringLiteral("Hint"));
    m_hintFont = place(new QComboBox(box), QRect(290, 18, 92, 22));
    m_hintFont->setObjectName(QStringLiteral("hintFont"));
    m_hintFont->addItems({QStringLiteral("TimesRoman"), QStringLiteral("Courier"), QStringLiteral("Arial")});
    m_hintSize = place(new QComboBox(box), QRect(386, 18, 50, 22));
    m_hintSize->setObjectName(QStringLiteral("hintSize"));
    m_hintSize->addItems(TPropertiesPage::sizeItems());
    m_hintStyle = new QButtonGroup(box);
    const struct {
        int id;
        const char* text;
        const char* name;
    } styles[] = {
        {FontStyle::Plain, "N", "Plain"}, {FontStyle::Bold, "B", "Bold"}, {FontStyle::Italic, "I", "Italic"}};
    int x = 8;
    for (const auto& s : styles) {
        auto* b = place(new QToolButton(box), QRect(x, 44, 22, 22));
        b->setObjectName(QStringLiteral("hint") + QLatin1String(s.name));
        b->setText(QString::fromLatin1(s.text));
        b->setToolTip(QString::fromLatin1(s.name));
        b->setAccessibleName(QString::fromLatin1(s.name));
        b->setCheckable(true);
        QFont f = b->font();
        f.setBold(s.id == FontStyle::Bold);
        f.setItalic(s.id == FontStyle::Italic);
        b->setFont(f);
        m_hintStyle->addButton(b, s.id);
        x += 22;
    }
    m_hintStyle->button(FontStyle::Plain)->setChecked(true);
    m_hintTextColor = button(box, QStringLiteral("Fon&t Color"), QRect(84, 42, 86, 25));
    m_hintTextColor->setObjectName(QStringLiteral("hintTextColor"));
    m_hintBkColor = button(box, QStringLiteral("Back&ground Color"), QRect(174, 42, 116, 25));
    m_hintBkColor->setObjectName(QStringLiteral("hintBkColor"));
    m_hintBorderColor = button(box, QStringLiteral("Border C&olor"), QRect(294, 42, 96, 25));
    m_hintBorderColor->setObjectName(QStringLiteral("hintBorderColor"));

    connect(m_hintText, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_filling)
            run(applying([&] { return m_change.textChanged(TPropertyControl::HintText, t); }), 2);
    });
    connect(m_hintFont, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling)
            run(applying([&] { return m_change.choiceChanged(TPropertyControl::HintFont, i); }), 2);
    });
    connect(m_hintSize, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            run(applying([&] {
                    return m_change.choiceChanged(TPropertyControl::HintSize,
                                                  m_hintSize->currentText().toInt());
                }),
                2);
    });
    connect(m_hintStyle, &QButtonGroup::idClicked, this, [this](int id) {
        run(applying([&] { return m_change.choiceChanged(TPropertyControl::HintStyle, id); }), 2);
    });
    wireColor(m_hintTextColor, TPropertyControl::HintTextColor, 2);
    wireColor(m_hintBkColor, TPropertyControl::HintBkColor, 2);
    wireColor(m_hintBorderColor, TPropertyControl::HintBorderColor, 2);

    box = TPropertiesPage::group(page, QStringLiteral("Status Bar Message"), QRect(4, 336, 505, 45),
                                 HelpTopic::StatusMessage);
    m_status = place(new QLineEdit(box), QRect(8, 17, 470, 21));
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setMaxLength(255);
    m_status->setAccessibleName(QStringLiteral("Status Bar Message"));
    connect(m_status, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_filling)
            run(applying([&] { return m_change.textChanged(TPropertyControl::Status, t); }), 2);
    });
}

void TPropertiesWindow::buildLink(QWidget* page)
{
    QGroupBox* box =
        TPropertiesPage::group(page, QStringLiteral("Link"), QRect(4, 264, 505, 65), HelpTopic::ButtonLink);
    place(new QLabel(
              QStringLiteral("Enter the URL which you would like the button to link to when it is clicked"),
              box),
          QRect(8, 18, 470, 15));
    m_link = place(new QLineEdit(box), QRect(8, 37, 250, 21));
    m_link->setObjectName(QStringLiteral("link"));
    m_link->setMaxLength(255);
    m_link->setAccessibleName(QStringLiteral("Link"));
    m_linkBrowse = place(new QToolButton(box), QRect(260, 37, 24, 21));
    m_linkBrowse->setObjectName(QStringLiteral("linkBrowse"));
    m_linkBrowse->setText(QStringLiteral("..."));
    m_linkBrowse->setToolTip(QStringLiteral("Browse for Link"));
    m_targetFrame = place(new QComboBox(box), QRect(368, 37, 110, 22));
    m_targetFrame->setObjectName(QStringLiteral("targetFrame"));
    m_targetFrame->setEditable(true);
    m_targetFrame->setInsertPolicy(QComboBox::NoInsert);
    m_targetFrame->addItems({QStringLiteral("_self"), QStringLiteral("_top"), QStringLiteral("_blank"),
                             QStringLiteral("_parent")});
    m_targetFrame->setEditText(QString());
    label(box, QStringLiteral("Target Frame"), QRect(294, 40, 72, 15), m_targetFrame);

    connect(m_link, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_filling)
            run(applying([&] { return m_change.textChanged(TPropertyControl::Link, t); }), 3);
    });
    connect(m_linkBrowse, &QToolButton::clicked, this, [this] {
        const QString name = TPropertyChange::browseLink();
        if (!name.isEmpty())
            m_link->setText(name);
    });
    connect(m_targetFrame, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!m_filling)
            run(applying([&] { return m_change.textChanged(TPropertyControl::TargetFrame, t); }), 3);
    });
}

void TPropertiesWindow::wireNumber(TSpinEdit* field, TPropertyControl control)
{
    connect(field, &QSpinBox::textChanged, this, [this, control](const QString& text) {
        if (!m_filling)
            run(applying([&] { return m_change.numberChanged(control, text); }), 0);
    });
}

void TPropertiesWindow::wireColor(QPushButton* b, TPropertyControl control, int state)
{
    connect(b, &QPushButton::clicked, this, [this, control, state] {
        run(applying([&] { return m_change.colorPressed(control, state); }), state);
    });
}

void TPropertiesWindow::wirePage(TPropertiesPage* p)
{
    const int s = p->state();
    connect(p, &TPropertiesPage::numberEdited, this, [this, s](TPropertyControl c, const QString& text) {
        run(applying([&] { return m_change.numberChanged(c, text); }), s);
    });
    connect(p, &TPropertiesPage::textEdited, this, [this, s](TPropertyControl c, const QString& text) {
        run(applying([&] { return m_change.textChanged(c, text); }), s);
    });
    connect(p, &TPropertiesPage::checkEdited, this, [this, s](TPropertyControl c, bool on) {
        run(applying([&] { return m_change.checkChanged(c, on); }), s);
    });
    connect(p, &TPropertiesPage::choiceEdited, this, [this, s](TPropertyControl c, int value) {
        run(applying([&] { return m_change.choiceChanged(c, value); }), s);
    });
    connect(p, &TPropertiesPage::colorPressed, this,
            [this, s](TPropertyControl c) { run(applying([&] { return m_change.colorPressed(c, s); }), s); });
    connect(p, &TPropertiesPage::imageBrowseRequested, this,
            [this, s] { run(applying([&] { return m_change.browseImage(); }), s); });
    connect(p, &TPropertiesPage::soundBrowseRequested, this, [this, s] {
        const TPropertyChangeResult r = applying([&] { return m_change.browseSound(s); });
        if (r.written)
            for (int k = 1; k <= 3; ++k)
                if (r.pages[k - 1])
                    m_pages[k - 1]->showSoundName(r.shownName);
        run(r, s);
    });
}

void TPropertiesWindow::run(const TPropertyChangeResult& r, int state)
{
    if (!r.written)
        return;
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
    case TFollowUp::ImageXYEnabled:
        if (state >= 1 && state <= 3)
            m_pages[state - 1]->setImagePositionEnabled(r.value);
        break;
    case TFollowUp::Refill:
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

void TPropertiesWindow::documentChanged(const TChange& change)
{
    if (m_applying)
        return;
    if (change.replaced()) {
        // A new design starts on the "On Load" page with only its state edited.
        hide();
        const bool was = std::exchange(m_filling, true);
        m_applyAll->setChecked(false);
        m_tabs->setCurrentIndex(0);
        m_filling = was;
        return;
    }
    const int reference = m_document.reference();
    if (reference >= 0 && change.touches(reference))
        updatePropertiesWindow();
}

void TPropertiesWindow::updatePropertiesWindow()
{
    const int slot = m_document.reference();
    if (slot < 0)
        return;
    const TTazuPanel* r1 = m_document.panel(1, slot);
    const TTazuPanel* r2 = m_document.panel(2, slot);
    const TTazuPanel* r3 = m_document.panel(3, slot);
    if (!r1 || !r2 || !r3)
        return;
    const bool was = std::exchange(m_filling, true);
    TPropertiesPage::showNumber(m_itemWidth, r1->Width());
    TPropertiesPage::showNumber(m_itemHeight, r1->Height());
    TPropertiesPage::showNumber(m_itemX, r1->Left());
    TPropertiesPage::showNumber(m_itemY, r1->Top());

    m_link->setText(TPropertiesPage::shownText(r1->link()));
    m_targetFrame->setEditText(TPropertiesPage::shownText(r1->frame()));
    m_status->setText(TPropertiesPage::shownText(r2->status()));
    m_hintText->setText(r1->hintText());
    if (r1->hintFont() < m_hintFont->count())
        m_hintFont->setCurrentIndex(r1->hintFont());
    if (const int i = m_hintSize->findText(QString::number(r1->hintSize())); i >= 0)
        m_hintSize->setCurrentIndex(i);
    if (QAbstractButton* b = m_hintStyle->button(r1->hintStyle()))
        b->setChecked(true);

    m_pages[0]->fill(*r1);
    m_pages[1]->fill(*r2);
    m_pages[2]->fill(*r3);
    m_filling = was;
}

void TPropertiesWindow::showPageState(int state)
{
    std::array<bool, 3> states{};
    states[state - 1] = true;
    m_document.setEditStates(states);
}

void TPropertiesWindow::pageChanged(int index)
{
    if (m_filling)
        return;
    updatePropertiesWindow();
    if (m_applyAll->isChecked())
        return;
    showPageState(index + 1);
}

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
    QWidget::showEvent(event);
    TFirstUseHint::showOnce(QString::fromLatin1(ShowedStateHint), HelpTopic::ButtonStates);
}
