#include "shell/ButtonListTab.h"

#include "editor/PreviewWindow.h"
#include "editor/PropertiesWindow.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "shell/DocumentHost.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small raised button, drawn here: the style's file icons are read from image files, which
// loads every image plugin at start-up.
QIcon buttonIcon(const QPalette& palette)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(1, 4, 14, 8, palette.color(QPalette::Button));
    p.setPen(palette.color(QPalette::Light));
    p.drawLine(1, 4, 14, 4);
    p.drawLine(1, 4, 1, 11);
    p.setPen(palette.color(QPalette::Shadow));
    p.drawLine(2, 11, 14, 11);
    p.drawLine(14, 5, 14, 11);
    p.fillRect(4, 7, 8, 2, palette.color(QPalette::ButtonText));
    return QIcon(pixmap);
}

QWidget* instructionLine(const QString& before, const QString& bold, const QString& after, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(before, line));
    auto* strong = new QLabel(QStringLiteral("\"%1\"").arg(bold), line);
    QFont font = strong->font();
    font.setBold(true);
    strong->setFont(font);
    layout->addWidget(strong);
    layout->addWidget(new QLabel(after, line));
    layout->addStretch();
    return line;
}

QList<int> rowsOf(const QItemSelection& selection)
{
    QList<int> rows;
    for (const QModelIndex& index : selection.indexes())
        rows << index.row();
    return rows;
}

} // namespace

TButtonListTab::TButtonListTab(TDocumentHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    ItemListBox = new QListWidget(this);
    ItemListBox->setViewMode(QListView::IconMode);
    ItemListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ItemListBox->setSelectionBehavior(QAbstractItemView::SelectRows);
    ItemListBox->setEditTriggers(QAbstractItemView::EditKeyPressed);
    ItemListBox->setResizeMode(QListView::Adjust);
    ItemListBox->setMovement(QListView::Static);
    ItemListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    ItemListBox->installEventFilter(this);

    newButtonButton = new QPushButton(QStringLiteral("&New Button"), this);
    newButtonButton->setToolTip(QStringLiteral("Creates a new button"));
    deleteButtonButton = new QPushButton(QStringLiteral("&Delete Button"), this);
    deleteButtonButton->setToolTip(QStringLiteral("Deletes the selected buttons(s)"));
    bDuplicateItem = new QPushButton(QStringLiteral("D&uplicate"), this);
    bDuplicateItem->setToolTip(QStringLiteral("Duplicates the selected button"));
    propertiesBtn = new QPushButton(QStringLiteral("&Properties"), this);
    propertiesBtn->setToolTip(QStringLiteral("Displays the button properties window"));
    SpeedButton5 = new QToolButton(this);
    SpeedButton5->setText(QStringLiteral("?"));
    SpeedButton5->setAutoRaise(true);

    auto* commands = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(newButtonButton), static_cast<QWidget*>(deleteButtonButton),
                       static_cast<QWidget*>(bDuplicateItem), static_cast<QWidget*>(propertiesBtn)})
        commands->addWidget(w);
    commands->addStretch();
    commands->addWidget(SpeedButton5, 0, Qt::AlignRight);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ItemListBox, 1);
    listRow->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(instructionLine(QStringLiteral("Click the"), QStringLiteral("NEW BUTTON"),
                                      QStringLiteral("button to add a button to the Applet."), this));
    layout->addWidget(instructionLine(
        QStringLiteral("Click"), QStringLiteral("PROPERTIES"),
        QStringLiteral("to change images, colors, links, and mouse overs for the buttons."), this));
    layout->addLayout(listRow);

    connect(ItemListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                ItemListBoxSelectItem(rowsOf(selected), rowsOf(deselected));
            });
    connect(ItemListBox, &QListWidget::itemChanged, this, &TButtonListTab::ItemListBoxEdited);
    connect(ItemListBox, &QListWidget::itemDoubleClicked, this, &TButtonListTab::propertiesRequested);
    connect(ItemListBox, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit popupRequested(ItemListBox->viewport()->mapToGlobal(pos)); });
    connect(SpeedButton5, &QToolButton::clicked, this, [] { showHelpTopic(47); });
}

void TButtonListTab::fill()
{
    UpdatingControlsGuard guard;
    ItemListBox->clear();
    for (const QString& entry : std::as_const(m_host.form().buttonOrder))
        appendRow(entry.toInt());
}

void TButtonListTab::appendRow(int slot)
{
    UpdatingControlsGuard guard;
    const TTazuPanel* first = m_host.form().panel(1, slot);
    if (m_rowIcon.isNull())
        m_rowIcon = buttonIcon(palette());
    auto* item = new QListWidgetItem(m_rowIcon, first ? first->itemName() : QString());
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    ItemListBox->addItem(item);
}

void TButtonListTab::removeRow(int position)
{
    UpdatingControlsGuard guard;
    delete ItemListBox->takeItem(position);
}

void TButtonListTab::setRowSelected(int position, bool selected)
{
    const QModelIndex index = ItemListBox->model()->index(position, 0);
    ItemListBox->selectionModel()->select(index, selected ? QItemSelectionModel::Select
                                                          : QItemSelectionModel::Deselect);
}

bool TButtonListTab::editFirstSelected()
{
    for (int row = 0; row < ItemListBox->count(); ++row)
        if (QListWidgetItem* item = ItemListBox->item(row); item->isSelected()) {
            ItemListBox->editItem(item);
            return true;
        }
    return false;
}

bool TButtonListTab::isEditing() const
{
    // The in-place editor is a child of the list's viewport and holds the focus while open.
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->parentWidget() == ItemListBox->viewport();
}

void TButtonListTab::ItemListBoxSelectItem(const QList<int>& selectedRows, const QList<int>& deselectedRows)
{
    if (updatingControls)
        return;
    TTazuForm& form = m_host.form();
    TPreviewWindow& preview = m_host.preview();
    for (int row : deselectedRows)
        if (row < form.buttonOrder.size())
            preview.UnselectOneItem(form.slotAt(row));
    for (int row : selectedRows)
        if (row < form.buttonOrder.size())
            preview.SelectOneItem(form.slotAt(row));
    if (!selectedRows.isEmpty() || !deselectedRows.isEmpty())
        m_host.properties().updatePropertiesWindow();
}

void TButtonListTab::ItemListBoxEdited(QListWidgetItem* item)
{
    if (updatingControls || !item)
        return;
    TTazuForm& form = m_host.form();
    for (const QString& entry : std::as_const(form.selectionList))
        if (TTazuPanel* first = form.panel(1, entry.toInt()))
            first->SetitemName(item->text());
}

bool TButtonListTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ItemListBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && !isEditing()) {
        emit deleteRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
