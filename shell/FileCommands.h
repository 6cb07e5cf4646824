#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TTazuForm;
class TmainWindow;
class TRecentFiles;
struct TImportResult;

// The File, Templates and Help menus of the main window: new, open, open a web page, reopen,
// save, save as, the eight templates, the sample page, help, the maker's pages and the About
// window. Every command that replaces the document asks the save question first when the
// document is modified.
class TFileCommands : public QObject {
    Q_OBJECT
public:
    static constexpr const char* OpenTitle = "Open Quellmark File";
    static constexpr const char* SaveTitle = "Save Quellmark File";
    static constexpr const char* OpenFilter = "Quellmark File (.qmf) (*.qmf *.qmff)";
    static constexpr const char* SaveFilter = "Quellmark File (.qmf) (*.qmf)";
    static constexpr const char* OpenWebPageTitle = "Open Web Page";
    static constexpr const char* OpenWebPageFilter = "Web pages (*.html *.htm)";
    static constexpr const char* EditorPage = "https://www.kelvara.com/htmleditor/";
    static constexpr const char* HomePage = "https://www.kelvara.com/quellmark/";

    // Connects the main window's menus to these commands.
    TFileCommands(TmainWindow& main, TRecentFiles& recent);

    // The template file of a Templates item's tag (0 "Toolbar One.qmf" ... 7 "Toolbar Eight.qmf").
    static QString templateFile(int tag);

    void newMenuItemClick();
    void openMenuItemClick();
    void openWebPageMenuItemClick();
    // Text pasted from the clipboard that holds a menu: opened as a new design after the save
    // question.
    void pasteWebPage(const QString& page);
    void reopenRecentFile(const QString& path);
    void saveMenuItemClick();
    void SaveAsMenuItemClick();
    void templateMenuItemClick(int tag);
    void helpMenuItemClick();
    void samplesMenuItemClick();
    void AboutClick();

    // Reads `path` into the document (nothing when the file does not exist); true when loaded.
    // A relative path is taken from the current folder and kept whole. A design read from one
    // of the installed templates, however it was chosen, is untitled, so that saving asks for a
    // name instead of writing into the program folder.
    bool openProject(const QString& path);
    // Opens the menu of the web page at `path` as a new, untitled design, asking which one when
    // the page holds several; its pictures and sounds are looked up beside the page. One message
    // says what the design could not keep and which files were not found. True when opened.
    bool openWebPage(const QString& path);
    // A web page (.html, .htm) by openWebPage, anything else by openProject.
    bool openPath(const QString& path);
    // The recent-file list, most recent first.
    const QStringList& recentPaths() const;
    // Rebuilds the "&Reopen" submenu.
    void rebuildReopenMenu();
    // Whether the program may close: the save question when the document is modified; the
    // working copies of the document are removed when it may.
    bool closeQuery();

private:
    enum class SaveOutcome { Saved, Cancelled, Failed };
    SaveOutcome save();
    SaveOutcome saveAs();
    SaveOutcome saveTo(const QString& path);
    // The save question; false when the command must stop (Cancel, or a save that failed).
    bool askToSave();
    // Reads `path`, tells the user what went wrong, keeps the recent-file list.
    std::unique_ptr<TTazuForm> load(const QString& path);
    void remember(const QString& path);
    // Imports menu `menu` (from 0) of a page; the page is the same for every call.
    using TPageImport = std::function<TImportResult(int menu)>;
    bool openImported(const TPageImport& import);

    TmainWindow& m_main;
    TRecentFiles& m_recent;
};

// The services the designer's windows share for the whole run: the help window and the stored
// first-use flags.
void installSharedServices();
