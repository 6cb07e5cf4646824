/*
 * Implements the help viewer, which shows one local HTML page scrolled to a topic's anchor.
 * installHelpWindow registers an opener through setHelpOpener. On first use, that opener creates a
 * single shared window held in a QPointer, shows the topic and decides where to place it and
 * whether to activate it. If the page is missing, the window shows a notice instead.
 */
#include "shell/HelpWindow.h"

#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "shell/WindowPlacement.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Qt::Window makes this a top-level window even when it is given a parent.
THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Quellmark Help"));
    resize(640, 520);
    // Links that leave the help page open outside the viewer.
    m_browser->setOpenExternalLinks(true);

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, &THelpWindow::showContents);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    // The Back button follows the browser's history; it is enabled only when there is a page to go
    // back to.
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
}

QString THelpWindow::helpPagePath()
{
    return programFolder() + QStringLiteral("help/index.html");
}

void THelpWindow::showTopic(int topic)
{
    // Any topic number above 0 maps to an anchor such as "topic19" for 19; 0 and negative numbers
    // show the contents.
    open(topic > 0 ? QStringLiteral("topic%1").arg(topic) : QStringLiteral("contents"));
}

void THelpWindow::showContents()
{
    open(QStringLiteral("contents"));
}

void THelpWindow::open(const QString& anchor)
{
    const QString page = helpPagePath();
    // Without the page, the expected path is shown, HTML-escaped, in place of the help.
    if (!QFileInfo::exists(page)) {
        m_browser->setHtml(QStringLiteral("<h2>Help is not installed</h2><p>The help pages were "
                                          "expected in <code>%1</code>.</p>")
                               .arg(page.toHtmlEscaped()));
        return;
    }
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(anchor);
    m_browser->setSource(url);
    m_browser->scrollToAnchor(anchor);
}

namespace {
// A QPointer becomes null when its window is deleted, so helpWindow() returns nullptr and the
// opener creates a new window.
QPointer<THelpWindow> g_helpWindow;
}

THelpWindow* helpWindow()
{
    return g_helpWindow;
}

void installHelpWindow()
{
    setHelpOpener([](int topic, THelpOpening opening) {
        if (!g_helpWindow) {
            g_helpWindow = new THelpWindow;
            g_helpWindow->setWindowIcon(QApplication::windowIcon());
            // The window has no parent, so it is deleted explicitly when the application is about
            // to quit.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete g_helpWindow.data(); });
        }
        g_helpWindow->showTopic(topic);
        // Help opens beside the window the user works in, never over it; a hint leaves that
        // window the keyboard.
        const QWidget* working = QApplication::activeWindow();
        // The window is placed only when it is not yet visible and some other window is active; an
        // open help window stays where it is.
        if (!g_helpWindow->isVisible() && working && working != g_helpWindow)
            placeBeside(*g_helpWindow, *working);
        // A Hint shows the window without taking focus. Only Asked activates it.
        g_helpWindow->setAttribute(Qt::WA_ShowWithoutActivating, opening == THelpOpening::Hint);
        g_helpWindow->show();
        g_helpWindow->raise();
        if (opening == THelpOpening::Asked)
            g_helpWindow->activateWindow();
    });
}
