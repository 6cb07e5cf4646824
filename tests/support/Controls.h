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
