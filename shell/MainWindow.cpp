/*
 * Builds the main window around a TDocumentHost, which supplies the document, its undo history and
 * the preview window. The constructor hangs the three tabs, the two corner buttons, the popup
 * menu, the menus and the file commands on that host. Requests from the popup, the Buttons tab and
 * the preview all end in TButtonCommands. The edit and move actions are also added to the preview
 * so that they act there too. The HTML tab is refilled when it becomes current, and a resized
 * preview that no longer fits its screen moves back beside the window. Closing asks the file
 * commands first, then closes every other visible top-level window.
 */
#include "shell/MainWindow.h"
#include "shell/WindowPlacement.h"

#include "browsers/BrowserWindow.h"
#include "editor/AdvancedWindow.h"
#include "editor/EditHistory.h"
#include "editor/GridWindow.h"
#include "editor/PreviewWindow.h"
#include "editor/PropertiesWindow.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "publish/BrowserTest.h"
#include "publish/TestPageServer.h"
#include "shell/BrowserSettings.h"
#include "shell/ButtonCommands.h"
#include "shell/ButtonListTab.h"
#include "shell/ButtonPopupMenu.h"
#include "shell/DocumentHost.h"
#include "shell/FileCommands.h"
#include "shell/GeneralTab.h"
#include "shell/HtmlTab.h"
#include "shell/RecentFiles.h"
#include "shell/WindowSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>

