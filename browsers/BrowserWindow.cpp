/*
 * A non-modal dialog for choosing the browser used to test applets. Browsers the desktop lists
 * come first, followed by programs found by two disk searches or picked with Browse. Each row
 * stores in Qt::UserRole the path that becomes the choice: a desktop entry's path or a program's
 * path. The choice is either "default" or such a path; setBrowserChoice updates it, refreshes the
 * elided label and signals only on a real change. FoundNames and BrowserPaths are kept parallel.
 * Search hits go through foundBrowser to addFound, and hiding the window emits listsChanged.
 */
#include "browsers/BrowserWindow.h"

#include "browsers/BrowserPrograms.h"
#include "platform/Prompts.h"
#include "platform/VersionResource.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The value stored as the choice when the default browser is used; several methods compare against
// it.
const QString DefaultChoice = QStringLiteral("default");

// Resolves symlinks, so a link and its target compare equal. canonicalFilePath is empty for a
// missing file, in which case the path is returned unchanged.
QString canonicalProgram(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

bool isWindowsProgram(const QString& path)
{
    // Reads the first two bytes and checks for the DOS executable header "MZ". A file that cannot
    // be opened counts as not a Windows program.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

// Elides the label's text in the middle to its width; the whole text is in the tooltip.
class ElidingFilter : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the label still handle its own resize.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            elide(*static_cast<QLabel*>(watched));
        return false;
    }
    // The full text comes from the tooltip, so the tooltip must be set before this is called.
    static void elide(QLabel& label)
    {
        const QString full = label.toolTip();
        label.setText(label.fontMetrics().elidedText(full, Qt::ElideMiddle, label.width()));
    }
};

} // namespace

TBrowserWindow::TBrowserWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // Non-modal, so the main window stays usable while this is open.
    setWindowTitle(QStringLiteral("Browser"));
    setModal(false);
    buildControls();
    // The designed size is the least it opens with; larger fonts make it larger.
    resize(minimumSizeHint().expandedTo(QSize(341, 225)));

    // Each search gets the masks of its table number.
    RspFind1 = new TRspFind(this);
    RspFind1->setFileMasks(TBrowserPrograms::masks(1));
    RspFind2 = new TRspFind(this);
    RspFind2->setFileMasks(TBrowserPrograms::masks(2));
    // Both searches share one handler, which ignores the thread and mask arguments.
    const auto hit = [this](TFindThread*, const QString&, const TFindEntry& entry) { foundBrowser(entry); };
    RspFind1->setOnFileFound(hit);
    RspFind2->setOnFileFound(hit);
    // Starts on the default choice, which also fills the label and its tooltip.
    setBrowserChoice(DefaultChoice);
}

TBrowserWindow::~TBrowserWindow()
{
    // The searches hand their hits to this window: end them before the lists go.
    delete RspFind1;
    delete RspFind2;
}

