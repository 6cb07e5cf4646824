#include "editor/PropertiesWindow.h"

#include "document/TazuForm.h"
#include "editor/FirstUseHint.h"
#include "editor/PreviewWindow.h"
#include "editor/PropertiesPage.h"
#include "editor/SpinEdit.h"
#include "platform/AppGlobals.h"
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

TPropertiesWindow::TPropertiesWindow(TTazuForm& form, TPreviewWindow& preview, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_form(form), m_preview(preview), m_change(form)
{
    setWindowTitle(QStringLiteral("Button Properties"));
    setFixedSize(529, 451);
    // The controls are placed at fixed bounds; a compact font keeps every caption inside them.
    QFont compact = font();
    compact.setPixelSize(11);
    setFont(compact);

    m_tabs = place(new QTabWidget(this), QRect(2, 2, 525, 414));
    m_tabs->setUsesScrollButtons(false);
    const QString titles[3] = {QStringLiteral("On Load"), QStringLiteral("On MouseOver"),
                               QStringLiteral("On Click")};
    for (int s = 1; s <= 3; ++s) {
        m_pages[s - 1] = new TPropertiesPage(s, m_tabs);
        m_tabs->addTab(m_pages[s - 1], titles[s - 1]);
    }
    buildDimensions(m_pages[0]);
    buildHintAndStatus(m_pages[1]);
    buildLink(m_pages[2]);
    for (TPropertiesPage* p : m_pages)
        wirePage(p);

    helpButton = place(new QToolButton(this), QRect(6, 422, 24, 24));
    helpButton->setText(QStringLiteral("?"));
    helpButton->setToolTip(QStringLiteral("Help"));
    connect(helpButton, &QToolButton::clicked, this, [] { showHelpTopic(46); });
    applyAll = place(
        new QCheckBox(QStringLiteral("Apply all changes to \"On Load\", \"On MouseOver\" and \"On Click\""),
                      this),
        QRect(38, 426, 400, 17));
    closeButton = button(this, QStringLiteral("&Close"), QRect(446, 422, 77, 25));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_tabs, &QTabWidget::currentChanged, this, &TPropertiesWindow::PageControl2Change);
    connect(applyAll, &QCheckBox::toggled, this, &TPropertiesWindow::CheckBox3Click);
}

void TPropertiesWindow::buildDimensions(QWidget* page)
{
    QGroupBox* box = TPropertiesPage::group(page, QStringLiteral("Dimensions"), QRect(4, 264, 505, 65), 22);
    place(new QLabel(
              QStringLiteral("Here you can adjust the width, height and position of the selected button(s)."),
              box),
          QRect(8, 18, 470, 15));
    eItemWidth = number(box, 0, 10000, QRect(50, 37, 64, 21));
    label(box, QStringLiteral("Width"), QRect(8, 40, 40, 15), eItemWidth);
    eItemHeight = number(box, 0, 10000, QRect(166, 37, 64, 21));
    label(box, QStringLiteral("Height"), QRect(124, 40, 40, 15), eItemHeight);
    itemXEdit = number(box, -10000, 10000, QRect(258, 37, 64, 21));
    itemXEdit->setToolTip(QStringLiteral("Horizontal position of the button"));
    label(box, QStringLiteral("X:"), QRect(240, 40, 16, 15), itemXEdit);
    itemYEdit = number(box, -10000, 10000, QRect(350, 37, 64, 21));
    itemYEdit->setToolTip(QStringLiteral("Vertical position of the button"));
    label(box, QStringLiteral("Y:"), QRect(332, 40, 16, 15), itemYEdit);
    // Room for "-10000": a shorter limit would cut the bound that the fill shows.
    for (TSpinEdit* field : {itemXEdit, itemYEdit})
        if (auto* edit = field->findChild<QLineEdit*>())
            edit->setMaxLength(6);
    wireNumber(eItemWidth, TPropertyControl::ItemWidth);
    wireNumber(eItemHeight, TPropertyControl::ItemHeight);
    wireNumber(itemXEdit, TPropertyControl::ItemX);
    wireNumber(itemYEdit, TPropertyControl::ItemY);
}

