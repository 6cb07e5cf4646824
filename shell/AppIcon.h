#pragma once

#include <QIcon>

// The program's icon for its windows: the installed desktop icon's drawing (a menu of three
// bars, the middle one lit, under a pointer), painted here so that no image plugin is needed.
QIcon designerIcon();
