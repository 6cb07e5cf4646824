#pragma once

#include "browsers/RspFind.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

// The browser list: the user picks the program that "Test in Browser" opens the test page with,
// either the system's default program for web pages or one browser found on the fixed drives.
// Two searches (one per known browser program) fill the list while the user watches.
class TBrowserWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 32;

    explicit TBrowserWindow(QWidget* parent = nullptr);
    ~TBrowserWindow() override;

    // The chosen browser: "default" or the full path of a browser program.
    QString browserChoice() const;
    void setBrowserChoice(const QString& choice);
    // The names shown and the paths behind them, index for index.
    QStringList browserNames() const;
    QStringList browserPaths() const;
    // Replaces both lists; the shorter length wins if they differ.
    void setBrowserLists(const QStringList& names, const QStringList& paths);

    TRspFind& rspFind1() { return *RspFind1; }
    TRspFind& rspFind2() { return *RspFind2; }

public slots:
    void SpeedButton1Click(); // search for browsers
    void SpeedButton2Click(); // stop both searches and close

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
    void BrowserNamesClick();
    void BrowserNamesDblClick();
    void DefaultBrowserCheckClick(bool checked);
    void foundBrowser(const QString& prefix, const TFindEntry& entry);

    QListWidget* BrowserNames = nullptr;
    QStringList BrowserPaths;
    QLabel* browser = nullptr;
    QCheckBox* DefaultBrowserCheck = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    TRspFind* RspFind1 = nullptr;
    TRspFind* RspFind2 = nullptr;
    bool m_centred = false;
};
