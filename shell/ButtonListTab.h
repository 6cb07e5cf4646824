#pragma once

#include "document/Document.h"

#include <QIcon>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

// The Buttons tab: the button list (one entry per button, in button order) and the buttons of
// the list commands. The list follows the document's buttons, names and selection; choosing
// entries selects the buttons.
class TButtonListTab : public QWidget {
    Q_OBJECT
public:
    explicit TButtonListTab(TDocument& document, QWidget* parent = nullptr);

    // Opens the in-place editor on the first selected entry; false when none is selected.
    bool editFirstSelected();
    bool isEditing() const;
    bool hasSelectedRows() const;

signals:
    void newRequested();
    void deleteRequested();
    void duplicateRequested();
    void propertiesRequested();
    void popupRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Empties the list and adds one entry per button of the document, then mirrors the selection.
    void fill();
    void showNames();
    void showSelection();
    // Marks the entries of buttons that lie wholly outside the applet.
    void showOutside();
    void rowsMoved();
    void documentChanged(const TChange& change);
    void listSelectionChanged(const QList<int>& selectedRows, const QList<int>& deselectedRows);
    void entryRenamed(QListWidgetItem* item);

    static constexpr int OutsideRole = Qt::UserRole + 1;
    TDocument& m_document;
    bool m_filling = false;
    // One drawn icon serves all rows.
    QIcon m_rowIcon;

    QListWidget* m_list;
    QPushButton* m_newButton;
    QPushButton* m_deleteButton;
    QPushButton* m_duplicateButton;
    QPushButton* m_propertiesButton;
    QToolButton* m_help;
};
