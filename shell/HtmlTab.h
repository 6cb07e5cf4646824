#pragma once

#include "document/Document.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The HTML tab: the fragment to paste into a page, and where its files are. While the tab is
// shown the fragment follows every change of the document; a hidden tab builds it when shown.
// A line above the fragment warns when the design's loading message would break it.
class THtmlTab : public QWidget {
    Q_OBJECT
public:
    explicit THtmlTab(TDocument& document, QWidget* parent = nullptr);

    // Builds the page's controls; it happens when the page is first shown, since the word-wrapped
    // texts cost more to lay out than anything else in the window.
    void ensureBuilt();

    // Rebuilds the fragment into the memo.
    void refill();
    // The fragment changed for a reason the document does not announce (a program setting):
    // rebuilt now when shown, else when next shown.
    void fragmentChanged();
    // Refills the memo and copies it to the clipboard with CR LF line ends.
    void copyToClipboard();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void documentChanged(const TChange& change);

    TDocument& m_document;
    bool m_stale = true;
    QPlainTextEdit* m_htmlBox = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_copy = nullptr;
    QToolButton* m_help = nullptr;
};
