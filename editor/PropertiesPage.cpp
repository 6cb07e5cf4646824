#include "editor/PropertiesPage.h"

#include "document/TazuPanel.h"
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
#include <QToolButton>
#include <algorithm>
#include <limits>

namespace {

template <typename W> W* place(W* widget, const QRect& bounds)
{
    widget->setGeometry(bounds);
    return widget;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& bounds, QWidget* buddy = nullptr)
{
    auto* l = place(new QLabel(text, parent), bounds);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QPushButton* button(QWidget* parent, const QString& text, const QRect& bounds, const QString& hint = {})
{
    auto* b = place(new QPushButton(text, parent), bounds);
    b->setToolTip(hint);
    return b;
}

QToolButton* toggle(QWidget* parent, QButtonGroup* group, int id, const QString& text, const QString& hint,
                    const QRect& bounds)
{
    auto* b = place(new QToolButton(parent), bounds);
    b->setText(text);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setCheckable(true);
    b->setAutoRaise(false);
    group->addButton(b, id);
    return b;
}

TSpinEdit* number(QWidget* parent, int minimum, int maximum, const QRect& bounds, const QString& hint = {})
{
    auto* field = place(new TSpinEdit(parent), bounds);
    field->setLimits(minimum, maximum);
    field->setToolTip(hint);
    return field;
}

} // namespace

TPropertiesPage::TPropertiesPage(int state, QWidget* parent) : QWidget(parent), m_state(state)
{
    buildText();
    buildBackground();
    buildBorder();
    buildHighlightAndSound();
}

QGroupBox* TPropertiesPage::group(QWidget* parent, const QString& title, const QRect& bounds, int helpTopic)
{
    auto* box = place(new QGroupBox(title, parent), bounds);
    auto* help = place(new QToolButton(box), QRect(bounds.width() - 19, 2, 16, 16));
    help->setText(QStringLiteral("?"));
    help->setToolTip(QStringLiteral("Help"));
    help->setFocusPolicy(Qt::NoFocus);
    help->setProperty("helpTopic", helpTopic);
    QObject::connect(help, &QToolButton::clicked, box, [helpTopic] { showHelpTopic(helpTopic); });
    return box;
}

void TPropertiesPage::showNumber(TSpinEdit* field, int value)
{
    field->setValue(std::clamp(value, field->minimumLimit(), field->maximumLimit()));
}

QString TPropertiesPage::shownText(const QString& text)
{
    // Building the fragment turns an empty text into one blank; such a field shows it empty.
    return text == QLatin1String(" ") ? QString() : text;
}

QStringList TPropertiesPage::sizeItems()
{
    return {QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
            QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
            QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"),
            QStringLiteral("48"), QStringLiteral("72")};
}

void TPropertiesPage::buildText()
{
    QGroupBox* box = group(this, QStringLiteral("Text"), QRect(4, 0, 505, 81), 41);
    captionEdit = place(new QPlainTextEdit(box), QRect(8, 18, 180, 56));
    captionEdit->setTabChangesFocus(true);
    captionEdit->setAccessibleName(QStringLiteral("Button text"));
    fontList = place(new QComboBox(box), QRect(194, 18, 92, 22));
    fontList->addItems({QStringLiteral("TimesRoman"), QStringLiteral("Courier"), QStringLiteral("Arial")});
    sizeList = place(new QComboBox(box), QRect(290, 18, 50, 22));
    sizeList->addItems(sizeItems());
    styleButtons = new QButtonGroup(box);
    toggle(box, styleButtons, 0, QStringLiteral("N"), QStringLiteral("Plain"), QRect(346, 18, 22, 22))
        ->setChecked(true);
    auto* bold =
        toggle(box, styleButtons, 2, QStringLiteral("B"), QStringLiteral("Bold"), QRect(368, 18, 22, 22));
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    auto* italic =
        toggle(box, styleButtons, 1, QStringLiteral("I"), QStringLiteral("Italic"), QRect(390, 18, 22, 22));
    f = italic->font();
    f.setItalic(true);
    italic->setFont(f);
    alignmentButtons = new QButtonGroup(box);
    toggle(box, alignmentButtons, 1, QStringLiteral("L"), QStringLiteral("Left"), QRect(418, 18, 22, 22));
    toggle(box, alignmentButtons, 2, QStringLiteral("C"), QStringLiteral("Center"), QRect(440, 18, 22, 22))
        ->setChecked(true);
    toggle(box, alignmentButtons, 3, QStringLiteral("R"), QStringLiteral("Right"), QRect(462, 18, 22, 22));
    fontColor = button(box, QStringLiteral("Fo&nt Color"), QRect(194, 48, 84, 25));
    shadowColor = button(box, QStringLiteral("Font &Shadow Color"), QRect(282, 48, 116, 25));
    useShadow = place(new QCheckBox(QStringLiteral("Use Shadow"), box), QRect(404, 52, 90, 17));
}

void TPropertiesPage::buildBackground()
{
    QGroupBox* box = group(this, QStringLiteral("Background"), QRect(4, 84, 505, 77), 50);
    auto* imageLabel = label(box, QStringLiteral("Button Image"), QRect(8, 21, 72, 15));
    imageEdit = place(new QLineEdit(box), QRect(82, 18, 196, 21));
    imageEdit->setToolTip(QStringLiteral("Background Image for this Applet"));
    imageLabel->setBuddy(imageEdit);
    imageBrowse = place(new QToolButton(box), QRect(280, 18, 24, 21));
    imageBrowse->setText(QStringLiteral("..."));
    imageBrowse->setToolTip(QStringLiteral("Browse for Background Image"));
    auto* alignLabel = label(box, QStringLiteral("Alignment"), QRect(312, 21, 56, 15));
    imageAlignment = place(new QComboBox(box), QRect(370, 18, 100, 22));
    imageAlignment->addItems({QStringLiteral("Free"), QStringLiteral("Center"), QStringLiteral("Left"),
                              QStringLiteral("Right"), QStringLiteral("Tile"), QStringLiteral("Resize")});
    imageAlignment->setToolTip(QStringLiteral("Image Alignment"));
    alignLabel->setBuddy(imageAlignment);
    // No range of their own: the fields take what the 16-bit properties hold.
    constexpr int lo = std::numeric_limits<qint16>::min();
    constexpr int hi = std::numeric_limits<qint16>::max();
    auto* xLabel = label(box, QStringLiteral("X:"), QRect(8, 50, 14, 15));
    imageX = number(box, lo, hi, QRect(24, 47, 48, 21), QStringLiteral("Horizontal Image Position"));
    xLabel->setBuddy(imageX);
    auto* yLabel = label(box, QStringLiteral("Y:"), QRect(76, 50, 14, 15));
    imageY = number(box, lo, hi, QRect(90, 47, 48, 21), QStringLiteral("Vertical Image Position"));
    yLabel->setBuddy(imageY);
    imageX->setEnabled(false);
    imageY->setEnabled(false);
    bkColor = button(box, QStringLiteral("&Background Color"), QRect(144, 45, 106, 25),
                     QStringLiteral("Button background color"));
    fadeColor = button(box, QStringLiteral("&Fade Color"), QRect(254, 45, 72, 25),
                       QStringLiteral("Button fade color"));
    gradientFill = place(new QCheckBox(QStringLiteral("Gradient Fill"), box), QRect(332, 49, 86, 17));
    gradientFill->setToolTip(QStringLiteral("Turns Background Fade Color on or off"));
    transparent = place(new QCheckBox(QStringLiteral("Transparent"), box), QRect(420, 49, 84, 17));
}

void TPropertiesPage::buildBorder()
{
    QGroupBox* box = group(this, QStringLiteral("Border"), QRect(4, 164, 505, 49), 40);
    auto* widthLabel = label(box, QStringLiteral("Border Width"), QRect(8, 22, 70, 15));
    borderWidth =
        number(box, 0, 1000, QRect(80, 19, 56, 21), QStringLiteral("Width of the button Border in Pixels"));
    widthLabel->setBuddy(borderWidth);
    auto* shadingLabel = label(box, QStringLiteral("Shading"), QRect(144, 22, 46, 15));
    shading = number(box, 0, 1000, QRect(192, 19, 56, 21),
                     QStringLiteral("How Fast the Border Color Gets Lighter or Darker"));
    shadingLabel->setBuddy(shading);
    shading->setEnabled(false);
    auto* styleLabel = label(box, QStringLiteral("Style"), QRect(256, 22, 30, 15));
    borderStyle = place(new QComboBox(box), QRect(288, 19, 110, 22));
    borderStyle->addItems({QStringLiteral("Raised Frame"), QStringLiteral("Lowered Frame"),
                           QStringLiteral("Raised Bevel"), QStringLiteral("Lowered Bevel"),
                           QStringLiteral("Raised Bump"), QStringLiteral("Lowered Bump")});
    borderStyle->setToolTip(QStringLiteral("Border Style"));
    styleLabel->setBuddy(borderStyle);
    borderColor =
        button(box, QStringLiteral("Colo&r"), QRect(404, 17, 76, 25), QStringLiteral("Border Color"));
}

void TPropertiesPage::buildHighlightAndSound()
{
    QGroupBox* box = group(this, QStringLiteral("Highlight Box"), QRect(4, 216, 248, 45), 49);
    showHighlight = place(new QCheckBox(QStringLiteral("Show Highlight Box"), box), QRect(8, 20, 128, 17));
    highlightColor = button(box, QStringLiteral("Color"), QRect(140, 15, 76, 25));
    box = group(this, QStringLiteral("Sound"), QRect(259, 216, 250, 45), 44);
    soundEdit = place(new QLineEdit(box), QRect(8, 17, 192, 21));
    soundEdit->setMaxLength(255);
    soundEdit->setAccessibleName(QStringLiteral("Sound"));
    soundBrowse = place(new QToolButton(box), QRect(202, 17, 24, 21));
    soundBrowse->setText(QStringLiteral("..."));
    soundBrowse->setToolTip(QStringLiteral("Browse for Sound"));
}

void TPropertiesPage::fill(const TTazuPanel& p)
{
    captionEdit->setPlainText(QString(p.Caption()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    if (p.fontName() < fontList->count())
        fontList->setCurrentIndex(p.fontName());
    if (const int i = sizeList->findText(QString::number(p.fontSize())); i >= 0)
        sizeList->setCurrentIndex(i);
    if (QAbstractButton* b = styleButtons->button(p.fontStyle()))
        b->setChecked(true);
    if (QAbstractButton* b = alignmentButtons->button(p.fontAlignment()))
        b->setChecked(true);
    useShadow->setChecked(p.fontShadow());
    shadowColor->setEnabled(p.fontShadow());
    imageEdit->setText(shownText(p.imageName()));
    if (p.imageStyle() < imageAlignment->count())
        imageAlignment->setCurrentIndex(p.imageStyle());
    showNumber(imageX, p.imageX());
    showNumber(imageY, p.imageY());
    showHighlight->setChecked(p.showHighlight());
    highlightColor->setEnabled(p.showHighlight());
    soundEdit->setText(p.soundName());
    showNumber(borderWidth, p.borderWidth());
    showNumber(shading, p.borderShading());
    if (p.borderStyle() >= 1 && p.borderStyle() <= 3)
        borderStyle->setCurrentIndex((p.borderStyle() - 1) * 2 + (p.raised() ? 0 : 1));
    shading->setEnabled(p.borderStyle() > 2);
    fillBackgroundSwitches(p);
    enableImagePosition();
}

void TPropertiesPage::fillBackgroundSwitches(const TTazuPanel& p)
{
    transparent->setChecked(p.transparentBk());
    if (p.transparentBk()) {
        bkColor->setEnabled(false);
        gradientFill->setEnabled(false);
        fadeColor->setEnabled(false);
        gradientFill->setChecked(false);
    } else {
        bkColor->setEnabled(true);
        gradientFill->setEnabled(true);
        gradientFill->setChecked(p.fade());
        fadeColor->setEnabled(p.fade());
    }
}

void TPropertiesPage::enableImagePosition()
{
    const bool free = imageAlignment->currentIndex() == 0;
    imageX->setEnabled(free);
    imageY->setEnabled(free);
}
