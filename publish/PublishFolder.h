#pragma once

#include "document/TazuForm.h"

#include <QString>

// Publishes the design into `folder` so that it can be uploaded as it is: the page
// "index.html" (the test page's layout), the applet class file and the menu script when they are
// installed, and every
// image and sound the design names. Files already in the folder are replaced. Returns the
// error, empty on success; images or sounds that could not be found make an error naming them,
// after everything else has been written.
QString PublishFolder(TTazuForm& form, const QString& folder);

inline constexpr const char* PublishedPageName = "index.html";