TmainWindow::TmainWindow(QWidget* parent) : QMainWindow(parent)
{
    // Only a title, a system menu, minimize and close buttons are asked for, so no maximize button
    // is offered; the fixed-size hint is a Windows one.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_host = new TDocumentHost(this);
    m_host->setParent(this);
    // A browser that refuses to run (as the superuser, without a display, ...) says why a moment
    // after Test in Browser started it, instead of nothing happening.
    setStartProblemReporter([](const QString& program, int status, const QString& said) {
        prompts().message(browserStoppedMessage(program, status, said));
    });
    // Each tab below is given this one document, the one the host holds.
    TDocument& document = m_host->document();

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_general = new TGeneralTab(document, m_tabs);
    m_buttons = new TButtonListTab(document, m_tabs);
    m_html = new THtmlTab(document, m_tabs);
    m_tabs->addTab(m_general, QStringLiteral("General"));
    m_tabs->addTab(m_buttons, QStringLiteral("Buttons"));
    m_tabs->addTab(m_html, QStringLiteral("HTML"));
    // Switching to the HTML tab refills its fragment, so it shows the current design even when the
    // design changed while another tab was in front.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabs->widget(index) == m_html)
            m_html->refill();
    });

    m_test = new QToolButton(this);
    m_test->setObjectName(QStringLiteral("testInBrowser"));
    m_test->setText(QStringLiteral("&Test in Browser"));
    m_test->setToolTip(QStringLiteral("Runs the applet in your web browser"));
    m_test->setAutoRaise(true);
    m_showPreview = new QToolButton(this);
    m_showPreview->setObjectName(QStringLiteral("showPreview"));
    m_showPreview->setText(QStringLiteral("&Show Preview"));
    m_showPreview->setToolTip(QStringLiteral("Shows the applet preview window"));
    m_showPreview->setAutoRaise(true);
    // The two buttons share one margin-free row in the tab bar's top-right corner instead of a
    // toolbar.
    auto* corner = new QWidget(this);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 0, 0);
    cornerLayout->addWidget(m_test);
    cornerLayout->addWidget(m_showPreview);
    m_tabs->setCornerWidget(corner, Qt::TopRightCorner);
    connect(m_test, &QToolButton::clicked, this, &TmainWindow::testInBrowser);
    connect(m_showPreview, &QToolButton::clicked, this, &TmainWindow::showPreview);
    setCentralWidget(m_tabs);

    // The popup and the commands must exist before wireButtonCommands, which connects one to the
    // other; buildMenus further down also needs m_commands for the edit actions.
    m_popup = new TButtonPopupMenu(this);
    m_commands = new TButtonCommands(*m_host, *m_buttons, this);
    wireButtonCommands();

    TPreviewWindow& preview = m_host->preview();
    // Delete and Properties asked for from the preview take the same slots as from the popup and
    // the Buttons tab.
    connect(&preview, &TPreviewWindow::deleteRequested, m_commands,
            &TButtonCommands::deleteButtonButtonClick);
    connect(&preview, &TPreviewWindow::propertiesRequested, m_host, &TDocumentHost::showProperties);
    // A new applet size (typed, or of a design opened in place of another) gives the preview its
    // size; when that no longer fits where the preview stood, it moves beside this window again,
    // on the screen.
    connect(&document, &TDocument::changed, this, [this](const TChange& change) {
        // Changes that touch neither client width nor client height return at once.
        if (!change.touches(TFormProperty::ClientWidth) && !change.touches(TFormProperty::ClientHeight))
            return;
        TPreviewWindow& shown = m_host->preview();
        const QScreen* screen = shown.screen();
        // A hidden preview is not checked; showPreview places it beside this window when it is
        // next shown.
        if (!shown.isVisible() || !screen)
            return;
        // The rectangle keeps the frame's corner and takes the larger of frame and widget size in
        // each direction, so it is never smaller than the widget: a 400x300 frame and a 500x280
        // widget give 500x300.
        const QRect frame(shown.frameGeometry().topLeft(),
                          shown.frameGeometry().size().expandedTo(shown.size()));
        // A preview that still fits the screen's available area stays where it is.
        if (!screen->availableGeometry().contains(frame))
            placeBeside(shown, *this);
    });
    connect(&preview, &TPreviewWindow::popupRequested, this, [this](const QPoint& p) { m_popup->popup(p); });
    // Picture failures reach the user as a message box; status texts go to this window's status
    // bar.
    connect(&preview, &TPreviewWindow::pictureFailed, this,
            [](const QString& error) { prompts().message(error); });
    connect(&preview, &TPreviewWindow::statusMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text); });

    // Menus are built only now, since their edit actions connect to m_commands and are then added
    // to the preview.
    buildMenus();
    // The commands on buttons and the clipboard also answer their keys in the preview.
    for (QAction* action : m_editActions)
        preview.addAction(action);
    // Move Up and Move Down live only in the popup menu, so they are added to this window and to
    // the preview as well, so that they act from either window.
    for (QAction* action : {m_popup->moveUpItem, m_popup->moveDownItem}) {
        addAction(action);
        preview.addAction(action);
    }
    // The popup's items follow the selection here and are refreshed again just before it opens.
    connect(&document, &TDocument::selectionChanged, this,
            [this] { m_popup->updateVisibility(m_host->form()); });
    connect(&document, &TDocument::fileNameChanged, this, &TmainWindow::showTitle);
    connect(&document, &TDocument::modifiedChanged, this, &TmainWindow::setWindowModified);
    // The title and the modified mark are set once for the document as it stands; the signals
    // above keep them in step afterwards.
    showTitle();
    setWindowModified(document.modified());
    m_recent = new TRecentFiles(this);
    // The recent list is read from the stored settings; the callback opens a fresh TSettingsStore
    // each time it saves.
    m_recent->restore(TSettingsStore());
    WindowSettings::saveWhenHidden(*this, [this] {
        TSettingsStore store;
        m_recent->save(store);
    });
    // The file commands take this window and the recent list, so they are made after both.
    m_files = new TFileCommands(*this, *m_recent);
    // A menu pasted as text opens as a design of its own, as a page opened from the File menu.
    connect(m_commands, &TButtonCommands::webPagePasted, m_files, &TFileCommands::pasteWebPage);
    // The server is parented to the window and kept for the whole run, so repeated tests reuse it.
    m_server = new TTestPageServer(this);

    // The designed client size is the least the window opens with; it can be made larger (the
    // HTML fragment takes the room) and larger fonts make it larger.
    const QSize client(583, 321);
    // The client area is 583x321, or the tab widget's size hint in any dimension where that is
    // larger, plus the menu bar and status bar heights: a hint of 600x300 with bars of 20 and 22
    // gives 600x363.
    resize(client.expandedTo(m_tabs->sizeHint()) +
           QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height()));
    // The window is centred on its screen's available area; without a screen it stays where Qt put
    // it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

