/*
 * Builds the Buttons tab and keeps its list a mirror of the document: one row per button in button
 * order, each row carrying its slot number in Qt::UserRole. Changes in the document arrive through
 * changed, selectionChanged and editStatesChanged, and fill, showNames, showSelection or
 * showOutside bring the list up to date. What the user does in the list (selecting, dragging rows,
 * renaming, pressing Delete or F2) is turned into document calls. Each update made from code sets
 * m_filling, because the list reports those changes through the same signals as the user's own,
 * and without the guard they would go back into the document.
 */
#include "shell/ButtonListTab.h"

#include "platform/Help.h"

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
#include <utility>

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
    // The light edge runs along the top and left and the shadow along the bottom and right, so the
    // face looks raised.
    p.drawLine(1, 4, 14, 4);
    p.drawLine(1, 4, 1, 11);
    p.setPen(palette.color(QPalette::Shadow));
    p.drawLine(2, 11, 14, 11);
    p.drawLine(14, 5, 14, 11);
    p.fillRect(4, 7, 8, 2, palette.color(QPalette::ButtonText));
    return QIcon(pixmap);
}

// One row of three labels, the middle one bold and in quotes; the stretch keeps them packed to the
// left.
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

// The list has one column, so each selected index stands for one row.
QList<int> rowsOf(const QItemSelection& selection)
{
    QList<int> rows;
    for (const QModelIndex& index : selection.indexes())
        rows << index.row();
    return rows;
}

} // namespace

TButtonListTab::TButtonListTab(TDocument& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    m_list = new QListWidget(this);
    m_list->setViewMode(QListView::ListMode);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Dragging rows changes the button order.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    // F2 is handled here: it edits the first selected entry, not the current one.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->installEventFilter(this);

    m_newButton = new QPushButton(QStringLiteral("&New Button"), this);
    m_newButton->setToolTip(QStringLiteral("Creates a new button"));
    m_deleteButton = new QPushButton(QStringLiteral("&Delete Button"), this);
    m_deleteButton->setToolTip(QStringLiteral("Deletes the selected buttons(s)"));
    m_duplicateButton = new QPushButton(QStringLiteral("D&uplicate"), this);
    m_duplicateButton->setToolTip(QStringLiteral("Duplicates the selected button"));
    m_propertiesButton = new QPushButton(QStringLiteral("&Properties"), this);
    m_propertiesButton->setToolTip(QStringLiteral("Displays the button properties window"));
    m_help = new QToolButton(this);
    m_help->setText(QStringLiteral("?"));
    m_help->setAutoRaise(true);

    auto* commands = new QVBoxLayout;
    // The four command buttons are stacked, with the help button pushed to the bottom right by the
    // stretch.
    for (QWidget* w : {static_cast<QWidget*>(m_newButton), static_cast<QWidget*>(m_deleteButton),
                       static_cast<QWidget*>(m_duplicateButton), static_cast<QWidget*>(m_propertiesButton)})
        commands->addWidget(w);
    commands->addStretch();
    commands->addWidget(m_help, 0, Qt::AlignRight);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    listRow->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(instructionLine(QStringLiteral("Click the"), QStringLiteral("NEW BUTTON"),
                                      QStringLiteral("button to add a button to the Applet."), this));
    layout->addWidget(instructionLine(
        QStringLiteral("Click"), QStringLiteral("PROPERTIES"),
        QStringLiteral("to change images, colors, links, and mouse overs for the buttons."), this));
    layout->addLayout(listRow);

    const std::pair<QWidget*, const char*> names[] = {
        {m_list, "buttonList"},
        {m_newButton, "newButton"},
        {m_deleteButton, "deleteButton"},
        {m_duplicateButton, "duplicateButton"},
        {m_propertiesButton, "propertiesButton"},
        {m_help, "buttonsHelp"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // The selection model reports rows, which listSelectionChanged maps onto buttons through
    // buttonOrder.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                listSelectionChanged(rowsOf(selected), rowsOf(deselected));
            });
    connect(m_list, &QListWidget::itemChanged, this, &TButtonListTab::entryRenamed);
    connect(m_list->model(), &QAbstractItemModel::rowsMoved, this, &TButtonListTab::rowsMoved);
    connect(m_newButton, &QPushButton::clicked, this, &TButtonListTab::newRequested);
    connect(m_deleteButton, &QPushButton::clicked, this, &TButtonListTab::deleteRequested);
    connect(m_duplicateButton, &QPushButton::clicked, this, &TButtonListTab::duplicateRequested);
    connect(m_propertiesButton, &QPushButton::clicked, this, &TButtonListTab::propertiesRequested);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TButtonListTab::propertiesRequested);
    // The position comes in viewport coordinates, so it is mapped from the viewport, not from the
    // list itself, before it is sent on.
    connect(m_list, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit popupRequested(m_list->viewport()->mapToGlobal(pos)); });
    connect(m_help, &QToolButton::clicked, this, [] { showHelpTopic(HelpTopic::ButtonList); });
    connect(&m_document, &TDocument::changed, this, &TButtonListTab::documentChanged);
    connect(&m_document, &TDocument::selectionChanged, this, &TButtonListTab::showSelection);
    connect(&m_document, &TDocument::editStatesChanged, this, &TButtonListTab::showOutside);
    fill();
}

