#pragma once

#include "platform/Color.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDocumentHost;
class TSpinEdit;
class TTazuForm;

// The General tab: the applet-wide settings. Every change goes straight into the document, marks
// it modified and repaints the preview with its transparent buttons.
class TGeneralTab : public QWidget {
    Q_OBJECT
public:
    explicit TGeneralTab(TDocumentHost& host, QWidget* parent = nullptr);

    // Fills the controls from the document without writing back.
    void UpDateGeneralWindow();
    // Mirrors the preview's client size (called with updatingControls raised).
    void showAppletSize(int width, int height);

    TSpinEdit* eAppletWidth;
    TSpinEdit* eAppletHeight;
    QComboBox* ComboBox1;
    QToolButton* SpeedButton1;
    TSpinEdit* eBorderWidth;
    TSpinEdit* eBorderShading;
    QComboBox* cBorderStyle;
    QPushButton* bBorderColor;
    QLineEdit* eBkImage;
    QToolButton* bBkImageBrowse;
    QComboBox* cImageAlign;
    TSpinEdit* eImageY;
    TSpinEdit* eImageX;
    QPushButton* bBkColor;
    QPushButton* bGradientColor;
    QCheckBox* chkGradient;
    QToolButton* bBkHelp;

private:
    QWidget* buildDimensions();
    QWidget* buildBorder();
    QWidget* buildBackground();
    void connectHandlers();
    // The common path of a change: guard, modified flag, write, repaint.
    void apply(const std::function<void(TTazuForm&)>& write);
    void applySpin(TSpinEdit* field, const std::function<void(TTazuForm&, int)>& write);
    void pickColor(TColor (TTazuForm::*get)() const, void (TTazuForm::*set)(TColor));
    void repaintPreview();
    void eBkImageChange();
    void bBkImageBrowseClick();
    void cBorderStyleChange();
    void ComboBox1Change();

    TDocumentHost& m_host;
};
