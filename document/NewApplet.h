#pragma once

#include "document/TazuForm.h"

#include <memory>

// The document reset: a fresh applet with defaults, no buttons, a 130 x 110 client area and no
// unsaved changes. The windows that show the document are rebuilt by the shell around this.
std::unique_ptr<TTazuForm> NewAppletDocument();

// The document the program starts with when no project is named: four new buttons on a
// 105 x 130 client area.
std::unique_ptr<TTazuForm> StartupDocument();
