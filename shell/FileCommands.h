#pragma once

#include <QObject>
#include <QString>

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

    // Wires the main window's menus and its save and working-copy hooks to these commands.
    TFileCommands(TmainWindow& main, TRecentFiles& recent);
    ~TFileCommands() override;

    // The template file of a Templates item's tag (0 "Toolbar One.qmf" ... 7 "Toolbar Eight.qmf").
    static QString templateFile(int tag);

    void newMenuItemClick();
    void openMenuItemClick();
    void AppSettingsMRUClick(const QString& path);
    void saveMenuItemClick();
    void SaveAsMenuItemClick();
    void ColorfullApplet1Click(int tag);
    void Help2Click();
    void Samples1Click();
    void AboutClick();

    // Reads `path` into the document (nothing when the file does not exist); true when loaded.
    bool openProject(const QString& path);
    // Rebuilds the "&Reopen" submenu.
    void rebuildReopenMenu();

private:
    enum class SaveOutcome { Saved, Cancelled, Failed };
    SaveOutcome save();
    SaveOutcome saveAs();
    // The save question; false when the command must stop (Cancel, or a save that failed).
    bool askToSave();

    TmainWindow& m_main;
    TRecentFiles& m_recent;
};

// Start-up of the shell's services for `main`: the help window, the browser window, the stored
// first-use flags and recent files (saved again when the main window closes), and the file
// commands.
TFileCommands* installFileCommands(TmainWindow& main);
