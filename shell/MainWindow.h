#pragma once

#include <QList>
#include <QMainWindow>
#include <array>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class TBrowserWindow;
class TButtonCommands;
class TButtonListTab;
class TButtonPopupMenu;
class TDocument;
class TDocumentHost;
class TFileCommands;
class TGeneralTab;
class THtmlTab;
class TRecentFiles;
class TTestPageServer;

// The main window: the General, Buttons and HTML tabs, the menus and the two toolbar buttons.
// Each tab and command group is a class of its own; the window owns them and connects their
// requests to the commands. The tabs follow the document by themselves.
class TmainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainWindow(QWidget* parent = nullptr);
    ~TmainWindow() override;

    TDocumentHost& host() const { return *m_host; }
    TDocument& document() const;
    TGeneralTab& generalTab() const { return *m_general; }
    TButtonListTab& buttonsTab() const { return *m_buttons; }
    THtmlTab& htmlTab() const;
    TButtonCommands& commands() const { return *m_commands; }
    TFileCommands& fileCommands() const { return *m_files; }
    // The browser list window, made when first needed with the stored choice.
    TBrowserWindow& browserWindow();
    TButtonPopupMenu& popupMenu() const { return *m_popup; }
    QTabWidget& tabs() const { return *m_tabs; }

    // Decides whether the program may close: the save question when the document is modified.
    bool FormCloseQuery();
    void showPreview();
    void openGridWindow();
    void openAdvancedWindow();
    void testInBrowser();

    QAction* newAppletAction;
    QAction* openAction;
    QAction* openWebPageAction;
    QMenu* reopenMenu;
    QAction* saveAction;
    QAction* saveAsAction;
    QAction* exitAction;
    QAction* undoAction;
    QAction* redoAction;
    QAction* cutAction;
    QAction* copyAction;
    QAction* pasteAction;
    QAction* duplicateAction;
    std::array<QAction*, 8> templateActions{};
    QAction* advancedAction;
    QAction* browserAction;
    QAction* gridAction;
    QAction* helpAction;
    QAction* samplesAction;
    QAction* editorPageAction;
    QAction* homePageAction;
    QAction* aboutAction;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void wireButtonCommands();
    // "Quellmark - name.qmf", "Untitled" before the first save, with a "*" while modified.
    void showTitle();

    TDocumentHost* m_host;
    QTabWidget* m_tabs;
    TGeneralTab* m_general;
    TButtonListTab* m_buttons;
    THtmlTab* m_html;
    TButtonCommands* m_commands;
    TButtonPopupMenu* m_popup;
    TRecentFiles* m_recent;
    TFileCommands* m_files;
    TBrowserWindow* m_browser = nullptr;
    // Serves the test page over loopback for the rest of the run, so that its sounds load.
    TTestPageServer* m_server;
    QToolButton* m_test;
    QToolButton* m_showPreview;
    QList<QAction*> m_editActions;
};

inline constexpr const char* SaveChangesQuestion = "Save changes to the current Applet?";