TmainWindow::~TmainWindow()
{
    // The document's windows go before the tabs that listen to the same document.
    delete m_host;
}

TDocument& TmainWindow::document() const
{
    return m_host->document();
}

THtmlTab& TmainWindow::htmlTab() const
{
    // Callers always get a built tab: its controls are made here if it has not been shown yet.
    m_html->ensureBuilt();
    return *m_html;
}

// Connects each popup item and each Buttons-tab request to TButtonCommands; one slot serves
// several sources, for example deleteButtonButtonClick for the popup, the tab and the preview.
void TmainWindow::wireButtonCommands()
{
    // Items are shown or hidden for the current form just before the menu opens.
    connect(m_popup, &QMenu::aboutToShow, this, [this] { m_popup->updateVisibility(m_host->form()); });
    connect(m_popup->propertiesItem, &QAction::triggered, m_commands, &TButtonCommands::propertiesBtnClick);
    connect(m_popup->newItem, &QAction::triggered, m_commands, &TButtonCommands::newButtonButtonClick);
    connect(m_popup->deleteItem, &QAction::triggered, m_commands, &TButtonCommands::deleteButtonButtonClick);
    connect(m_popup->duplicateItem, &QAction::triggered, m_commands, &TButtonCommands::bDuplicateItemClick);
    connect(m_popup->renameItem, &QAction::triggered, m_commands, &TButtonCommands::renameButtonClick);
    // Each align item sends its own edge to align; a table and a loop stand in for four
    // near-identical connections.
    const std::pair<QAction*, TAlignEdge> aligns[] = {{m_popup->alignLeft, TAlignEdge::LeftSides},
                                                      {m_popup->alignRight, TAlignEdge::RightSides},
                                                      {m_popup->alignTops, TAlignEdge::Tops},
                                                      {m_popup->alignBottoms, TAlignEdge::Bottoms}};
    for (const auto& [action, edge] : aligns)
        connect(action, &QAction::triggered, this, [this, edge = edge] { m_commands->align(edge); });
    // The size items work the same way with TSizeMatch, one action per kind of match.
    const std::pair<QAction*, TSizeMatch> sizes[] = {{m_popup->sameWidth, TSizeMatch::Width},
                                                     {m_popup->sameHeight, TSizeMatch::Height},
                                                     {m_popup->sameSize, TSizeMatch::Both}};
    for (const auto& [action, match] : sizes)
        connect(action, &QAction::triggered, this, [this, match = match] { m_commands->matchSize(match); });
    connect(m_popup->spaceAcross, &QAction::triggered, this, [this] { m_commands->space(TSpacing::Across); });
    connect(m_popup->spaceDown, &QAction::triggered, this, [this] { m_commands->space(TSpacing::Down); });
    connect(m_popup->moveUpItem, &QAction::triggered, m_commands, &TButtonCommands::moveUp);
    connect(m_popup->moveDownItem, &QAction::triggered, m_commands, &TButtonCommands::moveDown);
    connect(m_popup->moveToTopItem, &QAction::triggered, m_commands, &TButtonCommands::moveToTop);
    connect(m_popup->moveToBottomItem, &QAction::triggered, m_commands, &TButtonCommands::moveToBottom);

    // The Buttons tab raises only requests; all the editing is done by the commands object.
    connect(m_buttons, &TButtonListTab::newRequested, m_commands, &TButtonCommands::newButtonButtonClick);
    connect(m_buttons, &TButtonListTab::deleteRequested, m_commands,
            &TButtonCommands::deleteButtonButtonClick);
    connect(m_buttons, &TButtonListTab::duplicateRequested, m_commands,
            &TButtonCommands::bDuplicateItemClick);
    connect(m_buttons, &TButtonListTab::propertiesRequested, m_commands,
            &TButtonCommands::propertiesBtnClick);
    connect(m_buttons, &TButtonListTab::popupRequested, this, [this](const QPoint& p) { m_popup->popup(p); });
    // A command that needs the button list in view brings the Buttons tab to the front.
    connect(m_commands, &TButtonCommands::buttonsTabWanted, this,
            [this] { m_tabs->setCurrentWidget(m_buttons); });
}

