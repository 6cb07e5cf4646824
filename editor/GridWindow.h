#pragma once

#include <QDialog>

class QCheckBox;
class TPreviewWindow;
class TSpinEdit;

// The "Alignment Grid" dialog: grid on or off and its spacing. Grid changes repaint the applet
// and never mark the document modified.
class TgridWindow : public QDialog {
    Q_OBJECT
public:
    explicit TgridWindow(TPreviewWindow& preview, QWidget* parent = nullptr);

    void updateGridWindow();

    QCheckBox* gridCheck;
    TSpinEdit* eGridWidth;
    TSpinEdit* eGridHeight;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void gridCheckClick();
    void spacingChange(TSpinEdit* field);

    TPreviewWindow& m_preview;
};
