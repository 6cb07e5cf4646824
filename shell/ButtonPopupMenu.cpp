/*
 * Builds the right-click menu of button commands as public actions, grouped by separators, with an
 * Align submenu for aligning, sizing and spacing. The owner connects the actions and calls
 * updateVisibility before showing the menu. The separators are kept in m_separators so that they
 * hide together with the items.
 */
#include "shell/ButtonPopupMenu.h"

#include "document/TazuForm.h"

TButtonPopupMenu::TButtonPopupMenu(QWidget* parent) : QMenu(parent)
{
    propertiesItem = addAction(QStringLiteral("&Button Properties"));
    m_separators << addSeparator();
    newItem = addAction(QStringLiteral("&New Button"));
    deleteItem = addAction(QStringLiteral("&Delete Button "));
    duplicateItem = addAction(QStringLiteral("D&uplicate Button "));
    m_separators << addSeparator();
    renameItem = addAction(QStringLiteral("&Rename Button"));
    m_separators << addSeparator();
    moveUpItem = addAction(QStringLiteral("Move &Up"));
    // Ctrl+Up and Ctrl+Down are the shortcuts for moving one place.
    moveUpItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    moveDownItem = addAction(QStringLiteral("Move D&own"));
    moveDownItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    moveToTopItem = addAction(QStringLiteral("Move to &Top"));
    moveToBottomItem = addAction(QStringLiteral("Move to Botto&m"));
    m_separators << addSeparator();
    alignMenu = addMenu(QStringLiteral("&Align"));
    alignLeft = alignMenu->addAction(QStringLiteral("&Left Sides"));
    alignRight = alignMenu->addAction(QStringLiteral("&Right Sides"));
    alignTops = alignMenu->addAction(QStringLiteral("&Tops"));
    alignBottoms = alignMenu->addAction(QStringLiteral("&Bottoms"));
    alignMenu->addSeparator();
    sameWidth = alignMenu->addAction(QStringLiteral("Make Same &Width"));
    sameHeight = alignMenu->addAction(QStringLiteral("Make Same &Height"));
    sameSize = alignMenu->addAction(QStringLiteral("Make Same &Size"));
    alignMenu->addSeparator();
    spaceAcross = alignMenu->addAction(QStringLiteral("Space Evenly &Across"));
    spaceDown = alignMenu->addAction(QStringLiteral("Space Evenly &Down"));
}

void TButtonPopupMenu::updateVisibility(const TTazuForm& form)
{
    const bool any = !form.selectionList.isEmpty();
    // Hiding the submenu's menuAction hides the whole Align entry.
    for (QAction* a : {propertiesItem, deleteItem, duplicateItem, renameItem, moveUpItem, moveDownItem,
                       moveToTopItem, moveToBottomItem, alignMenu->menuAction()})
        a->setVisible(any);
    // Without this the separators would still show in a menu holding only "New Button".
    for (QAction* s : std::as_const(m_separators))
        s->setVisible(any);
    // New Button shows whether or not anything is selected.
    newItem->setVisible(true);
}
