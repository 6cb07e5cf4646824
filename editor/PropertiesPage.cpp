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
#include <utility>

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
    wire();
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
    QGroupBox* box = group(this, QStringLiteral("Text"), QRect(4, 0, 505, 81), HelpTopic::ButtonText);
    m_caption = place(new QPlainTextEdit(box), QRect(8, 18, 180, 56));
    m_caption->setTabChangesFocus(true);
    m_caption->setAccessibleName(QStringLiteral("Button text"));
    m_fontList = place(new QComboBox(box), QRect(194, 18, 92, 22));
    m_fontList->addItems({QStringLiteral("TimesRoman"), QStringLiteral("Courier"), QStringLiteral("Arial")});
    m_sizeList = place(new QComboBox(box), QRect(290, 18, 50, 22));
    m_sizeList->addItems(sizeItems());
    m_styleButtons = new QButtonGroup(box);
    auto* plain =
        toggle(box, m_styleButtons, 0, QStringLiteral("N"), QStringLiteral("Plain"), QRect(346, 18, 22, 22));
    plain->setChecked(true);
    plain->setObjectName(QStringLiteral("plain"));
    auto* bold =
        toggle(box, m_styleButtons, 2, QStringLiteral("B"), QStringLiteral("Bold"), QRect(368, 18, 22, 22));
    bold->setObjectName(QStringLiteral("bold"));
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    auto* italic =
        toggle(box, m_styleButtons, 1, QStringLiteral("I"), QStringLiteral("Italic"), QRect(390, 18, 22, 22));
    italic->setObjectName(QStringLiteral("italic"));
    f = italic->font();
    f.setItalic(true);
    italic->setFont(f);
    m_alignmentButtons = new QButtonGroup(box);
    toggle(box, m_alignmentButtons, TextAlignment::Left, QStringLiteral("L"), QStringLiteral("Left"),
           QRect(418, 18, 22, 22))
        ->setObjectName(QStringLiteral("alignLeft"));
    auto* centre = toggle(box, m_alignmentButtons, TextAlignment::Center, QStringLiteral("C"),
                          QStringLiteral("Center"), QRect(440, 18, 22, 22));
    centre->setChecked(true);
    centre->setObjectName(QStringLiteral("alignCenter"));
    toggle(box, m_alignmentButtons, TextAlignment::Right, QStringLiteral("R"), QStringLiteral("Right"),
           QRect(462, 18, 22, 22))
        ->setObjectName(QStringLiteral("alignRight"));
    m_fontColor = button(box, QStringLiteral("Fo&nt Color"), QRect(194, 48, 84, 25));
    m_shadowColor = button(box, QStringLiteral("Font &Shadow Color"), QRect(282, 48, 116, 25));
    m_useShadow = place(new QCheckBox(QStringLiteral("Use Shadow"), box), QRect(404, 52, 90, 17));
}