// Creates the five menus and keeps their actions in public members. Only Exit, the edit items and
// the Options items are connected here.
void TmainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    newAppletAction = file->addAction(QStringLiteral("&New Applet..."));
    newAppletAction->setShortcut(QKeySequence::New);
    openAction = file->addAction(QStringLiteral("&Open..."));
    openAction->setShortcut(QKeySequence::Open);
    openWebPageAction = file->addAction(QStringLiteral("Open &Web Page..."));
    // The Reopen submenu is left empty here.
    reopenMenu = file->addMenu(QStringLiteral("&Reopen"));
    saveAction = file->addAction(QStringLiteral("&Save Applet"));
    saveAction->setShortcut(QKeySequence::Save);
    saveAsAction = file->addAction(QStringLiteral("Save Applet &As..."));
    // Save As gets an explicit Ctrl+Shift+S rather than a standard key.
    saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    exitAction = file->addAction(QStringLiteral("E&xit"));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Exit goes through close() and therefore closeEvent, so the save question still comes.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // Undo and Redo come from the host's QUndoStack, so their text and enabled state follow the
    // stack.
    QUndoStack& history = m_host->history().stack();
    undoAction = history.createUndoAction(this, QStringLiteral("&Undo"));
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = history.createRedoAction(this, QStringLiteral("&Redo"));
    // Redo answers both Ctrl+Shift+Z and Ctrl+Y.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    edit->addSeparator();
    cutAction = edit->addAction(QStringLiteral("Cu&t Buttons"));
    cutAction->setShortcut(QKeySequence::Cut);
    copyAction = edit->addAction(QStringLiteral("&Copy Buttons"));
    copyAction->setShortcut(QKeySequence::Copy);
    pasteAction = edit->addAction(QStringLiteral("&Paste"));
    pasteAction->setShortcut(QKeySequence::Paste);
    duplicateAction = edit->addAction(QStringLiteral("&Duplicate Button"));
    duplicateAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The constructor adds exactly this list to the preview; an edit action left out of it would
    // not act there.
    m_editActions = {undoAction, redoAction, cutAction, copyAction, pasteAction, duplicateAction};
    connect(cutAction, &QAction::triggered, m_commands, &TButtonCommands::cutButtons);
    connect(copyAction, &QAction::triggered, m_commands, &TButtonCommands::copyButtons);
    connect(pasteAction, &QAction::triggered, m_commands, &TButtonCommands::pasteButtons);
    connect(duplicateAction, &QAction::triggered, m_commands, &TButtonCommands::bDuplicateItemClick);

    QMenu* templates = menuBar()->addMenu(QStringLiteral("Templ&ates"));
    // Item i opens "Toolbar One.qmf" ... "Toolbar Eight.qmf" (tag i).
    const char* templateCaptions[] = {"&Flat Bar", "Bar over a &Photo", "P&ills",           "&Sidebar",
                                      "&Icon Bar", "&Dark Header",      "&Underlined Tabs", "Soft &Gradient"};
    // Each template's number is kept in its action's data, so a reader of data() gets the tag
    // rather than the menu position.
    const int templateTags[] = {0, 1, 2, 3, 4, 5, 6, 7};
    // The count of eight must match both arrays and the size of templateActions.
    for (int i = 0; i < 8; ++i) {
        templateActions[i] = templates->addAction(QString::fromLatin1(templateCaptions[i]));
        templateActions[i]->setData(templateTags[i]);
    }

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    advancedAction = options->addAction(QStringLiteral("&Advanced"));
    browserAction = options->addAction(QStringLiteral("&Browser"));
    gridAction = options->addAction(QStringLiteral("Alignment &Grid"));
    connect(advancedAction, &QAction::triggered, this, &TmainWindow::openAdvancedWindow);
    connect(gridAction, &QAction::triggered, this, &TmainWindow::openGridWindow);
    // The browser window blocks no other window (the help it opens among them).
    connect(browserAction, &QAction::triggered, this, [this] {
        TBrowserWindow& browsers = browserWindow();
        browsers.show();
        browsers.raise();
        browsers.activateWindow();
    });

    // The Help menu items are only created here; none of them is connected in this method.
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    helpAction = help->addAction(QStringLiteral("&Help"));
    helpAction->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    samplesAction = help->addAction(QStringLiteral("&Samples"));
    help->addSeparator();
    editorPageAction = help->addAction(QStringLiteral("&Get a Cool HTML Editor"));
    homePageAction = help->addAction(QStringLiteral("&Quellmark on the Web"));
    help->addSeparator();
    aboutAction = help->addAction(QStringLiteral("&About"));
}

