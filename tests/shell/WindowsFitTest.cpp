/*
 * Builds each designer window with the DejaVu Sans interface font at 10 points scaled by the
 * test's percentage, shows it, and fails listing every text textsCutOff reports as not fitting.
 * The main and properties windows are checked on each tab page. The grid, advanced, browser and
 * about windows are then built and checked one by one.
 */
#include "browsers/BrowserWindow.h"
#include "editor/AdvancedWindow.h"
#include "editor/GridWindow.h"
#include "editor/PropertiesWindow.h"
#include "shell/AboutWindow.h"
#include "tests/shell/DesignerFixture.h"
#include "tests/support/TextsFit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTabWidget>
#include <QTest>

namespace {

// Every window of the designer, built and shown with the desktop's interface font at a size:
// Debian's default (DejaVu Sans, 10 points) at 100 % and at 150 %.
class WindowsFitTest : public DesignerFixture, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override
    {
        previous = QApplication::font();
        QFont font(QStringLiteral("DejaVu Sans"));
        // A parameter of 100 gives 10 points, and 150 gives 15.
        font.setPointSizeF(10.0 * GetParam() / 100);
        QApplication::setFont(font);
        // The font is set before the fixture builds the main window, so its widgets are laid out
        // with it.
        DesignerFixture::SetUp();
    }
    void TearDown() override { QApplication::setFont(previous); }

    // Shows `window` and says which of its texts do not fit.
    static std::string cutOff(QWidget& window)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents(); // the layouts of a page just brought up
        return textsCutOff(window).join(QLatin1Char('\n')).toStdString();
    }

    QFont previous;
};

TEST_P(WindowsFitTest, EveryTextFitsItsWidget)
{
    // Without this font, sizes would come from a different family, so the test stops.
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        << "the desktop's default font is missing";
    auto* tabs = main().findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        EXPECT_EQ(cutOff(main()), "") << "main window, " << tabs->tabText(i).toStdString();
    }

    document().setSelection({QStringLiteral("0")});
    TPropertiesWindow& properties = main().host().properties();
    for (int i = 0; i < properties.pages()->count(); ++i) {
        properties.pages()->setCurrentIndex(i);
        EXPECT_EQ(cutOff(properties), "") << "properties, " << properties.pages()->tabText(i).toStdString();
    }
    properties.hide();

    TgridWindow grid(document());
    EXPECT_EQ(cutOff(grid), "") << "grid window";
    TAdvancedWindow advanced(document());
    EXPECT_EQ(cutOff(advanced), "") << "advanced window";
    TBrowserWindow browser;
    EXPECT_EQ(cutOff(browser), "") << "browser window";
    TAboutWindow about;
    EXPECT_EQ(cutOff(about), "") << "about window";
}

// The name generator turns a parameter of 150 into a case named 150Percent.
INSTANTIATE_TEST_SUITE_P(FontSizes, WindowsFitTest, ::testing::Values(100, 150),
                         [](const auto& info) { return std::to_string(info.param) + "Percent"; });

} // namespace
