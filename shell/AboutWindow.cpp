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
    nameLabel = new QLabel(QStringLiteral("Quellmark"), this);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    nameLabel->setFont(bold);
    versionLabel = new QLabel(QLatin1String(VersionText), this);
    siteLink = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QLatin1String(MakerSite)), this);
    siteLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(siteLink, &QLabel::linkActivated, this, [this](const QString& url) {
        QDesktopServices::openUrl(QUrl(url));
        emit siteOpened(url);
        accept();
    });
    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setFlat(true);
    closeButton->setDefault(true); // Enter closes the window
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {nameLabel, versionLabel, siteLink}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addSpacing(8);
    layout->addWidget(closeButton, 0, Qt::AlignCenter);
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}