TBrowserWindow& TmainWindow::browserWindow()
{
    // Made when first needed: its lists are laid out only for a user who looks at them.
    if (!m_browser)
        m_browser = BrowserSettings::install(this);
    return *m_browser;
}

void TmainWindow::showPreview()
{
    TPreviewWindow& preview = m_host->preview();
    // Only a hidden preview is moved beside this window; a visible one keeps its place and is just
    // raised.
    if (!preview.isVisible())
        placeBeside(preview, *this);
    preview.show();
    preview.raise();
}

void TmainWindow::openGridWindow()
{
    // The grid window is modal and lives on this stack frame: its position is restored from
    // settings, and exec blocks until it closes, after which it is destroyed.
    TgridWindow window(m_host->document(), this);
    WindowSettings::restoreGridPosition(window, TSettingsStore());
    // The callback captures the window by reference, so it can run only while the window exists.
    WindowSettings::saveWhenHidden(window, [&window] {
        TSettingsStore store;
        WindowSettings::saveGridWindow(window, store);
    });
    window.exec();
}

void TmainWindow::openAdvancedWindow()
{
    TAdvancedWindow window(m_host->document(), this);
    // exec blocks, so the fragment is updated only after the advanced window has closed.
    window.exec();
    // The menu-script line is a setting of the program, not of the design: the fragment shown
    // follows it here.
    m_html->fragmentChanged();
}

void TmainWindow::testInBrowser()
{
    // The browser choice is read from the browser window, which makes that window on first use; an
    // empty message means there is nothing to tell the user.
    const TBrowserTestResult result =
        TestInBrowser(m_host->form(), browserWindow().browserChoice(), m_server);
    if (!result.message.isEmpty())
        prompts().message(result.message);
}

void TmainWindow::showTitle()
{
    const QString& file = m_host->document().fileName();
    // A path such as work/menu.qmf gives the title "Quellmark - menu.qmf[*]"; Qt shows the [*]
    // mark only while the window is modified.
    const QString name = file.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(file).fileName();
    setWindowTitle(QStringLiteral("Quellmark - %1[*]").arg(name));
}

bool TmainWindow::FormCloseQuery()
{
    return m_files->closeQuery();
}

void TmainWindow::closeEvent(QCloseEvent* event)
{
    // A refused close query ignores the event, so the window and the program stay open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with its main window: a help or browser window left on screen would keep
    // it running after its working copies are gone. With the last window closed, the message loop
    // ends by itself.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
}
