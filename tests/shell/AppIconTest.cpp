#include "shell/AppIcon.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The icon is painted at the size asked for: the lit middle bar, the outer frame's light fill
// and transparent corners at every size a desktop asks for.
TEST(AppIcon, DrawsTheMenuAtEverySizeItIsAskedFor)
{
    const QIcon icon = designerIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.availableSizes().isEmpty());
    for (const int side : {16, 32, 48, 64, 128, 256}) {
        const QImage image = icon.pixmap(side).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(side, side)) << side;
        const auto at = [&](double x, double y) {
            return image.pixelColor(int(x * side / 64), int(y * side / 64));
        };
        EXPECT_EQ(at(0.2, 0.2).alpha(), 0) << side;
        const QColor lit = at(20, 31);
        EXPECT_GT(lit.red(), 200) << side;
        EXPECT_LT(lit.blue(), 100) << side;
        const QColor frame = at(6, 55);
        EXPECT_GT(frame.blue(), 200) << side;
        const QColor dark = at(20, 18);
        EXPECT_LT(dark.red(), 100) << side;
    }
}

} // namespace
