/*
 * Builds a fixed-size dialog that stays on top, with three centred labels and a flat close button.
 * Following the link opens it with the desktop's URL handler, reports it through siteOpened and
 * closes the dialog.
 */
#include "shell/AboutWindow.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TAboutWindow::TAboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About"));
    m_name = new QLabel(QStringLiteral("Quellmark"), this);
    QFont bold = m_name->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    m_name->setFont(bold);
    m_version = new QLabel(QLatin1String(VersionText), this);
    m_site = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QLatin1String(MakerSite)), this);
    // Lets the link be followed with the mouse and through keyboard focus.
    m_site->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_site, &QLabel::linkActivated, this, [this](const QString& url) {
        QDesktopServices::openUrl(QUrl(url));
        emit siteOpened(url);
        // Closes with the Accepted result, as the Close button does.
        accept();
    });
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setFlat(true);
    m_close->setDefault(true); // Enter closes the window
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    m_name->setObjectName(QStringLiteral("name"));
    m_version->setObjectName(QStringLiteral("version"));
    m_site->setObjectName(QStringLiteral("site"));
    m_close->setObjectName(QStringLiteral("close"));
    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {m_name, m_version, m_site}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addSpacing(8);
    layout->addWidget(m_close, 0, Qt::AlignCenter);
    // The dialog is fixed at the layout's size hint, widened to at least 260 pixels, so it cannot
    // be resized.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}
