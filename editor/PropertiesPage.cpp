/*
 * Builds the property page for one button state: text, background, border, and highlight-and-sound
 * groups, stacked above a stretch. wire gives every control an object name and connects it to a
 * signal carrying its TPropertyControl, so the owner applies the edits. fill shows the selected
 * panels through MixedValues, marking values that differ. m_filling is raised while the page
 * writes to its own controls, and the text, check, list and number handlers send nothing while it
 * is set, so showing values does not come back as edits. showFileProblems checks the first panel's
 * image and sound files and keeps each result until the file's name, size or time changes.
 */
#include "editor/PropertiesPage.h"

#include "document/Codes.h"
#include "document/TazuPanel.h"
#include "editor/HelpGroup.h"
#include "editor/MixedValues.h"
#include "editor/RenderBridge.h"
#include "editor/SpinEdit.h"
#include "platform/Help.h"
#include "publish/SoundFileCheck.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <utility>

namespace {

// A line under a control that says why its file cannot be used; hidden while there is nothing to say.
QLabel* problemLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    label->setPalette(palette);
    // Starts hidden; showFileProblems shows it only while it has text.
    label->hide();
    return label;
}

} // namespace

namespace {

QLabel* label(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

QPushButton* button(const QString& text, const QString& hint = {})
{
    auto* b = new QPushButton(text);
    b->setToolTip(hint);
    return b;
}

QToolButton* toggle(QButtonGroup* group, int id, const QString& text, const QString& hint)
{
    auto* b = new QToolButton;
    b->setText(text);
    b->setToolTip(hint);
    // The tooltip is also the accessible name, since the visible text is a single letter.
    b->setAccessibleName(hint);
    b->setCheckable(true);
    // The id is the enum value, which idClicked reports and showToggles matches.
    group->addButton(b, id);
    return b;
}

TSpinEdit* number(int minimum, int maximum, const QString& hint = {})
{
    auto* field = new TSpinEdit;
    field->setLimits(minimum, maximum);
    field->setToolTip(hint);
    return field;
}

QToolButton* browseButton(const QString& hint)
{
    auto* b = new QToolButton;
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    return b;
}

} // namespace

// The groups are built first, because wire connects controls that they create.
TPropertiesPage::TPropertiesPage(int state, QWidget* parent) : QWidget(parent), m_state(state)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->addWidget(buildText());
    m_layout->addWidget(buildBackground());
    m_layout->addWidget(buildBorder());
    m_layout->addWidget(buildHighlightAndSound());
    m_layout->addStretch();
    wire();
}

void TPropertiesPage::addGroup(QWidget* group)
{
    // Inserts before the final stretch so the group stays above it: with four groups and the
    // stretch, count is 5 and the group goes to index 4.
    m_layout->insertWidget(m_layout->count() - 1, group);
}

QStringList TPropertiesPage::sizeItems()
{
    // Font sizes as text: fill finds the item by its text, and wire sends the picked text as a
    // number.
    return {QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
            QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
            QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"),
            QStringLiteral("48"), QStringLiteral("72")};
}

