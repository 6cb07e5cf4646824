#include "shell/FileCommands.h"

#include "document/TazuForm.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "platform/RecentDocuments.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "publish/RequiredFiles.h"
#include "shell/AboutWindow.h"
#include "shell/Application.h"
#include "shell/BrowserSettings.h"
#include "shell/DocumentHost.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/ProjectCommands.h"
#include "shell/RecentFiles.h"
#include "shell/WindowSettings.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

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

} // namespace

TFileCommands::TFileCommands(TmainWindow& main, TRecentFiles& recent)
    : QObject(&main), m_main(main), m_recent(recent)
{
    connect(main.newAppletAction, &QAction::triggered, this, &TFileCommands::newMenuItemClick);
    connect(main.openAction, &QAction::triggered, this, &TFileCommands::openMenuItemClick);
    connect(main.saveAction, &QAction::triggered, this, &TFileCommands::saveMenuItemClick);
    connect(main.saveAsAction, &QAction::triggered, this, &TFileCommands::SaveAsMenuItemClick);
    for (QAction* action : main.templateActions)
        connect(action, &QAction::triggered, this,
                [this, action] { ColorfullApplet1Click(action->data().toInt()); });
    connect(main.helpAction, &QAction::triggered, this, &TFileCommands::Help2Click);
    connect(main.samplesAction, &QAction::triggered, this, &TFileCommands::Samples1Click);
    connect(main.aboutAction, &QAction::triggered, this, &TFileCommands::AboutClick);
    connect(main.editorPageAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QLatin1String(EditorPage))); });
    connect(main.homePageAction, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QLatin1String(HomePage))); });
    connect(main.reopenMenu, &QMenu::aboutToShow, this, &TFileCommands::rebuildReopenMenu);
    // Queued: a change made while a "&Reopen" entry runs must not delete that entry under it.
    connect(&recent, &TRecentFiles::changed, this, &TFileCommands::rebuildReopenMenu, Qt::QueuedConnection);

    main.saveApplet = [this] { saveMenuItemClick(); };
    main.clearWorkingCopies = [this] { ClearWorkingCopies(m_main.host().form()); };
    setRecentFileHook([this](const QString& path) {
        m_recent.add(path);
        addToRecentDocuments(path);
    });
    rebuildReopenMenu();
}

TFileCommands::~TFileCommands()
{
    setRecentFileHook(nullptr);
    TApplication::loadProject() = nullptr;
}

QString TFileCommands::templateFile(int tag)
{
    if (tag < 0 || tag >= int(std::size(TemplateFiles)))
        return {};
    return QLatin1String(TemplateFiles[tag]);
}

bool TFileCommands::askToSave()
{
    if (!m_main.host().form().modified())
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

void TFileCommands::newMenuItemClick()
{
    if (m_main.host().form().modified()) {
        if (!askToSave())
            return;
        ClearWorkingCopies(m_main.host().form());
    }
    m_main.host().NewApplet();
}

bool TFileCommands::openProject(const QString& path)
{
    TLoadResult result = LoadProject(&m_main.host().form(), path);
    if (!result.form)
        return false;
    m_main.host().setDocument(std::move(result.form));
    return true;
}

void TFileCommands::openMenuItemClick()
{
    if (!askToSave())
        return;
    QString path = prompts().openFile(QLatin1String(OpenTitle), QLatin1String(OpenFilter), programFolder());
    if (path.isEmpty())
        return;
    // A name typed without its extension means the project file.
    if (!QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty() &&
        QFileInfo::exists(path + QStringLiteral(".qmf")))
        path += QStringLiteral(".qmf");
    openProject(path);
}

void TFileCommands::AppSettingsMRUClick(const QString& path)
{
    if (!askToSave())
        return;
    openProject(path);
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
    TTazuForm& form = m_main.host().form();
    if (form.fileName.isEmpty())
        return saveAs();
    return SaveProject(form) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

TFileCommands::SaveOutcome TFileCommands::saveAs()
{
    QString path =
        prompts().saveFile(QLatin1String(SaveTitle), QLatin1String(SaveFilter), programFolder(), QString());
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".qmf");
    TTazuForm& form = m_main.host().form();
    form.fileName = path;
    return SaveProject(form) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

void TFileCommands::ColorfullApplet1Click(int tag)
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
    if (!openProject(path))
        return;
    TTazuForm& form = m_main.host().form();
    findTemplateFiles(form, programFolder());
    // An applet made from a template is untitled: saving asks for a name.
    form.fileName.clear();
    form.Setmodified(false);
}

void TFileCommands::Help2Click()
{
    showHelpTopic(0);
}

void TFileCommands::Samples1Click()
{
    shell().open(programFolder() + QStringLiteral("Samples.html"));
}

void TFileCommands::AboutClick()
{
    TAboutWindow about(&m_main);
    about.exec();
}

void TFileCommands::rebuildReopenMenu()
{
    m_recent.rebuildMenu(*m_main.reopenMenu, [this](const QString& path) { AppSettingsMRUClick(path); });
}

TFileCommands* installFileCommands(TmainWindow& main)
{
    installHelpWindow();
    WindowSettings::installFirstUseStore();
    BrowserSettings::install(main);
    auto* recent = new TRecentFiles(&main);
    recent->restore(TSettingsStore());
    WindowSettings::saveWhenHidden(main, [recent] {
        TSettingsStore store;
        recent->save(store);
    });
    auto* commands = new TFileCommands(main, *recent);
    TApplication::loadProject() = [commands](TmainWindow&, const QString& path) {
        commands->openProject(path);
    };
    return commands;
}
