#pragma once

#include "document/TazuForm.h"

#include <QString>

// The publishing commands of the main window's HTML tab. Messages go through prompts().

enum class TBrowserTestResult { Opened, NoBrowser, Failed };

// "Test in Browser": rebuilds the fragment, fills "Applet Temp" with the class file, the menu
// script, the document's images and sounds and the test page, then opens the page. `browser` is the choice
// of the browser list: "default" (the desktop's browser) or the path of a browser program. When
// it names neither, the page stays written and the user is told to select a browser.
TBrowserTestResult TestInBrowser(TTazuForm& form, const QString& browser);

// The "tazubutton.class" link: copies of the class file and the menu script in "Tazubutton",
// whose folder is opened.
bool OpenClassFileFolder();

// The "images and sounds" link: fresh copies of the document's files in "Required Files", whose
// folder is opened.
bool OpenRequiredFilesFolder(const TTazuForm& form);

inline constexpr const char* NoBrowserMessage = "You must select a browser before testing the Applet.";
