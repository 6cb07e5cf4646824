#pragma once

#include "editor/PropertyChange.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TPropertiesPage;
class TSpinEdit;

// The button properties window: one page per button state, showing the selected buttons (the
// first-selected one's values, and where the selected buttons differ, that they do); every
// control writes into the selected buttons at once through the change rule. The page and the
// apply-all check box choose the states that edits reach and the state the preview shows. The
// window follows the document: it fills itself again when a shown button changes, whoever
// changed it.
class TPropertiesWindow : public QWidget {
    Q_OBJECT
public:
    explicit TPropertiesWindow(TDocument& document, QWidget* parent = nullptr);

    // Fills the window from the selection (nothing when it is empty).
    void updatePropertiesWindow();
    // What the window edits: "Button 3", or "3 buttons (showing Home)".
    QString header() const;

    TPropertiesPage* page(int state) const { return m_pages[state - 1]; }
    QTabWidget* pages() const { return m_tabs; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildDimensions();
    QWidget* buildHint();
    QWidget* buildStatus();
    QWidget* buildLink();
    void wirePage(TPropertiesPage* page);
    void wireNumber(TSpinEdit* field, TPropertyControl control);
    void wireText(QLineEdit* field, TPropertyControl control, int state);
    void wireColor(QPushButton* button, TPropertyControl control, int state);
    // The shown state objects of the selected buttons, the reference's first.
    QList<const TTazuPanel*> selectedPanels(int state) const;

    void documentChanged(const TChange& change);
    void pageChanged(int index);
    void applyAllToggled(bool checked);
    void showPageState(int state);
    // Runs a change of this window's own and does its follow-up on the pages.
    void run(const TPropertyChangeResult& result, int state);
    template <typename F> TPropertyChangeResult applying(F&& change);

    TDocument& m_document;
    TPropertyChange m_change;
    // Set while the window fills its own controls, and while it writes into the document (the
    // announcement of its own change is not filled back).
    bool m_filling = false;
    bool m_applying = false;

    QLabel* m_header;
    QTabWidget* m_tabs;
    std::array<TPropertiesPage*, 3> m_pages{};
    // Dimensions ("On Load" page)
    TSpinEdit* m_itemWidth;
    TSpinEdit* m_itemHeight;
    TSpinEdit* m_itemX;
    TSpinEdit* m_itemY;
    // Hint and Status Bar Message ("On MouseOver" page)
    QLineEdit* m_hintText;
    QComboBox* m_hintFont;
    QComboBox* m_hintSize;
    QButtonGroup* m_hintStyle; // ids: plain 0, italic 1, bold 2
    QPushButton* m_hintTextColor;
    QPushButton* m_hintBkColor;
    QPushButton* m_hintBorderColor;
    QLineEdit* m_status;
    // Link ("On Click" page)
    QLineEdit* m_link;
    QToolButton* m_linkBrowse;
    QComboBox* m_targetFrame;
    // Below the pages
    QToolButton* m_help;
    QCheckBox* m_applyAll;
    QPushButton* m_close;
};
