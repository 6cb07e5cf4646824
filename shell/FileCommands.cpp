#include "shell/FileCommands.h"

#include "document/Document.h"
#include "document/ProjectFile.h"
#include "editor/EditHistory.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "platform/RecentDocuments.h"
#include "platform/Shell.h"
#include "publish/ImportHtml.h"
#include "publish/RequiredFiles.h"
#include "shell/AboutWindow.h"
#include "shell/DialogFolders.h"
#include "shell/DocumentHost.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/ProjectCommands.h"
#include "shell/RecentFiles.h"
#include "shell/WindowSettings.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>
#include <vector>

namespace {

const char* const TemplateFiles[] = {"Toolbar One.qmf",   "Toolbar Two.qmf",  "Toolbar Three.qmf",
                                     "Toolbar Four.qmf",  "Toolbar Five.qmf", "Toolbar Six.qmf",
                                     "Toolbar Seven.qmf", "Toolbar Eight.qmf"};

// A template's pictures and sounds lie beside it; an opened template has no file name of its
// own, so its files are tied to their full paths here, where publishing finds them.
void findTemplateFiles(TTazuForm& form, const QString& folder)
{
    const QFileInfo background(form.imagePath());
    if (!form.imageName().isEmpty() && !(background.isAbsolute() && background.isFile()) &&
        QFileInfo(folder + form.imageName()).isFile())
        form.SetimagePath(folder + form.imageName());
    for (int position = 0; position < form.buttonCount(); ++position)
        for (int state = 1; state <= 3; ++state) {
            TTazuPanel* p = form.panel(state, form.slotAt(position));
            if (!p || p->soundName().trimmed().isEmpty())
                continue;
            // A relative path would be looked up in whatever folder the program runs in.
            const QFileInfo current(p->soundPath());
            if (current.isAbsolute() && current.isFile())
                continue;
            const QString beside = folder + p->soundName();
            if (QFileInfo(beside).isFile())
                p->SetsoundPath(beside);
        }
}

// Whether `path` is one of the templates installed in the program folder: a design made from it
// has no name of its own, so that saving never writes into the installed file.
bool isInstalledTemplate(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (const char* name : TemplateFiles)
        if (QFileInfo(programFolder() + QLatin1String(name)).canonicalFilePath() == file)
            return true;
    return false;
}

// The folder of the current file, else the last folder used, else the documents folder.
QString projectDialogFolder(const TTazuForm& form)
{
    return dialogStartFolder(form.fileName.isEmpty() ? QString() : QFileInfo(form.fileName).absolutePath());
}

} // namespace

TFileCommands::TFileCommands(TmainWindow& main, TRecentFiles& recent)
    : QObject(&main), m_main(main), m_recent(recent)
{
    connect(main.newAppletAction, &QAction::triggered, this, &TFileCommands::newMenuItemClick);
    connect(main.openAction, &QAction::triggered, this, &TFileCommands::openMenuItemClick);
    connect(main.openWebPageAction, &QAction::triggered, this, &TFileCommands::openWebPageMenuItemClick);
    connect(main.saveAction, &QAction::triggered, this, &TFileCommands::saveMenuItemClick);
    connect(main.saveAsAction, &QAction::triggered, this, &TFileCommands::SaveAsMenuItemClick);
    for (QAction* action : main.templateActions)
        connect(action, &QAction::triggered, this,
                [this, action] { templateMenuItemClick(action->data().toInt()); });
    connect(main.helpAction, &QAction::triggered, this, &TFileCommands::helpMenuItemClick);
    connect(main.samplesAction, &QAction::triggered, this, &TFileCommands::samplesMenuItemClick);
    connect(main.aboutAction, &QAction::triggered, this, &TFileCommands::AboutClick);
    connect(main.editorPageAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QLatin1String(EditorPage))); });
    connect(main.homePageAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QLatin1String(HomePage))); });
    connect(main.reopenMenu, &QMenu::aboutToShow, this, &TFileCommands::rebuildReopenMenu);
    // Queued: a change made while a "&Reopen" entry runs must not delete that entry under it.
    connect(&recent, &TRecentFiles::changed, this, &TFileCommands::rebuildReopenMenu, Qt::QueuedConnection);
    rebuildReopenMenu();
}

QString TFileCommands::templateFile(int tag)
{
    if (tag < 0 || tag >= int(std::size(TemplateFiles)))
        return {};
    return QLatin1String(TemplateFiles[tag]);
}

void TFileCommands::remember(const QString& path)
{
    m_recent.add(path);
    addToRecentDocuments(path);
}

