#pragma once

#include <QObject>
#include <QtGlobal>

// A window's control by its object name; the windows keep their controls private, and tests
// reach them as a user's tools do, by name.
template <typename W> W* control(const QObject& window, const char* name)
{
    W* found = window.findChild<W*>(QLatin1String(name));
    if (!found)
        qFatal("no control \"%s\" of the expected type in %s", name, window.metaObject()->className());
    return found;
}

#include <QComboBox>

// Chooses item `index` of a list as the user does: the list reports the choice, also when it
// already showed that item.
inline void pick(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

#include "editor/ColorSwatch.h"

#include <QAbstractButton>
#include <QImage>

// The colour a colour button's swatch shows, at its centre.
inline TColor swatchColor(const QAbstractButton* button)
{
    const QImage swatch = button->icon().pixmap(QSize(SwatchWidth, SwatchHeight)).toImage();
    const QRgb c = swatch.pixel(swatch.width() / 2, swatch.height() / 2);
    return makeColor(qRed(c), qGreen(c), qBlue(c));
}
