#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class TButtonCommands;
class TButtonListTab;
class TButtonPopupMenu;
class TDocumentHost;
class TGeneralTab;
class THtmlTab;

// The main window: the General, Buttons and HTML tabs, the menus and the two toolbar buttons.
// Each tab and command group is a class of its own; this window wires them to the document host.
class TmainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainWindow(QWidget* parent = nullptr);
    ~TmainWindow() override;

    TDocumentHost& host() const { return *m_host; }
    TGeneralTab& generalTab() const { return *m_general; }
    TButtonListTab& buttonsTab() const { return *m_buttons; }
    THtmlTab& htmlTab() const;
    TButtonCommands& commands() const { return *m_commands; }
    TButtonPopupMenu& popupMenu() const { return *m_popup; }
    QTabWidget& tabs() const { return *m_tabs; }

    // Decides whether the program may close: the save question when the document is modified.
    bool FormCloseQuery();
    void showPreview();
    void openGridWindow();
    void openAdvancedWindow();

    // Commands that other parts of the program provide; each does nothing until it is set.
    std::function<void()> saveApplet;         // "&Save Applet"
    std::function<void()> clearWorkingCopies; // removes the document's copies in the working folders
    std::function<void()> testInBrowser;      // "&Test in Browser"
    std::function<void()> showBrowserWindow;  // "&Options" / "&Browser"

    QAction* newAppletAction;
    QAction* openAction;
    QMenu* reopenMenu;
    QAction* saveAction;
    QAction* saveAsAction;
    QAction* exitAction;
    std::array<QAction*, 8> templateActions{};
    QAction* advancedAction;
    QAction* browserAction;
    QAction* gridAction;
    QAction* helpAction;
    QAction* samplesAction;
    QAction* editorPageAction;
    QAction* homePageAction;
    QAction* aboutAction;
    QToolButton* bTest;
    QToolButton* bShowPreview;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void wireDocument();
    void removeWorkingCopies();

    TDocumentHost* m_host;
    QTabWidget* m_tabs;
    TGeneralTab* m_general;
    TButtonListTab* m_buttons;
    THtmlTab* m_html;
    TButtonCommands* m_commands;
    TButtonPopupMenu* m_popup;
};

inline constexpr const char* SaveChangesQuestion = "Save changes to the current Applet?";
