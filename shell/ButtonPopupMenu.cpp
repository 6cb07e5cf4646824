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
    alignMenu = addMenu(QStringLiteral("&Align"));
    alignLeft = alignMenu->addAction(QStringLiteral("&Left Sides"));
    alignRight = alignMenu->addAction(QStringLiteral("&Right Sides"));
    alignTops = alignMenu->addAction(QStringLiteral("&Tops"));
    alignBottoms = alignMenu->addAction(QStringLiteral("&Bottoms"));
}

void TButtonPopupMenu::updateVisibility(const TTazuForm& form)
{
    const bool any = !form.selectionList.isEmpty();
    for (QAction* a : {propertiesItem, deleteItem, duplicateItem, renameItem, alignMenu->menuAction()})
        a->setVisible(any);
    for (QAction* s : std::as_const(m_separators))
        s->setVisible(any);
    newItem->setVisible(true);
}