void TPropertiesWindow::buildHintAndStatus(QWidget* page)
{
    QGroupBox* box = TPropertiesPage::group(page, QStringLiteral("Hint"), QRect(4, 262, 505, 71), 42);
    hintEdit = place(new QLineEdit(box), QRect(8, 18, 276, 21));
    hintEdit->setMaxLength(255);
    hintEdit->setAccessibleName(QStringLiteral("Hint"));
    hintFontList = place(new QComboBox(box), QRect(290, 18, 92, 22));
    hintFontList->addItems(
        {QStringLiteral("TimesRoman"), QStringLiteral("Courier"), QStringLiteral("Arial")});
    hintSizeList = place(new QComboBox(box), QRect(386, 18, 50, 22));
    hintSizeList->addItems(TPropertiesPage::sizeItems());
    hintStyleButtons = new QButtonGroup(box);
    const struct {
        int id;
        const char* text;
        const char* name;
    } styles[] = {{0, "N", "Plain"}, {2, "B", "Bold"}, {1, "I", "Italic"}};
    int x = 8;
    for (const auto& s : styles) {
        auto* b = place(new QToolButton(box), QRect(x, 44, 22, 22));
        b->setText(QString::fromLatin1(s.text));
        b->setToolTip(QString::fromLatin1(s.name));
        b->setAccessibleName(QString::fromLatin1(s.name));
        b->setCheckable(true);
        QFont f = b->font();
        f.setBold(s.id == 2);
        f.setItalic(s.id == 1);
        b->setFont(f);
        hintStyleButtons->addButton(b, s.id);
        x += 22;
    }
    hintStyleButtons->button(0)->setChecked(true);
    hintTextColor = button(box, QStringLiteral("Fon&t Color"), QRect(84, 42, 86, 25));
    hintBkColor = button(box, QStringLiteral("Back&ground Color"), QRect(174, 42, 116, 25));
    hintBorderColor = button(box, QStringLiteral("Border C&olor"), QRect(294, 42, 96, 25));

    connect(hintEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { finish(m_change.textChanged(TPropertyControl::HintText, t), 2); });
    connect(hintFontList, &QComboBox::currentIndexChanged, this,
            [this](int i) { finish(m_change.choiceChanged(TPropertyControl::HintFont, i), 2); });
    connect(hintSizeList, &QComboBox::currentIndexChanged, this, [this] {
        finish(m_change.choiceChanged(TPropertyControl::HintSize, hintSizeList->currentText().toInt()), 2);
    });
    connect(hintStyleButtons, &QButtonGroup::idClicked, this,
            [this](int id) { finish(m_change.choiceChanged(TPropertyControl::HintStyle, id), 2); });
    wireColor(hintTextColor, TPropertyControl::HintTextColor, 2);
    wireColor(hintBkColor, TPropertyControl::HintBkColor, 2);
    wireColor(hintBorderColor, TPropertyControl::HintBorderColor, 2);

    box = TPropertiesPage::group(page, QStringLiteral("Status Bar Message"), QRect(4, 336, 505, 45), 43);
    statusEdit = place(new QLineEdit(box), QRect(8, 17, 470, 21));
    statusEdit->setMaxLength(255);
    statusEdit->setAccessibleName(QStringLiteral("Status Bar Message"));
    connect(statusEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { finish(m_change.textChanged(TPropertyControl::Status, t), 2); });
}

void TPropertiesWindow::buildLink(QWidget* page)
{
    QGroupBox* box = TPropertiesPage::group(page, QStringLiteral("Link"), QRect(4, 264, 505, 65), 45);
    place(new QLabel(
              QStringLiteral("Enter the URL which you would like the button to link to when it is clicked"),
              box),
          QRect(8, 18, 470, 15));
    linkEdit = place(new QLineEdit(box), QRect(8, 37, 250, 21));
    linkEdit->setMaxLength(255);
    linkEdit->setAccessibleName(QStringLiteral("Link"));
    linkBrowse = place(new QToolButton(box), QRect(260, 37, 24, 21));
    linkBrowse->setText(QStringLiteral("..."));
    linkBrowse->setToolTip(QStringLiteral("Browse for Link"));
    frameBox = place(new QComboBox(box), QRect(368, 37, 110, 22));
    frameBox->setEditable(true);
    frameBox->setInsertPolicy(QComboBox::NoInsert);
    frameBox->addItems({QStringLiteral("_self"), QStringLiteral("_top"), QStringLiteral("_blank"),
                        QStringLiteral("_parent")});
    frameBox->setEditText(QString());
    label(box, QStringLiteral("Target Frame"), QRect(294, 40, 72, 15), frameBox);

    connect(linkEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { finish(m_change.textChanged(TPropertyControl::Link, t), 3); });
    connect(linkBrowse, &QToolButton::clicked, this, [this] {
        const QString name = TPropertyChange::browseLink();
        if (!name.isEmpty())
            linkEdit->setText(name);
    });
    connect(frameBox, &QComboBox::editTextChanged, this,
            [this](const QString& t) { finish(m_change.textChanged(TPropertyControl::TargetFrame, t), 3); });
}