void TPropertiesPage::buildBackground()
{
    QGroupBox* box =
        group(this, QStringLiteral("Background"), QRect(4, 84, 505, 77), HelpTopic::ButtonBackground);
    auto* imageLabel = label(box, QStringLiteral("Button Image"), QRect(8, 21, 72, 15));
    m_imageName = place(new QLineEdit(box), QRect(82, 18, 196, 21));
    m_imageName->setToolTip(QStringLiteral("Background Image for this Applet"));
    imageLabel->setBuddy(m_imageName);
    m_imageBrowse = place(new QToolButton(box), QRect(280, 18, 24, 21));
    m_imageBrowse->setText(QStringLiteral("..."));
    m_imageBrowse->setToolTip(QStringLiteral("Browse for Background Image"));
    auto* alignLabel = label(box, QStringLiteral("Alignment"), QRect(312, 21, 56, 15));
    m_imageAlignment = place(new QComboBox(box), QRect(370, 18, 100, 22));
    m_imageAlignment->addItems({QStringLiteral("Free"), QStringLiteral("Center"), QStringLiteral("Left"),
                                QStringLiteral("Right"), QStringLiteral("Tile"), QStringLiteral("Resize")});
    m_imageAlignment->setToolTip(QStringLiteral("Image Alignment"));
    alignLabel->setBuddy(m_imageAlignment);
    // No range of their own: the fields take what the 16-bit properties hold.
    constexpr int lo = std::numeric_limits<qint16>::min();
    constexpr int hi = std::numeric_limits<qint16>::max();
    auto* xLabel = label(box, QStringLiteral("X:"), QRect(8, 50, 14, 15));
    m_imageX = number(box, lo, hi, QRect(24, 47, 48, 21), QStringLiteral("Horizontal Image Position"));
    xLabel->setBuddy(m_imageX);
    auto* yLabel = label(box, QStringLiteral("Y:"), QRect(76, 50, 14, 15));
    m_imageY = number(box, lo, hi, QRect(90, 47, 48, 21), QStringLiteral("Vertical Image Position"));
    yLabel->setBuddy(m_imageY);
    m_imageX->setEnabled(false);
    m_imageY->setEnabled(false);
    m_bkColor = button(box, QStringLiteral("&Background Color"), QRect(144, 45, 106, 25),
                       QStringLiteral("Button background color"));
    m_fadeColor = button(box, QStringLiteral("&Fade Color"), QRect(254, 45, 72, 25),
                         QStringLiteral("Button fade color"));
    m_gradientFill = place(new QCheckBox(QStringLiteral("Gradient Fill"), box), QRect(332, 49, 86, 17));
    m_gradientFill->setToolTip(QStringLiteral("Turns Background Fade Color on or off"));
    m_transparent = place(new QCheckBox(QStringLiteral("Transparent"), box), QRect(420, 49, 84, 17));
}

void TPropertiesPage::buildBorder()
{
    QGroupBox* box = group(this, QStringLiteral("Border"), QRect(4, 164, 505, 49), HelpTopic::ButtonBorder);
    auto* widthLabel = label(box, QStringLiteral("Border Width"), QRect(8, 22, 70, 15));
    m_borderWidth =
        number(box, 0, 1000, QRect(80, 19, 56, 21), QStringLiteral("Width of the button Border in Pixels"));
    widthLabel->setBuddy(m_borderWidth);
    auto* shadingLabel = label(box, QStringLiteral("Shading"), QRect(144, 22, 46, 15));
    m_shading = number(box, 0, 1000, QRect(192, 19, 56, 21),
                       QStringLiteral("How Fast the Border Color Gets Lighter or Darker"));
    shadingLabel->setBuddy(m_shading);
    m_shading->setEnabled(false);
    auto* styleLabel = label(box, QStringLiteral("Style"), QRect(256, 22, 30, 15));
    m_borderStyle = place(new QComboBox(box), QRect(288, 19, 110, 22));
    m_borderStyle->addItems({QStringLiteral("Raised Frame"), QStringLiteral("Lowered Frame"),
                             QStringLiteral("Raised Bevel"), QStringLiteral("Lowered Bevel"),
                             QStringLiteral("Raised Bump"), QStringLiteral("Lowered Bump")});
    m_borderStyle->setToolTip(QStringLiteral("Border Style"));
    styleLabel->setBuddy(m_borderStyle);
    m_borderColor =
        button(box, QStringLiteral("Colo&r"), QRect(404, 17, 76, 25), QStringLiteral("Border Color"));
}

void TPropertiesPage::buildHighlightAndSound()
{
    QGroupBox* box =
        group(this, QStringLiteral("Highlight Box"), QRect(4, 216, 248, 45), HelpTopic::HighlightBox);
    m_showHighlight = place(new QCheckBox(QStringLiteral("Show Highlight Box"), box), QRect(8, 20, 128, 17));
    m_highlightColor = button(box, QStringLiteral("Color"), QRect(140, 15, 76, 25));
    box = group(this, QStringLiteral("Sound"), QRect(259, 216, 250, 45), HelpTopic::ButtonSound);
    m_sound = place(new QLineEdit(box), QRect(8, 17, 192, 21));
    m_sound->setMaxLength(255);
    m_sound->setAccessibleName(QStringLiteral("Sound"));
    m_soundBrowse = place(new QToolButton(box), QRect(202, 17, 24, 21));
    m_soundBrowse->setText(QStringLiteral("..."));
    m_soundBrowse->setToolTip(QStringLiteral("Browse for Sound"));
}

