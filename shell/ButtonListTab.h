#pragma once

#include <QIcon>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class TDocumentHost;

// The Buttons tab: the button list (one entry per button, in button order) and the buttons of
// the list commands. The list's selection and the preview's mirror each other.
class TButtonListTab : public QWidget {
    Q_OBJECT
public:
    explicit TButtonListTab(TDocumentHost& host, QWidget* parent = nullptr);

    // Empties the list and adds one entry per button of the document.
    void fill();
    void appendRow(int slot);
    void removeRow(int position);
    void setRowSelected(int position, bool selected);
    // Opens the in-place editor on the first selected entry; false when none is selected.
    bool editFirstSelected();
    bool isEditing() const;

    QListWidget* ItemListBox;
    QPushButton* newButtonButton;
    QPushButton* deleteButtonButton;
    QPushButton* bDuplicateItem;
    QPushButton* propertiesBtn;
    QToolButton* SpeedButton5;

signals:
    void deleteRequested();
    void propertiesRequested();
    void popupRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ItemListBoxSelectItem(const QList<int>& selectedRows, const QList<int>& deselectedRows);
    void ItemListBoxEdited(QListWidgetItem* item);

    TDocumentHost& m_host;
    // One drawn icon serves all rows.
    QIcon m_rowIcon;
};