QWidget* TPropertiesPage::buildText()
{
    auto* box = new THelpGroup(QStringLiteral("Text"), HelpTopic::ButtonText, this);
    m_caption = new QPlainTextEdit(box);
    m_caption->setTabChangesFocus(true);
    m_caption->setAccessibleName(QStringLiteral("Button text"));
    // Three lines of the memo's font plus 12 pixels.
    m_caption->setFixedHeight(m_caption->fontMetrics().lineSpacing() * 3 + 12);
    m_fontList = new QComboBox(box);
    // The order is the index sent for FontName, since that list is written and shown by index.
    m_fontList->addItems({QStringLiteral("TimesRoman"), QStringLiteral("Courier"), QStringLiteral("Arial")});
    m_sizeList = new QComboBox(box);
    m_sizeList->addItems(sizeItems());
    m_styleButtons = new QButtonGroup(box);
    auto* plain = toggle(m_styleButtons, FontStyle::Plain, QStringLiteral("N"), QStringLiteral("Plain"));
    // Plain and Center are checked before any fill.
    plain->setChecked(true);
    plain->setObjectName(QStringLiteral("plain"));
    auto* bold = toggle(m_styleButtons, FontStyle::Bold, QStringLiteral("B"), QStringLiteral("Bold"));
    bold->setObjectName(QStringLiteral("bold"));
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    auto* italic = toggle(m_styleButtons, FontStyle::Italic, QStringLiteral("I"), QStringLiteral("Italic"));
    italic->setObjectName(QStringLiteral("italic"));
    f = italic->font();
    f.setItalic(true);
    italic->setFont(f);
    m_alignmentButtons = new QButtonGroup(box);
    auto* left = toggle(m_alignmentButtons, TextAlignment::Left, QStringLiteral("L"), QStringLiteral("Left"));
    left->setObjectName(QStringLiteral("alignLeft"));
    auto* centre =
        toggle(m_alignmentButtons, TextAlignment::Center, QStringLiteral("C"), QStringLiteral("Center"));
    centre->setChecked(true);
    centre->setObjectName(QStringLiteral("alignCenter"));
    auto* right =
        toggle(m_alignmentButtons, TextAlignment::Right, QStringLiteral("R"), QStringLiteral("Right"));
    right->setObjectName(QStringLiteral("alignRight"));
    m_fontColor = button(QStringLiteral("Fo&nt Color"));
    m_shadowColor = button(QStringLiteral("Font &Shadow Color"));
    m_useShadow = new QCheckBox(QStringLiteral("Use Shadow"), box);

    auto* first = new QHBoxLayout;
    first->addWidget(m_fontList);
    first->addWidget(m_sizeList);
    first->addSpacing(6);
    for (QWidget* w :
         {static_cast<QWidget*>(plain), static_cast<QWidget*>(bold), static_cast<QWidget*>(italic)})
        first->addWidget(w);
    first->addSpacing(6);
    for (QWidget* w :
         {static_cast<QWidget*>(left), static_cast<QWidget*>(centre), static_cast<QWidget*>(right)})
        first->addWidget(w);
    first->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(m_fontColor);
    second->addWidget(m_shadowColor);
    second->addWidget(m_useShadow);
    second->addStretch();
    auto* controls = new QVBoxLayout;
    controls->addLayout(first);
    controls->addLayout(second);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(m_caption, 1);
    layout->addLayout(controls);
    return box;
}

QWidget* TPropertiesPage::buildBackground()
{
    auto* box = new THelpGroup(QStringLiteral("Background"), HelpTopic::ButtonBackground, this);
    m_imageName = new QLineEdit(box);
    m_imageName->setToolTip(QStringLiteral("Background Image for this Applet"));
    m_imageBrowse = browseButton(QStringLiteral("Browse for Background Image"));
    m_imageAlignment = new QComboBox(box);
    // The item order is the index sent for ImageAlignment; fill compares it with
    // ImagePlacement::Free to enable X and Y.
    m_imageAlignment->addItems({QStringLiteral("Free"), QStringLiteral("Center"), QStringLiteral("Left"),
                                QStringLiteral("Right"), QStringLiteral("Tile"), QStringLiteral("Resize")});
    m_imageAlignment->setToolTip(QStringLiteral("Image Alignment"));
    // No range of their own: the fields take what the 16-bit properties hold.
    constexpr int lo = std::numeric_limits<qint16>::min();
    constexpr int hi = std::numeric_limits<qint16>::max();
    m_imageX = number(lo, hi, QStringLiteral("Horizontal Image Position"));
    m_imageY = number(lo, hi, QStringLiteral("Vertical Image Position"));
    // Disabled until fill finds the Free placement or differing placements.
    m_imageX->setEnabled(false);
    m_imageY->setEnabled(false);
    m_bkColor = button(QStringLiteral("&Background Color"), QStringLiteral("Button background color"));
    m_fadeColor = button(QStringLiteral("&Fade Color"), QStringLiteral("Button fade color"));
    m_gradientFill = new QCheckBox(QStringLiteral("Gradient Fill"), box);
    m_gradientFill->setToolTip(QStringLiteral("Turns Background Fade Color on or off"));
    m_transparent = new QCheckBox(QStringLiteral("Transparent"), box);

    auto* first = new QHBoxLayout;
    first->addWidget(label(QStringLiteral("Button Image"), m_imageName));
    first->addWidget(m_imageName, 1);
    first->addWidget(m_imageBrowse);
    first->addSpacing(6);
    first->addWidget(label(QStringLiteral("Alignment"), m_imageAlignment));
    first->addWidget(m_imageAlignment);
    auto* second = new QHBoxLayout;
    second->addWidget(label(QStringLiteral("X:"), m_imageX));
    second->addWidget(m_imageX);
    second->addWidget(label(QStringLiteral("Y:"), m_imageY));
    second->addWidget(m_imageY);
    second->addSpacing(6);
    second->addWidget(m_bkColor);
    second->addWidget(m_fadeColor);
    second->addWidget(m_gradientFill);
    second->addWidget(m_transparent);
    second->addStretch();
    m_imageProblem = problemLabel(QStringLiteral("imageProblem"), box);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addWidget(m_imageProblem);
    return box;
}

