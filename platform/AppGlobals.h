#pragma once

#include <QString>

// Folder of the program file with a trailing separator; templates, help pages and the applet
// class file are found there.
QString programFolder();
void setProgramFolder(const QString& folder);
