/*
 * Shows the HTML fragment built from the document, with instructions and links to the files it
 * needs. The widgets are built on first show by ensureBuilt. A document change marks the fragment
 * stale, and it is rebuilt right away only while the tab is visible; otherwise at the next show.
 * Copying always rebuilds first, then puts the text on the clipboard with CRLF line ends.
 */
#include "shell/HtmlTab.h"

#include "platform/Help.h"
#include "platform/Prompts.h"
#include "publish/BrowserTest.h"
#include "publish/HtmlFragment.h"
#include "publish/WorkingFolders.h"

#include <QClipboard>
#include <QFileInfo>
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
    // The caption is escaped so it shows as text. The "#" target is only there to make a link;
    // clicks are handled through linkActivated.
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()), parent);
    l->setToolTip(hint);
    return l;
}

} // namespace

THtmlTab::THtmlTab(TDocument& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    connect(&m_document, &TDocument::changed, this, &THtmlTab::documentChanged);
}

void THtmlTab::documentChanged(const TChange&)
{
    fragmentChanged();
}

void THtmlTab::fragmentChanged()
{
    // While hidden, a change only sets the flag; showEvent does the rebuild.
    m_stale = true;
    if (isVisible())
        refill();
}

void THtmlTab::ensureBuilt()
{
    // m_htmlBox is created first, so a non-null value means everything below is already built.
    if (m_htmlBox)
        return;
    m_htmlBox = new QPlainTextEdit(this);
    m_htmlBox->setReadOnly(true);
    m_htmlBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_htmlBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_htmlBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_htmlBox->setObjectName(QStringLiteral("htmlBox"));
    m_copy = new QPushButton(QStringLiteral("Copy HTM&L to Clipboard"), this);
    m_copy->setObjectName(QStringLiteral("copyHtml"));
    m_help = new QToolButton(this);
    m_help->setObjectName(QStringLiteral("htmlHelp"));
    m_help->setText(QStringLiteral("?"));
    m_help->setAutoRaise(true);

    auto* side = new QVBoxLayout;
    side->addWidget(text(QStringLiteral("Important:"), this, true));
    side->addWidget(
        text(QStringLiteral("Here is the HTML required for this applet. Copy and paste it in the HTML "
                            "page which you want the applet to appear."),
             this));
    side->addWidget(text(QStringLiteral("Required Files:"), this, true));
    // The page loads the menu script; the applet class file, for browsers with Java, only when
    // one is installed to be copied.
    const bool classFile = QFileInfo::exists(classFileSource());
    // One label, the link in its sentence: the column has room for no more lines than before.
    QLabel* classLink =
        text(QStringLiteral("This menu needs tazubutton.js%1 from the <a href=\"#\">Tazubutton folder</a>.")
                 .arg(classFile ? QStringLiteral(", and tazubutton.class for Java,") : QString()),
             this);
    classLink->setToolTip(classFile
                              ? QStringLiteral("Displays the folder with tazubutton.js and tazubutton.class")
                              : QStringLiteral("Displays the folder with tazubutton.js"));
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
        if (const QString error = OpenRequiredFilesFolder(m_document.form()); !error.isEmpty())
            prompts().message(error);
    });
    side->addWidget(filesLink);
    side->addWidget(text(QStringLiteral("to be in the same folder as your html page."), this));
    side->addWidget(text(QStringLiteral("Make sure you put ALL of these files on your site."), this));
    side->addStretch();
    // The buttons go under the fragment they act on, leaving the texts the column's height.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_copy);
    bottom->addStretch();
    bottom->addWidget(m_help);

    // A design from a file may hold what no window accepts; the fragment is built as it is, and
    // this line says what will break.
    m_warning = new QLabel(QStringLiteral("The loading message holds a | or \" character, which breaks "
                                          "the menu on the page: change it under Options > Advanced."),
                           this);
    m_warning->setObjectName(QStringLiteral("fragmentWarning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_warning->hide();
    auto* fragment = new QVBoxLayout;
    fragment->addWidget(m_warning);
    fragment->addWidget(m_htmlBox);
    fragment->addLayout(bottom);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(fragment, 1);
    // The texts keep the width they have in the window's first size; a larger window gives the
    // room to the fragment.
    auto* sideColumn = new QWidget(this);
    side->setContentsMargins(0, 0, 0, 0);
    sideColumn->setLayout(side);
    // The text column is capped at about 46 average characters of the current font.
    sideColumn->setMaximumWidth(fontMetrics().averageCharWidth() * 46);
    layout->addWidget(sideColumn, 1);

    connect(m_copy, &QPushButton::clicked, this, &THtmlTab::copyToClipboard);
    connect(m_help, &QToolButton::clicked, this, [] { showHelpTopic(HelpTopic::HtmlTab); });
    // Built while already on screen: the new controls need showing and placing now.
    if (isVisible()) {
        // Widgets added to a shown parent stay hidden until shown. The warning is left out because
        // refill decides whether it is visible.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != m_warning)
                child->show();
        layout->activate();
    }
}

void THtmlTab::showEvent(QShowEvent* event)
{
    // Building comes before the base showEvent, so the controls exist before the tab is shown.
    ensureBuilt();
    if (m_stale)
        refill();
    QWidget::showEvent(event);
}

void THtmlTab::refill()
{
    ensureBuilt();
    m_htmlBox->setPlainText(BuildHtml(m_document.form()).join(QLatin1Char('\n')));
    // The warning is shown when the loading text holds a character the Value rule forbids. The
    // fragment itself is built unchanged.
    m_warning->setVisible(forbiddenCharacter(m_document.form().loadText(), TTextRule::Value).has_value());
    m_stale = false;
}

void THtmlTab::copyToClipboard()
{
    // Rebuilding first means the copied text matches the document even if it was stale.
    refill();
    m_htmlBox->selectAll();
    // Every '\n' becomes "\r\n" in the clipboard copy; the text box keeps plain '\n' line ends.
    QGuiApplication::clipboard()->setText(
        m_htmlBox->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}