QWidget* TPropertiesPage::buildBorder()
{
    auto* box = new THelpGroup(QStringLiteral("Border"), HelpTopic::ButtonBorder, this);
    m_borderWidth = number(0, MaxBorderWidth, QStringLiteral("Width of the button Border in Pixels"));
    m_shading = number(0, 1000, QStringLiteral("How Fast the Border Color Gets Lighter or Darker"));
    // Starts disabled; fill enables it for Bump borders or differing styles.
    m_shading->setEnabled(false);
    m_borderStyle = new QComboBox(box);
    // Items pair each kind with raised or lowered; fill maps a panel into this order through
    // borderStyleIndex.
    m_borderStyle->addItems({QStringLiteral("Raised Frame"), QStringLiteral("Lowered Frame"),
                             QStringLiteral("Raised Bevel"), QStringLiteral("Lowered Bevel"),
                             QStringLiteral("Raised Bump"), QStringLiteral("Lowered Bump")});
    m_borderStyle->setToolTip(QStringLiteral("Border Style"));
    m_borderColor = button(QStringLiteral("Colo&r"), QStringLiteral("Border Color"));
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(label(QStringLiteral("Border Width"), m_borderWidth));
    layout->addWidget(m_borderWidth);
    layout->addWidget(label(QStringLiteral("Shading"), m_shading));
    layout->addWidget(m_shading);
    layout->addWidget(label(QStringLiteral("Style"), m_borderStyle));
    layout->addWidget(m_borderStyle);
    layout->addWidget(m_borderColor);
    layout->addStretch();
    return box;
}

QWidget* TPropertiesPage::buildHighlightAndSound()
{
    auto* row = new QWidget(this);
    auto* highlight = new THelpGroup(QStringLiteral("Highlight Box"), HelpTopic::HighlightBox, row);
    m_showHighlight = new QCheckBox(QStringLiteral("Show Highlight Box"), highlight);
    m_highlightColor = button(QStringLiteral("Color"));
    auto* highlightLayout = new QHBoxLayout(highlight);
    highlightLayout->addWidget(m_showHighlight);
    highlightLayout->addWidget(m_highlightColor);
    highlightLayout->addStretch();
    auto* sound = new THelpGroup(QStringLiteral("Sound"), HelpTopic::ButtonSound, row);
    m_sound = new QLineEdit(sound);
    m_sound->setMaxLength(255);
    m_sound->setAccessibleName(QStringLiteral("Sound"));
    m_soundBrowse = browseButton(QStringLiteral("Browse for Sound"));
    m_soundProblem = problemLabel(QStringLiteral("soundProblem"), sound);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(m_sound, 1);
    soundRow->addWidget(m_soundBrowse);
    auto* soundLayout = new QVBoxLayout(sound);
    soundLayout->addLayout(soundRow);
    soundLayout->addWidget(m_soundProblem);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(highlight);
    // The sound group takes the spare width of the row.
    layout->addWidget(sound, 1);
    return row;
}