void TBrowserWindow::buildControls()
{
    auto* group = new QGroupBox(QStringLiteral("Browsers"), this);
    auto* prompt =
        new QLabel(QStringLiteral("Choose the browser you wish to use when testing applets."), group);
    // One line: the window is as wide as the sentence.
    BrowserNames = new QListWidget(group);
    BrowserNames->setObjectName(QStringLiteral("BrowserNames"));
    BrowserNames->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* browserCaption = new QLabel(QStringLiteral("Browser:"), group);
    QFont bold = browserCaption->font();
    bold.setBold(true);
    browserCaption->setFont(bold);
    // The Ignored horizontal policy keeps a long path from widening the dialog. The filter is a
    // child of the label, so it is deleted with it.
    browser = new QLabel(group);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setMinimumWidth(1);
    browser->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    browser->installEventFilter(new ElidingFilter(browser));
    DefaultBrowserCheck = new QCheckBox(QStringLiteral("Use Default Browser"), group);
    DefaultBrowserCheck->setObjectName(QStringLiteral("DefaultBrowserCheck"));

    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(browserCaption);
    choiceRow->addWidget(browser, 1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(6, 4, 6, 4);
    groupLayout->setSpacing(3);
    groupLayout->addWidget(prompt);
    groupLayout->addWidget(BrowserNames, 1);
    groupLayout->addLayout(choiceRow);
    groupLayout->addWidget(DefaultBrowserCheck, 0, Qt::AlignLeft);

    // Every button on the bottom row is an auto-raised, text-only tool button.
    const auto flatButton = [this](const QString& objectName, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(objectName);
        b->setText(text);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    m_searchButton = flatButton(QStringLiteral("search"), QStringLiteral("&Search for Browsers"));
    m_browseButton = flatButton(QStringLiteral("browse"), QStringLiteral("&Browse..."));
    m_browseButton->setToolTip(QStringLiteral("Choose any program as the browser"));
    m_closeButton = flatButton(QStringLiteral("close"), QStringLiteral("&Close"));
    m_helpButton = flatButton(QStringLiteral("help"), QStringLiteral("?"));
    m_helpButton->setToolTip(QStringLiteral("Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_searchButton);
    buttons->addWidget(m_browseButton);
    buttons->addWidget(m_closeButton);
    buttons->addStretch(1);
    buttons->addWidget(m_helpButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // A click on the selected entry changes no selection; arrow keys change it without a click.
    connect(BrowserNames, &QListWidget::itemClicked, this, [this] { BrowserNamesClick(); });
    // One click that changes the selection can call BrowserNamesClick twice. setBrowserChoice
    // signals only on change, so the second call emits nothing.
    connect(BrowserNames, &QListWidget::itemSelectionChanged, this, [this] { BrowserNamesClick(); });
    connect(BrowserNames, &QListWidget::itemDoubleClicked, this, [this] { BrowserNamesDblClick(); });
    connect(DefaultBrowserCheck, &QCheckBox::clicked, this, &TBrowserWindow::DefaultBrowserCheckClick);
    connect(m_searchButton, &QToolButton::clicked, this, &TBrowserWindow::searchClicked);
    connect(m_closeButton, &QToolButton::clicked, this, &TBrowserWindow::closeClicked);
    connect(m_browseButton, &QToolButton::clicked, this, &TBrowserWindow::browseClicked);
    // Sends this window's HelpTopic to whoever shows help.
    connect(m_helpButton, &QToolButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
}

void TBrowserWindow::setBrowserChoice(const QString& choice)
{
    // Compared before assigning, so listeners hear of the choice only when it differs.
    const bool changed = choice != m_choice;
    m_choice = choice;
    browser->setToolTip(choice);
    ElidingFilter::elide(*browser);
    if (changed)
        emit browserChanged(choice);
}

// Keeps "default", or an absolute path to an existing file; anything else becomes empty. "firefox"
// gives an empty string, and an existing /usr/bin/firefox comes back as is.
QString TBrowserWindow::storedChoice(const QString& stored)
{
    if (stored == DefaultChoice)
        return stored;
    const QFileInfo file(stored);
    if (!QDir::isAbsolutePath(stored) || !file.isFile())
        return {};
    return stored;
}

QStringList TBrowserWindow::browserNames() const
{
    return FoundNames;
}

void TBrowserWindow::setBrowserLists(const QStringList& names, const QStringList& paths)
{
    // Truncates both lists to the shorter one: three names and two paths keep two of each.
    const qsizetype count = qMin(names.size(), paths.size());
    FoundNames = names.mid(0, count);
    BrowserPaths = paths.mid(0, count);
    rebuildList();
}

// Includes desktop rows, unlike browserNames, which returns the found names only.
QStringList TBrowserWindow::listedNames() const
{
    QStringList names;
    for (int i = 0; i < BrowserNames->count(); ++i)
        names << BrowserNames->item(i)->text();
    return names;
}

// Desktop rows give their entry path, not the program path.
QStringList TBrowserWindow::listedPaths() const
{
    QStringList paths;
    for (int i = 0; i < BrowserNames->count(); ++i)
        paths << BrowserNames->item(i)->data(Qt::UserRole).toString();
    return paths;
}

void TBrowserWindow::refreshDesktopBrowsers()
{
    m_desktop = TDesktopBrowsers::find();
    rebuildList();
}

void TBrowserWindow::rebuildList()
{
    // A found program that the desktop lists already is shown once, under the desktop's name.
    QSet<QString> programs;
    // The first program seen wins, so found programs are deduplicated against the desktop list and
    // against one another.
    for (const TDesktopBrowsers::Browser& b : m_desktop)
        programs.insert(canonicalProgram(b.program));
    QStringList names, paths;
    for (qsizetype i = 0; i < BrowserPaths.size(); ++i) {
        const QString program = canonicalProgram(BrowserPaths[i]);
        if (programs.contains(program))
            continue;
        programs.insert(program);
        names << FoundNames[i];
        paths << BrowserPaths[i];
    }
    // The stored lists themselves are pruned, so dropped duplicates do not return in browserNames.
    FoundNames = names;
    BrowserPaths = paths;

    // Blocking signals keeps clear() and the refill from firing BrowserNamesClick and changing the
    // choice.
    const QSignalBlocker block(BrowserNames);
    BrowserNames->clear();
    // Desktop rows come first; rowOfProgram depends on this order.
    for (const TDesktopBrowsers::Browser& b : m_desktop) {
        auto* item = new QListWidgetItem(TDesktopBrowsers::listedName(b), BrowserNames);
        item->setData(Qt::UserRole, b.entryPath);
        item->setToolTip(b.program + QLatin1Char('\n') + b.entryPath);
    }
    for (qsizetype i = 0; i < BrowserPaths.size(); ++i) {
        auto* item = new QListWidgetItem(FoundNames[i], BrowserNames);
        item->setData(Qt::UserRole, BrowserPaths[i]);
        item->setToolTip(BrowserPaths[i]);
    }
    highlightChoice();
}

// With no choice or the default choice, nothing is left selected.
void TBrowserWindow::highlightChoice()
{
    const QSignalBlocker block(BrowserNames);
    BrowserNames->clearSelection();
    BrowserNames->setCurrentItem(nullptr);
    if (m_choice.isEmpty() || m_choice == DefaultChoice)
        return;
    for (int i = 0; i < BrowserNames->count(); ++i)
        if (BrowserNames->item(i)->data(Qt::UserRole).toString() == m_choice) {
            BrowserNames->setCurrentRow(i);
            BrowserNames->scrollToItem(BrowserNames->item(i));
            return;
        }
}

void TBrowserWindow::showEvent(QShowEvent* event)
{
    // Centres on the primary screen only on the first show.
    if (!m_centred) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        m_centred = true;
    }
    // Spontaneous shows from the window system, such as a restore, skip the refresh; a show from
    // the program rereads the desktop browsers.
    if (!event->spontaneous())
        refreshDesktopBrowsers();
    // Only checks the box; a path choice leaves its state as it is.
    if (browserChoice() == DefaultChoice)
        DefaultBrowserCheck->setChecked(true);
    QDialog::showEvent(event);
}

void TBrowserWindow::hideEvent(QHideEvent* event)
{
    emit listsChanged();
    QDialog::hideEvent(event);
}

void TBrowserWindow::done(int result)
{
    // Stops both searches whenever the dialog finishes.
    RspFind1->Stop();
    RspFind2->Stop();
    QDialog::done(result);
}

void TBrowserWindow::searchClicked()
{
    // Found programs are cleared, so the refresh leaves only desktop rows until the searches add
    // hits.
    FoundNames.clear();
    BrowserPaths.clear();
    refreshDesktopBrowsers();
    const QString drives = TRspFind::FixedDrives();
    RspFind1->setDrives(drives);
    RspFind1->Start();
    RspFind2->setDrives(drives);
    RspFind2->Start();
}

void TBrowserWindow::closeClicked()
{
    close();
}

void TBrowserWindow::browseClicked()
{
    // Starts in the folder of the current choice when it is a file, otherwise in /usr/bin.
    QString folder = QStringLiteral("/usr/bin");
    if (m_choice != DefaultChoice && QFileInfo(m_choice).isFile())
        folder = QFileInfo(m_choice).absolutePath();
    const QString path = prompts().openFile(QStringLiteral("Choose a Browser"), QString(), folder);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.isFile() || !file.isExecutable()) {
        prompts().message(QStringLiteral("%1 is not a program.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    QString name = file.fileName();
    // Known non-Windows programs take the table's display name, so "firefox" lists as "Firefox";
    // other programs keep their file name.
    if (const TBrowserPrograms::Program* known = TBrowserPrograms::find(name); known && !known->windows)
        name = QLatin1String(known->name);
    // addFound returns the existing row for a program already listed. Selecting a row that is
    // already selected emits no signal, so BrowserNamesClick is called directly.
    const int row = addFound(name, file.absoluteFilePath());
    BrowserNames->setCurrentRow(row);
    BrowserNamesClick();
    emit listsChanged();
}

// Matches desktop rows by their program path, not their entry path. Found rows follow at
// m_desktop.size() + i, and -1 means the program is not listed.
int TBrowserWindow::rowOfProgram(const QString& path) const
{
    const QString program = canonicalProgram(path);
    for (qsizetype i = 0; i < m_desktop.size(); ++i)
        if (canonicalProgram(m_desktop[i].program) == program)
            return int(i);
    for (qsizetype i = 0; i < BrowserPaths.size(); ++i)
        if (canonicalProgram(BrowserPaths[i]) == program)
            return int(m_desktop.size() + i);
    return -1;
}

// Appends a row without rebuilding the list, keeping FoundNames and BrowserPaths in step with the
// rows.
int TBrowserWindow::addFound(const QString& name, const QString& path)
{
    if (const int row = rowOfProgram(path); row >= 0)
        return row;
    FoundNames << name;
    BrowserPaths << path;
    auto* item = new QListWidgetItem(name, BrowserNames);
    item->setData(Qt::UserRole, path);
    item->setToolTip(path);
    return BrowserNames->count() - 1;
}

// With no selection, nothing changes. Picking any row turns off the default checkbox.
void TBrowserWindow::BrowserNamesClick()
{
    const QList<QListWidgetItem*> selected = BrowserNames->selectedItems();
    if (selected.isEmpty())
        return;
    setBrowserChoice(selected.first()->data(Qt::UserRole).toString());
    DefaultBrowserCheck->setChecked(false);
}

// Sets the choice first, then closes the window.
void TBrowserWindow::BrowserNamesDblClick()
{
    BrowserNamesClick();
    close();
}

void TBrowserWindow::DefaultBrowserCheckClick(bool checked)
{
    // Unchecking changes nothing: the choice stays the default until a row is picked.
    if (!checked)
        return;
    setBrowserChoice(DefaultChoice);
    highlightChoice();
}

// Ignores names missing from the table. A Windows program is named with its prefix plus its file
// version and is skipped if either is missing. Any other program must be executable and must not
// carry the "MZ" header.
void TBrowserWindow::foundBrowser(const TFindEntry& entry)
{
    const TBrowserPrograms::Program* known = TBrowserPrograms::find(entry.name);
    if (!known)
        return;
    // The path is built from the name on disk: the mask's spelling may name no file on a file
    // system that tells letter case apart.
    const QFileInfo file(entry.path);
    if (!file.isFile())
        return;
    QString name = QLatin1String(known->name);
    if (known->windows) {
        const TVersionResource version = TVersionResource::fromFile(entry.path);
        if (version.size() == 0)
            return;
        const QString fileVersion = version.fileVersion();
        if (fileVersion.isNull())
            return;
        name += fileVersion;
    } else if (!file.isExecutable() || isWindowsProgram(entry.path)) {
        return;
    }
    addFound(name, entry.path);
}
