#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDocumentHost;

// The HTML tab: the fragment to paste into a page, rebuilt on demand, and where its files are.
class THtmlTab : public QWidget {
    Q_OBJECT
public:
    explicit THtmlTab(TDocumentHost& host, QWidget* parent = nullptr);

    // Builds the page's controls; it happens when the page is first shown, since the word-wrapped
    // texts cost more to lay out than anything else in the window.
    void ensureBuilt();

    // Rebuilds the fragment into the memo.
    void refill();
    // Refills the memo and copies it to the clipboard with CR LF line ends.
    void copyToClipboard();

    QPlainTextEdit* htmlBox = nullptr;
    QPushButton* bCopyHtml = nullptr;
    QToolButton* bHtmlHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TDocumentHost& m_host;
};
