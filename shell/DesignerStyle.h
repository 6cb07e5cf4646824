#pragma once

#include <QProxyStyle>

// The platform's widget style. When that is Fusion, the few things it does slowly at start-up are
// drawn here instead: the frames of group boxes and of the tab pane, which it draws from image
// files and with translucent lines (the first image read loads every image plugin, and every
// tall translucent line is handed to the painting threads), and the menu bar's overflow arrows,
// which it also reads from image files. They look as Fusion's own do; everything else, and every
// other style, is left as it is.
class TDesignerStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

private:
    bool baseIsFusion() const;
    mutable int m_baseIsFusion = -1;
};
