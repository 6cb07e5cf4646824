/*
 * Checks the about dialog's title, its bold name label, version text, stay-on-top flag and flat
 * Close button, each found by object name through control. It then checks that one press of Return
 * finishes the dialog exactly once and hides it.
 */
#include "shell/AboutWindow.h"
#include "tests/support/Controls.h"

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
    EXPECT_EQ(control<QLabel>(about, "name")->text(), QStringLiteral("Quellmark"));
    EXPECT_TRUE(control<QLabel>(about, "name")->font().bold());
    EXPECT_EQ(control<QLabel>(about, "version")->text(), QStringLiteral("Version  4.5"));
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(control<QPushButton>(about, "close")->isFlat());
    EXPECT_EQ(control<QPushButton>(about, "close")->text(), QStringLiteral("&Close"));

    about.show();
    QSignalSpy finished(&about, &QDialog::finished);
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
