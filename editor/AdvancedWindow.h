#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TTazuForm;

// "Advanced Options": the alternative HTML and the loading message with its colours. Texts are
// stored as typed; every change goes straight into the document. The menu-script check box is a
// program setting, not part of the design.
class TAdvancedWindow : public QDialog {
    Q_OBJECT
public:
    explicit TAdvancedWindow(TTazuForm& form, QWidget* parent = nullptr);

    QPlainTextEdit* altHtmlBox;
    QLineEdit* eLoadText;
    QPushButton* bLoadBkColor;
    QPushButton* bLoadFontColor;
    QCheckBox* chkMenuScript;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTazuForm& m_form;
};
