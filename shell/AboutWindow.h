#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The "About" window: the program's name and version, and a link to the maker's web site that
// opens it in the browser and closes the window.
class TAboutWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* VersionText = "Version  4.5";
    static constexpr const char* MakerSite = "https://www.kelvara.com/quellmark/";

    explicit TAboutWindow(QWidget* parent = nullptr);

signals:
    // The link was followed (the window then closes).
    void siteOpened(const QString& url);

private:
    QLabel* m_name;
    QLabel* m_version;
    QLabel* m_site;
    QPushButton* m_close;
};