void TButtonListTab::fill()
{
    // std::exchange keeps the earlier value, so a fill nested in another guarded update does not
    // clear that update's guard when it ends.
    const bool was = std::exchange(m_filling, true);
    m_list->clear();
    // The icon is drawn once and then shared by every row.
    if (m_rowIcon.isNull())
        m_rowIcon = buttonIcon(palette());
    const TTazuForm& form = m_document.form();
    for (const QString& entry : std::as_const(form.buttonOrder)) {
        const TTazuPanel* first = form.panel(1, entry.toInt());
        auto* item = new QListWidgetItem(m_rowIcon, first ? first->itemName() : QString());
        item->setData(Qt::UserRole, entry.toInt());
        // Rows can be dragged but take no drops, so a drop always falls between rows and never
        // onto an entry.
        item->setFlags((item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
        m_list->addItem(item);
    }
    // The guard is restored before the two calls below, which set it again for themselves.
    m_filling = was;
    showOutside();
    showSelection();
}

void TButtonListTab::showOutside()
{
    const TTazuForm& form = m_document.form();
    // The applet is the client area at the origin; the test uses the panel of the state the
    // preview shows.
    const QRect applet(0, 0, form.ClientWidth(), form.ClientHeight());
    const int shown = form.shownState();
    const bool was = std::exchange(m_filling, true);
    for (int row = 0; row < m_list->count() && row < form.buttonCount(); ++row) {
        const TTazuPanel* p = form.panel(shown, form.slotAt(row));
        // A button counts as outside only when its rectangle shares no pixel with the applet: in a
        // 200 by 100 applet, one at Left 210 is outside and one at Left 190 with width 20 is not.
        // A button with no width or height is outside too, as an empty rectangle intersects
        // nothing.
        const bool outside = p && !QRect(p->Left(), p->Top(), p->Width(), p->Height()).intersects(applet);
        QListWidgetItem* item = m_list->item(row);
        // Rows already marked right are left alone, so an unchanged row gets no new font, colour
        // or tooltip.
        if (item->data(OutsideRole).toBool() == outside)
            continue;
        // A button the preview cannot show is marked here, where it can still be selected.
        QFont font = m_list->font();
        font.setItalic(outside);
        item->setFont(font);
        item->setForeground(outside ? m_list->palette().brush(QPalette::Disabled, QPalette::Text)
                                    : m_list->palette().brush(QPalette::Text));
        item->setToolTip(outside
                             ? QStringLiteral("Outside the applet: select it and use the arrow keys in the "
                                              "preview to bring it back")
                             : QString());
        // The row's outside mark is kept in OutsideRole, which is what the test above compares
        // against.
        item->setData(OutsideRole, outside);
    }
    m_filling = was;
}

// Changing the item fonts and texts emits itemChanged, and moving rows emits rowsMoved; the guard
// keeps both from reaching the document.
void TButtonListTab::rowsMoved()
{
    if (m_filling)
        return;
    QStringList order;
    // The new order is read back from the slot numbers the rows carry, not from their texts.
    for (int row = 0; row < m_list->count(); ++row)
        order << QString::number(m_list->item(row)->data(Qt::UserRole).toInt());
    // When the document refuses the order, the list is rebuilt so it shows the document's order
    // again.
    if (!m_document.setButtonOrder(order))
        fill();
}

void TButtonListTab::showNames()
{
    const bool was = std::exchange(m_filling, true);
    const TTazuForm& form = m_document.form();
    for (int row = 0; row < m_list->count() && row < form.buttonCount(); ++row)
        if (const TTazuPanel* first = form.panel(1, form.slotAt(row));
            first && m_list->item(row)->text() != first->itemName())
            m_list->item(row)->setText(first->itemName());
    m_filling = was;
}

void TButtonListTab::showSelection()
{
    const bool was = std::exchange(m_filling, true);
    const TTazuForm& form = m_document.form();
    QItemSelection selection;
    for (const QString& entry : std::as_const(form.selectionList)) {
        // positionOf gives the row of a slot; a slot not in the order, with a negative row, is
        // skipped.
        const int row = form.positionOf(entry.toInt());
        if (row >= 0) {
            const QModelIndex index = m_list->model()->index(row, 0);
            selection.select(index, index);
        }
    }
    // The list selection is replaced, not added to, so rows the document no longer selects are
    // cleared.
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_filling = was;
}

void TButtonListTab::documentChanged(const TChange& change)
{
    // Added, removed or reordered buttons need a full rebuild, which also redoes names, marks and
    // selection.
    if (change.structural()) {
        fill();
        return;
    }
    if (change.touches(TPanelProperty::itemName))
        showNames();
    // Any one of the four geometry properties is enough for a single showOutside.
    for (TPanelProperty p :
         {TPanelProperty::Left, TPanelProperty::Top, TPanelProperty::Width, TPanelProperty::Height})
        if (change.touches(p)) {
            showOutside();
            return;
        }
    // A resized applet can move buttons in or out of it with no button changing.
    if (change.touches(TFormProperty::ClientWidth) || change.touches(TFormProperty::ClientHeight))
        showOutside();
}

bool TButtonListTab::hasSelectedRows() const
{
    return !m_list->selectedItems().isEmpty();
}

bool TButtonListTab::editFirstSelected()
{
    // The first selected row in list order is chosen, whichever row is current.
    for (int row = 0; row < m_list->count(); ++row)
        if (QListWidgetItem* item = m_list->item(row); item->isSelected()) {
            // NoUpdate makes the row current without touching the selection, which would otherwise
            // shrink to that one row.
            m_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
            m_list->editItem(item);
            return true;
        }
    return false;
}

bool TButtonListTab::isEditing() const
{
    // The in-place editor is a child of the list's viewport and holds the focus while open.
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->parentWidget() == m_list->viewport();
}

void TButtonListTab::listSelectionChanged(const QList<int>& selectedRows, const QList<int>& deselectedRows)
{
    if (m_filling)
        return;
    const TTazuForm& form = m_document.form();
    // The change is applied to the document's selection, not rebuilt from the list, so earlier
    // entries keep their order and new ones go to the end: with "4" selected, ctrl-clicking the
    // row of "2" gives "4","2".
    QStringList selection = form.selectionList;
    for (int row : deselectedRows)
        if (row < form.buttonOrder.size())
            selection.removeAll(form.buttonOrder.at(row));
    for (int row : selectedRows)
        if (row < form.buttonOrder.size() && !selection.contains(form.buttonOrder.at(row)))
            selection << form.buttonOrder.at(row);
    m_document.setSelection(selection);
}

void TButtonListTab::entryRenamed(QListWidgetItem* item)
{
    if (m_filling || !item)
        return;
    // The one edited name goes to every selected button, in state OnLoad, inside one Scope.
    const QString name = item->text();
    {
        TDocument::Scope scope(m_document);
        for (const QString& entry : QStringList(m_document.form().selectionList))
            m_document.setButton(entry.toInt(), ButtonState::OnLoad, TPanelProperty::itemName,
                                 TPropertyValue::of(name));
    }
    // An edit that renamed nothing (no selection) shows the old name again.
    showNames();
}

bool TButtonListTab::eventFilter(QObject* watched, QEvent* event)
{
    // While the in-place editor is open, Delete and F2 go to the editor as usual.
    if (watched == m_list && event->type() == QEvent::KeyPress && !isEditing()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            emit deleteRequested();
            // Both keys are consumed, so the list does not act on them as well.
            return true;
        }
        if (key == Qt::Key_F2) {
            editFirstSelected();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
