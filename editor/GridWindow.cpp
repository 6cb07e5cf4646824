#include "editor/GridWindow.h"

#include "editor/PreviewWindow.h"
#include "editor/SpinEdit.h"
#include "platform/AppGlobals.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TgridWindow::TgridWindow(TPreviewWindow& preview, QWidget* parent) : QDialog(parent), m_preview(preview)
{
    setWindowTitle(QStringLiteral("Alignment Grid"));
    auto* group = new QGroupBox(QStringLiteral("Grid Options"), this);
    auto* text = new QLabel(
        QStringLiteral(
            "The Quellmark can align the buttons to a grid making it easier to line them up in rows "
            "or columns. If you wish to use this grid you can adjust all of it's options here."),
        group);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    gridCheck = new QCheckBox(QStringLiteral("Align Menu Items to Grid"), group);
    eGridWidth = new TSpinEdit(group);
    eGridWidth->setLimits(1, 1000);
    eGridHeight = new TSpinEdit(group);
    eGridHeight->setLimits(1, 1000);
    eGridWidth->setEnabled(false);
    eGridHeight->setEnabled(false);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Grid Width"), eGridWidth);
    fields->addRow(QStringLiteral("Grid Height"), eGridHeight);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(text);
    groupLayout->addWidget(gridCheck);
    groupLayout->addLayout(fields);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setFixedWidth(300);

    connect(gridCheck, &QCheckBox::toggled, this, &TgridWindow::gridCheckClick);
    connect(eGridWidth, &QSpinBox::valueChanged, this, [this] { spacingChange(eGridWidth); });
    connect(eGridHeight, &QSpinBox::valueChanged, this, [this] { spacingChange(eGridHeight); });
}

void TgridWindow::updateGridWindow()
{
    UpdatingControlsGuard guard;
    TTazuForm& form = m_preview.form();
    gridCheck->setChecked(form.grid());
    eGridWidth->setEnabled(form.grid());
    eGridHeight->setEnabled(form.grid());
    eGridHeight->setValue(form.gridY());
    eGridWidth->setValue(form.gridX());
}

void TgridWindow::showEvent(QShowEvent* event)
{
    updateGridWindow();
    QDialog::showEvent(event);
}

void TgridWindow::gridCheckClick()
{
    // No guard here: a restored check state must reach the document.
    TTazuForm& form = m_preview.form();
    form.Setgrid(gridCheck->isChecked());
    eGridWidth->setEnabled(gridCheck->isChecked());
    eGridHeight->setEnabled(gridCheck->isChecked());
    form.Setmodif(true);
    m_preview.repaintApplet();
}

void TgridWindow::spacingChange(TSpinEdit* field)
{
    if (updatingControls || field->isTextEmpty())
        return;
    TTazuForm& form = m_preview.form();
    if (field == eGridWidth)
        form.SetgridX(field->value());
    else
        form.SetgridY(field->value());
    form.Setmodif(true);
    m_preview.repaintApplet();
}
