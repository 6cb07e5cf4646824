#include "browsers/BrowserWindow.h"

#include "platform/VersionResource.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString DefaultChoice = QStringLiteral("default");

} // namespace

TBrowserWindow::TBrowserWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Browser"));
    buildControls();
    setFixedSize(301, 205);

    RspFind1 = new TRspFind(this);
    RspFind1->setFileMask(QStringLiteral("netscape.exe"));
    RspFind2 = new TRspFind(this);
    RspFind2->setFileMask(QStringLiteral("Iexplore.exe"));
    RspFind1->setOnFileFound([this](TFindThread*, const QString&, const TFindEntry& entry) {
        foundBrowser(QStringLiteral("Netscape "), entry);
    });
    RspFind2->setOnFileFound([this](TFindThread*, const QString&, const TFindEntry& entry) {
        foundBrowser(QStringLiteral("Internet Explorer "), entry);
    });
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
    prompt->setWordWrap(true);
    BrowserNames = new QListWidget(group);
    BrowserNames->setObjectName(QStringLiteral("BrowserNames"));
    BrowserNames->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* browserCaption = new QLabel(QStringLiteral("Browser:"), group);
    QFont bold = browserCaption->font();
    bold.setBold(true);
    browserCaption->setFont(bold);
    browser = new QLabel(DefaultChoice, group);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setMinimumWidth(1);
    browser->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
    groupLayout->addWidget(DefaultBrowserCheck);

    const auto flatButton = [this](const QString& objectName, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(objectName);
        b->setText(text);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    SpeedButton1 = flatButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Search for Browsers"));
    SpeedButton2 = flatButton(QStringLiteral("SpeedButton2"), QStringLiteral("&Close"));
    SpeedButton4 = flatButton(QStringLiteral("SpeedButton4"), QStringLiteral("?"));
    SpeedButton4->setToolTip(QStringLiteral("Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // A click on the selected entry changes no selection; arrow keys change it without a click.
    connect(BrowserNames, &QListWidget::itemClicked, this, [this] { BrowserNamesClick(); });
    connect(BrowserNames, &QListWidget::itemSelectionChanged, this, [this] { BrowserNamesClick(); });
    connect(BrowserNames, &QListWidget::itemDoubleClicked, this, [this] { BrowserNamesDblClick(); });
    connect(DefaultBrowserCheck, &QCheckBox::clicked, this, &TBrowserWindow::DefaultBrowserCheckClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TBrowserWindow::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TBrowserWindow::SpeedButton2Click);
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
}

QString TBrowserWindow::browserChoice() const
{
    return browser->text();
}

void TBrowserWindow::setBrowserChoice(const QString& choice)
{
    const QString value = choice.isEmpty() ? DefaultChoice : choice;
    if (browser->text() == value)
        return;
    browser->setText(value);
    browser->setToolTip(value);
    emit browserChanged(value);
}

QStringList TBrowserWindow::browserNames() const
{
    QStringList names;
    for (int i = 0; i < BrowserNames->count(); ++i)
        names.append(BrowserNames->item(i)->text());
    return names;
}

QStringList TBrowserWindow::browserPaths() const
{
    return BrowserPaths;
}

void TBrowserWindow::setBrowserLists(const QStringList& names, const QStringList& paths)
{
    const qsizetype count = qMin(names.size(), paths.size());
    BrowserNames->clear();
    BrowserNames->addItems(names.mid(0, count));
    BrowserPaths = paths.mid(0, count);
}

void TBrowserWindow::showEvent(QShowEvent* event)
{
    if (!m_centred) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        m_centred = true;
    }
    if (browserChoice() == DefaultChoice)
        DefaultBrowserCheck->setChecked(true);
    QDialog::showEvent(event);
}

void TBrowserWindow::hideEvent(QHideEvent* event)
{
    emit listsChanged();
    QDialog::hideEvent(event);
}

void TBrowserWindow::SpeedButton1Click()
{
    BrowserNames->clear();
    BrowserPaths.clear();
    const QString drives = TRspFind::FixedDrives();
    RspFind1->setDrives(drives);
    RspFind1->Start();
    RspFind2->setDrives(drives);
    RspFind2->Start();
}

void TBrowserWindow::SpeedButton2Click()
{
    RspFind1->Stop();
    RspFind2->Stop();
    close();
}

void TBrowserWindow::BrowserNamesClick()
{
    const QList<QListWidgetItem*> selected = BrowserNames->selectedItems();
    const int row = selected.isEmpty() ? -1 : BrowserNames->row(selected.first());
    if (row < 0 || row >= BrowserPaths.size())
        return;
    setBrowserChoice(BrowserPaths[row]);
    DefaultBrowserCheck->setChecked(false);
}

void TBrowserWindow::BrowserNamesDblClick()
{
    BrowserNamesClick();
    close();
}

void TBrowserWindow::DefaultBrowserCheckClick(bool checked)
{
    if (checked)
        setBrowserChoice(DefaultChoice);
}

void TBrowserWindow::foundBrowser(const QString& prefix, const TFindEntry& entry)
{
    // The path is built from the name on disk: the mask's spelling may name no file on a file
    // system that tells letter case apart.
    const TVersionResource version = TVersionResource::fromFile(entry.path);
    if (version.size() == 0)
        return;
    const QString fileVersion = version.fileVersion();
    if (fileVersion.isNull())
        return;
    BrowserNames->addItem(prefix + fileVersion);
    BrowserPaths.append(entry.path);
}
