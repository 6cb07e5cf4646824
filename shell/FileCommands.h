#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class TTazuForm;
class TmainWindow;
class TRecentFiles;

// The File, Templates and Help menus of the main window: new, open, reopen, save, save as, the
// eight templates, the sample page, help, the maker's pages and the About window. Every command
// that replaces the document asks the save question first when the document is modified.
class TFileCommands : public QObject {
    Q_OBJECT
public:
    static constexpr const char* OpenTitle = "Open Quellmark File";
    static constexpr const char* SaveTitle = "Save Quellmark File";
    static constexpr const char* OpenFilter = "Quellmark File (.qmf) (*.qmf *.qmff)";
    static constexpr const char* SaveFilter = "Quellmark File (.qmf) (*.qmf)";
    static constexpr const char* EditorPage = "https://www.kelvara.com/htmleditor/";
    static constexpr const char* HomePage = "https://www.kelvara.com/quellmark/";

    // Connects the main window's menus to these commands.
    TFileCommands(TmainWindow& main, TRecentFiles& recent);

    // The template file of a Templates item's tag (0 "Toolbar One.qmf" ... 7 "Toolbar Eight.qmf").
    static QString templateFile(int tag);

    void newMenuItemClick();
    void openMenuItemClick();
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

    TmainWindow& m_main;
    TRecentFiles& m_recent;
};

// The services the designer's windows share for the whole run: the help window and the stored
// first-use flags.
void installSharedServices();