void TPropertiesPage::wire()
{
    using C = TPropertyControl;
    const std::pair<QWidget*, const char*> names[] = {
        {m_caption, "caption"},
        {m_fontList, "fontName"},
        {m_sizeList, "fontSize"},
        {m_fontColor, "fontColor"},
        {m_shadowColor, "shadowColor"},
        {m_useShadow, "useShadow"},
        {m_imageName, "imageName"},
        {m_imageBrowse, "imageBrowse"},
        {m_imageAlignment, "imageAlignment"},
        {m_imageX, "imageX"},
        {m_imageY, "imageY"},
        {m_bkColor, "bkColor"},
        {m_fadeColor, "fadeColor"},
        {m_gradientFill, "gradientFill"},
        {m_transparent, "transparent"},
        {m_borderWidth, "borderWidth"},
        {m_shading, "shading"},
        {m_borderStyle, "borderStyle"},
        {m_borderColor, "borderColor"},
        {m_showHighlight, "showHighlight"},
        {m_highlightColor, "highlightColor"},
        {m_sound, "sound"},
        {m_soundBrowse, "soundBrowse"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    auto text = [this](C c, const QString& t) {
        if (!m_filling)
            emit textEdited(c, t);
    };
    auto check = [this](C c, bool on) {
        if (!m_filling)
            emit checkEdited(c, on);
    };
    auto choice = [this](C c, int v) {
        if (!m_filling)
            emit choiceEdited(c, v);
    };
    auto number = [this](TSpinEdit* field, C c) {
        connect(field, &QSpinBox::textChanged, this, [this, c](const QString& t) {
            if (!m_filling)
                emit numberEdited(c, t);
        });
    };
    auto color = [this](QPushButton* b, C c) {
        connect(b, &QPushButton::clicked, this, [this, c] { emit colorPressed(c); });
    };

    connect(m_caption, &QPlainTextEdit::textChanged, this, [this, text] {
        // The memo shows lines; the document separates them with CR LF.
        text(C::Caption, m_caption->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    });
    connect(m_fontList, &QComboBox::currentIndexChanged, this, [choice](int i) { choice(C::FontName, i); });
    connect(m_sizeList, &QComboBox::currentIndexChanged, this,
            [this, choice] { choice(C::FontSize, m_sizeList->currentText().toInt()); });
    // The toggles report clicks only, never a fill.
    connect(m_styleButtons, &QButtonGroup::idClicked, this,
            [this](int id) { emit choiceEdited(C::FontStyle, id); });
    connect(m_alignmentButtons, &QButtonGroup::idClicked, this,
            [this](int id) { emit choiceEdited(C::FontAlignment, id); });
    color(m_fontColor, C::FontColor);
    color(m_shadowColor, C::FontShadowColor);
    connect(m_useShadow, &QCheckBox::toggled, this, [check](bool on) { check(C::UseShadow, on); });

    connect(m_imageName, &QLineEdit::textChanged, this, [text](const QString& t) { text(C::ImageName, t); });
    connect(m_imageBrowse, &QToolButton::clicked, this, &TPropertiesPage::imageBrowseRequested);
    connect(m_imageAlignment, &QComboBox::currentIndexChanged, this,
            [choice](int i) { choice(C::ImageAlignment, i); });
    number(m_imageX, C::ImageX);
    number(m_imageY, C::ImageY);
    color(m_bkColor, C::BkColor);
    color(m_fadeColor, C::FadeColor);
    connect(m_gradientFill, &QCheckBox::toggled, this, [check](bool on) { check(C::GradientFill, on); });
    connect(m_transparent, &QCheckBox::toggled, this, [check](bool on) { check(C::Transparent, on); });

    number(m_borderWidth, C::BorderWidth);
    number(m_shading, C::BorderShading);
    connect(m_borderStyle, &QComboBox::currentIndexChanged, this,
            [choice](int i) { choice(C::BorderStyle, i); });
    color(m_borderColor, C::BorderColor);

    connect(m_showHighlight, &QCheckBox::toggled, this, [check](bool on) { check(C::ShowHighlight, on); });
    color(m_highlightColor, C::HighlightColor);
    connect(m_sound, &QLineEdit::textChanged, this, [text](const QString& t) { text(C::SoundName, t); });
    connect(m_soundBrowse, &QToolButton::clicked, this, &TPropertiesPage::soundBrowseRequested);
}

void TPropertiesPage::fill(const TTazuPanel& p)
{
    const bool wasFilling = std::exchange(m_filling, true);
    m_caption->setPlainText(QString(p.Caption()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    if (p.fontName() < m_fontList->count())
        m_fontList->setCurrentIndex(p.fontName());
    if (const int i = m_sizeList->findText(QString::number(p.fontSize())); i >= 0)
        m_sizeList->setCurrentIndex(i);
    if (QAbstractButton* b = m_styleButtons->button(p.fontStyle()))
        b->setChecked(true);
    if (QAbstractButton* b = m_alignmentButtons->button(p.fontAlignment()))
        b->setChecked(true);
    m_useShadow->setChecked(p.fontShadow());
    m_shadowColor->setEnabled(p.fontShadow());
    m_imageName->setText(shownText(p.imageName()));
    if (p.imageStyle() < m_imageAlignment->count())
        m_imageAlignment->setCurrentIndex(p.imageStyle());
    showNumber(m_imageX, p.imageX());
    showNumber(m_imageY, p.imageY());
    m_showHighlight->setChecked(p.showHighlight());
    m_highlightColor->setEnabled(p.showHighlight());
    m_sound->setText(p.soundName());
    showNumber(m_borderWidth, p.borderWidth());
    showNumber(m_shading, p.borderShading());
    if (p.borderStyle() >= BorderKind::Frame && p.borderStyle() <= BorderKind::Bump)
        m_borderStyle->setCurrentIndex(borderStyleIndex(p.borderStyle(), p.raised()));
    m_shading->setEnabled(p.borderStyle() == BorderKind::Bump);
    fillBackgroundSwitches(p);
    setImagePositionEnabled(m_imageAlignment->currentIndex() == ImagePlacement::Free);
    m_filling = wasFilling;
}

void TPropertiesPage::fillBackgroundSwitches(const TTazuPanel& p)
{
    m_transparent->setChecked(p.transparentBk());
    if (p.transparentBk()) {
        m_bkColor->setEnabled(false);
        m_gradientFill->setEnabled(false);
        m_fadeColor->setEnabled(false);
        m_gradientFill->setChecked(false);
    } else {
        m_bkColor->setEnabled(true);
        m_gradientFill->setEnabled(true);
        m_gradientFill->setChecked(p.fade());
        m_fadeColor->setEnabled(p.fade());
    }
}

void TPropertiesPage::setFadeColorEnabled(bool enabled)
{
    m_fadeColor->setEnabled(enabled);
}

void TPropertiesPage::setShadingEnabled(bool enabled)
{
    m_shading->setEnabled(enabled);
}

void TPropertiesPage::showUseShadow(bool on)
{
    // Another page's box follows without running its rule again: the write already reached the
    // states of every edited page.
    const bool wasFilling = std::exchange(m_filling, true);
    m_useShadow->setChecked(on);
    m_shadowColor->setEnabled(on);
    m_filling = wasFilling;
}

void TPropertiesPage::setHighlightColorEnabled(bool enabled)
{
    m_highlightColor->setEnabled(enabled);
}

void TPropertiesPage::setImagePositionEnabled(bool enabled)
{
    m_imageX->setEnabled(enabled);
    m_imageY->setEnabled(enabled);
}

void TPropertiesPage::showImageName(const QString& name)
{
    const bool wasFilling = std::exchange(m_filling, true);
    m_imageName->setText(name);
    m_filling = wasFilling;
}

void TPropertiesPage::showSoundName(const QString& name)
{
    const bool wasFilling = std::exchange(m_filling, true);
    m_sound->setText(name);
    m_filling = wasFilling;
}

void TPropertiesPage::uncheckTransparent()
{
    if (m_transparent->isChecked())
        m_transparent->setChecked(false);
}