void TPropertiesPage::wire()
{
    using C = TPropertyControl;
    // The browse buttons get object names too, although they carry no property.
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

    // Typed texts write as they change and once more when the field is left (a field showing
    // "(mixed)" then writes what it holds to every selected button).
    auto text = [this](QLineEdit* field, C c) {
        // m_filling goes along to MixedValues, which decides when typed text is sent.
        MixedValues::onTextTyped(this, field, m_filling,
                                 [this, c](const QString& t) { emit textEdited(c, t); });
    };
    // A box that shows differing values partly checked becomes a plain box when clicked.
    auto check = [this](QCheckBox* box, C c) {
        connect(box, &QCheckBox::stateChanged, this, [this, box, c](int state) {
            // A click that lands on the partial state sends nothing and the next one lands on
            // Checked; once a real value is sent, tristate goes off so the box only toggles.
            if (m_filling || state == Qt::PartiallyChecked)
                return;
            box->setTristate(false);
            emit checkEdited(c, state == Qt::Checked);
        });
    };
    // A list applies what the user picks, also the item it showed.
    auto choice = [this](QComboBox* list, C c, bool byText) {
        // activated fires on the user's picks only, also when the same item is picked again;
        // setting the index in code does not fire it.
        connect(list, &QComboBox::activated, this, [this, list, c, byText](int index) {
            // byText sends the item's text as a number, else its index: picking "14" in the size
            // list sends 14, not its index 3.
            if (!m_filling)
                emit choiceEdited(c, byText ? list->itemText(index).toInt() : index);
        });
    };
    auto number = [this](TSpinEdit* field, C c) {
        // Text goes out on each edit, and numberLeft when the field loses focus or Enter is
        // pressed.
        connect(field, &TSpinEdit::edited, this, [this, c](const QString& t) {
            if (!m_filling)
                emit numberEdited(c, t);
        });
        connect(field, &QSpinBox::editingFinished, this, [this] {
            if (!m_filling)
                emit numberLeft();
        });
    };
    auto color = [this](QPushButton* b, C c) {
        // Colour buttons only ask for a colour; choosing and applying it are left to the receiver.
        connect(b, &QPushButton::clicked, this, [this, c] { emit colorPressed(c); });
    };

    // textChanged also fires when fill sets the memo, hence the m_filling check.
    connect(m_caption, &QPlainTextEdit::textChanged, this, [this] {
        // The memo shows lines; the document separates them with CR LF.
        if (!m_filling)
            emit textEdited(C::Caption,
                            m_caption->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    });
    choice(m_fontList, C::FontName, false);
    choice(m_sizeList, C::FontSize, true);
    // The toggles report clicks only, never a fill.
    connect(m_styleButtons, &QButtonGroup::idClicked, this,
            [this](int id) { emit choiceEdited(C::FontStyle, id); });
    connect(m_alignmentButtons, &QButtonGroup::idClicked, this,
            [this](int id) { emit choiceEdited(C::FontAlignment, id); });
    color(m_fontColor, C::FontColor);
    color(m_shadowColor, C::FontShadowColor);
    check(m_useShadow, C::UseShadow);

    text(m_imageName, C::ImageName);
    // Browsing is requested by signal; the page opens no dialog itself.
    connect(m_imageBrowse, &QToolButton::clicked, this, &TPropertiesPage::imageBrowseRequested);
    choice(m_imageAlignment, C::ImageAlignment, false);
    number(m_imageX, C::ImageX);
    number(m_imageY, C::ImageY);
    color(m_bkColor, C::BkColor);
    color(m_fadeColor, C::FadeColor);
    check(m_gradientFill, C::GradientFill);
    check(m_transparent, C::Transparent);

    number(m_borderWidth, C::BorderWidth);
    number(m_shading, C::BorderShading);
    choice(m_borderStyle, C::BorderStyle, false);
    color(m_borderColor, C::BorderColor);

    check(m_showHighlight, C::ShowHighlight);
    color(m_highlightColor, C::HighlightColor);
    text(m_sound, C::SoundName);
    connect(m_soundBrowse, &QToolButton::clicked, this, &TPropertiesPage::soundBrowseRequested);
}

void TPropertiesPage::fill(const QList<const TTazuPanel*>& panels)
{
    // An empty list leaves every control as it was.
    if (panels.isEmpty())
        return;
    using P = TPanelProperty;
    namespace M = MixedValues;
    // The first panel decides the enabling rules, the border style comparison and the problem
    // lines.
    const TTazuPanel& p = *panels.first();
    // Restoring the old flag at the end lets fill run inside another fill without clearing it
    // early.
    const bool wasFilling = std::exchange(m_filling, true);
    M::showText(m_caption, panels);
    M::showChoice(m_fontList, panels, P::fontName, M::itemIndex);
    M::showChoice(m_sizeList, panels, P::fontSize, M::itemWithText);
    M::showToggles(m_styleButtons, panels, P::fontStyle);
    M::showToggles(m_alignmentButtons, panels, P::fontAlignment);
    M::showColor(m_fontColor, panels, P::fontColor);
    M::showColor(m_shadowColor, panels, P::fontShadowColor);
    M::showCheck(m_useShadow, panels, P::fontShadow);
    // Where the buttons differ, what depends on a switch stays usable.
    m_shadowColor->setEnabled(p.fontShadow() || M::differ(panels, P::fontShadow));
    M::showText(m_imageName, panels, P::imageName, true);
    M::showChoice(m_imageAlignment, panels, P::imageStyle, M::itemIndex);
    M::showNumber(m_imageX, panels, P::imageX);
    M::showNumber(m_imageY, panels, P::imageY);
    M::showCheck(m_showHighlight, panels, P::showHighlight);
    M::showColor(m_highlightColor, panels, P::highlightColor);
    m_highlightColor->setEnabled(p.showHighlight() || M::differ(panels, P::showHighlight));
    M::showText(m_sound, panels, P::soundName, false);
    // Files are checked for the first panel only.
    showFileProblems(*panels.first());
    M::showNumber(m_borderWidth, panels, P::borderWidth);
    M::showNumber(m_shading, panels, P::borderShading);
    // Kinds from Frame to Bump map to a list index; any other kind gets -2, which matches no item.
    const auto styleIndex = [](const TTazuPanel* q) {
        return q->borderStyle() >= BorderKind::Frame && q->borderStyle() <= BorderKind::Bump
                   ? borderStyleIndex(q->borderStyle(), q->raised())
                   : -2;
    };
    // Any panel whose index differs from the first blanks the list with -1; when every panel has
    // -2 the list keeps its previous item.
    const bool stylesDiffer = std::any_of(
        panels.begin(), panels.end(), [&](const TTazuPanel* q) { return styleIndex(q) != styleIndex(&p); });
    if (stylesDiffer)
        m_borderStyle->setCurrentIndex(-1);
    else if (styleIndex(&p) >= 0)
        m_borderStyle->setCurrentIndex(styleIndex(&p));
    // Shading belongs to Bump borders, and stays usable where styles differ.
    m_shading->setEnabled(p.borderStyle() == BorderKind::Bump || M::differ(panels, P::borderStyle));
    M::showColor(m_borderColor, panels, P::borderColor);
    M::showColor(m_bkColor, panels, P::bkColor);
    M::showColor(m_fadeColor, panels, P::fadeColor);
    // Run after the colours are shown, since it enables or disables them.
    fillBackgroundSwitches(panels);
    // Reads the alignment list that showChoice set above, so it must follow that call.
    setImagePositionEnabled(m_imageAlignment->currentIndex() == ImagePlacement::Free ||
                            M::differ(panels, P::imageStyle));
    m_filling = wasFilling;
}

void TPropertiesPage::fillBackgroundSwitches(const QList<const TTazuPanel*>& panels)
{
    using P = TPanelProperty;
    namespace M = MixedValues;
    M::showCheck(m_transparent, panels, P::transparentBk);
    // Only a fully checked box counts; a partly checked one leaves colour and gradient usable.
    const bool allTransparent = m_transparent->checkState() == Qt::Checked;
    m_bkColor->setEnabled(!allTransparent);
    m_gradientFill->setEnabled(!allTransparent);
    // When every panel is transparent, the gradient box shows a plain off and the fade colour is
    // disabled, without reading the panels' fade values.
    if (allTransparent) {
        m_gradientFill->setTristate(false);
        m_gradientFill->setChecked(false);
        m_fadeColor->setEnabled(false);
        return;
    }
    M::showCheck(m_gradientFill, panels, P::fade);
    // The fade colour stays usable for a checked gradient and for a mixed one.
    m_fadeColor->setEnabled(m_gradientFill->checkState() != Qt::Unchecked);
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
    // Dropping tristate first makes setChecked land on a plain checked or unchecked state.
    m_useShadow->setTristate(false);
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
    // Any placeholder goes before a single name is shown.
    m_imageName->setPlaceholderText(QString());
    m_imageName->setText(name);
    m_filling = wasFilling;
}

void TPropertiesPage::showFileProblems(const TTazuPanel& shown)
{
    // A problem label is visible only while it has text.
    auto show = [](QLabel* label, const QString& problem) {
        label->setText(problem);
        label->setVisible(!problem.isEmpty());
    };
    // The file the preview draws from: the resolved path, else the name as typed.
    auto file = [](const QString& name, const QString& path) {
        // A blank name means no file to check, even when a path is kept.
        if (name.trimmed().isEmpty())
            return QString();
        return path.trimmed().isEmpty() ? name : path;
    };
    // A file is checked again only when its name, length or time changed: this runs after every
    // edit, and a picture that cannot be used would otherwise be decoded again each time.
    auto stamp = [](const QString& path) {
        const QFileInfo info(path);
        // The key joins the path, the size and the modification time, so a file edited in place
        // under the same name is checked again.
        return path + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n') +
               QString::number(info.lastModified().toMSecsSinceEpoch());
    };
    const QString image = file(shown.imageName(), shown.imagePath());
    if (const QString key = stamp(image); key != m_imageChecked.key) {
        QString problem;
        // Only the problem text is kept; the decoded picture is thrown away.
        if (!image.isEmpty())
            RenderBridge::previewPicture(image, problem);
        m_imageChecked = {key, problem};
    }
    const QString sound = file(shown.soundName(), shown.soundPath());
    // The sound file is cached the same way, with soundFileProblem giving the text.
    if (const QString key = stamp(sound); key != m_soundChecked.key)
        m_soundChecked = {key, soundFileProblem(sound)};
    // The labels are refreshed on every call, from the cache when the files are unchanged.
    show(m_imageProblem, m_imageChecked.problem);
    show(m_soundProblem, m_soundChecked.problem);
}

void TPropertiesPage::showSoundName(const QString& name)
{
    const bool wasFilling = std::exchange(m_filling, true);
    m_sound->setPlaceholderText(QString());
    m_sound->setText(name);
    m_filling = wasFilling;
}

void TPropertiesPage::uncheckTransparent()
{
    // Unlike the show methods this does not raise m_filling, so a real change sends
    // checkEdited(Transparent, false) unless a fill is running; an already unchecked box sends
    // nothing.
    if (m_transparent->checkState() != Qt::Unchecked)
        m_transparent->setCheckState(Qt::Unchecked);
}
