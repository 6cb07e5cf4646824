#include "shell/MainWindow.h"

#include "editor/AdvancedWindow.h"
#include "editor/GridWindow.h"
#include "editor/PreviewWindow.h"
#include "editor/PropertiesWindow.h"
#include "platform/AppGlobals.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "publish/RequiredFiles.h"
#include "shell/ButtonCommands.h"
#include "shell/ButtonListTab.h"
#include "shell/ButtonPopupMenu.h"
#include "shell/DocumentHost.h"
#include "shell/GeneralTab.h"
#include "shell/HtmlTab.h"
#include "shell/WindowSettings.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

TmainWindow::TmainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quellmark"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_host = new TDocumentHost(this);
    m_host->setParent(this);

    m_tabs = new QTabWidget(this);
    m_general = new TGeneralTab(*m_host, m_tabs);
    m_buttons = new TButtonListTab(*m_host, m_tabs);
    m_html = new THtmlTab(*m_host, m_tabs);
    m_tabs->addTab(m_general, QStringLiteral("General"));
    m_tabs->addTab(m_buttons, QStringLiteral("Buttons"));
    m_tabs->addTab(m_html, QStringLiteral("HTML"));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabs->widget(index) == m_html)
            m_html->refill();
    });

    bTest = new QToolButton(this);
    bTest->setText(QStringLiteral("&Test in Browser"));
    bTest->setToolTip(QStringLiteral("Runs the applet in your web browser"));
    bTest->setAutoRaise(true);
    bShowPreview = new QToolButton(this);
    bShowPreview->setText(QStringLiteral("&Show Preview"));
    bShowPreview->setToolTip(QStringLiteral("Shows the applet preview window"));
    bShowPreview->setAutoRaise(true);
    auto* corner = new QWidget(this);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 0, 0);
    cornerLayout->addWidget(bTest);
    cornerLayout->addWidget(bShowPreview);
    m_tabs->setCornerWidget(corner, Qt::TopRightCorner);
    connect(bTest, &QToolButton::clicked, this, [this] {
        if (testInBrowser)
            testInBrowser();
    });
    connect(bShowPreview, &QToolButton::clicked, this, &TmainWindow::showPreview);
    setCentralWidget(m_tabs);

    m_popup = new TButtonPopupMenu(this);
    m_commands = new TButtonCommands(*m_host, *m_buttons, this);
    m_commands->showButtonsTab = [this] { m_tabs->setCurrentWidget(m_buttons); };
    connect(m_popup, &QMenu::aboutToShow, this, [this] { m_popup->updateVisibility(m_host->form()); });
    connect(m_popup->propertiesItem, &QAction::triggered, m_commands, &TButtonCommands::propertiesBtnClick);
    connect(m_popup->newItem, &QAction::triggered, m_commands, &TButtonCommands::newButtonButtonClick);
    connect(m_popup->deleteItem, &QAction::triggered, m_commands, &TButtonCommands::deleteButtonButtonClick);
    connect(m_popup->duplicateItem, &QAction::triggered, m_commands, &TButtonCommands::bDuplicateItemClick);
    connect(m_popup->renameItem, &QAction::triggered, m_commands, &TButtonCommands::RenameItem1Click);
    connect(m_popup->alignLeft, &QAction::triggered, this,
            [this] { m_commands->align(TAlignEdge::LeftSides); });
    connect(m_popup->alignRight, &QAction::triggered, this,
            [this] { m_commands->align(TAlignEdge::RightSides); });
    connect(m_popup->alignTops, &QAction::triggered, this, [this] { m_commands->align(TAlignEdge::Tops); });
    connect(m_popup->alignBottoms, &QAction::triggered, this,
            [this] { m_commands->align(TAlignEdge::Bottoms); });

    connect(m_buttons->newButtonButton, &QPushButton::clicked, m_commands,
            &TButtonCommands::newButtonButtonClick);
    connect(m_buttons->deleteButtonButton, &QPushButton::clicked, m_commands,
            &TButtonCommands::deleteButtonButtonClick);
    connect(m_buttons->bDuplicateItem, &QPushButton::clicked, m_commands,
            &TButtonCommands::bDuplicateItemClick);
    connect(m_buttons->propertiesBtn, &QPushButton::clicked, m_commands,
            &TButtonCommands::propertiesBtnClick);
    connect(m_buttons, &TButtonListTab::deleteRequested, m_commands,
            &TButtonCommands::deleteButtonButtonClick);
    connect(m_buttons, &TButtonListTab::propertiesRequested, m_commands,
            &TButtonCommands::propertiesBtnClick);
    connect(m_buttons, &TButtonListTab::popupRequested, this, [this](const QPoint& p) { m_popup->popup(p); });

    buildMenus();
    connect(m_host, &TDocumentHost::documentReset, this, &TmainWindow::wireDocument);
    wireDocument();

    const QSize client(583, 321);
    setFixedSize(client.expandedTo(m_tabs->sizeHint()) + QSize(0, menuBar()->sizeHint().height()));
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