bool TFileCommands::askToSave()
{
    if (!m_main.document().modified())
        return true;
    switch (prompts().question(QLatin1String(SaveChangesQuestion))) {
    case TPrompts::Answer::Cancel:
        return false;
    case TPrompts::Answer::Yes:
        // A cancelled save dialog goes on without saving; a save that failed (already reported)
        // keeps the document, which would otherwise be lost.
        return save() != SaveOutcome::Failed;
    case TPrompts::Answer::No:
        return true;
    }
    return true;
}

bool TFileCommands::closeQuery()
{
    if (!askToSave())
        return false;
    ClearWorkingCopies(m_main.document().form());
    return true;
}

void TFileCommands::newMenuItemClick()
{
    if (m_main.document().modified()) {
        if (!askToSave())
            return;
        ClearWorkingCopies(m_main.document().form());
    }
    m_main.host().NewApplet();
}

std::unique_ptr<TTazuForm> TFileCommands::load(const QString& path)
{
    TLoadResult result = LoadProject(&m_main.document().form(), path);
    if (result.attempted)
        remember(path);
    for (const QString& message : result.messages())
        prompts().message(message);
    if (!result.error.isEmpty())
        prompts().message(result.error);
    return std::move(result.form);
}

bool TFileCommands::openProject(const QString& path)
{
    if (path.isEmpty())
        return false;
    // A path relative to the folder the program started in means the same file later, when it
    // is reopened from the list.
    const QString absolute = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    std::unique_ptr<TTazuForm> form = load(absolute);
    if (!form)
        return false;
    if (isInstalledTemplate(absolute)) {
        findTemplateFiles(*form, programFolder());
        // An applet made from a template is untitled: saving asks for a name.
        form->fileName.clear();
        form->Setmodified(false);
    }
    m_main.document().replace(std::move(form));
    return true;
}

void TFileCommands::openMenuItemClick()
{
    if (!askToSave())
        return;
    QString path = prompts().openFile(QLatin1String(OpenTitle), QLatin1String(OpenFilter),
                                      projectDialogFolder(m_main.document().form()));
    if (path.isEmpty())
        return;
    rememberDialogFolder(path);
    // A name typed without its extension means the project file.
    if (!QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty() &&
        QFileInfo::exists(path + QStringLiteral(".qmf")))
        path += QStringLiteral(".qmf");
    openProject(path);
}

void TFileCommands::openWebPageMenuItemClick()
{
    if (!askToSave())
        return;
    const QString path = prompts().openFile(QLatin1String(OpenWebPageTitle), QLatin1String(OpenWebPageFilter),
                                            projectDialogFolder(m_main.document().form()));
    if (path.isEmpty())
        return;
    rememberDialogFolder(path);
    openWebPage(path);
}

bool TFileCommands::openWebPage(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString absolute = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Read and parsed once, however many of its menus are described.
    QByteArray page;
    if (const QString error = TImportHtml::readPage(absolute, page); !error.isEmpty()) {
        prompts().message(error);
        return false;
    }
    TImportOptions options;
    options.pagePath = absolute;
    const TPageMenus menus(page, options);
    const bool opened = openImported([&absolute, &menus](int menu) {
        TImportResult result = menus.menu(menu);
        TImportHtml::nameThePage(result, absolute);
        return result;
    });
    // A page that could be read is worth reopening, as a project file that could be read is.
    if (opened)
        remember(absolute);
    return opened;
}

void TFileCommands::pasteWebPage(const QString& page)
{
    if (page.isEmpty() || !askToSave())
        return;
    TImportOptions options;
    options.lookUpWithoutPage = true;
    const TPageMenus menus(TImportHtml::textBytes(page), options);
    openImported([&menus](int menu) { return menus.menu(menu); });
}

