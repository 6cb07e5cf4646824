#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDocument;

// "Advanced Options": the alternative HTML and the loading message with its colours. Every change
// goes straight into the document; a loading message holding "|" or a double quote is refused
// with the message of the Value rule, as the fields of the other windows are. The menu-script
// check box is a program setting, not part of the design.
class TAdvancedWindow : public QDialog {
    Q_OBJECT
public:
    explicit TAdvancedWindow(TDocument& document, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    // The loading colours on their buttons.
    void showSwatches();

    TDocument& m_document;
    bool m_filling = false;
    QPlainTextEdit* m_altHtml;
    QLineEdit* m_loadText;
    QPushButton* m_loadBkColor;
    QPushButton* m_loadFontColor;
    QCheckBox* m_menuScript;
};
