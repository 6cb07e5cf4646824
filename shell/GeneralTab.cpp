/*
 * Builds the General tab's controls for the applet's size, border and background, and keeps them
 * in step with the document in both directions. Every control handler goes through apply(), which
 * writes into the document under one undo Scope. apply() does nothing while m_filling is set, so
 * filling the controls programmatically never writes back. documentChanged refills the controls
 * only for changes the tab did not make itself, which m_applying marks. The colour swatches are
 * redrawn on every applet change.
 */
#include "shell/GeneralTab.h"

#include "document/Codes.h"
#include "editor/ColorPicker.h"
#include "editor/ColorSwatch.h"
#include "editor/PictureDialog.h"
#include "editor/SpinEdit.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "publish/HtmlFragment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr const char* FreeLayoutMessage =
    "You can now drag buttons in the preview window to align them anwhere you want.";

// Makes a TSpinEdit bounded to [min, max] with a tooltip, parented to the given group.
TSpinEdit* spin(QWidget* parent, int min, int max, const QString& hint)
{
    auto* s = new TSpinEdit(parent);
    s->setLimits(min, max);
    s->setToolTip(hint);
    return s;
}

QToolButton* helpButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("?"));
    b->setAutoRaise(true);
    return b;
}

QLabel* explanation(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Order matters here. The build functions assign the member pointers that the names table and
// connectHandlers use. The first fill happens after the connections, and m_filling keeps that fill
// from writing into the document.
TGeneralTab::TGeneralTab(TDocument& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    auto* left = new QVBoxLayout;
    left->addWidget(buildDimensions());
    left->addWidget(buildBorder());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left);
    layout->addWidget(buildBackground());
    // Gives each control a stable object name, so it can be found by name with findChild.
    const std::pair<QWidget*, const char*> names[] = {
        {m_appletWidth, "appletWidth"},
        {m_appletHeight, "appletHeight"},
        {m_buttonLayout, "buttonLayout"},
        {m_dimensionsHelp, "dimensionsHelp"},
        {m_borderWidth, "borderWidth"},
        {m_borderShading, "borderShading"},
        {m_borderStyle, "borderStyle"},
        {m_borderColor, "borderColor"},
        {m_bkImage, "bkImage"},
        {m_bkImageBrowse, "bkImageBrowse"},
        {m_imageAlign, "imageAlign"},
        {m_imageY, "imageY"},
        {m_imageX, "imageX"},
        {m_bkColor, "bkColor"},
        {m_fadeColor, "fadeColor"},
        {m_gradient, "gradient"},
        {m_backgroundHelp, "backgroundHelp"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    connectHandlers();
    // Only applet changes and whole-document replacements get past documentChanged's filter.
    connect(&m_document, &TDocument::changed, this, &TGeneralTab::documentChanged);
    UpDateGeneralWindow();
}

QWidget* TGeneralTab::buildDimensions()
{
    auto* group = new QGroupBox(QStringLiteral("Applet Dimensions"), this);
    m_appletWidth = spin(group, 0, MaxAppletSide, QStringLiteral("Applet width in pixels"));
    m_appletHeight = spin(group, 0, MaxAppletSide, QStringLiteral("Applet height in pixels"));
    m_buttonLayout = new QComboBox(group);
    // The index order Free = 0, Horizontal = 1, Vertical = 2 is what layoutButtons tests against.
    m_buttonLayout->addItems(
        {QStringLiteral("Free"), QStringLiteral("Horizontal"), QStringLiteral("Vertical")});
    m_dimensionsHelp = helpButton(group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(explanation(QStringLiteral("Adjust the width and height of this Applet here."), group), 0,
                    0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Width"), group), 1, 0);
    grid->addWidget(m_appletWidth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height"), group), 1, 2);
    grid->addWidget(m_appletHeight, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Alignment"), group), 2, 0);
    grid->addWidget(m_buttonLayout, 2, 1, 1, 2);
    grid->addWidget(m_dimensionsHelp, 2, 3, Qt::AlignRight);
    return group;
}

QWidget* TGeneralTab::buildBorder()
{
    auto* group = new QGroupBox(QStringLiteral("Applet Border"), this);
    m_borderWidth = spin(group, 0, MaxBorderWidth, QStringLiteral("Width of the applet border in pixels"));
    m_borderShading = spin(group, 0, 255, QStringLiteral("How fast the border color gets lighter or darker"));
    // Shading only applies to the Bump style. borderStyleChanged and UpDateGeneralWindow enable it
    // when that style is chosen.
    m_borderShading->setEnabled(false);
    m_borderStyle = new QComboBox(group);
    m_borderStyle->setToolTip(QStringLiteral("Border style"));
    // The six entries are in index order. borderKindOfIndex and raisedOfIndex turn an index into a
    // border kind and a raised flag, and borderStyleIndex maps them back.
    m_borderStyle->addItems({QStringLiteral("Raised Frame"), QStringLiteral("Lowered Frame"),
                             QStringLiteral("Raised Bevel"), QStringLiteral("Lowered Bevel"),
                             QStringLiteral("Raised Bump"), QStringLiteral("Lowered Bump")});
    m_borderColor = new QPushButton(QStringLiteral("Colo&r"), group);
    m_borderColor->setToolTip(QStringLiteral("Border color"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(
        explanation(
            QStringLiteral("If you want this Applet to have a border you can change its size, style and "
                           "color here."),
            group),
        0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Width"), group), 1, 0);
    grid->addWidget(m_borderWidth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Shading"), group), 1, 2);
    grid->addWidget(m_borderShading, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Style"), group), 2, 0);
    grid->addWidget(m_borderStyle, 2, 1, 1, 2);
    grid->addWidget(m_borderColor, 2, 3);
    return group;
}

QWidget* TGeneralTab::buildBackground()
{
    auto* group = new QGroupBox(QStringLiteral("Applet Background"), this);
    m_bkImage = new QLineEdit(group);
    m_bkImage->setToolTip(QStringLiteral("Background image for this applet"));
    m_bkImageBrowse = new QToolButton(group);
    m_bkImageBrowse->setText(QStringLiteral("..."));
    m_bkImageBrowse->setToolTip(QStringLiteral("Browse for Background Image"));
    m_imageAlign = new QComboBox(group);
    // The index is stored as imageStyle unchanged and compared with ImagePlacement::Free. These
    // entries must therefore stay in the same order as the ImagePlacement values.
    m_imageAlign->addItems({QStringLiteral("Free"), QStringLiteral("Center"), QStringLiteral("Left"),
                            QStringLiteral("Right"), QStringLiteral("Tile"), QStringLiteral("Resize")});
    m_imageY = spin(group, -10000, 10000, QStringLiteral("Vertical image position"));
    m_imageX = spin(group, -10000, 10000, QStringLiteral("Horizontal image position"));
    // Explicit positions only make sense for Free placement, so they start disabled until a fill
    // or the alignment handler enables them.
    m_imageY->setEnabled(false);
    m_imageX->setEnabled(false);
    m_bkColor = new QPushButton(QStringLiteral("Background &Color"), group);
    m_bkColor->setToolTip(QStringLiteral("Applet background color"));
    m_fadeColor = new QPushButton(QStringLiteral("F&ade Color"), group);
    m_fadeColor->setToolTip(QStringLiteral("Applet fade color"));
    m_gradient = new QCheckBox(QStringLiteral("Use Gradient Fill"), group);
    m_gradient->setToolTip(QStringLiteral("Turns the background fade color on or off"));
    m_backgroundHelp = helpButton(group);

    auto* grid = new QGridLayout(group);
    grid->addWidget(
        explanation(
            QStringLiteral("Here you can change the background color and image settings for this Applet."),
            group),
        0, 0, 1, 3);
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_bkImage);
    imageRow->addWidget(m_bkImageBrowse);
    grid->addLayout(imageRow, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Image Alignment"), group), 2, 0);
    grid->addWidget(m_imageAlign, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vertical Position"), group), 3, 0);
    grid->addWidget(m_imageY, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Horizontal Position"), group), 4, 0);
    grid->addWidget(m_imageX, 4, 1, 1, 2);
    grid->addWidget(m_bkColor, 5, 0);
    grid->addWidget(m_fadeColor, 5, 1, 1, 2);
    grid->addWidget(m_gradient, 6, 0, 1, 2);
    grid->addWidget(m_backgroundHelp, 6, 2, Qt::AlignRight);
    // The empty last row takes any extra height, which keeps the controls at the top of the group.
    grid->setRowStretch(7, 1);
    return group;
}

void TGeneralTab::documentChanged(const TChange& change)
{
    // Changes that neither replace the document nor touch the applet are ignored.
    if (!change.replaced() && !change.has(TChange::Applet))
        return;
    // The tab's own writes are not refilled, so a field being typed into or dragged is not reset
    // in the middle of an edit.
    if (!m_applying)
        UpDateGeneralWindow();
    // The swatches follow every colour written, the tab's own too.
    showSwatches();
}

void TGeneralTab::showSwatches()
{
    // Each of the three colour buttons gets a swatch icon of its current form colour.
    const TTazuForm& form = m_document.form();
    for (const auto& [button, color] :
         {std::pair{m_bkColor, form.bkColor()}, std::pair{m_fadeColor, form.fadeColor()},
          std::pair{m_borderColor, form.borderColor()}}) {
        button->setIcon(colorSwatch(color));
        button->setIconSize(QSize(SwatchWidth, SwatchHeight));
    }
}

void TGeneralTab::apply(const std::function<void()>& write, const QString& burst)
{
    // Programmatic fills set m_filling; a signal they raise must not write into the document.
    if (m_filling)
        return;
    // The previous value is saved with std::exchange and restored afterwards, so a nested apply
    // leaves m_applying set for the outer one.
    const bool was = std::exchange(m_applying, true);
    {
        // Typing into a field or dragging a number is one undo step per burst.
        TDocument::Scope scope(m_document, {QString(), burst.isEmpty() ? -1 : m_document.burstKey(burst)});
        write();
    }
    m_applying = was;
}

void TGeneralTab::applySpin(TSpinEdit* field, TFormProperty property)
{
    // An empty text has no value to write, so nothing is stored until a number is entered.
    if (field->isTextEmpty())
        return;
    // The burst name includes the property's number. Bursts on different spin fields stay separate
    // undo steps, while repeated changes in one field merge.
    apply([&] { m_document.setApplet(property, TPropertyValue::of(field->value())); },
          QStringLiteral("applet %1").arg(int(property)));
}

void TGeneralTab::pickColor(TFormProperty property)
{
    // A cancelled dialog leaves the colour, and the document, as they were.
    if (const auto chosen = ::pickColor(TColor(m_document.form().value(property).number)))
        apply([&] { m_document.setApplet(property, TPropertyValue::of(*chosen)); });
}

void TGeneralTab::connectHandlers()
{
    // Width and height are written together through setClientSize, so each handler passes the
    // other side's current value unchanged.
    connect(m_appletWidth, &QSpinBox::valueChanged, this, [this] {
        if (!m_appletWidth->isTextEmpty())
            apply(
                [this] {
                    m_document.setClientSize(m_appletWidth->value(), m_document.form().ClientHeight());
                },
                QStringLiteral("applet width"));
    });
    connect(m_appletHeight, &QSpinBox::valueChanged, this, [this] {
        if (!m_appletHeight->isTextEmpty())
            apply(
                [this] {
                    m_document.setClientSize(m_document.form().ClientWidth(), m_appletHeight->value());
                },
                QStringLiteral("applet height"));
    });
    connect(m_borderWidth, &QSpinBox::valueChanged, this,
            [this] { applySpin(m_borderWidth, TFormProperty::borderWidth); });
    connect(m_borderShading, &QSpinBox::valueChanged, this,
            [this] { applySpin(m_borderShading, TFormProperty::borderShading); });
    connect(m_imageY, &QSpinBox::valueChanged, this, [this] { applySpin(m_imageY, TFormProperty::imageY); });
    connect(m_imageX, &QSpinBox::valueChanged, this, [this] { applySpin(m_imageX, TFormProperty::imageX); });
    connect(m_borderStyle, &QComboBox::currentIndexChanged, this, &TGeneralTab::borderStyleChanged);
    connect(m_imageAlign, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling)
            return;
        // Enabling the position fields here matches what UpDateGeneralWindow does for the same
        // imageStyle.
        m_imageX->setEnabled(index == ImagePlacement::Free);
        m_imageY->setEnabled(index == ImagePlacement::Free);
        apply([&] { m_document.setApplet(TFormProperty::imageStyle, TPropertyValue::of(index)); });
    });
    connect(m_gradient, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_filling)
            return;
        // The fade colour button is usable only while the gradient is on.
        m_fadeColor->setEnabled(checked);
        apply([&] { m_document.setApplet(TFormProperty::fade, TPropertyValue::of(checked)); });
    });
    connect(m_bkImage, &QLineEdit::textChanged, this, &TGeneralTab::bkImageChanged);
    connect(m_bkImageBrowse, &QToolButton::clicked, this, &TGeneralTab::bkImageBrowseClicked);
    connect(m_borderColor, &QPushButton::clicked, this, [this] { pickColor(TFormProperty::borderColor); });
    connect(m_bkColor, &QPushButton::clicked, this, [this] { pickColor(TFormProperty::bkColor); });
    connect(m_fadeColor, &QPushButton::clicked, this, [this] { pickColor(TFormProperty::fadeColor); });
    connect(m_buttonLayout, &QComboBox::currentIndexChanged, this, &TGeneralTab::layoutButtons);
    connect(m_dimensionsHelp, &QToolButton::clicked, this,
            [] { showHelpTopic(HelpTopic::AppletDimensions); });
    connect(m_backgroundHelp, &QToolButton::clicked, this,
            [] { showHelpTopic(HelpTopic::AppletBackground); });
}

void TGeneralTab::borderStyleChanged()
{
    const int index = m_borderStyle->currentIndex();
    // An index of -1 means no entry is selected, and there is nothing to write.
    if (m_filling || index < 0)
        return;
    m_borderShading->setEnabled(borderKindOfIndex(index) == BorderKind::Bump);
    // Style and raised flag are written in one apply, so they form a single undo step.
    apply([&] {
        m_document.setApplet(TFormProperty::bdrStyle, TPropertyValue::of(borderKindOfIndex(index)));
        m_document.setApplet(TFormProperty::raised, TPropertyValue::of(raisedOfIndex(index)));
    });
}

void TGeneralTab::bkImageChanged()
{
    if (m_filling)
        return;
    const QString text = m_bkImage->text();
    // Text with a forbidden character is refused with a message. The field keeps what was typed,
    // but the document keeps the previous image.
    if (forbiddenCharacter(text, TTextRule::Value)) {
        prompts().message(forbiddenCharacterMessage(TTextRule::Value));
        return;
    }
    apply(
        [&] {
            // Working copies of the previous image are removed before the new name replaces it.
            // Typed text sets the name and the path to the same string.
            removeImageWorkingCopies(m_document.form().imageName());
            m_document.setApplet(TFormProperty::imageName, TPropertyValue::of(text));
            m_document.setApplet(TFormProperty::imagePath, TPropertyValue::of(text));
        },
        QStringLiteral("applet image"));
}

void TGeneralTab::bkImageBrowseClicked()
{
    // A cancelled dialog returns an empty result, and nothing changes.
    const auto choice = ExecutePictureDialog(m_document.form());
    if (!choice)
        return;
    apply([&] {
        removeImageWorkingCopies(m_document.form().imageName());
        m_document.setApplet(TFormProperty::imageName, TPropertyValue::of(choice->name));
        m_document.setApplet(TFormProperty::imagePath, TPropertyValue::of(choice->path));
    });
    // The field is set under m_filling. Otherwise textChanged would run bkImageChanged and
    // overwrite the chosen path with the bare name.
    const bool was = std::exchange(m_filling, true);
    m_bkImage->setText(m_document.form().imageName());
    m_filling = was;
}

void TGeneralTab::layoutButtons()
{
    const TTazuForm& form = m_document.form();
    // Nothing is laid out while filling, or when the form has no buttons.
    if (m_filling || form.buttonOrder.isEmpty())
        return;
    const int index = m_buttonLayout->currentIndex();
    // Free layout writes nothing; it only tells the user to place buttons by dragging.
    if (index == 0) {
        prompts().message(QString::fromLatin1(FreeLayoutMessage));
        return;
    }
    const bool horizontal = index == 1;
    const int b = form.borderWidth();
    apply([&] {
        // Buttons are placed one after another inside the border, starting at offset b. For
        // example, horizontally with b = 2 and buttons of 80x20 and 60x24, they land at (2,2) and
        // (82,2). Then sum = 140 and largest = 24, so the client size becomes 145 by 29.
        int run = b;
        int sum = 0;
        int largest = 0;
        // The loop runs over a copy of buttonOrder, which keeps it stable while the document is
        // written inside it.
        for (const QString& entry : QStringList(form.buttonOrder)) {
            const int slot = entry.toInt();
            // Each entry is a slot number. The size comes from the panel in state 1, and a slot
            // with no such panel is skipped.
            const TTazuPanel* first = form.panel(1, slot);
            if (!first)
                continue;
            const QSize size(first->Width(), first->Height());
            const QPoint at = horizontal ? QPoint(run, b) : QPoint(b, run);
            // All three states of a button get the same position.
            for (int s = 1; s <= 3; ++s) {
                m_document.setButton(slot, s, TPanelProperty::Left, TPropertyValue::of(at.x()));
                m_document.setButton(slot, s, TPanelProperty::Top, TPropertyValue::of(at.y()));
            }
            const int along = horizontal ? size.width() : size.height();
            const int across = horizontal ? size.height() : size.width();
            run += along;
            sum += along;
            largest = std::max(largest, across);
        }
        if (horizontal)
            m_document.setClientSize(sum + 2 * b + 1, largest + 2 * b + 1);
        else
            m_document.setClientSize(largest + 2 * b + 1, sum + 2 * b + 1);
    });
    // The new size shows in the fields; the list keeps the layout chosen.
    const bool was = std::exchange(m_filling, true);
    // The fill here is needed because documentChanged skipped its refill during apply. m_filling
    // stops the spin handlers from writing the size again.
    m_appletWidth->setValue(form.ClientWidth());
    m_appletHeight->setValue(form.ClientHeight());
    m_filling = was;
}

void TGeneralTab::UpDateGeneralWindow()
{
    // Every set below would fire a handler; m_filling makes each of them return without writing.
    const bool was = std::exchange(m_filling, true);
    const TTazuForm& form = m_document.form();
    m_appletWidth->setValue(form.ClientWidth());
    m_appletHeight->setValue(form.ClientHeight());
    m_bkImage->setText(form.imageName());
    m_imageY->setValue(form.imageY());
    m_imageX->setValue(form.imageX());
    // The alignment handler returns early while filling, so the position fields are enabled
    // explicitly on the next lines.
    m_imageAlign->setCurrentIndex(form.imageStyle());
    m_imageX->setEnabled(form.imageStyle() == ImagePlacement::Free);
    m_imageY->setEnabled(form.imageStyle() == ImagePlacement::Free);
    m_borderWidth->setValue(form.borderWidth());
    m_borderShading->setValue(form.borderShading());
    // Each fill shows the Free entry, whatever layout was last applied.
    m_buttonLayout->setCurrentIndex(0);
    m_gradient->setChecked(form.fade());
    m_fadeColor->setEnabled(form.fade());
    showSwatches();
    // The style list is set only for a border kind it can show; any other value leaves the list
    // and shading as they were.
    if (form.bdrStyle() >= BorderKind::Frame && form.bdrStyle() <= BorderKind::Bump) {
        m_borderStyle->setCurrentIndex(borderStyleIndex(form.bdrStyle(), form.raised()));
        m_borderShading->setEnabled(form.bdrStyle() == BorderKind::Bump);
    }
    m_filling = was;
}
