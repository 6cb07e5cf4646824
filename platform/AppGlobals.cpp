/*
 * Keeps the program folder in one file-local string, stored with native separators and ending in a
 * separator unless empty.
 */
#include "platform/AppGlobals.h"

#include <QDir>

namespace {
QString g_programFolder;
}

QString programFolder()
{
    return g_programFolder;
}

void setProgramFolder(const QString& folder)
{
    QString f = QDir::toNativeSeparators(folder);
    if (!f.isEmpty() && !f.endsWith(QDir::separator()))
        f += QDir::separator();
    g_programFolder = f;
}
