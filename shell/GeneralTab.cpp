#include "shell/GeneralTab.h"

#include "editor/ColorPicker.h"
#include "editor/PictureDialog.h"
#include "editor/PreviewWindow.h"
#include "editor/RenderBridge.h"
#include "editor/SpinEdit.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "publish/HtmlFragment.h"
#include "shell/DocumentHost.h"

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

namespace {

constexpr const char* FreeLayoutMessage =
    "You can now drag buttons in the preview window to align them anwhere you want.";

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

TGeneralTab::TGeneralTab(TDocumentHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    auto* left = new QVBoxLayout;
    left->addWidget(buildDimensions());
    left->addWidget(buildBorder());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left);
    layout->addWidget(buildBackground());
    connectHandlers();
}

QWidget* TGeneralTab::buildDimensions()
{
    auto* group = new QGroupBox(QStringLiteral("Applet Dimensions"), this);
    eAppletWidth = spin(group, 0, 10000, QStringLiteral("Applet width in pixels"));
    eAppletHeight = spin(group, 0, 10000, QStringLiteral("Applet height in pixels"));
    ComboBox1 = new QComboBox(group);
    ComboBox1->addItems({QStringLiteral("Free"), QStringLiteral("Horizontal"), QStringLiteral("Vertical")});
    SpeedButton1 = helpButton(group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(explanation(QStringLiteral("Adjust the width and height of this Applet here."), group), 0,
                    0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Width"), group), 1, 0);
    grid->addWidget(eAppletWidth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height"), group), 1, 2);
    grid->addWidget(eAppletHeight, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Alignment"), group), 2, 0);
    grid->addWidget(ComboBox1, 2, 1, 1, 2);
    grid->addWidget(SpeedButton1, 2, 3, Qt::AlignRight);
    return group;
}

QWidget* TGeneralTab::buildBorder()
{
    auto* group = new QGroupBox(QStringLiteral("Applet Border"), this);
    eBorderWidth = spin(group, 0, 1000, QStringLiteral("Width of the applet border in pixels"));
    eBorderShading = spin(group, 0, 255, QStringLiteral("How fast the border color gets lighter or darker"));
    eBorderShading->setEnabled(false);
    cBorderStyle = new QComboBox(group);
    cBorderStyle->setToolTip(QStringLiteral("Border style"));
    cBorderStyle->addItems({QStringLiteral("Raised Frame"), QStringLiteral("Lowered Frame"),
                            QStringLiteral("Raised Bevel"), QStringLiteral("Lowered Bevel"),
                            QStringLiteral("Raised Bump"), QStringLiteral("Lowered Bump")});
    bBorderColor = new QPushButton(QStringLiteral("Colo&r"), group);
    bBorderColor->setToolTip(QStringLiteral("Border color"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(
        explanation(
            QStringLiteral("If you want this Applet to have a border you can change its size, style and "
                           "color here."),
            group),
        0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Width"), group), 1, 0);
    grid->addWidget(eBorderWidth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Shading"), group), 1, 2);
    grid->addWidget(eBorderShading, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Style"), group), 2, 0);
    grid->addWidget(cBorderStyle, 2, 1, 1, 2);
    grid->addWidget(bBorderColor, 2, 3);
    return group;
}

QWidget* TGeneralTab::buildBackground()
{
    auto* group = new QGroupBox(QStringLiteral("Applet Background"), this);
    eBkImage = new QLineEdit(group);
    eBkImage->setToolTip(QStringLiteral("Background image for this applet"));
    bBkImageBrowse = new QToolButton(group);
    bBkImageBrowse->setText(QStringLiteral("..."));
    bBkImageBrowse->setToolTip(QStringLiteral("Browse for Background Image"));
    cImageAlign = new QComboBox(group);
    cImageAlign->addItems({QStringLiteral("Free"), QStringLiteral("Center"), QStringLiteral("Left"),
                           QStringLiteral("Right"), QStringLiteral("Tile"), QStringLiteral("Resize")});
    eImageY = spin(group, -10000, 10000, QStringLiteral("Vertical image position"));
    eImageX = spin(group, -10000, 10000, QStringLiteral("Horizontal image position"));
    eImageY->setEnabled(false);
    eImageX->setEnabled(false);
    bBkColor = new QPushButton(QStringLiteral("Background &Color"), group);
    bBkColor->setToolTip(QStringLiteral("Applet background color"));
    bGradientColor = new QPushButton(QStringLiteral("F&ade Color"), group);
    bGradientColor->setToolTip(QStringLiteral("Applet fade color"));
    chkGradient = new QCheckBox(QStringLiteral("Use Gradient Fill"), group);
    chkGradient->setToolTip(QStringLiteral("Turns the background fade color on or off"));
    bBkHelp = helpButton(group);

    auto* grid = new QGridLayout(group);
    grid->addWidget(
        explanation(
            QStringLiteral("Here you can change the background color and image settings for this Applet."),
            group),
        0, 0, 1, 3);
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(eBkImage);
    imageRow->addWidget(bBkImageBrowse);
    grid->addLayout(imageRow, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Image Alignment"), group), 2, 0);
    grid->addWidget(cImageAlign, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vertical Position"), group), 3, 0);
    grid->addWidget(eImageY, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Horizontal Position"), group), 4, 0);
    grid->addWidget(eImageX, 4, 1, 1, 2);
    grid->addWidget(bBkColor, 5, 0);
    grid->addWidget(bGradientColor, 5, 1, 1, 2);
    grid->addWidget(chkGradient, 6, 0, 1, 2);
    grid->addWidget(bBkHelp, 6, 2, Qt::AlignRight);
    grid->setRowStretch(7, 1);
    return group;
}

void TGeneralTab::repaintPreview()
{
    TPreviewWindow& preview = m_host.preview();
    preview.repaintApplet();
    preview.repaintIfTransparent();
}

void TGeneralTab::apply(const std::function<void(TTazuForm&)>& write)
{
    if (updatingControls)
        return;
    TTazuForm& form = m_host.form();
    form.Setmodified(true);
    write(form);
    form.Setmodif(true);
    repaintPreview();
}

void TGeneralTab::applySpin(TSpinEdit* field, const std::function<void(TTazuForm&, int)>& write)
{
    if (updatingControls || field->isTextEmpty())
        return;
    apply([&](TTazuForm& form) { write(form, field->value()); });
}

void TGeneralTab::pickColor(TColor (TTazuForm::*get)() const, void (TTazuForm::*set)(TColor))
{
    TTazuForm& form = m_host.form();
    const TColor chosen = getColor(form, (form.*get)());
    // The setter marks the document modified; a cancelled dialog must leave the flag as it was.
    const bool modified = form.modified();
    (form.*set)(chosen);
    form.Setmodified(modified);
    repaintPreview();
}

void TGeneralTab::connectHandlers()
{
    connect(eAppletWidth, &QSpinBox::valueChanged, this, [this] {
        if (updatingControls || eAppletWidth->isTextEmpty())
            return;
        TPreviewWindow& preview = m_host.preview();
        m_host.form().Setmodified(true);
        preview.SetClientSize(eAppletWidth->value(), m_host.form().ClientHeight());
    });
    connect(eAppletHeight, &QSpinBox::valueChanged, this, [this] {
        if (updatingControls || eAppletHeight->isTextEmpty())
            return;
        TPreviewWindow& preview = m_host.preview();
        m_host.form().Setmodified(true);
        preview.SetClientSize(m_host.form().ClientWidth(), eAppletHeight->value());
    });
    connect(eBorderWidth, &QSpinBox::valueChanged, this,
            [this] { applySpin(eBorderWidth, [](TTazuForm& f, int v) { f.SetborderWidth(qint16(v)); }); });
    connect(eBorderShading, &QSpinBox::valueChanged, this,
            [this] { applySpin(eBorderShading, [](TTazuForm& f, int v) { f.SetborderShading(v); }); });
    connect(eImageY, &QSpinBox::valueChanged, this,
            [this] { applySpin(eImageY, [](TTazuForm& f, int v) { f.SetimageY(qint16(v)); }); });
    connect(eImageX, &QSpinBox::valueChanged, this,
            [this] { applySpin(eImageX, [](TTazuForm& f, int v) { f.SetimageX(qint16(v)); }); });
    connect(cBorderStyle, &QComboBox::currentIndexChanged, this, &TGeneralTab::cBorderStyleChange);
    connect(cImageAlign, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updatingControls)
            return;
        eImageX->setEnabled(index == 0);
        eImageY->setEnabled(index == 0);
        apply([index](TTazuForm& f) { f.SetimageStyle(quint8(index)); });
    });
    connect(chkGradient, &QCheckBox::toggled, this, [this](bool checked) {
        if (updatingControls)
            return;
        bGradientColor->setEnabled(checked);
        apply([checked](TTazuForm& f) { f.Setfade(checked); });
    });
    connect(eBkImage, &QLineEdit::textChanged, this, &TGeneralTab::eBkImageChange);
    connect(bBkImageBrowse, &QToolButton::clicked, this, &TGeneralTab::bBkImageBrowseClick);
    connect(bBorderColor, &QPushButton::clicked, this,
            [this] { pickColor(&TTazuForm::borderColor, &TTazuForm::SetborderColor); });
    connect(bBkColor, &QPushButton::clicked, this,
            [this] { pickColor(&TTazuForm::bkColor, &TTazuForm::SetbkColor); });
    connect(bGradientColor, &QPushButton::clicked, this,
            [this] { pickColor(&TTazuForm::fadeColor, &TTazuForm::SetfadeColor); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TGeneralTab::ComboBox1Change);
    connect(SpeedButton1, &QToolButton::clicked, this, [] { showHelpTopic(19); });
    connect(bBkHelp, &QToolButton::clicked, this, [] { showHelpTopic(20); });
}

void TGeneralTab::cBorderStyleChange()
{
    if (updatingControls)
        return;
    const int index = cBorderStyle->currentIndex();
    if (index < 0)
        return;
    eBorderShading->setEnabled(index >= 4);
    apply([index](TTazuForm& f) {
        f.SetbdrStyle(qint16(index / 2 + 1));
        f.Setraised(index % 2 == 0);
    });
}

void TGeneralTab::eBkImageChange()
{
    if (updatingControls)
        return;
    const QString text = eBkImage->text();
    if (checkCharacters2(text))
        return;
    TTazuForm& form = m_host.form();
    form.Setmodified(true);
    removeImageWorkingCopies(form.imageName());
    form.SetimageName(text);
    form.SetimagePath(text);
    const QString error = RenderBridge::loadImage(form, QString());
    repaintPreview();
    if (!error.isEmpty())
        prompts().message(error);
}

void TGeneralTab::bBkImageBrowseClick()
{
    TTazuForm& form = m_host.form();
    if (!ExecutePictureDialog(form))
        return;
    const QString error = RenderBridge::loadImage(form, QString());
    repaintPreview();
    {
        UpdatingControlsGuard guard;
        eBkImage->setText(form.imageName());
    }
    if (!error.isEmpty())
        prompts().message(error);
}

void TGeneralTab::ComboBox1Change()
{
    TTazuForm& form = m_host.form();
    if (updatingControls || form.buttonOrder.isEmpty())
        return;
    const int index = ComboBox1->currentIndex();
    if (index == 0) {
        prompts().message(QString::fromLatin1(FreeLayoutMessage));
        return;
    }
    TPreviewWindow& preview = m_host.preview();
    const int b = form.borderWidth();
    int run = b;
    int sum = 0;
    int largest = 0;
    for (const QString& entry : std::as_const(form.buttonOrder)) {
        const int slot = entry.toInt();
        for (int s = 1; s <= 3; ++s)
            if (TTazuPanel* p = form.panel(s, slot)) {
                if (index == 1)
                    p->SetBounds(run, b, p->Width(), p->Height());
                else
                    p->SetBounds(b, run, p->Width(), p->Height());
                p->Setmodified(true);
            }
        preview.repaintButton(slot);
        const TTazuPanel* first = form.panel(1, slot);
        const int along = index == 1 ? first->Width() : first->Height();
        const int across = index == 1 ? first->Height() : first->Width();
        run += along;
        sum += along;
        largest = std::max(largest, across);
        if (index == 1)
            preview.SetClientSize(sum + 2 * b + 1, largest + 2 * b + 1);
        else
            preview.SetClientSize(largest + 2 * b + 1, sum + 2 * b + 1);
    }
}

void TGeneralTab::showAppletSize(int width, int height)
{
    eAppletWidth->setValue(width);
    eAppletHeight->setValue(height);
}

void TGeneralTab::UpDateGeneralWindow()
{
    UpdatingControlsGuard guard;
    TTazuForm& form = m_host.form();
    eAppletWidth->setValue(form.ClientWidth());
    eAppletHeight->setValue(form.ClientHeight());
    eBkImage->setText(form.imageName());
    eImageY->setValue(form.imageY());
    eImageX->setValue(form.imageX());
    cImageAlign->setCurrentIndex(form.imageStyle());
    eImageX->setEnabled(form.imageStyle() == 0);
    eImageY->setEnabled(form.imageStyle() == 0);
    eBorderWidth->setValue(form.borderWidth());
    eBorderShading->setValue(form.borderShading());
    ComboBox1->setCurrentIndex(0);
    chkGradient->setChecked(form.fade());
    bGradientColor->setEnabled(form.fade());
    if (form.bdrStyle() >= 1 && form.bdrStyle() <= 3) {
        cBorderStyle->setCurrentIndex((form.bdrStyle() - 1) * 2 + (form.raised() ? 0 : 1));
        eBorderShading->setEnabled(form.bdrStyle() == 3);
    }
}
