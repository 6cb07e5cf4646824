#pragma once

#include <QDialog>

class QCheckBox;
class TDocument;
class TSpinEdit;

// The "Alignment Grid" dialog: grid on or off and its spacing. The grid is an aid of the preview:
// changing it repaints the applet and never marks the document modified.
class TgridWindow : public QDialog {
    Q_OBJECT
public:
    explicit TgridWindow(TDocument& document, QWidget* parent = nullptr);

    // Fills the controls from the document.
    void updateGridWindow();
    bool gridOn() const;
    int gridWidth() const;
    int gridHeight() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void gridCheckClick();
    void spacingChange(TSpinEdit* field);

    TDocument& m_document;
    bool m_filling = false;
    QCheckBox* m_gridCheck;
    TSpinEdit* m_gridWidth;
    TSpinEdit* m_gridHeight;
};