void TPropertiesWindow::wireNumber(TSpinEdit* field, TPropertyControl control)
{
    connect(field, &QSpinBox::textChanged, this,
            [this, control](const QString& text) { finish(m_change.numberChanged(control, text), 0); });
}

void TPropertiesWindow::wireColor(QPushButton* b, TPropertyControl control, int state)
{
    connect(b, &QPushButton::clicked, this,
            [this, control, state] { finish(m_change.colorPressed(control, state), state); });
}

void TPropertiesWindow::wirePage(TPropertiesPage* p)
{
    using C = TPropertyControl;
    const int s = p->state();
    connect(p->captionEdit, &QPlainTextEdit::textChanged, this, [this, p, s] {
        // The memo shows lines; the document separates them with CR LF.
        const QString text = p->captionEdit->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        finish(m_change.textChanged(C::Caption, text), s);
    });
    connect(p->fontList, &QComboBox::currentIndexChanged, this,
            [this, s](int i) { finish(m_change.choiceChanged(C::FontName, i), s); });
    connect(p->sizeList, &QComboBox::currentIndexChanged, this, [this, p, s] {
        finish(m_change.choiceChanged(C::FontSize, p->sizeList->currentText().toInt()), s);
    });
    connect(p->styleButtons, &QButtonGroup::idClicked, this,
            [this, s](int id) { finish(m_change.choiceChanged(C::FontStyle, id), s); });
    connect(p->alignmentButtons, &QButtonGroup::idClicked, this,
            [this, s](int id) { finish(m_change.choiceChanged(C::FontAlignment, id), s); });
    wireColor(p->fontColor, C::FontColor, s);
    wireColor(p->shadowColor, C::FontShadowColor, s);
    connect(p->useShadow, &QCheckBox::toggled, this,
            [this, s](bool on) { finish(m_change.checkChanged(C::UseShadow, on), s); });

    connect(p->imageEdit, &QLineEdit::textChanged, this,
            [this, s](const QString& t) { finish(m_change.textChanged(C::ImageName, t), s); });
    connect(p->imageBrowse, &QToolButton::clicked, this, [this, s] { finish(m_change.browseImage(), s); });
    connect(p->imageAlignment, &QComboBox::currentIndexChanged, this,
            [this, s](int i) { finish(m_change.choiceChanged(C::ImageAlignment, i), s); });
    wireNumber(p->imageX, C::ImageX);
    wireNumber(p->imageY, C::ImageY);
    wireColor(p->bkColor, C::BkColor, s);
    wireColor(p->fadeColor, C::FadeColor, s);
    connect(p->gradientFill, &QCheckBox::toggled, this,
            [this, s](bool on) { finish(m_change.checkChanged(C::GradientFill, on), s); });
    connect(p->transparent, &QCheckBox::toggled, this,
            [this, s](bool on) { finish(m_change.checkChanged(C::Transparent, on), s); });

    wireNumber(p->borderWidth, C::BorderWidth);
    wireNumber(p->shading, C::BorderShading);
    connect(p->borderStyle, &QComboBox::currentIndexChanged, this,
            [this, s](int i) { finish(m_change.choiceChanged(C::BorderStyle, i), s); });
    wireColor(p->borderColor, C::BorderColor, s);

    connect(p->showHighlight, &QCheckBox::toggled, this,
            [this, s](bool on) { finish(m_change.checkChanged(C::ShowHighlight, on), s); });
    wireColor(p->highlightColor, C::HighlightColor, s);
    connect(p->soundEdit, &QLineEdit::textChanged, this,
            [this, s](const QString& t) { finish(m_change.textChanged(C::SoundName, t), s); });
    connect(p->soundBrowse, &QToolButton::clicked, this, [this, s] {
        const TPropertyChangeResult r = m_change.browseSound(s);
        if (r.written) {
            UpdatingControlsGuard guard;
            for (int k = 1; k <= 3; ++k)
                if (r.pages[k - 1])
                    m_pages[k - 1]->soundEdit->setText(r.shownName);
        }
        finish(r, s);
    });
}

