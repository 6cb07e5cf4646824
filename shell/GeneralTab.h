#pragma once

#include "document/Document.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TSpinEdit;

// The General tab: the applet-wide settings. Every change goes straight into the document; the
// tab fills itself again when the applet changes from elsewhere (a new design, the preview
// resized by the user).
class TGeneralTab : public QWidget {
    Q_OBJECT
public:
    explicit TGeneralTab(TDocument& document, QWidget* parent = nullptr);

    // Fills the controls from the document without writing back.
    void UpDateGeneralWindow();

private:
    QWidget* buildDimensions();
    QWidget* buildBorder();
    QWidget* buildBackground();
    void connectHandlers();
    void documentChanged(const TChange& change);
    void showSwatches();
    // The common path of a change: this tab's guards, then the write; the writes of one burst
    // (named by `burst`) make one undo step.
    void apply(const std::function<void()>& write, const QString& burst = {});
    void applySpin(TSpinEdit* field, TFormProperty property);
    void pickColor(TFormProperty property);
    void bkImageChanged();
    void bkImageBrowseClicked();
    void borderStyleChanged();
    void layoutButtons();

    TDocument& m_document;
    // Set while the tab fills its own controls, and while it writes into the document.
    bool m_filling = false;
    bool m_applying = false;

    TSpinEdit* m_appletWidth;
    TSpinEdit* m_appletHeight;
    QComboBox* m_buttonLayout;
    QToolButton* m_dimensionsHelp;
    TSpinEdit* m_borderWidth;
    TSpinEdit* m_borderShading;
    QComboBox* m_borderStyle;
    QPushButton* m_borderColor;
    QLineEdit* m_bkImage;
    QToolButton* m_bkImageBrowse;
    QComboBox* m_imageAlign;
    TSpinEdit* m_imageY;
    TSpinEdit* m_imageX;
    QPushButton* m_bkColor;
    QPushButton* m_fadeColor;
    QCheckBox* m_gradient;
    QToolButton* m_backgroundHelp;
};
