#pragma once

#include <QWidget>

class QTextBrowser;

// The program's help viewer: the help pages installed beside the program, opened at a topic
// number. One window serves the whole run; asking for a topic raises it.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the page at the anchor of `topic` ("topic19", ...); the contents when topic is 0.
    void showTopic(int topic);
    void showContents();

    QTextBrowser* browser() const { return m_browser; }
    // The help page: programFolder + "help/index.html".
    static QString helpPagePath();

private:
    void open(const QString& anchor);

    QTextBrowser* m_browser;
};

// Makes showHelpTopic() open topics in one shared help window (created on first use, released
// at exit).
void installHelpWindow();
// The shared window, or nullptr before the first topic was shown.
THelpWindow* helpWindow();
