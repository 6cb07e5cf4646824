#include "shell/AboutWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(AboutWindowTest, ShowsNameVersionAndClosesOnEnter)
{
    TAboutWindow about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.nameLabel->text(), QStringLiteral("Quellmark"));
    EXPECT_TRUE(about.nameLabel->font().bold());
    EXPECT_EQ(about.versionLabel->text(), QStringLiteral("Version  4.5"));
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(about.closeButton->isFlat());
    EXPECT_EQ(about.closeButton->text(), QStringLiteral("&Close"));

    about.show();
    QSignalSpy finished(&about, &QDialog::finished);
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
