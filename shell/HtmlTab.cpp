#include "shell/HtmlTab.h"

#include "platform/Help.h"
#include "platform/Prompts.h"
#include "publish/BrowserTest.h"
#include "publish/HtmlFragment.h"
#include "shell/DocumentHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* text(const QString& s, QWidget* parent, bool bold = false)
{
    auto* l = new QLabel(s, parent);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLabel* link(const QString& caption, const QString& hint, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()), parent);
    l->setToolTip(hint);
    return l;
}

} // namespace

THtmlTab::THtmlTab(TDocumentHost& host, QWidget* parent) : QWidget(parent), m_host(host) {}

void THtmlTab::ensureBuilt()
{
    if (htmlBox)
        return;
    htmlBox = new QPlainTextEdit(this);
    htmlBox->setReadOnly(true);
    htmlBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    htmlBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    htmlBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    htmlBox->viewport()->installEventFilter(this);
    bCopyHtml = new QPushButton(QStringLiteral("Copy HTM&L to Clipboard"), this);
    bHtmlHelp = new QToolButton(this);
    bHtmlHelp->setText(QStringLiteral("?"));
    bHtmlHelp->setAutoRaise(true);

    auto* side = new QVBoxLayout;
    side->addWidget(text(QStringLiteral("Important:"), this, true));
    side->addWidget(
        text(QStringLiteral("Here is the HTML required for this applet. Copy and paste it in the HTML "
                            "page which you want the applet to appear."),
             this));
    side->addWidget(text(QStringLiteral("Required Files:"), this, true));
    side->addWidget(text(QStringLiteral("This applet requires the file"), this));
    QLabel* classLink = link(QStringLiteral("tazubutton.class"),
                             QStringLiteral("Displays the folder with tazubutton.class"), this);
    connect(classLink, &QLabel::linkActivated, this, [] {
        if (const QString error = OpenClassFileFolder(); !error.isEmpty())
            prompts().message(error);
    });
    side->addWidget(classLink);
    side->addWidget(text(QStringLiteral("It also requires all of the"), this));
    QLabel* filesLink =
        link(QStringLiteral("images and sounds"),
             QStringLiteral("Displays the folder with the images and sounds required for this "
                            "applet."),
             this);
    connect(filesLink, &QLabel::linkActivated, this, [this] {
        if (const QString error = OpenRequiredFilesFolder(m_host.form()); !error.isEmpty())
            prompts().message(error);
    });
    side->addWidget(filesLink);
    side->addWidget(text(QStringLiteral("to be in the same folder as your html page."), this));
    side->addWidget(text(QStringLiteral("Make sure you put ALL of these files on your site."), this));
    side->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bCopyHtml);
    bottom->addStretch();
    bottom->addWidget(bHtmlHelp);
    side->addLayout(bottom);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(htmlBox, 3);
    layout->addLayout(side, 2);

    connect(bCopyHtml, &QPushButton::clicked, this, &THtmlTab::copyToClipboard);
    connect(bHtmlHelp, &QToolButton::clicked, this, [] { showHelpTopic(33); });
    // Built while already on screen: the new controls need showing and placing now.
    if (isVisible()) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->show();
        layout->activate();
    }
}

void THtmlTab::showEvent(QShowEvent* event)
{
    ensureBuilt();
    QWidget::showEvent(event);
}

void THtmlTab::refill()
{
    ensureBuilt();
    htmlBox->setPlainText(BuildHtml(m_host.form()).join(QLatin1Char('\n')));
}

void THtmlTab::copyToClipboard()
{
    refill();
    htmlBox->selectAll();
    QGuiApplication::clipboard()->setText(
        htmlBox->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

bool THtmlTab::eventFilter(QObject* watched, QEvent* event)
{
    if (htmlBox && watched == htmlBox->viewport() && event->type() == QEvent::MouseButtonPress &&
        m_host.form().modified())
        refill();
    return QWidget::eventFilter(watched, event);
}