void TPropertiesWindow::finish(const TPropertyChangeResult& r, int state)
{
    if (!r.written)
        return;
    QSet<int> repainted;
    for (const TTazuPanel* p : r.repaint)
        if (!repainted.contains(p->Tag())) {
            repainted.insert(p->Tag());
            m_preview.repaintButton(p->Tag());
        }
    // Moves show at once although they repaint nothing.
    m_preview.syncButtons();

    if (!r.shownName.isEmpty() && r.followUp == TFollowUp::TransparentRule) {
        UpdatingControlsGuard guard;
        for (int k = 1; k <= 3; ++k)
            if (r.pages[k - 1])
                m_pages[k - 1]->imageEdit->setText(r.shownName);
    }
    for (int k = 1; k <= 3; ++k) {
        if (!r.pages[k - 1])
            continue;
        TPropertiesPage* p = m_pages[k - 1];
        switch (r.followUp) {
        case TFollowUp::FadeColorEnabled:
            p->fadeColor->setEnabled(r.value);
            break;
        case TFollowUp::ShadingEnabled:
            p->shading->setEnabled(r.value);
            break;
        case TFollowUp::UseShadow:
            // Runs this page's own rule again when its box differs; the result is the same.
            p->useShadow->setChecked(r.value);
            p->shadowColor->setEnabled(r.value);
            break;
        case TFollowUp::HighlightColorEnabled:
            p->highlightColor->setEnabled(r.value);
            break;
        default:
            break;
        }
    }
    switch (r.followUp) {
    case TFollowUp::ImageXYEnabled:
        if (state >= 1 && state <= 3) {
            m_pages[state - 1]->imageX->setEnabled(r.value);
            m_pages[state - 1]->imageY->setEnabled(r.value);
        }
        break;
    case TFollowUp::Refill:
        updatePropertiesWindow();
        break;
    case TFollowUp::TransparentRule:
        // Unchecking the box runs its own rule, which writes and refills; an unchecked box
        // changes nothing.
        if (m_pages[0]->transparent->isChecked())
            m_pages[0]->transparent->setChecked(false);
        break;
    default:
        break;
    }
}

void TPropertiesWindow::updatePropertiesWindow()
{
    if (m_form.selectionList.isEmpty())
        return;
    const int slot = m_form.selectionList.first().toInt();
    const TTazuPanel* r1 = m_form.panel(1, slot);
    const TTazuPanel* r2 = m_form.panel(2, slot);
    const TTazuPanel* r3 = m_form.panel(3, slot);
    if (!r1 || !r2 || !r3)
        return;
    UpdatingControlsGuard guard;
    TPropertiesPage::showNumber(eItemWidth, r1->Width());
    TPropertiesPage::showNumber(eItemHeight, r1->Height());
    TPropertiesPage::showNumber(itemXEdit, r1->Left());
    TPropertiesPage::showNumber(itemYEdit, r1->Top());

    linkEdit->setText(TPropertiesPage::shownText(r1->link()));
    frameBox->setEditText(TPropertiesPage::shownText(r1->frame()));
    statusEdit->setText(TPropertiesPage::shownText(r2->status()));
    hintEdit->setText(r1->hintText());
    if (r1->hintFont() < hintFontList->count())
        hintFontList->setCurrentIndex(r1->hintFont());
    if (const int i = hintSizeList->findText(QString::number(r1->hintSize())); i >= 0)
        hintSizeList->setCurrentIndex(i);
    if (QAbstractButton* b = hintStyleButtons->button(r1->hintStyle()))
        b->setChecked(true);

    m_pages[0]->fill(*r1);
    m_pages[1]->fill(*r2);
    m_pages[2]->fill(*r3);
}

void TPropertiesWindow::showPageState(int state)
{
    std::array<bool, 3> states{};
    states[state - 1] = true;
    m_form.setEditStates(states);
    m_preview.syncButtons();
}

void TPropertiesWindow::PageControl2Change(int index)
{
    updatePropertiesWindow();
    if (applyAll->isChecked())
        return;
    showPageState(index + 1);
}

void TPropertiesWindow::CheckBox3Click(bool checked)
{
    if (updatingControls)
        return;
    if (checked) {
        m_form.setEditStates({true, true, true});
        m_preview.syncButtons();
    } else {
        PageControl2Change(m_tabs->currentIndex());
    }
    updatePropertiesWindow();
}

void TPropertiesWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TFirstUseHint::showOnce(QString::fromLatin1(ShowedStateHint), 46);
}
