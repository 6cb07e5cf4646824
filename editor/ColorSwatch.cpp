#include "editor/ColorSwatch.h"

#include <QPainter>
#include <QPixmap>

namespace {

QColor qColor(TColor c)
{
    return QColor(colorRed(c), colorGreen(c), colorBlue(c));
}

} // namespace

QIcon colorSwatch(TColor color, std::optional<TColor> second)
{
    QPixmap pixmap(SwatchWidth, SwatchHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QRect area(0, 0, SwatchWidth - 1, SwatchHeight - 1);
    p.fillRect(area, qColor(color));
    if (second)
        p.fillRect(QRect(SwatchWidth / 2, 0, SwatchWidth / 2 - 1, SwatchHeight - 1), qColor(*second));
    // A frame, so that a colour like the button's own still shows as a swatch.
    p.setPen(QColor(96, 96, 96));
    p.drawRect(area);
    return QIcon(pixmap);
}
