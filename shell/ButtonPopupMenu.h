#pragma once

#include <QMenu>

class TTazuForm;

// The button pop-up menu of the button list and of the preview. When it opens, only "New Button"
// shows unless a button is selected.
class TButtonPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TButtonPopupMenu(QWidget* parent = nullptr);

    // Shows or hides the items for the current selection.
    void updateVisibility(const TTazuForm& form);

    QAction* propertiesItem;
    QAction* newItem;
    QAction* deleteItem;
    QAction* duplicateItem;
    QAction* renameItem;
    QAction* moveUpItem;
    QAction* moveDownItem;
    QAction* moveToTopItem;
    QAction* moveToBottomItem;
    QMenu* alignMenu;
    QAction* alignLeft;
    QAction* alignRight;
    QAction* alignTops;
    QAction* alignBottoms;
    QAction* sameWidth;
    QAction* sameHeight;
    QAction* sameSize;
    QAction* spaceAcross;
    QAction* spaceDown;

private:
    QList<QAction*> m_separators;
};