TmainWindow::~TmainWindow()
{
    // The document's windows go before the tabs that ask the host for them.
    delete m_host;
}

THtmlTab& TmainWindow::htmlTab() const
{
    m_html->ensureBuilt();
    return *m_html;
}

void TmainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    newAppletAction = file->addAction(QStringLiteral("&New Applet..."));
    openAction = file->addAction(QStringLiteral("&Open..."));
    reopenMenu = file->addMenu(QStringLiteral("&Reopen"));
    saveAction = file->addAction(QStringLiteral("&Save Applet"));
    saveAsAction = file->addAction(QStringLiteral("Save Applet &As..."));
    file->addSeparator();
    exitAction = file->addAction(QStringLiteral("E&xit"));
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    QMenu* templates = menuBar()->addMenu(QStringLiteral("Templ&ates"));
    const char* templateCaptions[] = {"Image Buttons",       "Navigation Bar",         "Colorful Toolbar",
                                      "Transparent Buttons", "Vertical Toolbar",       "Rounded Buttons",
                                      "Staggered Buttons",   "Staggered Image Buttons"};
    const int templateTags[] = {4, 6, 0, 1, 3, 7, 2, 5};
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
    connect(browserAction, &QAction::triggered, this, [this] {
        if (showBrowserWindow)
            showBrowserWindow();
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    helpAction = help->addAction(QStringLiteral("&Help"));
    help->addSeparator();
    samplesAction = help->addAction(QStringLiteral("&Samples"));
    help->addSeparator();
    editorPageAction = help->addAction(QStringLiteral("&Get a Cool HTML Editor"));
    homePageAction = help->addAction(QStringLiteral("&Quellmark on the Web"));
    help->addSeparator();
    aboutAction = help->addAction(QStringLiteral("&About"));
}

void TmainWindow::wireDocument()
{
    TTazuForm& form = m_host->form();
    TPreviewWindow& preview = m_host->preview();
    form.onItemCreated = [this](int slot) { m_buttons->appendRow(slot); };
    connect(&preview, &TPreviewWindow::listRowSelected, m_buttons, &TButtonListTab::setRowSelected);
    connect(&preview, &TPreviewWindow::appletResized, m_general, &TGeneralTab::showAppletSize);
    connect(&preview, &TPreviewWindow::deleteRequested, m_commands,
            &TButtonCommands::deleteButtonButtonClick);
    connect(&preview, &TPreviewWindow::propertiesRequested, this, [this] { m_host->properties().show(); });
    connect(&preview, &TPreviewWindow::popupRequested, this, [this](const QPoint& p) { m_popup->popup(p); });
    m_buttons->fill();
    m_general->UpDateGeneralWindow();
}

void TmainWindow::showPreview()
{
    TPreviewWindow& preview = m_host->preview();
    preview.show();
    preview.raise();
}

void TmainWindow::openGridWindow()
{
    TgridWindow window(m_host->preview(), this);
    WindowSettings::restoreGridWindow(window, TSettingsStore());
    WindowSettings::saveWhenHidden(window, [&window] {
        TSettingsStore store;
        WindowSettings::saveGridWindow(window, store);
    });
    window.exec();
}

void TmainWindow::openAdvancedWindow()
{
    TAdvancedWindow window(m_host->form(), this);
    window.exec();
}

void TmainWindow::removeWorkingCopies()
{
    ClearWorkingCopies(m_host->form());
}

bool TmainWindow::FormCloseQuery()
{
    if (!m_host->form().modified()) {
        updatingControls = true;
        removeWorkingCopies();
        return true;
    }
    const TPrompts::Answer answer = prompts().question(QString::fromLatin1(SaveChangesQuestion));
    if (answer == TPrompts::Answer::Cancel)
        return false;
    updatingControls = true;
    if (answer == TPrompts::Answer::Yes && saveApplet) {
        saveApplet();
        // A save that failed (already reported) keeps the program open rather than lose the
        // document; a cancelled save dialog leaves no file name and closes as asked.
        if (m_host->form().modified() && !m_host->form().fileName.isEmpty()) {
            updatingControls = false;
            return false;
        }
    }
    removeWorkingCopies();
    return true;
}

void TmainWindow::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}