bool TFileCommands::openImported(const TPageImport& import)
{
    TImportResult result = import(0);
    if (!result.form) {
        prompts().message(result.error);
        return false;
    }
    if (result.menuCount > 1) {
        // Each menu described by what tells them apart at a glance: its size and buttons. Pages
        // with very many menus are listed by number alone rather than read once per menu.
        constexpr int DescribedMenus = 50;
        std::vector<TImportResult> described;
        described.push_back(std::move(result));
        QStringList items;
        for (int menu = 0; menu < described.front().menuCount; ++menu) {
            QString item = QStringLiteral("Menu %1").arg(menu + 1);
            if (menu < DescribedMenus) {
                if (menu > 0)
                    described.push_back(import(menu));
                if (const TTazuForm* form = described.back().form.get()) {
                    QStringList captions;
                    for (int position = 0; position < form->buttonCount() && captions.size() < 4; ++position)
                        if (const TTazuPanel* p = form->panel(1, form->slotAt(position)))
                            captions << p->itemName();
                    item += QStringLiteral(": %1 x %2, %3 button%4")
                                .arg(form->ClientWidth())
                                .arg(form->ClientHeight())
                                .arg(form->buttonCount())
                                .arg(form->buttonCount() == 1 ? QString() : QStringLiteral("s"));
                    if (!captions.isEmpty())
                        item += QStringLiteral(" (%1%2)").arg(
                            captions.join(QStringLiteral(", ")),
                            form->buttonCount() > captions.size() ? QStringLiteral(", ...") : QString());
                }
            }
            items << item;
        }
        const int chosen =
            prompts().chooseItem(QLatin1String(OpenWebPageTitle),
                                 QStringLiteral("The page holds %1 menus. Which one do you want to open?")
                                     .arg(described.front().menuCount),
                                 items);
        if (chosen < 0)
            return false;
        result = chosen < int(described.size()) ? std::move(described[size_t(chosen)]) : import(chosen);
        if (!result.form) {
            prompts().message(result.error);
            return false;
        }
    }
    QStringList notes;
    for (const TImportMessage& m : std::as_const(result.messages))
        notes << m.toString();
    if (!result.missingFiles.isEmpty())
        notes << TImportHtml::missingFilesMessage(result.missingFiles);
    // The preview shows the pictures the lookup found, as it does for a project file.
    if (const QStringList unreadable = loadDesignPictures(*result.form, QString()); !unreadable.isEmpty())
        notes << picturesMessage(unreadable);
    if (!notes.isEmpty())
        prompts().message(notes.join(QLatin1Char('\n')));
    // The page stays where it was; the design is a new one that saving names. The old design's
    // working copies go with it, as when a project file is opened.
    result.form->fileName.clear();
    result.form->Setmodified(false);
    ClearWorkingCopies(m_main.document().form());
    m_main.document().replace(std::move(result.form));
    return true;
}

bool TFileCommands::openPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"html" || suffix == u"htm")
        return openWebPage(path);
    return openProject(path);
}

void TFileCommands::reopenRecentFile(const QString& path)
{
    if (!askToSave())
        return;
    openPath(path);
}

void TFileCommands::saveMenuItemClick()
{
    save();
}

void TFileCommands::SaveAsMenuItemClick()
{
    saveAs();
}

TFileCommands::SaveOutcome TFileCommands::save()
{
    const QString& fileName = m_main.document().fileName();
    if (fileName.isEmpty())
        return saveAs();
    return saveTo(fileName);
}

TFileCommands::SaveOutcome TFileCommands::saveAs()
{
    // The dialog adds the extension itself, before it asks whether to replace the file.
    const QString path =
        prompts().saveFile(QLatin1String(SaveTitle), QLatin1String(SaveFilter),
                           projectDialogFolder(m_main.document().form()), QStringLiteral("qmf"));
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    rememberDialogFolder(path);
    return saveTo(path);
}

TFileCommands::SaveOutcome TFileCommands::saveTo(const QString& path)
{
    TDocument& document = m_main.document();
    const QString error = writeProjectFile(document.form(), path);
    if (!error.isEmpty()) {
        prompts().message(error);
        return SaveOutcome::Failed;
    }
    document.setFileName(path);
    document.setModified(false);
    m_main.host().history().markSaved();
    remember(path);
    return SaveOutcome::Saved;
}

void TFileCommands::templateMenuItemClick(int tag)
{
    const QString file = templateFile(tag);
    if (file.isEmpty() || !askToSave())
        return;
    const QString path = programFolder() + file;
    if (!QFileInfo(path).isFile()) {
        // The document stays as it was, unsaved changes and name included.
        prompts().message(QStringLiteral("The template %1 is not installed.").arg(path));
        return;
    }
    openProject(path);
}

void TFileCommands::helpMenuItemClick()
{
    showHelpTopic(HelpTopic::Contents);
}

void TFileCommands::samplesMenuItemClick()
{
    shell().open(programFolder() + QStringLiteral("Samples.html"));
}

void TFileCommands::AboutClick()
{
    TAboutWindow about(&m_main);
    about.exec();
}

const QStringList& TFileCommands::recentPaths() const
{
    return m_recent.paths();
}

void TFileCommands::rebuildReopenMenu()
{
    m_recent.rebuildMenu(*m_main.reopenMenu, [this](const QString& path) { reopenRecentFile(path); });
}

void installSharedServices()
{
    installHelpWindow();
    WindowSettings::installFirstUseStore();
}
