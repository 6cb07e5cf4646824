#include "shell/DesignerStyle.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Renders `widget` with `style` (applied to it and its children) into an image.
QImage rendered(QWidget& widget, QStyle& style)
{
    widget.setStyle(&style);
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->setStyle(&style);
    widget.resize(widget.sizeHint().expandedTo(QSize(160, 120)));
    // Shown, so that every child has its final geometry.
    widget.show();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

class DesignerStyleTest : public ::testing::Test {
protected:
    std::unique_ptr<QStyle> base{QStyleFactory::create(QStringLiteral("Fusion"))};
    // A proxy owns its base style, so it gets a style of its own.
    TDesignerStyle designer{QStyleFactory::create(QStringLiteral("Fusion"))};
};

TEST_F(DesignerStyleTest, GroupBoxFrameRunsBelowTheTitleAroundTheContents)
{
    QGroupBox box(QStringLiteral("Applet Border"));
    auto* layout = new QVBoxLayout(&box);
    auto* inside = new QLabel(QStringLiteral("Width"));
    layout->addWidget(inside);
    const QImage image = rendered(box, designer);

    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = designer.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    ASSERT_TRUE(title.isValid());

    // Down the middle of the box: no frame line across the title, then the top line of the
    // frame between the title and the contents.
    const int x = box.width() / 2;
    const QRgb page = image.pixel(x, 0);
    int frameTop = -1;
    for (int y = 0; y < inside->geometry().top(); ++y)
        if (qGray(image.pixel(x, y)) < qGray(page) - 10 && y > title.bottom()) {
            frameTop = y;
            break;
        }
    EXPECT_GT(frameTop, title.bottom()) << "the frame's top line is missing or crosses the title";
    EXPECT_LT(frameTop, inside->geometry().top());
    // The left and right edges run down to the bottom line.
    const int middle = (frameTop + box.height()) / 2;
    EXPECT_LT(qGray(image.pixel(1, middle)), qGray(page) - 10);
    EXPECT_LT(qGray(image.pixel(box.width() - 2, middle)), qGray(page) - 10);
}

TEST_F(DesignerStyleTest, TabPaneIsOutlinedAndFilledLikeTheBaseStyle)
{
    QTabWidget fusionTabs;
    fusionTabs.addTab(new QWidget, QStringLiteral("General"));
    QTabWidget designerTabs;
    designerTabs.addTab(new QWidget, QStringLiteral("General"));
    const QImage expected = rendered(fusionTabs, *base);
    const QImage actual = rendered(designerTabs, designer);
    ASSERT_EQ(expected.size(), actual.size());

    // Inside the pane, on its left edge and on its bottom edge the two agree.
    const QRect pane = designerTabs.currentWidget()->geometry();
    const QPoint points[] = {pane.center(), QPoint(0, pane.center().y()),
                             QPoint(pane.center().x(), actual.height() - 2),
                             QPoint(actual.width() - 1, pane.center().y())};
    for (const QPoint& p : points)
        EXPECT_EQ(QColor(actual.pixel(p)).name(), QColor(expected.pixel(p)).name())
            << "at " << p.x() << "," << p.y();
}

TEST_F(DesignerStyleTest, OtherControlsAreDrawnByTheBaseStyle)
{
    QPushButton fusionButton(QStringLiteral("Background &Color"));
    QPushButton designerButton(QStringLiteral("Background &Color"));
    EXPECT_EQ(rendered(designerButton, designer), rendered(fusionButton, *base));
}

TEST_F(DesignerStyleTest, MenuBarOverflowArrowsPointRightAndDown)
{
    const QImage right = designer.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, nullptr)
                             .pixmap(8, 8)
                             .toImage();
    const QImage down = designer.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton, nullptr, nullptr)
                            .pixmap(8, 8)
                            .toImage();
    ASSERT_FALSE(right.isNull());
    ASSERT_FALSE(down.isNull());
    // One arrow is the other mirrored along the diagonal.
    int marked = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            marked += qAlpha(right.pixel(x, y)) > 0;
            EXPECT_EQ(qAlpha(right.pixel(x, y)) > 0, qAlpha(down.pixel(y, x)) > 0) << x << "," << y;
        }
    EXPECT_GT(marked, 0);
}

TEST(DesignerStyle, LeavesOtherStylesAsTheyAre)
{
    std::unique_ptr<QStyle> windows{QStyleFactory::create(QStringLiteral("Windows"))};
    TDesignerStyle designer{QStyleFactory::create(QStringLiteral("Windows"))};
    QGroupBox ownBox(QStringLiteral("Applet Border"));
    QGroupBox designerBox(QStringLiteral("Applet Border"));
    EXPECT_EQ(rendered(designerBox, designer), rendered(ownBox, *windows));
    QTabWidget ownTabs;
    ownTabs.addTab(new QWidget, QStringLiteral("General"));
    QTabWidget designerTabs;
    designerTabs.addTab(new QWidget, QStringLiteral("General"));
    EXPECT_EQ(rendered(designerTabs, designer), rendered(ownTabs, *windows));
}

} // namespace
