/*
 * Adjusts the look of three things when the base style is Fusion: tab widget panes, group box
 * frames and the toolbar extension arrows. Each override checks the element and baseIsFusion first
 * and otherwise leaves the drawing to the base style. The panes and frames are filled a shade
 * lighter than the window colour and outlined in a darker shade, and the arrow icons are drawn
 * point by point as chevrons.
 */
#include "shell/DesignerStyle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

namespace {

// Opaque lines and fills only: the raster engine fills them directly.
void frameRect(QPainter* painter, const QRect& r, const QColor& color, bool roundCorners)
{
    // With round corners each edge stops one pixel short at both ends, leaving the corner pixels
    // out: for a 10 pixel wide rect at x 0, the top row covers x 1 to 8.
    const int inset = roundCorners ? 1 : 0;
    painter->fillRect(r.left() + inset, r.top(), r.width() - 2 * inset, 1, color);
    painter->fillRect(r.left() + inset, r.bottom(), r.width() - 2 * inset, 1, color);
    painter->fillRect(r.left(), r.top() + inset, 1, r.height() - 2 * inset, color);
    painter->fillRect(r.right(), r.top() + inset, 1, r.height() - 2 * inset, color);
}

// `color` under black of the given opacity (0..255), as one opaque colour.
QColor shaded(const QColor& color, int opacity)
{
    // For example a channel of 200 under black at opacity 15 becomes 200 * 240 / 255, which is
    // 188.
    const auto f = [opacity](int c) { return c * (255 - opacity) / 255; };
    return QColor(f(color.red()), f(color.green()), f(color.blue()));
}

} // namespace

bool TDesignerStyle::baseIsFusion() const
{
    // m_baseIsFusion below zero means not yet known; the name is compared once and the answer
    // cached.
    if (m_baseIsFusion < 0)
        m_baseIsFusion = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    return m_baseIsFusion;
}

void TDesignerStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* pane = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
    // Only the north-facing pane under Fusion is redrawn, and only when it is large enough to hold
    // the outline and the shadow row.
    if (element != PE_FrameTabWidget || !baseIsFusion() || !pane || pane->shape != QTabBar::RoundedNorth ||
        pane->rect.width() < 3 || pane->rect.height() < 4) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The pane a shade lighter than the window, a darker outline and a faint shadow row below.
    const QColor window = option->palette.color(QPalette::Window);
    // The frame leaves out the bottom row, which takes the shadow line instead.
    const QRect frame = pane->rect.adjusted(0, 0, 0, -1);
    painter->fillRect(frame.adjusted(1, 1, -1, -1), window.lighter(105));
    frameRect(painter, frame, window.darker(140), false);
    painter->fillRect(pane->rect.left(), pane->rect.bottom(), pane->rect.width(), 1, shaded(window, 15));
}

void TDesignerStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // Flat group boxes, and boxes drawn without a frame, are left to the base style.
    if (control != CC_GroupBox || !baseIsFusion() || !box || !(box->subControls & SC_GroupBoxFrame) ||
        (box->features & QStyleOptionFrame::Flat)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The style draws the title and the check box; the frame starts below them.
    QStyleOptionGroupBox titleOnly = *box;
    // The base style draws everything but the frame: the title and any check box.
    titleOnly.subControls &= ~SC_GroupBoxFrame;
    QProxyStyle::drawComplexControl(control, &titleOnly, painter, widget);

    int top = box->rect.top();
    if (box->subControls & SC_GroupBoxLabel)
        top = std::max(top, subControlRect(control, box, SC_GroupBoxLabel, widget).bottom() + 2);
    if (box->subControls & SC_GroupBoxCheckBox)
        top = std::max(top, subControlRect(control, box, SC_GroupBoxCheckBox, widget).bottom() + 2);
    const QRect frame(box->rect.left() + 1, top, box->rect.width() - 2, box->rect.bottom() - top);
    // A frame too small for its outline and fill is not drawn; the title drawn above stays.
    if (frame.width() < 3 || frame.height() < 3)
        return;
    const QColor window = option->palette.color(QPalette::Window);
    painter->fillRect(frame.adjusted(1, 1, -1, -1), window.lighter(104));
    frameRect(painter, frame, window.darker(107), true);
}

QIcon TDesignerStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                   const QWidget* widget) const
{
    if ((icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) ||
        !baseIsFusion())
        return QProxyStyle::standardIcon(icon, option, widget);
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen((widget ? widget->palette() : QGuiApplication::palette()).color(QPalette::ButtonText));
    // Two chevrons pointing right, or down for the vertical arrow.
    for (int offset : {0, 4})
        for (int i = 0; i < 3; ++i) {
            if (icon == SP_ToolBarHorizontalExtensionButton) {
                p.drawPoint(offset + i, 1 + i);
                p.drawPoint(offset + i, 5 - i);
            } else {
                p.drawPoint(1 + i, offset + i);
                p.drawPoint(5 - i, offset + i);
            }
        }
    return QIcon(pixmap);
}
