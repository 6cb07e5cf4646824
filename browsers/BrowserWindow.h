#pragma once

#include "browsers/DesktopBrowsers.h"
#include "browsers/RspFind.h"

#include <QDialog>
#include <QSet>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

// The browser list: the user picks the program that "Test in Browser" opens the test page with,
// either the system's default program for web pages, one of the browsers the desktop knows
// (listed at once), one that two searches of the fixed drives find while the user watches, or
// any program picked by hand. The window does not block the others; closing it stops the
// searches.
class TBrowserWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 32;

    explicit TBrowserWindow(QWidget* parent = nullptr);
    ~TBrowserWindow() override;

    // The chosen browser: "default", the path of a program or of a desktop entry file, or empty
    // for no choice.
    QString browserChoice() const { return m_choice; }
    void setBrowserChoice(const QString& choice);
    // What a stored choice stands for now: "default", or a program or desktop entry file that
    // still exists; anything else is no choice (empty).
    static QString storedChoice(const QString& stored);

    // The browsers found by searches or picked by hand, names and paths index for index: what is
    // kept between runs. The desktop's own browsers are read afresh instead.
    QStringList browserNames() const;
    QStringList browserPaths() const { return BrowserPaths; }
    // Replaces both; the shorter length wins if they differ, and entries for a program the
    // desktop already lists are dropped.
    void setBrowserLists(const QStringList& names, const QStringList& paths);
    // Every row as shown, and the choice behind each.
    QStringList listedNames() const;
    QStringList listedPaths() const;
    // Reads the desktop's browsers again and rebuilds the list.
    void refreshDesktopBrowsers();

    TRspFind& rspFind1() { return *RspFind1; }
    TRspFind& rspFind2() { return *RspFind2; }

public slots:
    void searchClicked(); // search for browsers
    void closeClicked();  // close, which stops both searches
    void browseClicked(); // browse for a program
    // Every way of closing ends here (Close, Escape, the title bar, a double-click).
    void done(int result) override;

signals:
    void browserChanged(const QString& choice);
    // The window's lists or choice changed and may be worth saving.
    void listsChanged();
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void rebuildList();
    void highlightChoice();
    void BrowserNamesClick();
    void BrowserNamesDblClick();
    void DefaultBrowserCheckClick(bool checked);
    void foundBrowser(const TFindEntry& entry);
    // Adds a found or picked program unless its program is listed already; returns its row.
    int addFound(const QString& name, const QString& path);
    int rowOfProgram(const QString& path) const;

    QListWidget* BrowserNames = nullptr;
    QStringList FoundNames;
    QStringList BrowserPaths;
    QList<TDesktopBrowsers::Browser> m_desktop;
    QLabel* browser = nullptr;
    QCheckBox* DefaultBrowserCheck = nullptr;
    QToolButton* m_searchButton = nullptr;
    QToolButton* m_closeButton = nullptr;
    QToolButton* m_browseButton = nullptr;
    QToolButton* m_helpButton = nullptr;
    TRspFind* RspFind1 = nullptr;
    TRspFind* RspFind2 = nullptr;
    QString m_choice = QStringLiteral("default");
    bool m_centred = false;
};
