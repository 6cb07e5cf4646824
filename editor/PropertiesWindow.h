#pragma once

#include "editor/PropertyChange.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TPreviewWindow;
class TPropertiesPage;
class TSpinEdit;
class TTazuForm;

// The button properties window: one page per button state, filled from the first-selected
// button; every control writes into the selected buttons at once through the change rule. The
// page and the apply-all check box choose the states that edits reach and the state the preview
// shows.
class TPropertiesWindow : public QWidget {
    Q_OBJECT
public:
    TPropertiesWindow(TTazuForm& form, TPreviewWindow& preview, QWidget* parent = nullptr);

    // Fills the window from the first entry of the selection (nothing when it is empty).
    void updatePropertiesWindow();

    TPropertiesPage* page(int state) const { return m_pages[state - 1]; }
    QTabWidget* pages() const { return m_tabs; }

    // Dimensions ("On Load" page)
    TSpinEdit* eItemWidth;
    TSpinEdit* eItemHeight;
    TSpinEdit* itemXEdit;
    TSpinEdit* itemYEdit;
    // Hint and Status Bar Message ("On MouseOver" page)
    QLineEdit* hintEdit;
    QComboBox* hintFontList;
    QComboBox* hintSizeList;
    QButtonGroup* hintStyleButtons; // ids: plain 0, italic 1, bold 2
    QPushButton* hintTextColor;
    QPushButton* hintBkColor;
    QPushButton* hintBorderColor;
    QLineEdit* statusEdit;
    // Link ("On Click" page)
    QLineEdit* linkEdit;
    QToolButton* linkBrowse;
    QComboBox* frameBox;
    // Below the pages
    QToolButton* helpButton;
    QCheckBox* applyAll;
    QPushButton* closeButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildDimensions(QWidget* page);
    void buildHintAndStatus(QWidget* page);
    void buildLink(QWidget* page);
    void wirePage(TPropertiesPage* page);
    void wireNumber(TSpinEdit* field, TPropertyControl control);
    void wireColor(QPushButton* button, TPropertyControl control, int state);

    void PageControl2Change(int index);
    void CheckBox3Click(bool checked);
    void showPageState(int state);
    // Repaints what the change wrote and does its follow-up on the pages.
    void finish(const TPropertyChangeResult& result, int state);

    TTazuForm& m_form;
    TPreviewWindow& m_preview;
    TPropertyChange m_change;
    QTabWidget* m_tabs;
    std::array<TPropertiesPage*, 3> m_pages{};
};
