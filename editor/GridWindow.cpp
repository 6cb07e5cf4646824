/*
 * Builds the alignment-grid dialog and keeps it in step with the document's grid settings in both
 * directions. A user edit calls setGrid with the changed value and the form's other two settings.
 * The document's gridChanged signal and every showing refill the controls through
 * updateGridWindow. m_filling marks a refill, so the toggle and value signals that setChecked and
 * setValue emit then write nothing back.
 */
#include "editor/GridWindow.h"

#include "document/Document.h"
#include "editor/SpinEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

TgridWindow::TgridWindow(TDocument& document, QWidget* parent) : QDialog(parent), m_document(document)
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
    m_gridCheck = new QCheckBox(QStringLiteral("Align Menu Items to Grid"), group);
    m_gridCheck->setObjectName(QStringLiteral("gridCheck"));
    m_gridWidth = new TSpinEdit(group);
    m_gridWidth->setObjectName(QStringLiteral("gridWidth"));
    // Spacing is limited to 1 to 1000, and both fields stay disabled until the grid is switched
    // on.
    m_gridWidth->setLimits(1, 1000);
    m_gridHeight = new TSpinEdit(group);
    m_gridHeight->setObjectName(QStringLiteral("gridHeight"));
    m_gridHeight->setLimits(1, 1000);
    m_gridWidth->setEnabled(false);
    m_gridHeight->setEnabled(false);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Grid Width"), m_gridWidth);
    fields->addRow(QStringLiteral("Grid Height"), m_gridHeight);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(text);
    groupLayout->addWidget(m_gridCheck);
    groupLayout->addLayout(fields);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setFixedWidth(300);

    connect(m_gridCheck, &QCheckBox::toggled, this, &TgridWindow::gridCheckClick);
    connect(m_gridWidth, &QSpinBox::valueChanged, this, [this] { spacingChange(m_gridWidth); });
    connect(m_gridHeight, &QSpinBox::valueChanged, this, [this] { spacingChange(m_gridHeight); });
    connect(&m_document, &TDocument::gridChanged, this, &TgridWindow::updateGridWindow);
    // One fill now, so the controls show the document before the first gridChanged.
    updateGridWindow();
}

bool TgridWindow::gridOn() const
{
    return m_gridCheck->isChecked();
}

int TgridWindow::gridWidth() const
{
    return m_gridWidth->value();
}

int TgridWindow::gridHeight() const
{
    return m_gridHeight->value();
}

void TgridWindow::updateGridWindow()
{
    // exchange keeps the previous flag, so a refill started while another is running restores it
    // instead of clearing it early.
    const bool was = std::exchange(m_filling, true);
    const TTazuForm& form = m_document.form();
    m_gridCheck->setChecked(form.grid());
    m_gridWidth->setEnabled(form.grid());
    m_gridHeight->setEnabled(form.grid());
    m_gridHeight->setValue(form.gridY());
    m_gridWidth->setValue(form.gridX());
    m_filling = was;
}

void TgridWindow::showEvent(QShowEvent* event)
{
    updateGridWindow();
    QDialog::showEvent(event);
}

void TgridWindow::gridCheckClick()
{
    const bool on = m_gridCheck->isChecked();
    // The fields follow the check box even during a refill, so their enabled state stays right;
    // only the write-back is skipped.
    m_gridWidth->setEnabled(on);
    m_gridHeight->setEnabled(on);
    if (m_filling)
        return;
    const TTazuForm& form = m_document.form();
    m_document.setGrid(on, form.gridX(), form.gridY());
}

void TgridWindow::spacingChange(TSpinEdit* field)
{
    // A field whose text is empty writes nothing, so clearing it to retype does not send a value
    // to the document.
    if (m_filling || field->isTextEmpty())
        return;
    const TTazuForm& form = m_document.form();
    // Only the edited axis takes the field's value; the other axis and the on/off state come from
    // the form, not from the other field.
    if (field == m_gridWidth)
        m_document.setGrid(form.grid(), field->value(), form.gridY());
    else
        m_document.setGrid(form.grid(), form.gridX(), field->value());
}
